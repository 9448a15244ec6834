#pragma once

#include "db/Component.h"

#include <QChar>
#include <Qt>
#include <functional>

namespace ui {

// Event handler types. Every handler is called through Guarded(), so an
// exception it raises ends the user's action without reaching Qt.
using TNotifyEvent = std::function<void(db::TComponent* sender)>;
// key is a Qt::Key; setting it to 0 swallows the key.
using TKeyEvent = std::function<void(db::TComponent* sender, int& key, Qt::KeyboardModifiers shift)>;
// key is the typed character; setting it to 0 swallows it, changing it types
// the new character instead.
using TKeyPressEvent = std::function<void(db::TComponent* sender, QChar& key)>;

} // namespace ui
