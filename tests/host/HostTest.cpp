/*
 * Tests the host program from its command line to its window: option parsing, logins on a file
 * database and on a PostgreSQL server, loading the module library, handing it the session's
 * parameters, and the menus that reach its dialogs. The tests on a file database work in a
 * temporary folder, so what they write goes away with it. Where the library is really loaded the
 * order is fixed: log in, load, hand over the connection, call the module's exit function, unload,
 * close the connection. A modal dialog holds up the code that opens it, so its answer is
 * registered before the action that shows it.
 */
#include "DemoDatabase.h"
#include "DemoSuite.h"
#include "HostOptions.h"
#include "HostSession.h"
#include "HostWindow.h"
#include "ModalHelper.h"
#include "ModuleLoader.h"
#include "UiTestFixture.h"
#include "FirstRun.h"
#include "db/ConnectionSettings.h"
#include "db/Exceptions.h"
#include "db/Installation.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <functional>

using namespace demo_suite;

TEST(HostOptions, ParsesTheCommandLine)
{
    struct Case {
        QStringList args;
        bool ok;
        int language;
        bool open;
    };
    // The first row gives the defaults: language 1 and the module's window not opened. The refused
    // rows try a language of 4, an option without its value, a name other than balanca and an
    // unknown option; their last two columns are not compared.
    const Case cases[] = {
        {{"orvek-host"}, true, 1, false},
        {{"orvek-host", "--language", "3", "--open", "balanca", "--user", "gerente"}, true, 3, true},
        {{"orvek-host", "--language", "4"}, false, 1, false},
        {{"orvek-host", "--company"}, false, 1, false},
        {{"orvek-host", "--open", "outra"}, false, 1, false},
        {{"orvek-host", "--bogus"}, false, 1, false},
    };
    for (const Case& c : cases) {
        // A new object for each row keeps an option set by one command line out of the defaults
        // expected from the next.
        HostOptions o;
        QString problem;
        EXPECT_EQ(HostOptions::Parse(c.args, o, problem), c.ok) << c.args.join(' ').toStdString();
        if (c.ok) {
            EXPECT_EQ(o.language, c.language);
            EXPECT_EQ(o.openBalanca, c.open);
        } else {
            EXPECT_FALSE(problem.isEmpty());
        }
    }
}

// The right login follows the refused one on the same file, so a failed attempt must not stop a
// later one. The user read back from the database shows whose session was opened.
TEST(HostSession, AWrongPasswordIsRefusedAndTheRightOneLogsIn)
{
    QTemporaryDir folder;
    const QString path = FreshCopy(folder);
    try {
        db::ConnectionSettings::LogIn(path, FullUser, QStringLiteral("wrong"));
        FAIL() << "logged in with a wrong password";
    } catch (const db::EDatabaseError& e) {
        // The refusal is recognised from the message alone, so a change to the error's wording can
        // break this check.
        EXPECT_TRUE(db::ConnectionSettings::IsRefusedLogin(e.Message())) << e.what();
    }
    db::HDBIDB handle = db::ConnectionSettings::LogIn(path, FullUser, Password(FullUser));
    EXPECT_EQ(Scalar(handle, QStringLiteral("select user from dual")), FullUser);
    db::Session().CloseConnection(handle);
}

// On a server the module works on the host's connection, whose tables let it
// in only once the suite's role is enabled: the host's login does that with
// the ROLE PASSWORD setting, and refuses to go on without it.
TEST(HostSessionOnPostgreSQL, TheLoginEnablesTheSuiteRoleWithTheRolePassword)
{
    const DemoDatabase server(test_engine::Engine::PostgreSQL);
    const QString user = server.Login(QStringLiteral("GERENTE"));
    const QString password = server.Password(QStringLiteral("GERENTE"));
    // The environment belongs to the whole process, so the earlier value is put back at the end. A
    // null array means the variable was not set and an empty one that it was set to nothing, which
    // decides between unsetting and restoring.
    const QByteArray kept = qgetenv("ORVEK_ROLE_PASSWORD");

    qputenv("ORVEK_ROLE_PASSWORD", server.RolePassword().toUtf8());
    db::HDBIDB handle = db::ConnectionSettings::LogIn(server.ServerName(), user, password);
    EXPECT_NE(Scalar(handle, QStringLiteral("select count(*) from orvek_pcp.balanca")), QStringLiteral("0"));
    db::Session().CloseConnection(handle);

    // One value is a single word and the other has spaces in it; each must stop the login instead
    // of giving a connection without the role.
    for (const QByteArray& wrong : {QByteArray("OUTRA123"), QByteArray("not the form")}) {
        qputenv("ORVEK_ROLE_PASSWORD", wrong);
        try {
            db::ConnectionSettings::LogIn(server.ServerName(), user, password);
            ADD_FAILURE() << "logged in without the role for " << wrong.constData();
        } catch (const db::EDatabaseError& e) {
            // The user and password are right here, so a refused login would send the reader to
            // correct the wrong thing.
            EXPECT_FALSE(db::ConnectionSettings::IsRefusedLogin(e.Message())) << e.what();
            // The password that was tried must not be repeated in a message that may reach a
            // screen or a log.
            EXPECT_FALSE(e.Message().contains(QString::fromUtf8(wrong))) << e.what();
            // Says what to correct: the setting the password came from.
            EXPECT_TRUE(e.Message().contains(QLatin1String("ORVEK_ROLE_PASSWORD"))) << e.what();
        }
    }
    if (kept.isNull())
        qunsetenv("ORVEK_ROLE_PASSWORD");
    else
        qputenv("ORVEK_ROLE_PASSWORD", kept);
}

