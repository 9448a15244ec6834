/*
 * Builds one demo suite database on first use, inside a temporary folder that lives until the
 * program ends, and hands out file copies of it. Logins are looked up in the record kept from that
 * creation, so the passwords fit the copies. Queries find their connection by database name, so a
 * raw handle is first put on a short-lived, uniquely named database object and taken off again
 * once the statement has run.
 */
#include "DemoSuite.h"

#include "admin/SuiteDatabase.h"
#include "db/Database.h"
#include "db/DataSet.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace demo_suite {

namespace {

// The folder is declared first, so it exists before the constructor body creates the file in it.
struct Template {
    QTemporaryDir folder;
    suite::CreatedSuiteDatabase created;
    Template()
    {
        suite::CreateOptions options;
        options.Demo = true;
        created = suite::CreateSuiteDatabase(folder.filePath(QStringLiteral("template.db")), options);
    }
};

const Template& demo()
{
    // Initialised on the first call; if creation throws, the next call tries again.
    static Template t;
    return t;
}

} // namespace

QString FreshCopy(const QTemporaryDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("suite.db"));
    // QFile::copy refuses to overwrite, so an earlier copy in the same folder has to go first.
    QFile::remove(path);
    QFile::copy(demo().created.Path, path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

QString Password(const QString& login)
{
    // Case is ignored, so "gerente" finds GERENTE. An unknown login gives a null string, and
    // Params then sends an empty password.
    for (const auto& u : demo().created.DemoUsers)
        if (u.Login.compare(login, Qt::CaseInsensitive) == 0)
            return u.Password;
    return QString();
}

QString RolePassword() { return demo().created.RolePassword; }

QStringList Params(const QString& path, const QString& login)
{
    return {QStringLiteral("SERVER NAME=") + path, QStringLiteral("USER NAME=") + login,
            QStringLiteral("PASSWORD=") + Password(login)};
}

QStringList ReaderParams(const QString& path) { return {QStringLiteral("SERVER NAME=") + path}; }

db::HDBIDB OpenAs(const QString& path, const QString& login)
{
    return db::Session().OpenConnection(Params(path, login));
}

namespace {
std::unique_ptr<db::TDatabase> bound(db::HDBIDB handle)
{
    static int n = 0;
    auto database = std::make_unique<db::TDatabase>();
    // The counter keeps names apart: the first call gives demo_suite_1, the next demo_suite_2.
    database->SetDatabaseName(QStringLiteral("demo_suite_%1").arg(++n));
    database->SetHandle(handle);
    return database;
}
} // namespace

QString Scalar(db::HDBIDB handle, const QString& sql)
{
    auto database = bound(handle);
    db::TQuery q;
    q.SetDatabaseName(database->DatabaseName());
    q.SetSQL(sql);
    q.Open();
    const QString value = q.IsEmpty() ? QString() : q.Fields(0)->AsString();
    q.Close();
    // The connection belongs to the caller, so it is detached before the local database object is
    // destroyed.
    database->SetHandle(nullptr);
    return value;
}

void Exec(db::HDBIDB handle, const QString& sql)
{
    auto database = bound(handle);
    db::TQuery q;
    q.SetDatabaseName(database->DatabaseName());
    q.SetSQL(sql);
    q.ExecSQL();
    database->SetHandle(nullptr);
}

void ExecAsOwner(const QString& path, const QString& sql)
{
    const db::HDBIDB owner = db::Session().OpenConnection(ReaderParams(path));
    // The connection is closed whether or not the statement succeeds, and a failure still reaches
    // the caller.
    try {
        Exec(owner, sql);
    } catch (...) {
        db::Session().CloseConnection(owner);
        throw;
    }
    db::Session().CloseConnection(owner);
}

} // namespace demo_suite
