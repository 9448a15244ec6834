#pragma once

#include "Control.h"

class QToolButton;

namespace ui {

// A flat button of the tool band: caption only (an "&" gives it its Alt
// accelerator), never takes the focus. It comes 65 x 26 with the band's bold
// navy caption font.
class TSpeedButton : public TControl {
public:
    explicit TSpeedButton(db::TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TSpeedButton"); }

    bool Flat() const;
    void SetFlat(bool flat);

    // Runs OnClick directly, whether or not the button is enabled or visible,
    // and lets its exceptions reach the caller. A click by the user (mouse
    // or accelerator) is refused while the button is disabled and runs
    // OnClick through the guard.
    void Click();

    TNotifyEvent OnClick;

protected:
    void CaptionChanged() override;

private:
    QToolButton* button() const;
};

} // namespace ui
