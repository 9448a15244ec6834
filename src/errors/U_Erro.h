#pragma once

#include "ui/Form.h"

#include <QStringList>
#include <exception>

namespace ui {
class TImage;
class TMemo;
class TMenuItem;
class TPopupMenu;
class TSpeedButton;
} // namespace ui

// The one place where failures reach the user: the module's exception
// handler. It asks the suite's database for the user's wording of the raw
// message and shows it in a small borderless window; the raw message stays
// available as technical information to copy. A refusal of the online
// accounting ("CTB_ONLINE") shows the accounting's inconsistencies instead.
class TF_Erro : public ui::TForm {
public:
    explicit TF_Erro(db::TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TF_Erro"); }

    ui::TImage* Image1;
    ui::TSpeedButton* SpeedButton1;
    ui::TImage* Image2;
    ui::TMemo* Memo1;
    ui::TPopupMenu* PopupMenu1;
    ui::TMenuItem* Copiarinformaestcnicas1;
    ui::TMenuItem* Fechar1;
    QString sMensagemTecnica;

    // The application's exception event.
    void Translate(db::TComponent* sender, const std::exception& e);
    void SpeedButton1Click(db::TComponent* sender);
    void Copiarinformaestcnicas1Click(db::TComponent* sender);

    // The five entries put on the clipboard, each followed by CR LF.
    QString TechnicalInformation() const;

private:
    // The user's wording from the database; the raw text when the database
    // cannot answer (the connection may be the very thing that failed).
    QString wordingFor(const QString& message) const;
    // `technical` is what the details keep, the raw message when empty.
    void translationRoad(const QString& message, const QString& technical = QString());
    // The online accounting refused something: its inconsistencies are
    // recorded, shown and cleared again; this window itself stays hidden.
    void accountingRoad(const QString& message);
    void showInconsistencies();
    void runBlock(const QString& block);

    struct Waiting {
        QString Message;
        QString Technical;
    };
    QList<Waiting> waiting_;
    bool showing_ = false;
    void build();
};

extern TF_Erro* F_Erro;
