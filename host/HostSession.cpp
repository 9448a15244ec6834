#include "HostSession.h"

#include "db/Driver.h"
#include "db/Database.h"
#include "db/DataSet.h"
#include "db/Format.h"

#include <QFileInfo>

namespace host_session {

db::HDBIDB Login(const QString& databasePath, const QString& user, const QString& password)
{
    return db::Session().OpenConnection({QStringLiteral("SERVER NAME=") + db::ServerNameFor(databasePath),
                                         QStringLiteral("USER NAME=") + user,
                                         QStringLiteral("PASSWORD=") + password});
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
    insert.SetSQL(QStringLiteral("insert into orvek.orvek_session (name, c_value, n_value) values (:name, :value, :n)"));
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
