#include "HostSession.h"

#include "db/Driver.h"
#include "db/Format.h"
#include "db/ConnectionSettings.h"
#include "db/Session.h"

#include <QFileInfo>

namespace host_session {

namespace {

// On a server the suite's tables let a connection in only once the role
// ORVEK_USER is enabled on it with the role password, and the module works
// on the host's connection: the host enables the role as it logs in.
void EnableSuiteRole(db::HDBIDB handle)
{
    db::Session().Connection(handle).Execute(db::ConnectionSettings::Load().SuiteRoleStatement(), {});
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
    db::IConnection& connection = db::Session().Connection(handle);
    const QString insert =
        QStringLiteral("insert into orvek.orvek_session (name, c_value, n_value) values (:name, :value, :n)");
    int n = 0;
    for (const auto& [name, value] : rows) {
        connection.Execute(insert, {{QStringLiteral("name"), QStringLiteral("*BDE*") + name},
                                    {QStringLiteral("value"), value},
                                    {QStringLiteral("n"), double(++n)}});
    }
}

void SetCurrentCompany(db::HDBIDB handle, double company)
{
    db::Session().Connection(handle).Execute(QStringLiteral("BEGIN ORVEK.PKG_ORVEK.SET_EMPRESA(:empresa); END;"),
                                             {{QStringLiteral("empresa"), company}});
}

} // namespace host_session
