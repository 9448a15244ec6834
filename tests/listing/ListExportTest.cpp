/*
 * Exports a list screen's grid to a workbook and to CSV files and reads them back to compare them
 * with what the grid shows. The fixture changes the table first and then opens a list with a
 * filter, captions of its own, a hidden key and an order made by the view, so an export that used
 * the statement instead of the grid would give something else. Two tests go through the screen,
 * one by its shortcut and one by its button, with scripted dialogs answering for the user. The
 * last uses TListExport directly, to stop it, make it fail and let it finish.
 */
#include "../framework/ui/FrameworkFixture.h"
#include "ScriptedPrintDialogs.h"
#include "SecondConnection.h"
#include "SpreadsheetText.h"

#include "data/U_Datamodule_Library.h"
#include "db/DataSet.h"
#include "db/Exceptions.h"
#include "listing/ListExport.h"
#include "ui/LangDispatcher.h"
#include "ui/MenuItem.h"
#include "ui/SpeedButton.h"
#include "ui/data/CxGridColumn.h"
#include "ui/data/CxGridTableView.h"
#include "ui/data/DataSetModel.h"

#include <QDir>
#include <QFile>

namespace {

// What the list shows once ListExport's fixture has arranged it: ID hidden,
// the rows ordered by the view itself by VALOR going down (the empty value
// last), row 3 filtered out.
const QStringList Captions = {"Descrição", "Valor", "Data"};
// In the order of VALOR going down: 20, 15, 10.5 and the empty one. The tests' lists of values and
// dates keep this order, so one index means the same row in all of them.
const QStringList Names = {"=1+1", "São João", "ALFA", "GAMA"};

// A file that cannot be opened gives an empty array, so the problem appears in the caller's
// comparison.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ListExport : public FrameworkTest {
protected:
    void SetUp() override
    {
        // Must come first: the database path and the folder used below come from the base fixture.
        FrameworkTest::SetUp();
        // The names are changed before a list is opened, so that it reads them. One looks like a
        // formula and the next has an accent.
        demo_suite::ExecAsOwner(path, QStringLiteral("UPDATE ORVEK_PCP.TESTE SET NOME = '=1+1' WHERE ID = 2"));
        demo_suite::ExecAsOwner(path, QStringLiteral("UPDATE ORVEK_PCP.TESTE SET NOME = 'São João' WHERE ID = 5"));
        // With a folder for the exports alone, FilesInTarget shows exactly what they leave behind.
        target = QDir(folder.path()).filePath(QStringLiteral("saida"));
        QDir().mkpath(target);
    }

    void TearDown() override
    {
        // The language is shared by the whole application and the CSV test ends in language 3, so
        // it is put back here even after a failure.
        DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(1);
        FrameworkTest::TearDown();
    }

    // The rich list, filtered, with captions of its own, its key hidden and
    // its rows ordered by the view.
    void OpenArrangedList()
    {
        QStringList sql = test_screens::SelectWithMarkers();
        // The condition has to stand before ORDER BY to be valid SQL, so the marker is used to
        // find the place and must be present in the statement.
        sql.insert(sql.indexOf(QStringLiteral("/* Clausula ORDER BY */")), QStringLiteral("WHERE T.ID <> 3"));
        OpenList(TF_TesteLista::GridKind::Rich, sql);
        ui::TcxGridDBTableView* view = list->cxgItensTV;
        const char* const fields[] = {"ID", "NOME", "VALOR", "DATA"};
        const char* const captions[] = {"Código", "Descrição", "Valor", "Data"};
        for (int i = 0; i < 4; ++i)
            view->GetColumnByFieldName(QString::fromLatin1(fields[i]))->SetCaption(QString::fromUtf8(captions[i]));
        view->GetColumnByFieldName(QStringLiteral("ID"))->SetVisible(false);
        // Column 2 is VALOR, counting from 0 with the hidden ID included. The statement knows
        // nothing of this order; it exists only in the view's model.
        view->Model()->SortRows(2, Qt::DescendingOrder);
    }

    // Hidden files are listed too, so a temporary file with a dot name would not go unnoticed.
    QStringList FilesInTarget() const { return QDir(target).entryList(QDir::Files | QDir::Hidden); }

    QString target;
};

