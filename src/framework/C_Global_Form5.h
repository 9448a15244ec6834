#pragma once

#include "ToolBand.h"
#include "ui/Form.h"

// The bare template of the module's simple windows: a fixed-size window with
// the suite's white tool band across its top.
class TF_Global_Form5 : public ui::TForm {
public:
    explicit TF_Global_Form5(db::TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TF_Global_Form5"); }

    ui::TPanel* Panel_ToolBar;
    ui::TPanel* Panel_TopToolBar;
    ui::TToolBar* ToolBar1;
    ui::TBevel* Bevel_Panel;
    ui::TPanel* Panel_Separator_1;

protected:
    TToolBand band_;
};
