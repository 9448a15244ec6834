#include "ModuleFixture.h"

#include "db/sql/SqlText.h"
#include "module/ModuleLifecycle.h"

void ModuleTest::SetUp()
{
    path = demo_suite::FreshCopy(folder);
    uitest::EnsureHostApplication(); // a released module finalised the last one
    module_lifecycle::Load();
    host = demo_suite::OpenAs(path, demo_suite::FullUser);
}

void ModuleTest::TearDown()
{
    if (module_lifecycle::Loaded())
        module_lifecycle::LibExit();
    if (host && db::Session().Issued(host))
        db::Session().CloseConnection(host);
    uitest::UiTest::TearDown();
}

void ModuleTest::WriteRows(const QList<QPair<QString, QString>>& rows)
{
    int n = 0;
    for (const auto& [name, value] : rows)
        demo_suite::Exec(host,
                         QStringLiteral("insert into orvek.orvek_session (name, c_value, n_value) values (%1, %2, %3)")
                             .arg(db::sql::QuotedLiteral(name), db::sql::QuotedLiteral(value))
                             .arg(++n));
}

void ModuleTest::Sync() { module_lifecycle::DBSync(host); }

int ModuleTest::RowsLeft()
{
    return demo_suite::Scalar(host, QStringLiteral("select count(*) from orvek.orvek_session")).toInt();
}
