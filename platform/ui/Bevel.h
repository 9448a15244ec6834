#pragma once

#include "Control.h"

namespace ui {

class BevelWidget;

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

// A sunk or raised line or box, drawn inside the control's bounds.
class TBevel : public TControl {
public:
    explicit TBevel(db::TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TBevel"); }

    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape shape);
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle style);

private:
    void apply();
    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};

} // namespace ui
