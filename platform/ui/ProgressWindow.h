#pragma once

#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

namespace ui {

// How far a long task has gone, with a button that stops it: a window of
// its own over `parent`, shown only once the task has lasted long enough
// to be waited for, and gone with the object on every way out.
class TProgressWindow {
public:
    // maximum: the steps the task takes; 0 when not known (the bar then
    // only shows that work goes on).
    TProgressWindow(QWidget* parent, const QString& title, const QString& cancelText, int maximum = 0);
    ~TProgressWindow();
    TProgressWindow(const TProgressWindow&) = delete;
    TProgressWindow& operator=(const TProgressWindow&) = delete;

    // Shows the step reached and what it says, and lets the application
    // handle its events (the click on the button among them); false once
    // the user has asked to stop.
    bool Step(int done, const QString& text);
    bool Cancelled() const;

private:
    std::unique_ptr<QProgressDialog> dialog_;
};

} // namespace ui
