#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// Asks for the user's name and password.
class LoginDialog : public QDialog {
public:
    explicit LoginDialog(const QString& user, QWidget* parent = nullptr);
    QString User() const;
    QString Password() const;
    void ShowRefusal(const QString& text);

private:
    QLineEdit* user_;
    QLineEdit* password_;
    QLabel* message_;
};
