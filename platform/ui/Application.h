#pragma once

#include "db/Component.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

class QApplication;
class QObject;

namespace ui {

// Receives every exception that escapes an event handler of a window.
using TExceptionEvent = std::function<void(db::TComponent* sender, const std::exception& e)>;

// The module's application object. It is the root owner of the module-wide
// windows, runs pending events, and routes the exceptions that escape event
// handlers. It uses the host's QApplication when there is one and creates its
// own otherwise.
class TLockWaitFeedback;

class TApplication : public db::TComponent {
public:
    QString ClassName() const override { return QStringLiteral("TApplication"); }

    QApplication* QtApplication() const { return qtApp_; }
    bool OwnsQtApplication() const { return ownQtApp_ != nullptr; }

    // Creates a form owned by the application and runs its create event.
    template <class T, class... Args> T* CreateForm(Args&&... args)
    {
        T* form = new T(this, std::forward<Args>(args)...);
        form->DoCreate();
        return form;
    }

    // Lets Qt deliver the events that are waiting, then returns.
    void ProcessMessages();

    // The application's own hidden window; created once, later calls do
    // nothing.
    void CreateHandle();
    bool HandleAllocated() const { return !handle_.isNull(); }
    QWidget* Handle() const { return handle_.data(); }

    // An object that lives exactly as long as this application object: the
    // parent of helpers that watch the whole Qt application, so that they go
    // when the module releases its platform (the module may be unloaded
    // while the host's QApplication goes on).
    QObject* Scope();

    // Title of the message boxes that carry no title of their own.
    QString Title() const;
    void SetTitle(const QString& title) { title_ = title; }

    // May be empty: exceptions then go to the default error box.
    TExceptionEvent OnException;

    // The silent abort is dropped; anything else goes to OnException, or to
    // the default error box when none is installed. Never throws.
    void HandleException(db::TComponent* sender, const std::exception& e) noexcept;
    // The default error box: the exception's text with the error icon.
    void ShowException(const std::exception& e) noexcept;

private:
    friend TApplication* Application();
    friend void FinalizeApplication();
    TApplication();
    ~TApplication() override;
    static void destroyComponentsBeforeQtGoes();

    int argc_ = 1;
    char* argv_[2];
    std::unique_ptr<QApplication> ownQtApp_;
    QApplication* qtApp_ = nullptr;
    QPointer<QWidget> handle_;
    QPointer<QObject> scope_;
    QString title_;
    std::unique_ptr<TLockWaitFeedback> lockWait_;
};

// The process's application object, created on first use.
TApplication* Application();

// Destroys the application object: its components first, then the
// QApplication it created (if it created one). A later Application() call
// starts a new one.
void FinalizeApplication();

// Text of any exception, as the user sees it.
QString ExceptionText(const std::exception& e);

} // namespace ui
