#pragma once

#include <QString>

class QWidget;

// What stops the host, or limits it, is said twice: in a box on screen for
// the user, and on standard error for whoever started it from a terminal, a
// script or a desktop launcher whose log is all that is left.
namespace startup_report {

// A failure that ends the host: a critical box and a line on standard error.
void Failure(QWidget* parent, const QString& text);
// A line on standard error only (the user chose to leave, say).
void Note(const QString& text);

} // namespace startup_report
