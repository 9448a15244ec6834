#pragma once

#include "db/Component.h"

#include <functional>

namespace ui {

// Runs an event handler so that no exception reaches Qt's event loop: the
// silent abort is dropped, anything else goes to the application's exception
// handling. Returns true when the handler ran to its end.
bool Guarded(db::TComponent* sender, const std::function<void()>& handler) noexcept;

} // namespace ui
