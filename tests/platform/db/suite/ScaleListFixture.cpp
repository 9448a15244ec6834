/*
 * Drives the scale-model list through cached updates, from opening to a committed save. OpenList
 * ties a query to the shared update object, NewScale and MoveToKey prepare a record, and Save
 * writes the cached changes in one transaction. The Committed methods then read the file over a
 * second connection, so a test compares what was stored with what its list shows.
 */
#include "ScaleListFixture.h"

#include "ScaleModelStatements.h"
#include "SecondConnection.h"

#include "db/Database.h"

namespace suite_engine {

void ScaleListTest::SetUp()
{
    SuiteEngineTest::SetUp();
    update = std::make_unique<db::TUpdateSQL>();
    SetScaleUpdateStatements(*update);
}

void ScaleListTest::TearDown()
{
    // The update object goes last, because lists made by OpenList hold a bare pointer to it.
    SuiteEngineTest::TearDown();
    update.reset();
}

std::unique_ptr<db::TQuery> ScaleListTest::OpenList()
{
    auto list = Query(scale_statements::ListSelect());
    list->SetCachedUpdates(true);
    list->SetUpdateObject(update.get());
    list->Open();
    return list;
}

void ScaleListTest::NewScale(db::TQuery& list, const QString& name, bool here)
{
    if (here)
        list.Insert();
    else
        list.Append();
    list.FieldByName(QStringLiteral("ID_BALANCA"))
        ->SetAsFloat(Value({QStringLiteral("SELECT ORVEK_PCP.SQ_BALANCA.NEXTVAL SEQUENCIAL FROM DUAL")}).toDouble());
    list.FieldByName(QStringLiteral("UTILIZA_ESTABILIZACAO_BALANCA"))->SetAsFloat(0);
    list.FieldByName(QStringLiteral("ROTINA"))->SetAsString(QStringLiteral("G"));
    list.FieldByName(QStringLiteral("CASAS_DECIMAIS_PESO"))->SetAsFloat(1);
    list.FieldByName(QStringLiteral("QUANTIDADE_VERIFICACAO_PESO"))->SetAsFloat(0);
    list.FieldByName(QStringLiteral("PROTOCOLO_CAPTURA_PESO"))->SetAsFloat(0);
    list.FieldByName(QStringLiteral("FORMA_ENVIO_PESO"))->SetAsFloat(0);
    list.FieldByName(QStringLiteral("DESCRICAO_ROTINA"))->SetAsString(QStringLiteral("Genérica"));
    list.FieldByName(QStringLiteral("NOME_MODELO_BALANCA"))->SetAsString(name);
}

void ScaleListTest::Save(db::TQuery& list)
{
    db::TDatabase& database = list.Database();
    // A transaction the caller has already opened is joined, but it is still committed or rolled
    // back here.
    if (!database.InTransaction())
        database.StartTransaction();
    try {
        list.Post();
        list.ApplyUpdates();
        database.Commit();
    } catch (...) {
        if (database.InTransaction())
            database.Rollback();
        throw;
    }
    list.CommitUpdates();
}

void ScaleListTest::MoveToKey(db::TQuery& list, double key)
{
    // Leaves the list on the matching record. Without a match the test fails and the list stands
    // at its end.
    for (list.First(); !list.Eof(); list.Next())
        if (list.FieldByName(QStringLiteral("ID_BALANCA"))->AsFloat() == key)
            return;
    ADD_FAILURE() << "no scale model " << key;
}

QString ScaleListTest::CommittedRows(const QString& sql)
{
    return second_connection::Rows({QStringLiteral("SERVER NAME=") + path}, sql).join(QLatin1Char('\n'));
}

QString ScaleListTest::CommittedKeys()
{
    // One column per row, so replacing the line breaks gives a short form such as 1|2|3.
    return CommittedRows(QStringLiteral("SELECT ID_BALANCA FROM ORVEK_PCP.BALANCA ORDER BY ID_BALANCA"))
        .replace(QLatin1Char('\n'), QLatin1Char('|'));
}

} // namespace suite_engine
