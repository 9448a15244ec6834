#include "ScaleFixture.h"

#include "ScreenDriver.h"

#include "DemoSuite.h"
#include "SecondConnection.h"
#include "data/U_Datamodule_Library.h"
#include "db/DataSet.h"
#include "db/Database.h"
#include "module/ModuleLifecycle.h"
#include "scale/U_Balanca.h"

#include <QApplication>
#include <memory>

namespace {

// LibExit finalises the module's application object, and with it any
// QApplication that object made for itself. One Qt application for the
// whole program keeps the modal helper's watcher and the offscreen
// platform alive from one test to the next; it goes when the program's
// tests are over, after the module's application object.
class QtApplicationEnvironment : public ::testing::Environment {
public:
    QtApplicationEnvironment()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = std::make_unique<QApplication>(argc_, argv_);
        application_->setQuitOnLastWindowClosed(false);
    }
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    char name_[12] = "scale_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

void keepOneQtApplication()
{
    if (QCoreApplication::instance())
        return;
    // Registered before the environment that finalises the module's
    // application object, so torn down after it.
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);
}

// A database of its own bound to a connection, for reading what the module
// wrote; it never closes the connection.
class ConnectionReader {
public:
    explicit ConnectionReader(db::HDBIDB handle)
    {
        static int n = 0;
        database_.SetDatabaseName(QStringLiteral("scale_test_reader_%1").arg(++n));
        database_.SetHandle(handle);
    }
    ~ConnectionReader() { database_.SetHandle(nullptr); }
    ConnectionReader(const ConnectionReader&) = delete;
    ConnectionReader& operator=(const ConnectionReader&) = delete;

    QString FirstRow(const QString& sql)
    {
        db::TQuery q;
        q.SetDatabaseName(database_.DatabaseName());
        q.SetSQL(sql);
        q.Open();
        QStringList values;
        if (!q.IsEmpty())
            for (int i = 0; i < q.FieldCount(); ++i)
                values << q.Fields(i)->AsString();
        q.Close();
        return values.join(QLatin1Char('|'));
    }

private:
    db::TDatabase database_;
};

} // namespace

void ScaleTest::SetUpTestSuite()
{
    keepOneQtApplication();
    uitest::UiTest::SetUpTestSuite();
}

void ScaleTest::SetUp()
{
    suiteDatabase = std::make_unique<demo_suite::DemoDatabase>(engine);
    path = suiteDatabase->ServerName();
    module_lifecycle::Load();
    LogInAs(demo_suite::FullUser);
}

void ScaleTest::LogInAs(const QString& demoLogin)
{
    const db::HDBIDB previous = host;
    host = suiteDatabase->OpenAsHost(demoLogin, {QStringLiteral("BUSY TIMEOUT=300")});
    module_lifecycle::DBSync(host);
    if (previous)
        db::Session().CloseConnection(previous);
}

void ScaleTest::CloseConnections()
{
    for (db::HDBIDB* handle : {&host, &reader_}) {
        if (*handle && db::Session().Issued(*handle))
            db::Session().CloseConnection(*handle);
        *handle = nullptr;
    }
}

void ScaleTest::TearDown()
{
    LocalClock = [] { return QDateTime::currentDateTime(); };
    // A list a non-modal call left open goes before the module does.
    delete F_Balanca;
    if (module_lifecycle::Loaded())
        module_lifecycle::LibExit();
    CloseConnections();
    suiteDatabase.reset();
    uitest::UiTest::TearDown();
}

TF_Balanca& ScaleTest::OpenList()
{
    Ex_F_Balanca_Run(false);
    EXPECT_TRUE(screen::WaitActive(F_Balanca->Dialog()));
    return *F_Balanca;
}

void ScaleTest::OnModalList(std::function<void(TF_Balanca&)> steps)
{
    screen::OnModal<TF_Balanca>(std::move(steps), [](TF_Balanca& list) { return list.MainTable->Active(); });
}

db::HDBIDB ScaleTest::ReaderConnection() const
{
    if (!reader_)
        reader_ = suiteDatabase->OpenAsHost(demo_suite::FullUser);
    return reader_;
}

QString ScaleTest::Stored(const QString& sql) const
{
    ConnectionReader reader{ReaderConnection()};
    return reader.FirstRow(sql);
}

QString ScaleTest::StoredModel(const QString& key, const QString& columns) const
{
    bool isNumber = false;
    key.toInt(&isNumber);
    if (!isNumber) {
        ADD_FAILURE() << "not a scale model key: '" << key.toStdString() << "'";
        return QString();
    }
    return Stored(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ORVEK_PCP.BALANCA WHERE ID_BALANCA = ") +
                  key);
}

int ScaleTest::StoredCount() const { return Stored(QStringLiteral("SELECT COUNT(*) FROM ORVEK_PCP.BALANCA")).toInt(); }

QString ScaleTest::NextKey() const
{
    // Looked at, not drawn: the embedded engine keeps its sequences in a
    // table, the server in a sequence whose last value was given out.
    return Stored(
        engine == test_engine::Engine::PostgreSQL
            ? QStringLiteral("SELECT LAST_VALUE + 1 FROM ORVEK_PCP.SQ_BALANCA")
            : QStringLiteral("SELECT PROXIMO_VALOR FROM ORVEK.SEQUENCIA WHERE NOME = 'ORVEK_PCP.SQ_BALANCA'"));
}

bool ScaleTest::InTransaction() const { return DataModule_Library->Database1->InTransaction(); }
