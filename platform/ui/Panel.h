#pragma once

#include "WinControl.h"

namespace ui {

class PanelFrame;

// The edge of a panel: flat, sunk or raised.
enum TBevelCut { bvNone, bvLowered, bvRaised };

// A container with an optional centred caption and a bevelled edge.
class TPanel : public TWinControl {
public:
    explicit TPanel(db::TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TPanel"); }

    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut bevel);

protected:
    void CaptionChanged() override;

private:
    PanelFrame* frame() const;
    TBevelCut bevelOuter_ = bvRaised;
};

} // namespace ui
