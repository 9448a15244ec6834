#pragma once

#include "report/TQuickRep.h"

#include <QImage>
#include <functional>
#include <memory>

namespace report {
class TQRBand;
class TQRImage;
class TQRLabel;
class TQRShape;
class TQRSysData;
} // namespace report

// The suite's default report page: A4 portrait with margins of 10 mm, the
// company logo and the title at the top, the suite's name, the date and
// time of printing and the page number at the bottom. Reports of the suite
// derive from it.
class TF_Relatorio_Default5 : public report::TQuickRep {
public:
    explicit TF_Relatorio_Default5(db::TComponent* owner);
    ~TF_Relatorio_Default5() override;
    QString ClassName() const override { return QStringLiteral("TF_Relatorio_Default5"); }

    report::TQRBand* QRBand2;
    report::TQRBand* QRBand4;
    report::TQRLabel* QRLabel4;
    report::TQRLabel* QRLabel5;
    report::TQRSysData* QRSysData1;
    report::TQRLabel* QRLabel6;
    report::TQRSysData* QRSysData2;
    report::TQRLabel* QRLabel1;
    report::TQRImage* QRImage1;
    report::TQRShape* QRShape2;
    report::TQRShape* ShapeRodape;

    void QuickRepBeforePrint(report::TQuickRep* sender, bool& PrintReport);
    void QRBand2BeforePrint(report::TQRBand* sender, bool& PrintBand);

    // Where the company's logo comes from: the suite's logo routine.
    std::function<std::unique_ptr<QImage>()> LogoSource;

private:
    void buildPageHeader();
    void buildPageFooter();
    void CarregaLogotipo();
};
