#pragma once

#include "PageOutput.h"

class QWidget;

namespace report {

class TQuickRep;

// Prints the supplied pages of a report through the print dialog: one
// copy, no duplex, the report's paper and orientation, the report's title
// as the job's name. When the machine has no printer it says so, and that
// the preview saves the report as PDF, and prints nothing. False when nothing was printed (no printer, the dialog or the
// progress cancelled).
bool PrintPages(const TQuickRep& report, QWidget* parent, const PageSupplier& next, const PageProgress& progress);

} // namespace report
