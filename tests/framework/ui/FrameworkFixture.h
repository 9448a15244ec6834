#pragma once

#include "DemoSuite.h"
#include "ScriptedPresenter.h"
#include "TestScreens.h"
#include "UiTestFixture.h"

#include "db/Session.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <ostream>

class QWidget;
namespace ui {
class TForm;
class TSpeedButton;
class TDBEdit;
} // namespace ui

// Readable failure messages for Qt values.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& lines, std::ostream* out)
{
    *out << "\n  " << lines.join(QStringLiteral("\n  ")).toStdString();
}

// The module loaded in-process (once for the program) and bound to a host
// connection of a demo user on a fresh demo database holding the test tables. Errors that escape a
// window's event are collected instead of reaching the error window.
class FrameworkTest : public uitest::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Hands the module a new host connection as this demo user.
    void ConnectAs(const QString& login);
    // Sets a demo user's three rights in the suite's user table.
    void SetRights(const QString& login, bool noInsert, bool noUpdate, bool noDelete);

    // Creates and shows the list screen; it is destroyed with the test.
    TF_TesteLista& OpenList(TF_TesteLista::GridKind kind = TF_TesteLista::GridKind::Plain,
                            const QStringList& sql = test_screens::SelectWithMarkers());
    void CloseList();

    // What the database holds, asked on a connection of its own: committed
    // rows only.
    int RowsInDatabase();
    QString NameInDatabase(int id);
    bool DataBaseInTransaction();

    QStringList errors;
    std::unique_ptr<TF_TesteLista> list;
    QTemporaryDir folder;
    QString path;
    db::HDBIDB host = nullptr;
};

// The list screen's query, row by row, as the ids it holds in its order.
QList<int> Ids(db::TDataSet* dataSet);

// A user's click on a tool-band button.
void Click(ui::TSpeedButton* button);
// The window the test is acting on, made active so that short-cuts work.
void Activate(QWidget* window);
void Activate(ui::TForm& form);
// Replaces an edit's text by typing, as a user does.
using uitest::TypeInto;
