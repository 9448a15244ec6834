#include "PageOutput.h"

#include "ReportUnits.h"

#include "db/Exceptions.h"

#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace report {

bool PaintPages(QPagedPaintDevice& device, const PageSupplier& next, const PageProgress& progress)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw db::Exception(QStringLiteral("Não foi possível começar a impressão."));
    RenderedPage page;
    int done = 0;
    const double scale = device.logicalDpiX() / ReportDpi;
    while (next(page)) {
        if (done > 0 && !device.newPage())
            throw db::Exception(QStringLiteral("Não foi possível começar uma nova página na impressão."));
        PaintPage(painter, page, scale);
        ++done;
        if (progress && !progress(done))
            return false;
    }
    return painter.end();
}

namespace {

[[noreturn]] void cannotWrite(const QString& path, const QString& reason)
{
    throw db::Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, reason));
}

} // namespace

bool WritePdf(const QString& path, const QString& title, const QPageLayout& layout, const PageSupplier& next,
              const PageProgress& progress)
{
    const QFileInfo target(path);
    if (target.isDir())
        cannotWrite(path, QStringLiteral("é uma pasta"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        cannotWrite(path, file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(layout);
        writer.setResolution(1200);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("ORVEK - Sistemas Corporativos"));
        if (!PaintPages(writer, next, progress)) {
            file.cancelWriting();
            return false;
        }
    }
    if (file.error() != QFileDevice::NoError)
        cannotWrite(path, file.errorString());
    if (!file.commit())
        cannotWrite(path, file.errorString());
    return true;
}

} // namespace report