TEST_F(ListExport, CtrlEWritesTheShownColumnsAndRowsToAWorkbookWithTheirTypes)
{
    OpenArrangedList();
    list->MainTable->MoveToIndex(1);
    const int current = list->MainTable->RecNo();
    // Another workstation adds a row after the list read its rows: the
    // workbook holds what the grid shows, not the statement run again.
    demo_suite::ExecAsOwner(path, QStringLiteral("INSERT INTO ORVEK_PCP.TESTE VALUES (9, 'NOVA', 99, NULL)"));
    // Reads the new row through another connection. Without this, its absence from the workbook
    // could simply mean that the insert had not taken effect.
    ASSERT_EQ(second_connection::FirstRow(demo_suite::ReaderParams(path),
                                          QStringLiteral("SELECT NOME FROM ORVEK_PCP.TESTE WHERE ID = 9")),
              QStringLiteral("NOVA"));

    uitest::ScriptedPrintDialogs dialogs;
    // A name typed without an extension gets the workbook's.
    dialogs.ExportAs = QDir(target).filePath(QStringLiteral("lista"));
    uitest::PressKey(*list, Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
    ASSERT_EQ(dialogs.ExportDialogsShown, 1);
    // Proposed under the screen's title.
    EXPECT_TRUE(dialogs.Suggested.value(0).endsWith(QStringLiteral("Teste.xlsx"))) << dialogs.Suggested.value(0).toStdString();
    EXPECT_EQ(FilesInTarget(), QStringList{QStringLiteral("lista.xlsx")});

    const uitest::XlsxSheet sheet = uitest::ReadXlsx(QDir(target).filePath(QStringLiteral("lista.xlsx")));
    ASSERT_TRUE(sheet.Read);
    EXPECT_EQ(sheet.SheetName, QStringLiteral("Teste"));
    // Each text names the cells present in one row: the headings and four rows of data. B5 is
    // missing because an empty VALOR writes no cell at all, instead of a zero or an empty text.
    EXPECT_EQ(sheet.Rows, (QStringList{"A1 B1 C1", "A2 B2 C2", "A3 B3 C3", "A4 B4 C4", "A5 C5"}));
    for (int c = 0; c < 3; ++c) {
        const uitest::XlsxCell heading = sheet.Cells.value(QString(QChar(u'A' + c)) + QStringLiteral("1"));
        EXPECT_EQ(heading.Value, Captions[c]);
        EXPECT_TRUE(heading.Bold);
    }
    // Excel's day numbers: 15/02/2024, 31/01/2024, 10/01/2024, 20/03/2024.
    const QStringList values = {"20", "15", "10.5", ""};
    // Excel counts dates in days, so 31/01/2024 is 45322 and 15/02/2024, fifteen days later, is
    // 45337.
    const QStringList days = {"45337", "45322", "45301", "45371"};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        // Row 1 has the headings, so r = 0 is row 2 of the sheet.
        const QString row = QString::number(r + 2);
        const uitest::XlsxCell name = sheet.Cells.value(QStringLiteral("A") + row);
        EXPECT_EQ(name.Value, Names[r]);
        // A text that looks like a formula is a string, never a formula.
        EXPECT_EQ(name.Type, QStringLiteral("inlineStr"));
        EXPECT_FALSE(name.Formula);
        if (!values[r].isEmpty()) {
            const uitest::XlsxCell value = sheet.Cells.value(QStringLiteral("B") + row);
            // In the workbook format a cell without a type is a number. Its value keeps the
            // decimal point, and the two decimals come from the cell's format: 10.5 is shown with
            // 0.00.
            EXPECT_EQ(value.Type, QString());
            EXPECT_EQ(value.Value, values[r]);
            EXPECT_EQ(value.Format, QStringLiteral("0.00"));
        }
        const uitest::XlsxCell date = sheet.Cells.value(QStringLiteral("C") + row);
        EXPECT_EQ(date.Value, days[r]);
        EXPECT_EQ(date.Format, QStringLiteral("dd/mm/yyyy"));
    }
    // The list is where the user left it.
    EXPECT_EQ(list->MainTable->RecNo(), current);
}

