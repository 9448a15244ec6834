/*
 * Creates a query and its update object under the names given, links the two and returns them with
 * the query still unopened. The struct only carries pointers; both components are created with the
 * caller's owner.
 */
#include "CriteriaQuery.h"

#include "db/DataSet.h"

TCriteriaQuery TCriteriaQuery::Create(db::TComponent* owner, const QString& queryName, const QString& updateName,
                                      const QString& databaseName)
{
    TCriteriaQuery c;
    c.Query = new db::TQuery(owner);
    c.Query->SetName(queryName);
    c.Query->SetDatabaseName(databaseName);
    c.Query->SetCachedUpdates(true);
    // The blanks set the text widths of the columns: conector gets two characters, just enough for
    // "OU".
    c.Query->SetSQL(QStringLiteral(
        "select '  ' conector, '                              ' campo, '               ' operador, "
        "'                                        ' valor1, '                                        ' valor2 "
        "from dual where 1 = 0"));
    c.Update = new db::TUpdateSQL(owner);
    c.Update->SetName(updateName);
    c.Update->ModifySQL = {QStringLiteral("/* inserido para permitir alterar */")};
    c.Update->InsertSQL = {QStringLiteral("/* inserido para permitir inserir */")};
    c.Update->DeleteSQL = {QStringLiteral("/* inserido para permitir excluir */")};
    c.Query->SetUpdateObject(c.Update);
    return c;
}
