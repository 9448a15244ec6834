// orvek-host: stands in for the suite's desktop application. It opens the
// suite's database, logs the user in, leaves its parameter rows, loads the
// module, binds it to its connection and offers the registration.

#include "FirstRun.h"
#include "HostHelp.h"
#include "HostOptions.h"
#include "HostSession.h"
#include "HostWindow.h"
#include "LoginDialog.h"
#include "ModuleLoader.h"
#include "db/Driver.h"
#include "db/ConnectionSettings.h"
#include "db/Exceptions.h"
#include "db/Installation.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

namespace {

constexpr int MaxRefusals = 3;

// Asks for user and password until the database accepts them; three
// refusals end the host. ORVEK_PASSWORD answers for scripted runs.
db::HDBIDB logIn(const QString& databasePath, QString& user)
{
    const QString scripted = qEnvironmentVariable("ORVEK_PASSWORD");
    for (int attempt = 1; attempt <= MaxRefusals; ++attempt) {
        QString password = scripted;
        if (scripted.isEmpty() || user.isEmpty() || attempt > 1) {
            LoginDialog login(user);
            if (attempt > 1)
                login.ShowRefusal(
                    QStringLiteral("Usuário ou senha inválidos. Tentativa %1 de %2.").arg(attempt).arg(MaxRefusals));
            if (login.exec() != QDialog::Accepted)
                return nullptr;
            user = login.User();
            password = login.Password();
        }
        try {
            return db::ConnectionSettings::LogIn(databasePath, user, password);
        } catch (const db::EDatabaseError& e) {
            if (!db::ConnectionSettings::IsRefusedLogin(e.Message())) {
                QMessageBox::critical(nullptr, QStringLiteral("Orvek"), e.Message());
                return nullptr;
            }
        }
    }
    QMessageBox::critical(nullptr, QStringLiteral("Orvek"),
                          QStringLiteral("Usuário ou senha inválidos. O acesso foi recusado três vezes."));
    return nullptr;
}

QString modulePath()
{
    const QString fromEnvironment = qEnvironmentVariable("ORVEK_MODULE");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir(db::PrivateLibraryFolder()).filePath(QStringLiteral("libbalanca.so"));
}

} // namespace

int main(int argc, char** argv)
{
    if (const auto answered = db::AnswerHelpOrVersion(argc, argv, "orvek-host", HostHelp))
        return *answered;
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("orvek-host"));
    HostOptions options;
    QString problem;
    if (!HostOptions::Parse(app.arguments(), options, problem)) {
        QMessageBox::critical(nullptr, QStringLiteral("Orvek"),
                              problem + QStringLiteral("\n\n") + HostOptions::Usage());
        return 2;
    }
    QString databasePath = options.database;
    if (databasePath.isEmpty()) {
        databasePath = db::ConnectionSettings::DefaultDatabasePath();
        if (!EnsureDefaultDatabase(databasePath, nullptr))
            return 1;
    } else if (!db::IsServerConnectionText(databasePath) && !QFileInfo(databasePath).isFile()) {
        QMessageBox::critical(nullptr, QStringLiteral("Orvek"),
                              QStringLiteral("A base %1 não existe.").arg(databasePath));
        return 1;
    }
    databasePath = db::ServerNameFor(databasePath);

    QString user = options.user;
    db::HDBIDB handle = logIn(databasePath, user);
    if (!handle)
        return 1;

    ModuleLoader module;
    try {
        module.Load(modulePath());
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Orvek"), QString::fromUtf8(e.what()));
        db::Session().CloseConnection(handle);
        return 1;
    }

    int result = 0;
    {
        HostWindow window(module, handle, databasePath, user, options.language, options.company);
        window.show();
        if (window.Synchronise() && options.openBalanca)
            QTimer::singleShot(0, &window, &HostWindow::OpenBalanca);
        result = app.exec();
    }
    // Leaving: release the module with none of its windows open, unload it,
    // and only then close the connection it was bound to.
    try {
        module.LibExit();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Orvek"), QString::fromUtf8(e.what()));
    }
    module.Unload();
    db::Session().CloseConnection(handle);
    return result;
}
