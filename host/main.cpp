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
#include "StartupReport.h"
#include "db/Driver.h"
#include "db/ConnectionSettings.h"
#include "db/Exceptions.h"
#include "db/CommandLine.h"
#include "db/Installation.h"
#include "db/drivers/sqlite/SqliteDriver.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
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
            if (login.exec() != QDialog::Accepted) {
                startup_report::Note(QStringLiteral("o acesso foi cancelado pelo usuário."));
                return nullptr;
            }
            user = login.User();
            password = login.Password();
        }
        try {
            return db::ConnectionSettings::LogIn(databasePath, user, password);
        } catch (const db::EDatabaseError& e) {
            if (!db::ConnectionSettings::IsRefusedLogin(e.Message())) {
                startup_report::Failure(nullptr, e.Message());
                return nullptr;
            }
        }
    }
    startup_report::Failure(nullptr, QStringLiteral("Usuário ou senha inválidos. O acesso foi recusado três vezes."));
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
    // A database or user name that is not valid UTF-8 would reach the
    // login changed into another one: refused before anything is opened.
    if (!db::Utf8Arguments(argc, argv))
        return 2;
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("orvek-host"));
    HostOptions options;
    QString problem;
    if (!HostOptions::Parse(app.arguments(), options, problem)) {
        startup_report::Failure(nullptr, problem + QStringLiteral("\n\n") + HostOptions::Usage());
        return 2;
    }
    QString databasePath = options.database;
    if (databasePath.isEmpty()) {
        databasePath = db::ConnectionSettings::DefaultDatabasePath();
        if (!EnsureDefaultDatabase(databasePath, nullptr))
            return 1;
    } else if (!db::IsServerConnectionText(databasePath) && !QFileInfo(databasePath).isFile()) {
        startup_report::Failure(nullptr, QStringLiteral("A base %1 não existe.").arg(databasePath));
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
        startup_report::Failure(nullptr, QString::fromUtf8(e.what()));
        db::Session().CloseConnection(handle);
        return 1;
    }

    int result = 0;
    {
        HostWindow window(module, handle, databasePath, user, options.language, options.company);
        window.show();
        // A database this user may only read still lists, searches and
        // prints: the window says from the start why nothing can be saved.
        const QString readOnly = db::IsServerConnectionText(databasePath)
                                     ? QString()
                                     : db::sqlite::ReadOnlyReason({QStringLiteral("SERVER NAME=") + databasePath});
        if (!readOnly.isEmpty()) {
            const QString notice = QStringLiteral("A base está aberta somente para leitura: as listas, pesquisas e "
                                                  "relatórios funcionam, mas não é possível gravar (%1).")
                                       .arg(readOnly);
            startup_report::Note(notice);
            window.ShowNotice(notice);
        }
        if (window.Synchronise() && options.openBalanca)
            QTimer::singleShot(0, &window, &HostWindow::OpenBalanca);
        result = app.exec();
    }
    // Leaving: release the module with none of its windows open, unload it,
    // and only then close the connection it was bound to.
    try {
        module.LibExit();
    } catch (const std::exception& e) {
        startup_report::Failure(nullptr, QString::fromUtf8(e.what()));
    }
    module.Unload();
    db::Session().CloseConnection(handle);
    return result;
}
