#include "../db/EngineFixture.h"
#include "PdfText.h"
#include "ScriptedPresenter.h"
#include "ScriptedPrintDialogs.h"
#include "UiTestFixture.h"

#include "db/Exceptions.h"
#include "report/PageComposer.h"
#include "report/PreviewWindow.h"
#include "report/QtDialogLanguage.h"
#include "report/TQRDBText.h"
#include "report/TQRLabel.h"
#include "report/TQRSysData.h"
#include "report/TQuickRep.h"
#include "report/TextMeasure.h"
#include "ui/LangDispatcher.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

using report::RenderedPage;

// A report over T: a page header, a column header, the detail (ID and
// NAME), a summary and a page footer with the page number.
struct SmallReport {
    // Accepts a null data set, which the empty-report test relies on. Bands and printables are
    // created with the report as owner, and nothing here deletes them. The detail band and its two
    // fields stay reachable so that a test can move, widen or wrap them before composing.
    explicit SmallReport(db::TDataSet* data)
    {
        rep.SetDataSet(data);
        rep.SetReportTitle(QStringLiteral("Relatório de teste"));
        auto* header = new report::TQRBand(&rep, &rep, report::rbPageHeader);
        header->SetHeight(30);
        title = header->CreatePrintable<report::TQRLabel>(&rep);
        title->SetCaption(QStringLiteral("Cabeçalho"));
        auto* columns = new report::TQRBand(&rep, &rep, report::rbColumnHeader);
        columns->SetHeight(20);
        columns->CreatePrintable<report::TQRLabel>(&rep)->SetCaption(QStringLiteral("Código"));
        detail = new report::TQRBand(&rep, &rep, report::rbDetail);
        detail->SetHeight(17);
        id = detail->CreatePrintable<report::TQRDBText>(&rep);
        id->SetDataSet(data);
        id->SetDataField(QStringLiteral("ID"));
        id->SetWidth(60);
        id->SetAlignment(db::TAlignment::taRightJustify);
        name = detail->CreatePrintable<report::TQRDBText>(&rep);
        name->SetDataSet(data);
        name->SetDataField(QStringLiteral("NAME"));
        name->SetWidth(200);
        summary = new report::TQRBand(&rep, &rep, report::rbSummary);
        summary->SetHeight(20);
        summary->CreatePrintable<report::TQRLabel>(&rep)->SetCaption(QStringLiteral("Fim"));
        auto* footer = new report::TQRBand(&rep, &rep, report::rbPageFooter);
        footer->SetHeight(25);
        auto* page = footer->CreatePrintable<report::TQRSysData>(&rep);
        page->SetData(report::qrsPageNumber);
        page->SetPrefix(QStringLiteral("Página "));
    }

    std::vector<RenderedPage> AllPages()
    {
        std::vector<RenderedPage> pages;
        auto composer = rep.Compose();
        // NextPage refills the same page object, so each page is copied out before the next call.
        // The loop ends at the first false result, and a second call to AllPages asks for a fresh
        // composer.
        for (RenderedPage page; composer->NextPage(page);)
            pages.push_back(page);
        return pages;
    }

    // The pointers below are set in the constructor body and refer to items owned by this report,
    // so they may be used only while it lives.
    report::TQuickRep rep{nullptr};
    report::TQRLabel* title;
    report::TQRBand* detail;
    report::TQRBand* summary;
    report::TQRDBText* id;
    report::TQRDBText* name;
};

