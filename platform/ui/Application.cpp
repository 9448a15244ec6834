#include "Application.h"

#include "Errors.h"
#include "LockWaitFeedback.h"
#include "MessageDlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

namespace ui {

namespace {

TApplication* instance = nullptr;
char programName[] = "orvek";

} // namespace

TApplication::TApplication() : db::TComponent(nullptr)
{
    argv_[0] = programName;
    argv_[1] = nullptr;
    if (QCoreApplication* existing = QCoreApplication::instance()) {
        qtApp_ = qobject_cast<QApplication*>(existing);
        if (!qtApp_)
            throw EInvalidOperation(QStringLiteral("The running Qt application has no support for windows"));
    } else {
        ownQtApp_ = std::make_unique<QApplication>(argc_, argv_);
        // Our windows come and go while no main window exists; closing the
        // last of them must not end the process's event loops.
        ownQtApp_->setQuitOnLastWindowClosed(false);
        qtApp_ = ownQtApp_.get();
    }
    SetName(QStringLiteral("Application"));
    lockWait_ = std::make_unique<TLockWaitFeedback>();
    // A host's QApplication may be destroyed before this object: the
    // module's windows have to go while Qt is still there.
    qAddPostRoutine(&TApplication::destroyComponentsBeforeQtGoes);
}

TApplication::~TApplication()
{
    qRemovePostRoutine(&TApplication::destroyComponentsBeforeQtGoes);
    DestroyComponents();
    delete handle_.data();
    delete scope_.data();
    OnException = nullptr;
    lockWait_.reset();
    ownQtApp_.reset();
}

void TApplication::destroyComponentsBeforeQtGoes()
{
    if (!instance)
        return;
    instance->DestroyComponents();
    delete instance->handle_.data();
    delete instance->scope_.data();
}

QObject* TApplication::Scope()
{
    if (!scope_)
        scope_ = new QObject;
    return scope_.data();
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(); }

void TApplication::CreateHandle()
{
    if (handle_)
        return;
    handle_ = new QWidget;
    handle_->setObjectName(QStringLiteral("TApplication"));
}

QString TApplication::Title() const { return title_.isEmpty() ? QCoreApplication::applicationName() : title_; }

void TApplication::HandleException(db::TComponent* sender, const std::exception& e) noexcept
{
    if (dynamic_cast<const db::EAbort*>(&e))
        return;
    if (!OnException) {
        ShowException(e);
        return;
    }
    try {
        OnException(sender, e);
    } catch (const db::EAbort&) {
    } catch (const std::exception& failure) {
        // The handler itself failed (its database is gone, for instance):
        // the user still learns what went wrong, from the plain box.
        ShowException(failure);
    } catch (...) {
        ShowException(e);
    }
}

void TApplication::ShowException(const std::exception& e) noexcept
{
    try {
        MessageDlg(ExceptionText(e), mtError, mbOK);
    } catch (...) {
        // Nothing is left to report with; the event loop must go on.
    }
}

TApplication* Application()
{
    if (!instance)
        instance = new TApplication;
    return instance;
}

void FinalizeApplication()
{
    TApplication* app = instance;
    if (!app)
        return;
    delete app;
    instance = nullptr;
}

QString ExceptionText(const std::exception& e)
{
    if (auto* ours = dynamic_cast<const db::Exception*>(&e))
        return ours->Message();
    return QString::fromUtf8(e.what());
}

} // namespace ui
