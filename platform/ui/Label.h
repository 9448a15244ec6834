#pragma once

#include "Control.h"

class QLabel;

namespace ui {

class TWinControl;

// Static text. Its "&" accelerator focuses FocusControl; without one the
// "&" is simply not shown. With AutoSize on, the label fits its text.
class TLabel : public TControl {
public:
    explicit TLabel(db::TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TLabel"); }

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool WordWrap() const;
    void SetWordWrap(bool wrap);
    TWinControl* FocusControl() const;
    void SetFocusControl(TWinControl* control);

protected:
    void CaptionChanged() override;
    bool WidgetEvent(QEvent* event) override;

private:
    QLabel* label() const;
    void fit();

    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
};

} // namespace ui
