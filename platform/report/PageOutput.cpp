#include "PageOutput.h"

#include "ReportTexts.h"
#include "ReportUnits.h"

#include "db/Exceptions.h"
#include "db/FileReplacement.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace report {

bool PaintPages(QPagedPaintDevice& device, const PageSupplier& next, const PageProgress& progress)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw db::Exception(InLanguage(QStringLiteral("Não foi possível começar a impressão.")));
    RenderedPage page;
    int done = 0;
    const double scale = device.logicalDpiX() / ReportDpi;
    while (next(page)) {
        if (done > 0 && !device.newPage())
            throw db::Exception(InLanguage(QStringLiteral("Não foi possível começar uma nova página na impressão.")));
        PaintPage(painter, page, scale);
        ++done;
        if (progress && !progress(done))
            return false;
    }
    return painter.end();
}

bool WritePdf(const QString& path, const QString& title, const QPageLayout& layout, const PageSupplier& next,
              const PageProgress& progress)
{
    db::FileReplacement file(path, InLanguage(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")));
    QIODevice& device = file.Open();
    {
        QPdfWriter writer(&device);
        writer.setPageLayout(layout);
        writer.setResolution(1200);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("ORVEK - Sistemas Corporativos"));
        if (!PaintPages(writer, next, progress)) {
            file.Cancel();
            return false;
        }
    }
    file.Commit();
    return true;
}

} // namespace report
