#pragma once

// The scale model's detail window: its controls and their enabling rules.
// The record's save rules (defaults, required fields, the key) live with the
// list in U_Balanca (TF_Balanca::MainTableAfterInsert and MainTableBeforePost);
// the save itself, its transaction and its failures, in the framework's
// TF_DetailGrid5::Grava.

#include "framework/C_DetailGrid5.h"

#include <QKeySequence>
#include <QList>
#include <QPair>
#include <QVariant>
#include <utility>

namespace db {
class TDataSource;
}
namespace scale {
struct ScaleModelValues;
}
namespace ui {
class TcxDBRadioGroup;
class TcxDBSpinEdit;
class TDBCheckBox;
class TDBEdit;
class TDBRadioGroup;
class TDBText;
class TLabel;
} // namespace ui

// The window in which one scale model is created or altered. Every control
// edits the list's current record through the list's data source. Testar
// tries the values on screen, saved or not, against a real weight message.
class TF_BalancaDetalhe : public TF_DetailGrid5 {
public:
    TF_BalancaDetalhe(db::TComponent* owner, db::TDataSource* listSource);
    QString ClassName() const override { return QStringLiteral("TF_BalancaDetalhe"); }

    ui::TDBText* txtCodigo;
    ui::TDBEdit* edtNome;
    ui::TDBEdit* edtInicioString;
    ui::TDBEdit* edtFimString;
    ui::TcxDBRadioGroup* cxDBProtocoloCapturaPeso;
    ui::TDBEdit* edtStabilizacao;
    ui::TDBEdit* edtCaracterPeso;
    ui::TDBEdit* edtPosicaoInicioPeso;
    ui::TDBEdit* edtTamanhoPeso;
    ui::TcxDBSpinEdit* spnCasasDecimais;
    ui::TDBCheckBox* chkEstabilizacaoBalanca;
    ui::TDBEdit* edtQtdeVariacao;
    ui::TDBRadioGroup* rdgTipoRotina;
    ui::TDBCheckBox* chkEnviaPeso;
    ui::TDBEdit* edtInicioIndicador;
    ui::TDBEdit* edtTamanhoIndicador;
    ui::TSpeedButton* B_Testar;
    ui::TMenuItem* Testar1;
    ui::TSpeedButton* B_Historico;
    ui::TMenuItem* Historico1;

    void FormShow(db::TComponent* sender) override;
    void FormActivate(db::TComponent* sender) override;
    QString DescricaoRegistro(db::TDataSet* record) const override;
    void B_TestarClick(db::TComponent* sender);
    void B_HistoricoClick(db::TComponent* sender);

    // Columns with the values a line of the history had before it changed
    // them, put into the record being altered as an unsaved edit.
    using ValoresColunas = QList<QPair<QString, QVariant>>;
    void RestauraValores(const ValoresColunas& values);
    // Values for the next alteration's opening to put in (the list's
    // history restores through it).
    void RestauraAoAbrir(const ValoresColunas& values) { restoreOnShow_ = values; }
    void chkEnviaPesoClick(db::TComponent* sender);
    void cxDBProtocoloCapturaPesoClick(db::TComponent* sender);

    // The two enabling rules.
    void WeighingSequenceRule();
    void WeightLayoutRule();

    // The record's layout values as the screen holds them now.
    scale::ScaleModelValues ValoresNaTela() const;

private:
    void build(db::TDataSource* source);
    std::pair<ui::TSpeedButton*, ui::TMenuItem*> addCommand(const QString& name, const QString& caption,
                                                            const QString& hint, const QKeySequence& shortCut);
    ui::TLabel* addLabel(const QString& caption, int top, int width = 150);

    db::TDataSource* source_;
    ValoresColunas restoreOnShow_;
};

extern TF_BalancaDetalhe* F_BalancaDetalhe;
