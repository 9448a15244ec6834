#pragma once

#include <functional>

class QWidget;

namespace uitest {

// Acts on modal windows as they show. A test queues one action per modal
// window it expects; each runs once that window's modal loop is running.
// A modal window that shows with no action queued fails the test and is
// closed, so that a test never hangs on it; so is a window still open long
// after its action ran.
class ModalHelper {
public:
    using Action = std::function<void(QWidget* window)>;

    static void OnNextModal(Action action);
    static bool Pending();
    static void Reset();

    // Starts watching; done by the test fixture.
    static void Install();
};

} // namespace uitest
