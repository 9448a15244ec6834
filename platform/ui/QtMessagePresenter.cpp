#include "QtMessagePresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <map>

namespace ui {

namespace {

QMessageBox::Icon iconFor(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    case mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::ButtonRole roleFor(TMsgDlgBtn button)
{
    switch (button) {
    case mbYes:
    case mbYesToAll: return QMessageBox::YesRole;
    case mbNo:
    case mbNoToAll: return QMessageBox::NoRole;
    case mbOK:
    case mbAll: return QMessageBox::AcceptRole;
    case mbCancel:
    case mbAbort: return QMessageBox::RejectRole;
    case mbRetry:
    case mbIgnore: return QMessageBox::ActionRole;
    case mbHelp: return QMessageBox::HelpRole;
    }
    return QMessageBox::ActionRole;
}

} // namespace

TModalResult QtMessagePresenter::Present(const TMessageRequest& request)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(request.Title);
    box.setIcon(iconFor(request.Type));
    // Messages come from the database and from users' data: never read
    // them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(request.Text);

    std::map<QAbstractButton*, TModalResult> results;
    for (const TDialogButton& b : request.ButtonList) {
        QPushButton* button = box.addButton(b.Word, roleFor(b.Button));
        results[button] = b.Result;
        if (b.Button == request.DefaultButton)
            box.setDefaultButton(button);
        if (b.Button == request.CancelButton)
            box.setEscapeButton(button);
    }
    box.exec();
    auto it = results.find(box.clickedButton());
    return it != results.end() ? it->second : mrCancel;
}

} // namespace ui
