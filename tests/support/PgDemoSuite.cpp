/*
 * Fills a new test database with the suite's objects and demo records, then creates one server
 * role per demo user under a name of its own. Two parallel lists link the demo's login to the role
 * made for it, and lookups by demo login go through them. Teardown runs in reverse: the database,
 * then the roles.
 */
#include "PgDemoSuite.h"

#include "admin/DemoSet.h"
#include "admin/PasswordHash.h"
#include "admin/PostgresConnection.h"
#include "admin/PostgresDemoData.h"
#include "admin/PostgresSuiteDatabase.h"
#include "admin/SuiteDatabaseError.h"

#include <stdexcept>

PgDemoSuite::PgDemoSuite() : database_(std::make_unique<PgTestDatabase>())
{
    try {
        const suite::CreatedSuiteDatabase created =
            suite::CreatePostgresSuiteDatabase(database_->AdminConnectionString(), suite::CreateOptions{});
        rolePassword_ = created.RolePassword;
        suite::PostgresConnection connection(database_->AdminConnectionString());
        suite::InsertPostgresDemoRecords(connection);
        // Taken by value, since the login and password are rewritten before the user is created.
        for (suite::SuiteUser user : suite::DemoUsers()) {
            // Appended in step with users_, so the same index in both lists means the same user.
            demoLogins_ << user.Login;
            // In database orvek_test_4711_1, GERENTE becomes ORVEK_TEST_4711_1_GERENTE.
            user.Login = (database_->Name() + QLatin1Char('_') + user.Login).toUpper();
            user.Password = suite::GeneratePassword(suite::DemoUserPasswordLength, suite::LettersAndDigits);
            suite::CreatePostgresUser(connection, user);
            users_ << user;
        }
    } catch (const suite::SuiteDatabaseError& error) {
        throw std::runtime_error("the demo suite could not be made on the test server: " +
                                 error.Message().toStdString());
    }
}

PgDemoSuite::~PgDemoSuite()
{
    // The database first: a role goes only once nothing refers to it.
    database_.reset();
    try {
        // Connects to the maintenance database, as this object's own database is already dropped.
        // Quoted names keep their case in PostgreSQL, hence the lowered login in the DROP.
        suite::PostgresConnection admin(PgTestDatabase::ServerAdminConnectionString());
        for (const suite::SuiteUser& user : users_)
            admin.Execute(QStringLiteral("DROP ROLE IF EXISTS %1").arg(admin.QuotedIdentifier(user.Login.toLower())));
    } catch (const suite::SuiteDatabaseError&) {
        // The server and its roles go with the test run anyway.
    }
}

const suite::SuiteUser* PgDemoSuite::User(const QString& demoLogin) const
{
    // Case is ignored. The pointer leads into users_, so it is good only while this object lives.
    for (int i = 0; i < demoLogins_.size(); ++i)
        if (demoLogins_[i].compare(demoLogin, Qt::CaseInsensitive) == 0)
            return &users_[i];
    return nullptr;
}

QString PgDemoSuite::Login(const QString& demoLogin) const
{
    const suite::SuiteUser* user = User(demoLogin);
    // A login the demo does not have stays as it was: a user the server does not know.
    return user ? user->Login : demoLogin;
}

QString PgDemoSuite::Password(const QString& demoLogin) const
{
    const suite::SuiteUser* user = User(demoLogin);
    return user ? user->Password : QString();
}
