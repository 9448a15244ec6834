#include "BusyWait.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <utility>

namespace db {

namespace {

// Short enough that a released lock is taken at once and the windows repaint
// smoothly; long enough not to spin.
constexpr int PollMs = 10;

BusyWaitObserver& Observer()
{
    static BusyWaitObserver observer;
    return observer;
}

long long NowMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

} // namespace

BusyWaitObserver SetBusyWaitObserver(BusyWaitObserver observer)
{
    return std::exchange(Observer(), std::move(observer));
}

bool BusyWait::KeepWaiting(int attempt)
{
    const long long now = NowMs();
    if (attempt == 0)
        startedMs_ = now;
    const long long left = timeoutMs_ - (now - startedMs_);
    if (left <= 0)
        return false;
    if (Observer())
        Observer()();
    QThread::msleep(static_cast<unsigned long>(std::min<long long>(PollMs, left)));
    return true;
}

} // namespace db
