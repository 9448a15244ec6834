/*
 * Creates one demo database on first demand, copies it into a temporary folder for each test, and
 * sets up a session named "Data_Base" on the copy. The query helpers find that session by its name
 * rather than through the pointer, so they are usable only between SetUp and TearDown. SetUp does
 * not connect by itself; the role, NLS and company steps run from AfterConnect.
 */
#include "SuiteEngineFixture.h"

#include "EngineQueries.h"

#include "db/Exceptions.h"
#include "db/Format.h"

#include <QFile>

namespace suite_engine {

const suite::CreatedSuiteDatabase& DemoDatabase()
{
    // Declared before the database, so it is destroyed after it and the path stays valid until the
    // program ends.
    static QTemporaryDir folder;
    static const suite::CreatedSuiteDatabase created = [] {
        suite::CreateOptions options;
        options.Demo = true;
        return suite::CreateSuiteDatabase(folder.filePath(QStringLiteral("demo.db")), options);
    }();
    return created;
}

QString DemoPassword(const QString& login)
{
    for (const suite::SuiteUser& user : DemoDatabase().DemoUsers)
        if (user.Login == login)
            return user.Password;
    // An unknown login marks the test as failed but lets it run on with a null password.
    ADD_FAILURE() << "no demo user " << login.toStdString();
    return {};
}

QStringList LoginParams(const QString& file, const QString& user, const QString& password)
{
    return {QStringLiteral("SERVER NAME=") + file, QStringLiteral("USER NAME=") + user,
            QStringLiteral("PASSWORD=") + password, QStringLiteral("DEFAULT COMPANY=1")};
}

void PrepareModuleSession(db::TDatabase* database) { ModuleSessionPreparation(DemoDatabase().RolePassword)(database); }

std::function<void(db::TDatabase*)> ModuleSessionPreparation(const QString& rolePassword)
{
    // The password is captured by value, so the callback can outlive the string it was made from.
    return [rolePassword](db::TDatabase* database) {
        db::TQuery q;
        q.SetDatabaseName(database->DatabaseName());
        q.SetSQL(QStringLiteral("SET ROLE ORVEK_USER IDENTIFIED BY ") + rolePassword);
        q.ExecSQL();
        q.SetSQL(QStringLiteral("BEGIN ORVEK.SET_NLS_PARAMETERS; END;"));
        q.ExecSQL();
        double company = 1;
        // The reset makes the fallback 1 whatever a failed parse left in the variable.
        if (!db::TryStrToFloat(database->ParamValue(QStringLiteral("DEFAULT COMPANY")), company))
            company = 1;
        q.SetSQL(QStringLiteral("BEGIN ORVEK.PKG_ORVEK.SET_EMPRESA(:empresa); END;"));
        q.ParamByName(QStringLiteral("empresa")).SetAsFloat(company);
        q.ExecSQL();
    };
}

QString DatabaseErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const db::EDatabaseError& e) {
        // The placeholder keeps an error without text distinct from the empty result that means no
        // error.
        return e.Message().isEmpty() ? QStringLiteral("(empty message)") : e.Message();
    }
    return {};
}

QString RowsOf(db::TDataSet& dataSet)
{
    QStringList lines{dataSet.FieldNames().join(QLatin1Char('|'))};
    // Moves the caller's cursor and leaves it at the end. Fields ID and NAME with one row give
    // "ID|NAME", then "1|one"; with no rows only the header line remains.
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        QStringList values;
        for (int i = 0; i < dataSet.FieldCount(); ++i)
            values << dataSet.Fields(i)->AsString();
        lines << values.join(QLatin1Char('|'));
    }
    return lines.join(QLatin1Char('\n'));
}

void SuiteEngineTest::SetUp()
{
    ASSERT_TRUE(folder.isValid());
    path = folder.filePath(QStringLiteral("suite.db"));
    ASSERT_TRUE(QFile::copy(DemoDatabase().Path, path));
    database = std::make_unique<db::TDatabase>();
    database->SetDatabaseName(QStringLiteral("Data_Base"));
    database->SetParams(LoginParams(path, FullUser, DemoPassword(FullUser)));
    database->AfterConnect = PrepareModuleSession;
}

// Releases the session while its folder still exists; the folder goes later, with the fixture.
void SuiteEngineTest::TearDown() { database.reset(); }

std::unique_ptr<db::TQuery> SuiteEngineTest::Query(const QStringList& sql, const QVariantMap& params)
{
    return engine_queries::Query(QStringLiteral("Data_Base"), sql, params);
}

std::unique_ptr<db::TQuery> SuiteEngineTest::Opened(const QStringList& sql, const QVariantMap& params)
{
    return engine_queries::Opened(QStringLiteral("Data_Base"), sql, params);
}

void SuiteEngineTest::Exec(const QStringList& sql, const QVariantMap& params)
{
    engine_queries::Exec(QStringLiteral("Data_Base"), sql, params);
}

QVariant SuiteEngineTest::Value(const QStringList& sql, const QVariantMap& params)
{
    return engine_queries::Value(QStringLiteral("Data_Base"), sql, params);
}

QString SuiteEngineTest::Rows(const QStringList& sql, const QVariantMap& params)
{
    // The temporary query lives until the full expression ends, long enough for RowsOf to read it.
    return RowsOf(*Opened(sql, params));
}

QString SuiteEngineTest::Wording(const QVariant& raw)
{
    return Value({QStringLiteral("select orvek.pkg_erro.mensagem_erro(:1) mensagem from dual")},
                 {{QStringLiteral("1"), raw}})
        .toString();
}

} // namespace suite_engine
