#include "U_ProcessarContabilizacaoInconsistencia.h"

#include "data/U_ORVEK.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Format.h"

#include <QFontMetricsF>
#include "data/SuiteObjects.h"
#include "ui/SpeedButton.h"
#include "ui/ToolButton.h"
#include "ui/data/CxGrid.h"
#include "ui/data/CxGridColumn.h"
#include "ui/data/CxGridFooter.h"
#include "ui/data/CxGridTableView.h"
#include "report/ReportUnits.h"
#include "report/TQRBand.h"
#include "report/TQRDBText.h"
#include "report/TQRLabel.h"
#include "report/TQRShape.h"
#include "report/TQRSysData.h"
#include "report/TQuickRep.h"
#include "report/TextMeasure.h"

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
    buildReport();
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
    cxGrid1DBTableView1DESCRICAO =
        column("DESCRICAO", QStringLiteral("Descrição"), 885 - (76 + 74 + 69 + 126 + 146) - 4);
    cxGrid1DBTableView1->Footer().Add({cxGrid1DBTableView1CODIGO_EMPRESA, ui::skCount, QStringLiteral("Total:,0")});
}

namespace {

using report::MmToPixels;

QFont Arial(double points, bool bold = false, bool italic = false)
{
    return report::ReportFont(QStringLiteral("Arial"), points, bold, italic);
}

} // namespace

