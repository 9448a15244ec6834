#pragma once

#include "Control.h"

namespace ui {

// A gap between groups of tool-bar buttons: a blank separator or a divider
// with a line in its middle.
enum TToolButtonStyle { tbsSeparator, tbsDivider };

class TToolButton : public TControl {
public:
    explicit TToolButton(db::TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TToolButton"); }

    TToolButtonStyle Style() const { return style_; }
    void SetStyle(TToolButtonStyle style);

private:
    TToolButtonStyle style_ = tbsSeparator;
};

} // namespace ui
