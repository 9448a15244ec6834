#include "ModalHelper.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <map>

namespace uitest {

namespace {

constexpr int leftOpenAfterMs = 10000;

class ModalWatcher : public QObject {
public:
    std::deque<ModalHelper::Action> actions;
    // Each watched window's current showing, the context of its check.
    std::map<QWidget*, QObject*> showings;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched->isWidgetType()) {
            // This showing is over: its left-open check goes with it, so
            // that a window shown again (the module's dialogs live from
            // load to release) is not judged by an earlier showing's timer.
            auto showing = showings.find(static_cast<QWidget*>(watched));
            if (showing != showings.end()) {
                delete showing->second;
                showings.erase(showing);
            }
            return false;
        }
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || !window->isModal())
            return false;
        QPointer<QWidget> guarded = window;
        if (actions.empty()) {
            ADD_FAILURE() << "unexpected modal window '" << window->windowTitle().toStdString() << "'";
            QTimer::singleShot(0, window, [guarded] {
                if (guarded)
                    guarded->hide();
            });
            return false;
        }
        ModalHelper::Action action = std::move(actions.front());
        actions.pop_front();
        QTimer::singleShot(0, window, [guarded, action] {
            if (guarded)
                action(guarded.data());
        });
        auto*& showing = showings[window];
        delete showing;
        showing = new QObject(this);
        QTimer::singleShot(leftOpenAfterMs, showing, [guarded] {
            if (guarded && guarded->isVisible()) {
                ADD_FAILURE() << "modal window '" << guarded->windowTitle().toStdString() << "' was left open";
                guarded->hide();
            }
        });
        return false;
    }
};

// Guarded: the watcher goes with the QApplication it watches.
QPointer<ModalWatcher> watcher;

} // namespace

void ModalHelper::Install()
{
    if (watcher)
        return;
    watcher = new ModalWatcher;
    watcher->setParent(qApp);
    qApp->installEventFilter(watcher);
}

void ModalHelper::OnNextModal(Action action)
{
    Install();
    watcher->actions.push_back(std::move(action));
}

bool ModalHelper::Pending() { return watcher && !watcher->actions.empty(); }

void ModalHelper::Reset()
{
    if (watcher)
        watcher->actions.clear();
}

} // namespace uitest
