#include "Cursor.h"

namespace ui {

Qt::CursorShape ToCursorShape(TCursor cursor)
{
    switch (cursor) {
    case crArrow: return Qt::ArrowCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crSQLWait: return Qt::BusyCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crNo: return Qt::ForbiddenCursor;
    case crDefault: break;
    }
    return Qt::ArrowCursor;
}

} // namespace ui