class HostWithModule : public uitest::UiTest {
protected:
    // Runs once before the suite's first test, because Qt cannot create widgets without an
    // application object.
    static void SetUpTestSuite() { uitest::EnsureHostApplication(); }

    // The host's window over a fresh demo database as the full-rights user,
    // its parameters handed to the module, in Portuguese with this company.
    static void WithHostWindow(double company, const std::function<void(HostWindow&, db::HDBIDB)>& steps)
    {
        // Declared first so that it is destroyed last: the database file must stay until the
        // connection to it is closed.
        QTemporaryDir folder;
        const QString path = FreshCopy(folder);
        db::HDBIDB handle = db::ConnectionSettings::LogIn(path, FullUser, Password(FullUser));
        ModuleLoader module;
        module.Load(QDir(qEnvironmentVariable("ORVEK_BIN_DIR")).filePath(QStringLiteral("libbalanca.so")));
        {
            // The inner block ends the window's life before the module is unloaded, since the
            // window holds a reference to the loader and works on the connection closed below.
            HostWindow window(module, handle, path, FullUser, 1, company);
            // The steps run only after the module has taken its parameters. A failure is recorded
            // without leaving the function, and an ASSERT inside the steps leaves only their
            // lambda, so the shutdown below still runs.
            if (window.Synchronise())
                steps(window, handle);
            else
                ADD_FAILURE() << "the module was not synchronised";
        }
        // The module finishes its own work while its code is still loaded and the connection is
        // still open; the connection is closed last because the module was working on it.
        module.LibExit();
        module.Unload();
        db::Session().CloseConnection(handle);
    }
};

TEST_F(HostWithModule, RowsAreWrittenWithoutSecretsAndTheModuleConsumesThemThenIsReleased)
{
    QTemporaryDir folder;
    const QString path = FreshCopy(folder);
    db::HDBIDB handle = db::ConnectionSettings::LogIn(path, FullUser, Password(FullUser));
    host_session::WriteParameterRows(handle, path, FullUser, 3, 2);
    EXPECT_EQ(
        Scalar(handle, QStringLiteral(
                           "select count(*) from orvek.orvek_session where name = '*BDE*LANGUAGE' and c_value = '3'")),
        QStringLiteral("1"));
    // The rows pass through a table of the database, so no password may be among them; upper and
    // the two wildcards find the word in any case and at any place in the name.
    EXPECT_EQ(
        Scalar(handle, QStringLiteral("select count(*) from orvek.orvek_session where upper(name) like '%PASSWORD%'")),
        QStringLiteral("0"));

    ModuleLoader module;
    module.Load(QDir(qEnvironmentVariable("ORVEK_BIN_DIR")).filePath(QStringLiteral("libbalanca.so")));
    // The next lines call through the library's exports, so a failed load must end the test here.
    ASSERT_TRUE(module.Loaded());
    ASSERT_NE(module.Ex_F_Balanca, nullptr);
    module.DBSync(nullptr, handle, nullptr);
    // Counted on the connection that wrote the rows, so zero means that DBSync removed them.
    EXPECT_EQ(Scalar(handle, QStringLiteral("select count(*) from orvek.orvek_session")), QStringLiteral("0"));
    module.LibExit();
    module.Unload();
    EXPECT_FALSE(module.Loaded());
    // The host's connection outlives the module.
    EXPECT_EQ(Scalar(handle, QStringLiteral("select 1 from dual")), QStringLiteral("1"));
    db::Session().CloseConnection(handle);
}

// --company chooses the company the module's screens and reports name: the
// session's current one, which the accounting window reads.
TEST_F(HostWithModule, TheChosenCompanyIsTheSessionsCurrentOne)
{
    // The other window tests use company 1; with 2, a choice lost on the way would show another
    // name.
    WithHostWindow(2, [](HostWindow&, db::HDBIDB handle) {
        EXPECT_EQ(Scalar(handle, QStringLiteral("select e.razao_social from orvek_fis.empresa e "
                                                "where e.codigo_empresa = orvek.pkg_orvek.get_empresa")),
                  QStringLiteral("Abatedouro São João S.A."));
    });
}

TEST_F(HostWithModule, AModuleThatCannotBeLoadedIsAClearError)
{
    ModuleLoader module;
    try {
        module.Load(QStringLiteral("/nonexistent/libbalanca.so"));
        FAIL();
    } catch (const std::exception& e) {
        // The message has accents, so what() is decoded as UTF-8 before the comparison.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("não pôde ser carregado")));
    }
    EXPECT_FALSE(module.Loaded());
}