TEST_F(ListExport, ACsvFollowsTheLanguagesSeparatorDecimalsAndDatesAndMakesFormulasInert)
{
    struct Case {
        int language;
        QChar separator;
        QStringList values;
        QStringList dates;
    };
    // Where the comma marks the decimals, the semicolon has to separate the fields; language 3 has
    // the point and can use the comma. A CSV has no cell formats, so the two decimals are written
    // out, 10.5 giving 10,50 or 10.50, while an empty value stays empty.
    const Case cases[] = {
        {1, ';', {"20,00", "15,00", "10,50", ""}, {"15/02/2024", "31/01/2024", "10/01/2024", "20/03/2024"}},
        {2, ';', {"20,00", "15,00", "10,50", ""}, {"15/02/2024", "31/01/2024", "10/01/2024", "20/03/2024"}},
        {3, ',', {"20.00", "15.00", "10.50", ""}, {"2024-02-15", "2024-01-31", "2024-01-10", "2024-03-20"}},
    };
    OpenArrangedList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(c.language);
        uitest::ScriptedPrintDialogs dialogs;
        const QString file = QDir(target).filePath(QStringLiteral("lista%1.csv").arg(c.language));
        dialogs.ExportAs = file;
        Click(list->B_Exporta);
        ASSERT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();

        const QByteArray bytes = contentsOf(file);
        // This is the UTF-8 byte order mark, from which spreadsheet programs recognise the
        // encoding. It is no part of the first caption, so mid(3) skips it before the parsing.
        ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        QList<QStringList> expected = {Captions};
        for (int r = 0; r < 4; ++r)
            // The quote in front keeps a spreadsheet from running the text.
            expected << QStringList{r == 0 ? QStringLiteral("'=1+1") : Names[r], c.values[r], c.dates[r]};
        EXPECT_EQ(uitest::ParseCsv(bytes.mid(3), c.separator), expected);
    }
}

TEST_F(ListExport, AStoppedOrFailedExportLeavesNothingAndAnOlderFileAsItWas)
{
    // The recursive query counts from 6 to 2500, which adds 2495 rows to the table's five and
    // makes 2500, enough for the progress function to be called more than once.
    demo_suite::ExecAsOwner(path, QStringLiteral("INSERT INTO ORVEK_PCP.TESTE (ID, NOME, VALOR) "
                                                 "WITH RECURSIVE N(I) AS (SELECT 6 UNION ALL SELECT I + 1 FROM N "
                                                 "WHERE I < 2500) SELECT I, 'NOME ' || I, I * 2 FROM N"));
    OpenList(TF_TesteLista::GridKind::Plain);
    for (const QString& name : {QStringLiteral("antigo.xlsx"), QStringLiteral("antigo.csv")}) {
        SCOPED_TRACE(name.toStdString());
        const QString file = QDir(target).filePath(name);
        QFile older(file);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("antigo");
        older.close();

        TListExport stopped(TGridContent::Of(list->grdItens));
        int calls = 0;
        // Lets the first call pass and answers false to the second, which stops the export after
        // it has begun. The count of 2 below shows that no call follows the refusal.
        stopped.OnProgress = [&calls](int rows) { return ++calls < 2 && rows > 0; };
        EXPECT_FALSE(stopped.WriteTo(file, TListExport::FormatOf(file)));
        EXPECT_EQ(calls, 2);
        // The earlier content must survive, so an export may not replace the file before it is
        // complete.
        EXPECT_EQ(contentsOf(file), QByteArray("antigo"));

        TListExport failing(TGridContent::Of(list->grdItens));
        // The folders in this path do not exist, so the file cannot be created. The name keeps its
        // extension, so the format is still the one under test.
        const QString nowhere = QDir(target).filePath(QStringLiteral("nao/existe/") + name);
        EXPECT_THROW(failing.WriteTo(nowhere, TListExport::FormatOf(nowhere)), db::Exception);

        // And the whole list, once let through.
        TListExport whole(TGridContent::Of(list->grdItens));
        EXPECT_TRUE(whole.WriteTo(file, TListExport::FormatOf(file)));
        EXPECT_EQ(whole.RowsWritten(), 2500);
    }
    EXPECT_EQ(FilesInTarget(), (QStringList{"antigo.csv", "antigo.xlsx"}));
    const uitest::XlsxSheet sheet = uitest::ReadXlsx(QDir(target).filePath(QStringLiteral("antigo.xlsx")));
    // 2500 rows and the headings make 2501, so row 2501 is the last one. The key is not hidden in
    // this list, which puts NOME in column B.
    EXPECT_EQ(sheet.Rows.size(), 2501);
    EXPECT_EQ(sheet.Cells.value(QStringLiteral("B2501")).Value, QStringLiteral("NOME 2500"));
}
