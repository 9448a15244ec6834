/*
 * Wraps an event handler so that each way it can end becomes a plain bool; an empty handler counts
 * as success.
 */
#include "Guard.h"

#include "Application.h"

#include "db/Exceptions.h"

namespace ui {

bool Guarded(db::TComponent* sender, const std::function<void()>& handler) noexcept
{
    if (!handler)
        return true;
    try {
        handler();
        return true;
    } catch (const db::EAbort&) {
    } catch (const std::exception& e) {
        // Reporting may throw too, and an exception leaving a noexcept function ends the program.
        try {
            Application()->HandleException(sender, e);
        } catch (...) {
        }
    } catch (...) {
        try {
            Application()->HandleException(sender, db::Exception(QStringLiteral("Unknown error")));
        } catch (...) {
        }
    }
    return false;
}

} // namespace ui