// Matches the whole text, so "200" does not find "nome 200". The first match wins and null means
// there is none. The pointer refers into the page and is valid only as long as that page is.
const RenderedPage::Text* findText(const RenderedPage& page, const QString& text)
{
    for (const auto& t : page.texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

} // namespace

class ReportEngine : public EngineTest {
protected:
    // Qt widgets and fonts need an application object, so it has to exist before the first test
    // builds a report.
    static void SetUpTestSuite() { uitest::EnsureUiApplication(); }

    void AddRows(int upTo)
    {
        // T already holds IDs 1 to 3, so the series starts at 4: AddRows(200) inserts 197 rows and
        // leaves 200. The starting row does not depend on the limit, so a limit below 4 would
        // still insert row 4.
        Raw(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO T (ID, NAME) SELECT i, 'nome ' || i FROM n;")
                .arg(upTo)
                .toUtf8()
                .constData());
    }
};

TEST_F(ReportEngine, PagesBreakBetweenRecordsEachWithItsHeaderAndFooterTheSummaryLast)
{
    AddRows(200);
    auto q = Query(QStringLiteral("SELECT ID, NAME FROM T ORDER BY ID"));
    q->Open();
    // Moves from record 1 to record 3, a position the report has to restore. The fetched count
    // below 200 shows that rows are still unread, so the report must fetch the rest itself.
    q->MoveBy(2);
    ASSERT_LT(q->FetchedCount(), 200);
    SmallReport r(q.get());

    const auto pages = r.AllPages();

    ASSERT_GT(pages.size(), 3u);
    QStringList ids;
    for (const RenderedPage& page : pages) {
        EXPECT_TRUE(findText(page, QStringLiteral("Cabeçalho")));
        EXPECT_TRUE(findText(page, QStringLiteral("Código")));
        EXPECT_TRUE(findText(page, QStringLiteral("Página %1").arg(page.number)));
        // Picks out the ID column: toInt() gives 0 for text that is not a number, which drops
        // headings and names such as "nome 17".
        for (const auto& t : page.texts)
            if (t.font == r.rep.Font() && t.text.toInt() > 0 && !t.text.startsWith(QLatin1String("Página")))
                ids << t.text;
    }
    QStringList expected;
    for (int i = 1; i <= 200; ++i)
        expected << QString::number(i);
    // Comparing ordered lists catches a record lost at a page break, printed twice or out of
    // place.
    EXPECT_EQ(ids, expected);
    EXPECT_TRUE(findText(pages.back(), QStringLiteral("Fim")));
    // Below the last record of the last page.
    EXPECT_GT(findText(pages.back(), QStringLiteral("Fim"))->baseline.y(),
              findText(pages.back(), QStringLiteral("200"))->baseline.y());
    // The screen's data set is back on its record, and holds the rows it
    // printed: its grid shows what the report printed.
    EXPECT_EQ(q->RecNo(), 3);
    EXPECT_EQ(q->FetchedCount(), 200);
}

TEST_F(ReportEngine, AnEmptyOrMissingDataSetStillPrintsOnePageWithHeaderAndFooter)
{
    auto empty = Query(QStringLiteral("SELECT ID, NAME FROM T WHERE 1 = 0"));
    empty->Open();
    // The casts give both entries one type, which the braced list needs. The first pass has a data
    // set without rows, the second has no data set at all.
    for (db::TDataSet* data : {static_cast<db::TDataSet*>(empty.get()), static_cast<db::TDataSet*>(nullptr)}) {
        SmallReport r(data);
        const auto pages = r.AllPages();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_TRUE(findText(pages[0], QStringLiteral("Cabeçalho")));
        EXPECT_TRUE(findText(pages[0], QStringLiteral("Página 1")));
        EXPECT_TRUE(findText(pages[0], QStringLiteral("Fim")));
    }
}

// NAME lies beyond the paper; a second part across brings it back beside
// ID, the key both parts show.
TEST_F(ReportEngine, PartsAcrossPrintEachStretchOfRecordsOncePerPartOnPagesThatFollowOneAnother)
{
    AddRows(120);
    auto q = Query(QStringLiteral("SELECT ID, NAME FROM T WHERE ID > 3 ORDER BY ID"));
    SmallReport r(q.get());
    r.name->SetLeft(1000);
    // The horizontal place, inside the margins, where the second part should show NAME.
    const double nameLeft = 71;
    // Each entry reads as from, to and shift to the left. Part one keeps everything up to 1000
    // unmoved. Part two keeps the stretch up to 61, which holds the 60 wide ID column, and moves
    // what starts at 1000 left by 1000 - 71 = 929, so NAME lands at 71.
    r.rep.SetPartsAcross({{{{-1e9, 1000, 0}}}, {{{-1e9, 61, 0}, {1000, 1e9, 1000 - nameLeft}}}});
    auto* mark = r.rep.BandOf(report::rbPageFooter)->CreatePrintable<report::TQRSysData>(&r.rep);
    mark->SetData(report::qrsPartAcross);
    mark->SetPrefix(QStringLiteral("Parte "));
    mark->SetContinuation(QStringLiteral(" segue"));

    std::vector<RenderedPage> pages;
    auto composer = r.rep.Compose();
    for (RenderedPage page; composer->NextPage(page);) {
        pages.push_back(page);
        // The last part of the last stretch is still to come.
        if (composer->RecordsPrinted() == 117 && pages.size() % 2 == 1) {
            // IDs 4 to 120 make 117 records. An odd page count at that point means that only part
            // one of the last stretch is out, so the composer must not report itself finished
            // although no record is left to read.
            EXPECT_FALSE(composer->Finished());
        }
    }

    ASSERT_GE(pages.size(), 4u);
    ASSERT_EQ(pages.size() % 2, 0u);
    QStringList names;
    // Pages come in pairs, part one then part two of the same records. With i = 2 the pair carries
    // page numbers 3 and 4, so numbering runs on across parts instead of restarting.
    for (size_t i = 0; i < pages.size(); i += 2) {
        const RenderedPage& first = pages[i];
        const RenderedPage& second = pages[i + 1];
        EXPECT_EQ(first.number, static_cast<int>(i) + 1);
        EXPECT_EQ(second.number, static_cast<int>(i) + 2);
        EXPECT_TRUE(findText(first, QStringLiteral("Página %1").arg(i + 1)));
        EXPECT_TRUE(findText(second, QStringLiteral("Página %1").arg(i + 2)));
        // The continuation text belongs to parts that have another one after them. As findText
        // compares whole strings, finding "Parte 2/2" also shows that the last part has no suffix.
        EXPECT_TRUE(findText(first, QStringLiteral("Parte 1/2 segue")));
        EXPECT_TRUE(findText(second, QStringLiteral("Parte 2/2")));
        for (const RenderedPage* page : {&first, &second}) {
            EXPECT_TRUE(findText(*page, QStringLiteral("Cabeçalho")));
            EXPECT_TRUE(findText(*page, QStringLiteral("Código")));
        }
        QStringList firstIds, secondIds;
        for (const auto& t : first.texts) {
            EXPECT_FALSE(t.text.startsWith(QLatin1String("nome")));
            if (t.font == r.rep.Font() && t.text.toInt() > 0)
                firstIds << t.text;
        }
        for (const auto& t : second.texts) {
            if (t.text.startsWith(QLatin1String("nome "))) {
                // Dropping the five characters of "nome " leaves the number, which equals the
                // record's ID and can be compared with the ID column.
                names << t.text.mid(5);
                EXPECT_DOUBLE_EQ(t.baseline.x(), r.rep.Page().LeftMarginPixels() + nameLeft);
            } else if (t.font == r.rep.Font() && t.text.toInt() > 0) {
                secondIds << t.text;
            }
        }
        EXPECT_EQ(firstIds, secondIds);
        // The names list grows over all pairs, so only its tail, as long as this page's ID list,
        // belongs to this page. Equality shows that each name stands with its own ID.
        EXPECT_EQ(names.mid(names.size() - secondIds.size()), secondIds);
    }
    QStringList expected;
    for (int i = 4; i <= 120; ++i)
        expected << QString::number(i);
    EXPECT_EQ(names, expected);
}

TEST_F(ReportEngine, AMemoWrapsAtWordsAndStretchesItsBand)
{
    const QString words = QStringLiteral("uma descrição de erro contábil bastante longa que não cabe em uma "
                                         "linha só e precisa quebrar nas palavras para ser lida inteira");
    Raw(QStringLiteral("UPDATE T SET NAME = '%1' WHERE ID = 1;").arg(words).toUtf8().constData());
    auto q = Query(QStringLiteral("SELECT ID, NAME FROM T ORDER BY ID"));
    SmallReport r(q.get());
    r.name->SetWordWrap(true);
    r.name->SetAutoStretch(true);
    r.name->SetWidth(120);

    const auto pages = r.AllPages();

    ASSERT_EQ(pages.size(), 1u);
    const report::TextMeasure measure(r.rep.Font());
    QStringList lines;
    double lastLine = 0;
    // A wrapped line is recognised as a piece of the original sentence; the length test keeps
    // single characters from counting as one.
    for (const auto& t : pages[0].texts)
        if (words.contains(t.text) && t.text.size() > 1) {
            lines << t.text;
            // Measured in the report's own font against the 120 set as field width. The empty clip
            // checked next shows that the line was wrapped to fit rather than cut.
            EXPECT_LE(measure.Width(t.text), 120.0) << t.text.toStdString();
            EXPECT_TRUE(t.clip.isEmpty());
            lastLine = t.baseline.y();
        }
    EXPECT_GT(lines.size(), 3);
    // Joining the lines with single spaces restores the sentence only if no word was split,
    // dropped or repeated.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), words);
    // The next record starts below the stretched band.
    EXPECT_GT(findText(pages[0], QStringLiteral("2"))->baseline.y(), lastLine);
}

TEST_F(ReportEngine, AValueWiderThanItsColumnIsCutAtTheColumnAndAFieldThatIsNotThereIsEmpty)
{
    const QString huge = QString(10000, QLatin1Char('W'));
    Raw(QStringLiteral("UPDATE T SET NAME = '%1' WHERE ID = 2;").arg(huge).toUtf8().constData());
    auto q = Query(QStringLiteral("SELECT ID, NAME FROM T ORDER BY ID"));
    SmallReport r(q.get());
    // The unknown field sits in the same band as a label created after it, so the test also shows
    // that the label still prints in every record.
    auto* missing = r.detail->CreatePrintable<report::TQRDBText>(&r.rep);
    missing->SetDataSet(q.get());
    missing->SetDataField(QStringLiteral("NO_SUCH_FIELD"));
    auto* neighbour = r.detail->CreatePrintable<report::TQRLabel>(&r.rep);
    neighbour->SetCaption(QStringLiteral("vizinho"));

    const auto pages = r.AllPages();

    const RenderedPage::Text* cut = nullptr;
    for (const auto& t : pages[0].texts)
        if (t.text.startsWith(QLatin1String("WWW")))
            cut = &t;
    // Stops here if nothing matched, because the checks below dereference the pointer.
    ASSERT_TRUE(cut);
    EXPECT_FALSE(cut->clip.isEmpty());
    EXPECT_NEAR(cut->clip.width(), 200.0, 0.01);
    // The text itself is shortened too: fewer than 40 of the 10000 letters reach the page, and the
    // 200 wide clip trims what still sticks out.
    EXPECT_LT(cut->text.size(), 40);
    EXPECT_LE(cut->clip.right(), findText(pages[0], QStringLiteral("vizinho"))->baseline.x());
    // Three records, three neighbours; the missing field printed nothing.
    int texts = 0;
    // Adds the comparison result as 0 or 1, so the sum counts the matching texts.
    for (const auto& t : pages[0].texts)
        texts += t.text == QLatin1String("vizinho");
    EXPECT_EQ(texts, 3);
}

TEST_F(ReportEngine, APdfThatCannotBeWrittenSaysWhyAndLeavesNothingBehind)
{
    auto q = Query(QStringLiteral("SELECT ID, NAME FROM T ORDER BY ID"));
    SmallReport r(q.get());
    QFile plain(dir.filePath(QStringLiteral("plain.txt")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // Three ways for a target to be unusable: its folder does not exist, its parent is a regular
    // file, or the path is itself a folder.
    const QString cases[] = {dir.filePath(QStringLiteral("no/such/folder/out.pdf")),
                             dir.filePath(QStringLiteral("plain.txt/out.pdf")), dir.path()};
    for (const QString& path : cases) {
        try {
            r.rep.ExportToPdf(path);
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const db::Exception& e) {
            EXPECT_TRUE(e.Message().contains(path)) << e.Message().toStdString();
        }
    }
    // The second pattern also catches a leftover whose name merely contains "out", such as a
    // partly written file under another ending.
    EXPECT_EQ(
        QDir(dir.path())
            .entryList({QStringLiteral("*.pdf"), QStringLiteral("*out*")}, QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList());

    // A statement that fails leaves an older file of that name as it was.
    const QString older = dir.filePath(QStringLiteral("older.pdf"));
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("older");
    file.close();
    // The query is left unopened, so the unknown column raises its error inside the export, when a
    // file of that name already exists.
    auto bad = Query(QStringLiteral("SELECT ID, NO_SUCH_COLUMN FROM T"));
    SmallReport failing(bad.get());
    EXPECT_THROW(failing.rep.ExportToPdf(older), db::EDatabaseError);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("older"));
}

TEST_F(ReportEngine, ThePreviewShowsTheFirstPageCountsTheRestAndSavesThemAll)
{
    AddRows(800);
    auto q = Query(QStringLiteral("SELECT ID, NAME FROM T ORDER BY ID"));
    SmallReport r(q.get());
    uitest::ScriptedPrintDialogs dialogs;
    // Given without an ending; the file is read back below as "salvo.pdf", so saving has to add
    // it.
    dialogs.SaveAs = dir.filePath(QStringLiteral("salvo"));

    report::PreviewWindow preview(r.rep);
    // One page is ready as soon as the window is constructed. The others are counted later, while
    // the event loop runs, which is why the test waits for Counted() before it reads the total.
    EXPECT_EQ(preview.PagesKept(), 1);
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Relatório de teste"));
    preview.show();
    QTRY_VERIFY(preview.Counted());
    const int pages = preview.PagesKept();
    // More pages than are kept in memory: going back reads them again.
    ASSERT_GE(pages, 12);
    EXPECT_EQ(preview.PageCaption(), QStringLiteral("Página 1 de %1").arg(pages));
    preview.NextPage();
    EXPECT_EQ(preview.PageCaption(), QStringLiteral("Página 2 de %1").arg(pages));
    const QStringList second = preview.ShownPage()->AllText();
    EXPECT_TRUE(second.contains(QStringLiteral("Página 2")));
    EXPECT_TRUE(second.contains(QStringLiteral("nome 60")));
    EXPECT_EQ(preview.ShownPage()->texts.front().font, r.rep.Font());
    preview.LastPage();
    EXPECT_EQ(preview.CurrentPage(), pages);
    // Asking for a page after the last one leaves the current page unchanged.
    preview.NextPage();
    EXPECT_EQ(preview.CurrentPage(), pages);
    const double fit = preview.Zoom();
    preview.ZoomIn();
    EXPECT_GT(preview.Zoom(), fit);

    preview.SaveReport();
    // The saved file must hold every page, including those the preview had to read again.
    EXPECT_EQ(uitest::PdfPages(dir.filePath(QStringLiteral("salvo.pdf"))).size(), pages);
}

TEST_F(ReportEngine, PrintingGoesThroughThePrintDialogAndSaysSoWhenThereIsNoPrinter)
{
    auto q = Query(QStringLiteral("SELECT ID, NAME FROM T ORDER BY ID"));
    SmallReport r(q.get());
    uitest::ScriptedPrintDialogs dialogs;
    {
        uitest::ScriptedPresenter presenter;
        // The answer is queued before Print, because the message appears during that call.
        presenter.Answer(ui::mrOk);
        r.rep.Print();
        ASSERT_EQ(presenter.Shown().size(), 1u);
        EXPECT_TRUE(presenter.Last().Text.contains(QStringLiteral("impressora")))
            << presenter.Last().Text.toStdString();
        // Without a printer the message replaces the print dialog, so the count stays 0 and the
        // second print below brings it to exactly 1.
        EXPECT_EQ(dialogs.PrintDialogsShown, 0);
    }
    dialogs.Printers = {QStringLiteral("Laser")};
    // Sends the job to a file, so that its pages can be read back as text; the three records fit
    // on one page.
    dialogs.PrintToFile = dir.filePath(QStringLiteral("impresso.pdf"));
    r.rep.Print();
    EXPECT_EQ(dialogs.PrintDialogsShown, 1);
    EXPECT_EQ(dialogs.JobName, QStringLiteral("Relatório de teste"));
    EXPECT_EQ(dialogs.Copies, 1);
    EXPECT_FALSE(dialogs.Duplex);
    const QStringList printed = uitest::PdfPages(dialogs.PrintToFile);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains(QStringLiteral("three")));
}

TEST_F(ReportEngine, QtsOwnPrintAndFileDialogsSpeakTheActiveLanguage)
{
    struct Case {
        int language;
        const char* save;
        const char* print;
    };
    const Case cases[] = {{1, "&Salvar", "Imprimir"}, {2, "&Guardar", "Imprimir"}, {3, "&Save", "Print"}};
    ui::TsiLangDispatcher dispatcher;
    // Constructing a dispatcher makes it the main one, which QtDialogLanguage depends on here
    // because it is given no dispatcher of its own.
    ASSERT_EQ(ui::TsiLangDispatcher::Main(), &dispatcher);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        dispatcher.SetActiveLanguage(c.language);
        // Its translations hold for the life of this object, so each pass has to set the language
        // first and starts without those of the pass before.
        const report::QtDialogLanguage language;
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Save"), QString::fromUtf8(c.save));
        EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QString::fromUtf8(c.print));
    }
    // Only while a dialog is shown.
    dispatcher.SetActiveLanguage(2);
    { const report::QtDialogLanguage language; }
    // Language 2 gave "&Guardar" above; with the object gone, translate falls back to the source
    // text.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Save"), QStringLiteral("&Save"));
}
