#pragma once

#include "WaitCursor.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>

namespace ui {

// While a database statement waits for a lock that another user holds, the
// windows show the wait cursor and keep painting; input waits until the
// statement is done. The engine reports each moment of waiting; the cursor
// goes back once no report has come for a moment.
class TLockWaitFeedback : public QObject {
public:
    TLockWaitFeedback();
    ~TLockWaitFeedback() override;

    // Called by the engine every few milliseconds of a wait.
    void Waiting();
    bool ShowingWaitCursor() const { return cursor_ != nullptr; }

private:
    void endIfQuiet();

    std::unique_ptr<TWaitCursor> cursor_;
    QElapsedTimer sinceLastReport_;
    QTimer check_;
};

} // namespace ui
