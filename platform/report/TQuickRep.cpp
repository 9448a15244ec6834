#include "TQuickRep.h"

#include "PageComposer.h"
#include "PageOutput.h"
#include "PreviewWindow.h"
#include "ReportPrinting.h"
#include "TextMeasure.h"

#include <QApplication>
#include <algorithm>

namespace report {

TQuickRep::TQuickRep(db::TComponent* owner) : db::TComponent(owner) { font_ = ReportFont(QStringLiteral("Arial"), 10); }

TQuickRep::~TQuickRep()
{
    // Bands owned elsewhere must not call back into a report that is gone.
    for (TQRBand* band : bands_)
        band->report_ = nullptr;
}

void TQuickRep::SetFont(const QFont& font)
{
    font_ = font;
    font_.setHintingPreference(QFont::PreferNoHinting);
}

void TQuickRep::removeBand(TQRBand* band)
{
    bands_.erase(std::remove(bands_.begin(), bands_.end(), band), bands_.end());
}

TQRBand* TQuickRep::BandOf(TQRBandType type) const
{
    for (TQRBand* band : bands_)
        if (band->BandType() == type && band->Enabled())
            return band;
    return nullptr;
}

std::unique_ptr<PageComposer> TQuickRep::Compose() { return std::make_unique<PageComposer>(*this); }

void TQuickRep::Preview()
{
    PreviewWindow window(*this, QApplication::activeWindow());
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    window.exec();
}

namespace {

PageSupplier composed(PageComposer& composer)
{
    return [&composer](RenderedPage& page) { return composer.NextPage(page); };
}

} // namespace

void TQuickRep::Print()
{
    const auto composer = Compose();
    PrintPages(*this, QApplication::activeWindow(), composed(*composer), {});
}

void TQuickRep::ExportToPdf(const QString& path)
{
    const auto composer = Compose();
    WritePdf(path, DocumentTitle(), Page().PageLayout(), composed(*composer));
}

} // namespace report
