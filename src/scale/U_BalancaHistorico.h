#pragma once

// The history of one scale model: every change the database recorded, who
// made it, when and from where, with the values before and after.

#include "framework/C_Form5.h"
#include "scale/HistoryStatements.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QVariant>

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
} // namespace db
namespace ui {
class TComboBox;
class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TcxGridLevel;
class TcxStyle;
class TEdit;
class TLabel;
class TMenuItem;
class TPanel;
class TsiLang;
class TSpeedButton;
} // namespace ui

// "Histórico": the changes of one scale model, newest first, one line per
// change with its user, moment, workstation and changed fields, and under
// them the chosen line's values before and after, side by side, the changed
// ones marked. The lines can be narrowed to a period and a user, printed
// as a listing, and a line's earlier values handed back (Restaura) for the
// caller to put into the record as an unsaved edit.
class TF_BalancaHistorico : public TF_Single_Form5 {
public:
    // The model is the current record of `record`, read as the window is
    // made; `description` names it in the caption and on the listing.
    TF_BalancaHistorico(db::TComponent* owner, db::TDataSet* record, const QString& description);
    ~TF_BalancaHistorico() override;
    QString ClassName() const override { return QStringLiteral("TF_BalancaHistorico"); }

    ui::TSpeedButton* B_Filtra;
    ui::TSpeedButton* B_Imprime;
    ui::TSpeedButton* B_Restaura;
    ui::TMenuItem* Filtra1;
    ui::TMenuItem* Imprime1;
    ui::TMenuItem* Restaura1;
    ui::TPanel* pnlFiltro;
    ui::TEdit* edtDe;
    ui::TEdit* edtAte;
    ui::TComboBox* cbUsuario;

    db::TQuery* Q_Historico;
    db::TDataSource* DS_Historico;
    ui::TcxGrid* grdHistorico;
    ui::TcxGridLevel* grdHistoricoLevel1;
    ui::TcxGridDBTableView* tvHistorico;

    db::TQuery* Q_Valores;
    db::TDataSource* DS_Valores;
    ui::TcxGrid* grdValores;
    ui::TcxGridLevel* grdValoresLevel1;
    ui::TcxGridDBTableView* tvValores;
    ui::TcxStyle* stlAlterado;

    ui::TsiLang* siLang_F_BalancaHistorico;

    // Whether Restaura is offered: the caller's record can take an edit
    // and the user may change it.
    void SetPodeRestaurar(bool on);

    // The columns that the chosen line changed, with the values they had
    // before it; set when the window closed through Restaura.
    using Valores = QList<QPair<QString, QVariant>>;
    const Valores& ValoresRestaurados() const { return restored_; }

    void FormShow(db::TComponent* sender) override;
    void B_FiltraClick(db::TComponent* sender);
    void B_ImprimeClick(db::TComponent* sender);
    void B_RestauraClick(db::TComponent* sender);
    void Q_HistoricoAfterScroll(db::TDataSet* dataSet);

    // Reads the lines again under the filter on screen.
    void Filtra();

private:
    void buildCommands();
    void buildFilter();
    void buildGrids();
    void buildTranslations();
    void fillUsers();
    void enableRestore();
    QString text(const char* id) const;
    // A date typed as dd/mm/yyyy; null when empty. Warns and ends the
    // action on anything else.
    QDateTime typedDate(ui::TEdit* edit) const;

    QVariant key_;
    QString description_;
    bool mayRestore_ = false;
    bool printing_ = false;
    Valores restored_;
};

extern TF_BalancaHistorico* F_BalancaHistorico;