TEST_F(HostWithModule, AMissingDefaultDatabaseIsCreatedWithTheDemoSetAndTheUsersShownOnce)
{
    QTemporaryDir folder;
    // Sends the settings written during the creation to the temporary folder instead of those of
    // the person running the test.
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toUtf8());
    // The data folder does not exist yet, so creating the database includes creating its folder.
    const QString path = folder.filePath(QStringLiteral("data/orvek.db"));
    QString shown;
    uitest::ModalHelper::OnNextModal([&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            shown = box->text();
            box->accept();
        }
    });
    ASSERT_TRUE(EnsureDefaultDatabase(path, nullptr));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(shown.contains(QStringLiteral("GERENTE"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("CONSULTA")));
    // An existing database is left alone, and nothing is shown.
    EXPECT_TRUE(EnsureDefaultDatabase(path, nullptr));
    const QFile::Permissions settings = QFile::permissions(folder.filePath(QStringLiteral("config/orvek/orvek.conf")));
    // The mask is not zero as soon as either the group or other users may read the settings.
    EXPECT_FALSE(settings & (QFile::ReadOther | QFile::ReadGroup));
    qunsetenv("XDG_CONFIG_HOME");
}

// The Pesquisas menu reaches the module's lookup dialogs through the
// demonstration export: one entry per dialog, the answer in a message.
TEST_F(HostWithModule, ThePesquisasMenuOpensTheModulesLookupDialogsAndShowsTheAnswer)
{
    WithHostWindow(1, [](HostWindow& window, db::HDBIDB) {
        for (int entry = 1; entry <= 5; ++entry) {
            // The actions are found by object name, actionPesquisa1 to actionPesquisa5, so
            // renaming one breaks this test even if the menu looks the same.
            auto* action = window.findChild<QAction*>(QStringLiteral("actionPesquisa%1").arg(entry));
            ASSERT_NE(action, nullptr) << entry;
            EXPECT_TRUE(action->isEnabled());
        }
        QString title;
        QString answer;
        // The companies' word search: Enter searches, Enter again confirms.
        uitest::ModalHelper::OnNextModal([&title](QWidget* dialog) {
            title = dialog->windowTitle();
            // Keys go to the widget with the focus, and a window gets it only once active.
            // Activation is asynchronous, hence the wait.
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        // The answers are registered in the order the dialogs appear, the search first and the
        // message second. The other way round, this one would receive the search dialog, its cast
        // would give null and nothing would close the dialog.
        uitest::ModalHelper::OnNextModal([&answer](QWidget* box) {
            if (auto* message = qobject_cast<QMessageBox*>(box)) {
                answer = message->text();
                message->accept();
            }
        });
        window.findChild<QAction*>(QStringLiteral("actionPesquisa2"))->trigger();
        EXPECT_EQ(title.trimmed(), QStringLiteral("Pesquisa"));
        EXPECT_TRUE(answer.contains(QStringLiteral("Valor: 1"))) << answer.toStdString();
    });
}

TEST_F(HostWithModule, TheHostsMenusFollowTheLanguageChosenAndAboutShowsTheVersion)
{
    WithHostWindow(1, [](HostWindow& window, db::HDBIDB) {
        // Reads the titles again at each call, so one lambda serves before and after the change of
        // language.
        const auto menuTitles = [&window] {
            QStringList titles;
            for (QAction* a : window.menuBar()->actions())
                titles << a->text();
            return titles;
        };
        EXPECT_EQ(menuTitles(), (QStringList{QStringLiteral("&Arquivo"), QStringLiteral("&Cadastros"),
                                             QStringLiteral("&Pesquisas"), QStringLiteral("&Idioma"),
                                             QStringLiteral("A&juda")}));
        // The window is already open and must relabel its menus in place.
        window.findChild<QAction*>(QStringLiteral("actionLanguage3"))->trigger();
        EXPECT_EQ(menuTitles(), (QStringList{QStringLiteral("&File"), QStringLiteral("&Records"),
                                             QStringLiteral("&Searches"), QStringLiteral("&Language"),
                                             QStringLiteral("&Help")}));
        QString about;
        uitest::ModalHelper::OnNextModal([&about](QWidget* box) {
            if (auto* message = qobject_cast<QMessageBox*>(box)) {
                about = message->text();
                message->accept();
            }
        });
        window.findChild<QAction*>(QStringLiteral("actionSobre"))->trigger();
        // English is still active here, hence the English word; the number comes from
        // ProductVersion so that a new version does not break the test.
        EXPECT_TRUE(about.contains(QStringLiteral("version ") + db::ProductVersion())) << about.toStdString();
        EXPECT_EQ(window.findChild<QAction*>(QStringLiteral("actionBalanca"))->text(), QStringLiteral("&Scale models"));
        // A second change, from English to Spanish, shows that the texts also follow when the
        // starting language is not the first one.
        window.findChild<QAction*>(QStringLiteral("actionLanguage2"))->trigger();
        EXPECT_EQ(window.findChild<QAction*>(QStringLiteral("actionSair"))->text(), QStringLiteral("&Salir"));
    });
}
