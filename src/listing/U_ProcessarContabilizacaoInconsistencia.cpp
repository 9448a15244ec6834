#include "U_ProcessarContabilizacaoInconsistencia.h"

#include "data/U_ORVEK.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Format.h"
#include "data/SuiteObjects.h"
#include "ui/SpeedButton.h"
#include "ui/ToolButton.h"
#include "ui/data/CxGrid.h"
#include "ui/data/CxGridColumn.h"
#include "ui/data/CxGridFooter.h"
#include "ui/data/CxGridTableView.h"

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

const QStringList InconsistencySelect = {
    QStringLiteral("SELECT i.*, SUBSTR(i.DESCRICAO_ERRO, 1, 250) DESCRICAO"),
    QStringLiteral("  FROM ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO i"),
    QStringLiteral(" ORDER BY i.DATA, i.ESPECIE"),
};

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(db::TComponent* owner)
    : TF_Single_Form5(owner)
{
    SetName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    SetCaption(QStringLiteral("Inconsistências Contábeis"));
    SetClientWidth(885);
    SetClientHeight(560);
    SetBorderStyle(ui::bsSizeable);
    SetBorderIcons(ui::biSystemMenu | ui::biMinimize | ui::biMaximize);

    Q_Inconsistencia = new db::TQuery(this);
    Q_Inconsistencia->SetName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->SetDatabaseName(suite_sql::DataBase);
    Q_Inconsistencia->SetSQL(InconsistencySelect);
    DS_Inconsistencia = new db::TDataSource(this);
    DS_Inconsistencia->SetName(QStringLiteral("DS_Inconsistencia"));
    DS_Inconsistencia->SetDataSet(Q_Inconsistencia);

    ToolButton1 = band_.AddGap(this, QStringLiteral("ToolButton1"), 8, true);
    ToolButton1->SetLeft(66);
    B_Imprime = band_.AddButton(this, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                QStringLiteral("Imprimir o relatório"), true);
    B_Imprime->SetLeft(74);
    B_Imprime->OnClick = [this](db::TComponent* s) { B_ImprimeClick(s); };

    buildGrid();
}

void TF_ProcessarContabilizacaoInconsistencia::buildGrid()
{
    cxGrid1 = new ui::TcxGrid(this);
    cxGrid1->SetName(QStringLiteral("cxGrid1"));
    cxGrid1->SetParent(this);
    cxGrid1->SetAlign(ui::alClient);
    cxGrid1Level1 = cxGrid1->AddLevel(this);
    cxGrid1Level1->SetName(QStringLiteral("cxGrid1Level1"));
    cxGrid1DBTableView1 = new ui::TcxGridDBTableView(this);
    cxGrid1DBTableView1->SetName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1Level1->SetGridView(cxGrid1DBTableView1);
    cxGrid1DBTableView1->DataController().SetDataSource(DS_Inconsistencia);
    cxGrid1DBTableView1->OptionsData().SetEditing(false);
    cxGrid1DBTableView1->OptionsData().SetInserting(false);
    cxGrid1DBTableView1->OptionsData().SetDeleting(false);
    cxGrid1DBTableView1->OptionsView().SetGroupByBox(false);
    cxGrid1DBTableView1->OptionsView().SetFooter(true);

    auto column = [this](const char* field, const QString& caption, int width) {
        ui::TcxGridDBColumn* c = cxGrid1DBTableView1->CreateColumn(this);
        c->SetName(QStringLiteral("cxGrid1DBTableView1") + QLatin1String(field));
        c->SetCaption(caption);
        c->DataBinding().SetFieldName(QLatin1String(field));
        if (width > 0)
            c->SetWidth(width);
        c->SetHeaderAlignmentHorz(ui::taCenter);
        return c;
    };
    cxGrid1DBTableView1CODIGO_EMPRESA = column("CODIGO_EMPRESA", QStringLiteral("Empresa"), 76);
    cxGrid1DBTableView1DATA = column("DATA", QStringLiteral("Data"), 74);
    cxGrid1DBTableView1CHAVE = column("CHAVE", QStringLiteral("Chave"), 69);
    cxGrid1DBTableView1ESPECIE = column("ESPECIE", QStringLiteral("Espécie"), 126);
    cxGrid1DBTableView1DOCUMENTO = column("DOCUMENTO", QStringLiteral("Documento"), 146);
    // The description takes the rest of the window's width.
    cxGrid1DBTableView1DESCRICAO = column("DESCRICAO", QStringLiteral("Descrição"), 885 - (76 + 74 + 69 + 126 + 146) - 4);
    cxGrid1DBTableView1->Footer().Add({cxGrid1DBTableView1CODIGO_EMPRESA, ui::skCount, QStringLiteral("Total:,0")});
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(db::TComponent* sender)
{
    TF_Single_Form5::FormCreate(sender);
    Q_Inconsistencia->Open();
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    sPeriodoContabil = db::DateToStr(DataHoraServidor()) + QStringLiteral(" a ") + db::DateToStr(DataHoraServidor());
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(db::TComponent* sender) { TF_Single_Form5::FormShow(sender); }

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(db::TComponent*)
{
}
