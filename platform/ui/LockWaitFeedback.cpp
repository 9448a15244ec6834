#include "LockWaitFeedback.h"

#include "db/BusyWait.h"

#include <QCoreApplication>

namespace ui {

namespace {

// Reports come every few milliseconds while a wait lasts.
constexpr int QuietMs = 50;

} // namespace

TLockWaitFeedback::TLockWaitFeedback()
{
    check_.setSingleShot(true);
    connect(&check_, &QTimer::timeout, this, [this] { endIfQuiet(); });
    db::SetBusyWaitObserver([this] { Waiting(); });
}

TLockWaitFeedback::~TLockWaitFeedback() { db::SetBusyWaitObserver({}); }

void TLockWaitFeedback::Waiting()
{
    if (!cursor_)
        cursor_ = std::make_unique<TWaitCursor>();
    sinceLastReport_.start();
    check_.start(QuietMs * 2);
    // Paint and timers, but no clicks or keys: the statement still runs.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceLastReport_.start();
}

void TLockWaitFeedback::endIfQuiet()
{
    if (sinceLastReport_.isValid() && sinceLastReport_.elapsed() < QuietMs) {
        check_.start(QuietMs);
        return;
    }
    cursor_.reset();
}

} // namespace ui
