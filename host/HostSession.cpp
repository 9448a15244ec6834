#include "HostSession.h"

#include "db/Driver.h"
#include "db/Database.h"
#include "db/DataSet.h"
#include "db/Format.h"
#include "db/ConnectionSettings.h"
#include "db/Query.h"
#include "db/Session.h"

#include <QFileInfo>

namespace host_session {

namespace {

// On a server the suite's tables let a connection in only once the role
// ORVEK_USER is enabled on it with the role password, and the module works
// on the host's connection: the host enables the role as it logs in.
void EnableSuiteRole(db::HDBIDB handle)
{
    const QString statement = db::ConnectionSettings::Load().SuiteRoleStatement();
    db::TDatabase database;
    database.SetDatabaseName(QStringLiteral("orvek-host-login"));
    database.SetHandle(handle);
    db::TQuery enable;
    enable.SetDatabaseName(database.DatabaseName());
    enable.SetSQL(statement);
    enable.ExecSQL();
    database.SetHandle(nullptr);
}

} // namespace

db::HDBIDB Login(const QString& databasePath, const QString& user, const QString& password)
{
    const QString serverName = db::ServerNameFor(databasePath);
    db::HDBIDB handle =
        db::Session().OpenConnection({QStringLiteral("SERVER NAME=") + serverName, QStringLiteral("USER NAME=") + user,
                                      QStringLiteral("PASSWORD=") + password});
    if (!db::IsServerConnectionText(serverName))
        return handle;
    try {
        EnableSuiteRole(handle);
    } catch (...) {
        db::Session().CloseConnection(handle);
        throw;
    }
    return handle;
}

bool IsRefusedLogin(const QString& message) { return message.contains(QLatin1String("ORA-01017")); }

void WriteParameterRows(db::HDBIDB handle, const QString& databasePath, const QString& user, int language,
                        double company)
{
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("SERVER NAME"), db::ServerNameFor(databasePath)},
        {QStringLiteral("USER NAME"), user},
        {QStringLiteral("OPEN MODE"), QStringLiteral("READ/WRITE")},
        {QStringLiteral("LANGUAGE"), QString::number(language)},
        {QStringLiteral("DEFAULT COMPANY"), db::FloatToStr(company)},
    };
    db::TDatabase database;
    database.SetDatabaseName(QStringLiteral("orvek-host"));
    database.SetHandle(handle);
    db::TQuery insert;
    insert.SetDatabaseName(database.DatabaseName());
    insert.SetSQL(
        QStringLiteral("insert into orvek.orvek_session (name, c_value, n_value) values (:name, :value, :n)"));
    int n = 0;
    for (const auto& [name, value] : rows) {
        insert.ParamByName(QStringLiteral("name")).SetAsString(QStringLiteral("*BDE*") + name);
        insert.ParamByName(QStringLiteral("value")).SetAsString(value);
        insert.ParamByName(QStringLiteral("n")).SetAsFloat(++n);
        insert.ExecSQL();
    }
    database.SetHandle(nullptr);
}

} // namespace host_session
