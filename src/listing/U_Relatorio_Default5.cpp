#include "U_Relatorio_Default5.h"

#include "data/U_ORVEK.h"
#include "report/TQRImage.h"
#include "report/TQRLabel.h"
#include "report/TQRShape.h"
#include "report/TQRSysData.h"
#include "report/TextMeasure.h"

namespace {

template <class T>
T* element(report::TQRBand* band, db::TComponent* owner, const QString& name, double left, double top)
{
    auto* e = new T(owner);
    e->SetName(name);
    e->SetParent(band);
    e->SetLeft(left);
    e->SetTop(top);
    return e;
}

report::TQRLabel* label(report::TQRBand* band, db::TComponent* owner, const QString& name, double left, double top,
                        const QString& caption)
{
    auto* l = element<report::TQRLabel>(band, owner, name, left, top);
    l->SetCaption(caption);
    return l;
}

void alignToBand(report::TQRPrintable* e, db::TAlignment alignment)
{
    e->SetAlignment(alignment);
    e->SetAlignToBand(true);
}

report::TQRShape* horizontalLine(report::TQRBand* band, db::TComponent* owner, const QString& name, double top,
                                 double height)
{
    auto* shape = element<report::TQRShape>(band, owner, name, 0, top);
    shape->SetShape(report::qrsHorLine);
    shape->SetWidth(band->Width());
    shape->SetHeight(height);
    return shape;
}

} // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5(db::TComponent* owner) : report::TQuickRep(owner)
{
    SetName(QStringLiteral("F_Relatorio_Default5"));
    Page().SetA4();
    Page().SetOrientation(report::poPortrait);
    Page().SetMargins(10, 10, 10, 10);
    SetFont(report::ReportFont(QStringLiteral("Arial"), 10));
    SetReportTitle(QStringLiteral("Visualização"));
    SetPrintIfEmpty(true);
    Options().FirstPageHeader = true;
    Options().LastPageFooter = true;
    PrinterSettings().Copies = 1;
    PrinterSettings().Duplex = false;

    QRBand2 = new report::TQRBand(this, this, report::rbPageHeader);
    QRBand2->SetName(QStringLiteral("QRBand2"));
    QRBand2->SetHeight(56);
    QRBand4 = new report::TQRBand(this, this, report::rbPageFooter);
    QRBand4->SetName(QStringLiteral("QRBand4"));
    QRBand4->SetHeight(33);
    buildPageFooter();
    buildPageHeader();

    LogoSource = [] { return LogotipoEmpresa(); };
    BeforePrint = [this](report::TQuickRep* s, bool& print) { QuickRepBeforePrint(s, print); };
    QRBand2->BeforePrint = [this](report::TQRBand* s, bool& print) { QRBand2BeforePrint(s, print); };
}

TF_Relatorio_Default5::~TF_Relatorio_Default5() = default;

void TF_Relatorio_Default5::buildPageFooter()
{
    QRLabel4 = label(QRBand4, this, QStringLiteral("QRLabel4"), 0, 8, QStringLiteral(" ORVEK - Sistemas Corporativos"));
    alignToBand(QRLabel4, db::TAlignment::taLeftJustify);
    QRLabel5 = label(QRBand4, this, QStringLiteral("QRLabel5"), 388, 8, QStringLiteral("Emissão:"));
    QRSysData1 = element<report::TQRSysData>(QRBand4, this, QStringLiteral("QRSysData1"), 446, 8);
    QRSysData1->SetData(report::qrsDateTime);
    QRLabel6 = label(QRBand4, this, QStringLiteral("QRLabel6"), 624, 8, QStringLiteral("Página:"));
    QRSysData2 = element<report::TQRSysData>(QRBand4, this, QStringLiteral("QRSysData2"), 0, 8);
    QRSysData2->SetData(report::qrsPageNumber);
    alignToBand(QRSysData2, db::TAlignment::taRightJustify);
}

void TF_Relatorio_Default5::buildPageHeader()
{
    QRLabel1 = label(QRBand2, this, QStringLiteral("QRLabel1"), 0, 26, QStringLiteral("Título do Relatório"));
    QRLabel1->SetFont(report::ReportFont(QStringLiteral("Arial"), 14));
    alignToBand(QRLabel1, db::TAlignment::taRightJustify);
    QRImage1 = element<report::TQRImage>(QRBand2, this, QStringLiteral("QRImage1"), 4, 2);
    QRImage1->SetWidth(145);
    QRImage1->SetHeight(47);
    QRImage1->SetStretch(true);
    QRShape2 = horizontalLine(QRBand2, this, QStringLiteral("QRShape2"), 49, 5);
    ShapeRodape = horizontalLine(QRBand4, this, QStringLiteral("ShapeRodape"), 4, 3);
}

void TF_Relatorio_Default5::QuickRepBeforePrint(report::TQuickRep*, bool&) { CarregaLogotipo(); }

void TF_Relatorio_Default5::QRBand2BeforePrint(report::TQRBand*, bool&) { CarregaLogotipo(); }

void TF_Relatorio_Default5::CarregaLogotipo()
{
    // Read once per report object, however many pages and printings; no
    // logo, or any failure reading it, leaves the box empty.
    try {
        if (!QRImage1->Enabled() || QRImage1->Tag() != 0)
            return;
        QRImage1->SetTag(1);
        std::unique_ptr<QImage> logo = LogoSource ? LogoSource() : nullptr;
        QRImage1->SetPicture(logo ? *logo : QImage());
    } catch (...) {
        QRImage1->SetPicture(QImage());
    }
}
