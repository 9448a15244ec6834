/*
 * Queues an action for the next modal window, then runs the caller's print function and returns
 * what that action collected.
 */
#include "PreviewedText.h"

#include "ModalHelper.h"

#include "report/PreviewWindow.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace uitest {

QStringList PreviewedFirstPage(const std::function<void()>& print)
{
    QStringList text;
    // The action writes to a local by reference, so print() must not return before the preview has
    // closed.
    ModalHelper::OnNextModal([&text](QWidget* window) {
        auto* preview = dynamic_cast<report::PreviewWindow*>(window);
        if (!preview) {
            ADD_FAILURE() << "not a report's preview: '" << window->windowTitle().toStdString() << "'";
            window->hide();
            return;
        }
        if (const report::RenderedPage* page = preview->ShownPage())
            text = page->AllText();
        preview->reject();
    });
    print();
    return text;
}

} // namespace uitest
