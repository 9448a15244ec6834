#include "LoginDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

LoginDialog::LoginDialog(const QString& user, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Orvek - Entrar"));
    user_ = new QLineEdit(user);
    password_ = new QLineEdit;
    password_->setEchoMode(QLineEdit::Password);
    message_ = new QLabel;
    message_->setStyleSheet(QStringLiteral("color: #a00000"));
    message_->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Usuário:"), user_);
    form->addRow(QStringLiteral("&Senha:"), password_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Entrar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(message_);
    layout->addWidget(buttons);
    (user.isEmpty() ? user_ : password_)->setFocus();
    resize(340, sizeHint().height());
}

QString LoginDialog::User() const { return user_->text().trimmed(); }
QString LoginDialog::Password() const { return password_->text(); }

void LoginDialog::ShowRefusal(const QString& text)
{
    message_->setText(text);
    password_->clear();
    password_->setFocus();
}
