/*
 * Pushes a cursor on Qt's override stack and pops it again, so instances nest.
 */
#include "WaitCursor.h"

#include "Application.h"

#include <QGuiApplication>

namespace ui {

TWaitCursor::TWaitCursor(TCursor cursor)
{
    Application();
    QGuiApplication::setOverrideCursor(ToCursorShape(cursor));
}

TWaitCursor::~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }

} // namespace ui
