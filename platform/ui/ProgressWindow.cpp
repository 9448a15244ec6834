#include "ProgressWindow.h"

#include <QCoreApplication>
#include <algorithm>
#include <QProgressDialog>

namespace ui {

namespace {

// A task shorter than this shows no window at all.
constexpr int ShowAfterMs = 700;

} // namespace

TProgressWindow::TProgressWindow(QWidget* parent, const QString& title, const QString& cancelText, int maximum)
    : dialog_(std::make_unique<QProgressDialog>(QString(), cancelText, 0, maximum, parent))
{
    dialog_->setWindowTitle(title);
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(ShowAfterMs);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setValue(0);
}

TProgressWindow::~TProgressWindow() = default;

bool TProgressWindow::Step(int done, const QString& text)
{
    dialog_->setLabelText(text);
    if (dialog_->maximum() > 0)
        dialog_->setValue(std::min(done, dialog_->maximum()));
    else
        // A bar of unknown length moves only when its value does.
        dialog_->setValue(dialog_->value() + 1 < 100 ? dialog_->value() + 1 : 1);
    // A window-modal dialog handles events only when its value moves; the
    // click on Cancel comes through here as well.
    QCoreApplication::processEvents();
    return !dialog_->wasCanceled();
}

bool TProgressWindow::Cancelled() const { return dialog_->wasCanceled(); }

} // namespace ui
