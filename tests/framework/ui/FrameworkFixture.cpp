/*
 * Binds the module to a newly made demo database for each test and gives the tests helpers that
 * drive its windows. SetUp makes the copy, loads the module, connects it, then adds the test
 * tables over that same connection, and each of these steps needs the one before. RowsInDatabase
 * and NameInDatabase read through a second connection, so a change still pending on the module's
 * own connection does not count as saved.
 */
#include "FrameworkFixture.h"

#include "SecondConnection.h"

#include "data/U_Datamodule_Library.h"
#include "db/Database.h"
#include "db/DataSet.h"
#include "db/sql/SqlText.h"
#include "module/ModuleLifecycle.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/SpeedButton.h"
#include "ui/data/DBEdit.h"

#include <QTest>

void FrameworkTest::SetUp()
{
    path = demo_suite::FreshCopy(folder);
    module_lifecycle::Load();
    ConnectAs(demo_suite::FullUser);
    test_screens::CreateTestTables(host);
}

void FrameworkTest::TearDown()
{
    // The screen goes before its connection does, so its dataset is not destroyed on a closed
    // database.
    list.reset();
    // The module stays loaded for the whole program (its release finalises
    // the application, which the window helpers live in); only the host's
    // connection goes.
    DataModule_Library->Database1->Close();
    // A null host, left when SetUp stopped before connecting, is skipped, and so is a handle the
    // session does not confirm as issued.
    if (host && db::Session().Issued(host))
        db::Session().CloseConnection(host);
    uitest::UiTest::TearDown();
}

void FrameworkTest::ConnectAs(const QString& login)
{
    // The old handle is closed only after DBSync has moved the module to the new one. On the call
    // from SetUp there is none to close.
    db::HDBIDB previous = host;
    host = demo_suite::OpenAs(path, login);
    module_lifecycle::DBSync(host);
    if (previous)
        db::Session().CloseConnection(previous);
    ui::Application()->OnException = [this](db::TComponent*, const std::exception& e) {
        errors << ui::ExceptionText(e);
    };
}

void FrameworkTest::SetRights(const QString& login, bool noInsert, bool noUpdate, bool noDelete)
{
    // The columns are prohibitions, so true takes a right away: true, false, false writes 1, 0, 0.
    // The login is filled in last, so a percent sign in it cannot be taken for a placeholder.
    demo_suite::ExecAsOwner(path, QStringLiteral("UPDATE ORVEK.USUARIO SET NO_INSERT = %1, NO_UPDATE = %2, NO_DELETE = %3 "
                                          "WHERE LOGIN = %4")
                               .arg(int(noInsert))
                               .arg(int(noUpdate))
                               .arg(int(noDelete))
                               .arg(db::sql::QuotedLiteral(login)));
}

TF_TesteLista& FrameworkTest::OpenList(TF_TesteLista::GridKind kind, const QStringList& sql)
{
    // The select is set before the window shows. A list from an earlier call is destroyed here,
    // once the new one exists.
    list.reset(ui::CreateForm<TF_TesteLista>(nullptr, kind));
    list->MainTable->SetSQL(sql);
    EXPECT_TRUE(uitest::ShowAndActivate(*list));
    return *list;
}

void FrameworkTest::CloseList()
{
    // Closing does not release the form: list owns it until the next OpenList or TearDown.
    list->Close();
    QApplication::processEvents();
}

int FrameworkTest::RowsInDatabase()
{
    return second_connection::FirstRow(demo_suite::ReaderParams(path),
                                       QStringLiteral("SELECT COUNT(*) FROM ORVEK_PCP.TESTE"))
        .toInt();
}

QString FrameworkTest::NameInDatabase(int id)
{
    return second_connection::FirstRow(demo_suite::ReaderParams(path),
                                       QStringLiteral("SELECT NOME FROM ORVEK_PCP.TESTE WHERE ID = %1").arg(id));
}

bool FrameworkTest::DataBaseInTransaction() { return DataModule_Library->Database1->InTransaction(); }

QList<int> Ids(db::TDataSet* dataSet)
{
    // A closed dataset gives an empty list. Otherwise the walk moves the dataset's own cursor and
    // leaves it on the first row, not where it stood before.
    QList<int> ids;
    if (!dataSet->Active())
        return ids;
    for (dataSet->First(); !dataSet->Eof(); dataSet->Next())
        ids << static_cast<int>(dataSet->FieldByName(QStringLiteral("ID"))->AsFloat());
    dataSet->First();
    return ids;
}

void Click(ui::TSpeedButton* button) { QTest::mouseClick(button->Widget(), Qt::LeftButton); }

void Activate(QWidget* window)
{
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

void Activate(ui::TForm& form) { Activate(form.Dialog()); }
