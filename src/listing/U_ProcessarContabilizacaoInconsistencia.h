#pragma once

#include "framework/C_Form5.h"

namespace db {
class TDataSource;
class TQuery;
} // namespace db
namespace report {
class TQRBand;
class TQRDBText;
class TQRLabel;
class TQuickRep;
} // namespace report
namespace ui {
class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TcxGridLevel;
class TSpeedButton;
class TToolButton;
} // namespace ui

// The accounting entries that the suite's online accounting found
// inconsistent, as the database recorded them for this connection: a grid to
// look at them and a printed report for the accounting department. The error
// window creates it, shows it when there are rows and releases it.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(db::TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TF_ProcessarContabilizacaoInconsistencia"); }

    db::TDataSource* DS_Inconsistencia;
    db::TQuery* Q_Inconsistencia;
    ui::TToolButton* ToolButton1;
    ui::TSpeedButton* B_Imprime;
    ui::TcxGrid* cxGrid1;
    ui::TcxGridLevel* cxGrid1Level1;
    ui::TcxGridDBTableView* cxGrid1DBTableView1;
    ui::TcxGridDBColumn* cxGrid1DBTableView1CODIGO_EMPRESA;
    ui::TcxGridDBColumn* cxGrid1DBTableView1DATA;
    ui::TcxGridDBColumn* cxGrid1DBTableView1CHAVE;
    ui::TcxGridDBColumn* cxGrid1DBTableView1ESPECIE;
    ui::TcxGridDBColumn* cxGrid1DBTableView1DOCUMENTO;
    ui::TcxGridDBColumn* cxGrid1DBTableView1DESCRICAO;

    // The printed report: the inconsistencies as the accounting department
    // files them. B_Imprime shows it in the preview, which prints it or
    // saves it as PDF.
    report::TQuickRep* Relatorio;
    report::TQRLabel* pplbEmpresa;
    report::TQRLabel* pplbPeriodo;
    report::TQRDBText* DescricaoErro;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate(db::TComponent* sender) override;
    void FormShow(db::TComponent* sender) override;
    void B_ImprimeClick(db::TComponent* sender);
    void RelatorioBeforePrint(report::TQuickRep* sender, bool& printReport);

private:
    void buildGrid();
    void buildReport();
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;
