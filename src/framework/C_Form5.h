#pragma once

#include "C_Global_Form5.h"

namespace ui {
class TSpeedButton;
class TPopupMenu;
class TMenuItem;
} // namespace ui

// A single-purpose window that only needs to be closed again: an exit
// button, Esc to close, and Enter moving on as Tab does.
class TF_Single_Form5 : public TF_Global_Form5 {
public:
    explicit TF_Single_Form5(db::TComponent* owner);
    // Runs the destroy event while this window's members are still there.
    ~TF_Single_Form5() override;
    QString ClassName() const override { return QStringLiteral("TF_Single_Form5"); }

    ui::TSpeedButton* B_Sair;
    ui::TPopupMenu* PopupMenu3;
    ui::TMenuItem* Sair1;

    virtual void FormCreate(db::TComponent* sender);
    virtual void FormShow(db::TComponent* sender);
    virtual void FormDestroy(db::TComponent* sender);
    virtual void FormKeyPress(db::TComponent* sender, QChar& key);
    virtual void B_SairClick(db::TComponent* sender);
    void Sair1Click(db::TComponent* sender);
};
