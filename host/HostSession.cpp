/*
 * Passes the host's connection details to the module through rows in a session table, and sets the
 * current company with a package call. Both work on the connection behind the given handle, and
 * errors from either are left to the caller.
 */
#include "HostSession.h"

#include "db/Driver.h"
#include "db/Format.h"
#include "db/Session.h"

namespace host_session {

void WriteParameterRows(db::HDBIDB handle, const QString& databasePath, const QString& user, int language,
                        double company)
{
    // The list's order matters: it becomes n_value, from 1 for the server name to 5 for the
    // company.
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
        // LANGUAGE, for example, is stored as "*BDE*LANGUAGE" with n_value 4. The values are bound
        // as parameters, so quotes in a path or user name need no escaping.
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