void TF_ProcessarContabilizacaoInconsistencia::buildReport()
{
    Relatorio = new report::TQuickRep(this);
    Relatorio->SetName(QStringLiteral("Relatorio"));
    Relatorio->SetReportTitle(QStringLiteral("Relação Inconsistências Contabilização"));
    Relatorio->Page().SetPaperSize(210.079, 296.863);
    Relatorio->Page().SetMargins(6.35, 19.05, 6.35, 6.35);
    Relatorio->SetFont(Arial(8));
    Relatorio->SetDataSet(Q_Inconsistencia);
    Relatorio->BeforePrint = [this](report::TQuickRep* sender, bool& printReport) {
        RelatorioBeforePrint(sender, printReport);
    };

    // Elements placed in millimetres from the band's left and top.
    const auto label = [this](report::TQRBand* band, const QString& text, double left, double top, const QFont& font,
                              double width = 0) {
        auto* l = new report::TQRLabel(this);
        l->SetParent(band);
        l->SetCaption(text);
        l->SetFont(font);
        l->SetParentFont(false);
        l->SetLeft(MmToPixels(left));
        l->SetTop(MmToPixels(top));
        l->SetHeight(QFontMetricsF(font).height());
        if (width > 0) {
            l->SetAutoSize(false);
            l->SetWidth(MmToPixels(width));
        } else {
            l->SetAutoSize(true);
        }
        l->SetTransparent(true);
        return l;
    };
    const auto line = [this](report::TQRBand* band, double left, double top, double width) {
        auto* s = new report::TQRShape(this);
        s->SetParent(band);
        s->SetShape(report::qrsHorLine);
        s->SetPenWidth(report::PointsToPixels(0.75));
        s->SetBounds(MmToPixels(left), MmToPixels(top), MmToPixels(width), 2);
        return s;
    };
    const auto field = [this](report::TQRBand* band, const char* name, double left, double width,
                              db::TAlignment align) {
        auto* t = new report::TQRDBText(this);
        t->SetParent(band);
        t->SetDataSet(Q_Inconsistencia);
        t->SetDataField(QLatin1String(name));
        t->SetFont(Arial(8));
        t->SetParentFont(false);
        t->SetBounds(MmToPixels(left), 0, MmToPixels(width), MmToPixels(3.704));
        t->SetAlignment(align);
        t->SetTransparent(true);
        return t;
    };

    auto* header = new report::TQRBand(this, Relatorio, report::rbPageHeader);
    header->SetHeight(MmToPixels(38.1));
    report::TQRLabel* title = label(header, QStringLiteral("Relação Inconsistências Contabilização"), 99.748, 11.377,
                                    Arial(14, true), 97.102);
    title->SetAlignment(db::TAlignment::taRightJustify);
    line(header, 0.265, 18.256, 202.142);
    label(header, QStringLiteral("Empresa:"), 0.794, 20.638, Arial(9, false, true));
    pplbEmpresa = label(header, QString(), 15.610, 20.638, Arial(9, false, true), 113.242);
    label(header, QStringLiteral("Período:"), 2.117, 25.400, Arial(9, false, true));
    pplbPeriodo = label(header, QString(), 15.610, 25.400, Arial(9, false, true), 67.733);
    line(header, 0, 32.808, 202.142);
    const std::pair<const char*, double> headings[] = {{"Empresa", 0.794},    {"Data", 13.229},
                                                       {"Chave", 40.217},     {"Espécie", 49.477},
                                                       {"Documento", 86.519}, {"Descrição", 107.950}};
    for (const auto& [text, left] : headings)
        label(header, QString::fromUtf8(text), left, 33.338, Arial(8));
    line(header, 0, 37.306, 202.142);

    auto* detail = new report::TQRBand(this, Relatorio, report::rbDetail);
    detail->SetHeight(MmToPixels(3.704));
    field(detail, "CODIGO_EMPRESA", 0.529, 11.113, db::TAlignment::taRightJustify);
    field(detail, "DATA", 13.229, 16.933, db::TAlignment::taLeftJustify);
    field(detail, "CHAVE", 30.956, 17.463, db::TAlignment::taRightJustify);
    field(detail, "ESPECIE", 49.213, 35.983, db::TAlignment::taLeftJustify);
    field(detail, "DOCUMENTO", 86.519, 20.638, db::TAlignment::taLeftJustify);
    // The whole description, wrapped at words; the line grows to hold it.
    DescricaoErro = field(detail, "DESCRICAO_ERRO", 107.950, 85.461, db::TAlignment::taLeftJustify);
    DescricaoErro->SetWordWrap(true);
    DescricaoErro->SetAutoStretch(true);

    auto* footer = new report::TQRBand(this, Relatorio, report::rbPageFooter);
    footer->SetHeight(MmToPixels(5.027));
    footer->Frame().DrawTop = true;
    footer->Frame().Width = report::PointsToPixels(0.75);
    label(footer, QStringLiteral("Orvek - Sistemas Corporativos - RB"), 0, 0.529, Arial(9));
    label(footer, QStringLiteral("Emissão:"), 138.377, 0.529, Arial(9));
    auto* date = new report::TQRSysData(this);
    date->SetParent(footer);
    date->SetData(report::qrsDate);
    date->SetFont(Arial(9));
    date->SetParentFont(false);
    date->SetBounds(MmToPixels(153.723), MmToPixels(0.529), MmToPixels(16.404), QFontMetricsF(Arial(9)).height());
    date->SetTransparent(true);
    label(footer, QStringLiteral("Pag.:"), 178.859, 0.529, Arial(9));
    auto* page = new report::TQRSysData(this);
    page->SetParent(footer);
    page->SetData(report::qrsPageNumber);
    page->SetFont(Arial(9));
    page->SetParentFont(false);
    page->SetAlignment(db::TAlignment::taRightJustify);
    // The page number ends at the designed right edge and grows leftwards.
    page->SetBounds(MmToPixels(194.998 + 1.852) - MmToPixels(10), MmToPixels(0.529), MmToPixels(10),
                    QFontMetricsF(Arial(9)).height());
    page->SetTransparent(true);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(report::TQuickRep*, bool&)
{
    pplbEmpresa->SetCaption(sEmpresaContabil);
    pplbPeriodo->SetCaption(sPeriodoContabil);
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
    // The road every printed output takes: the preview, from which the
    // report goes to the print dialog or is saved as PDF. A machine without
    // a printer still sees and saves it.
    Relatorio->Preview();
}
