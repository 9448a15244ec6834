#include "SuiteObjects.h"

std::unique_ptr<db::TQuery> CreateQuery(const QStringList& sql)
{
    auto q = std::make_unique<db::TQuery>();
    q->SetDatabaseName(suite_sql::DataBase);
    if (!sql.isEmpty())
        q->SetSQL(sql);
    return q;
}

TRights ReadRights()
{
    auto q = CreateQuery({suite_sql::Rights});
    q->Open();
    TRights rights;
    rights.NO_Insert = q->FieldByName(QStringLiteral("NO_INSERT"))->AsInteger() == 1;
    rights.NO_Update = q->FieldByName(QStringLiteral("NO_UPDATE"))->AsInteger() == 1;
    rights.NO_Delete = q->FieldByName(QStringLiteral("NO_DELETE"))->AsInteger() == 1;
    return rights;
}
