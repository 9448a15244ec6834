#pragma once

#include "RenderedPage.h"

#include <QPageLayout>
#include <QString>
#include <functional>

class QPagedPaintDevice;

namespace report {

// Gives the next page in order; false when there are no more.
using PageSupplier = std::function<bool(RenderedPage& page)>;
// Told how many pages were done; false cancels.
using PageProgress = std::function<bool(int pagesDone)>;

// Draws the supplied pages on a printer or a PDF writer, one after the
// other, holding only the page being drawn. False when cancelled.
bool PaintPages(QPagedPaintDevice& device, const PageSupplier& next, const PageProgress& progress);

// Writes the supplied pages to a PDF file: real text in embedded fonts. The
// file is written beside its final place under a temporary name and takes
// its name only when complete, so a failure or a cancel leaves nothing
// behind (and an older file of that name untouched). Raises db::Exception
// with a clear message when the file cannot be written; false when
// cancelled.
bool WritePdf(const QString& path, const QString& title, const QPageLayout& layout, const PageSupplier& next,
              const PageProgress& progress = {});

} // namespace report
