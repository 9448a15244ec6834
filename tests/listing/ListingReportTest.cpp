/*
 * Builds printable listings from grids and checks their column layout, composed pages, exported
 * PDF and preview against positions and texts known beforehand. Tests open the list with OpenList
 * first, because the grids hang on it and on its data source. They then either feed a grid to
 * CriaRelatorio on a report from NewListing, or print through the list's own command and look into
 * the preview that comes up. Column geometry is settled once CriaRelatorio returns, so layoutOf
 * can read it at once, while page content has to be composed by composeAll. Extra rows or another
 * company are set up before OpenList.
 */
#include "../framework/ui/FrameworkFixture.h"
#include "ModalHelper.h"
#include "PdfText.h"
#include "PreviewedText.h"
#include "ScriptedPrintDialogs.h"
#include "SecondConnection.h"

#include "data/U_Datamodule_Library.h"
#include "data/U_ORVEK.h"
#include "db/DataSource.h"
#include "listing/U_Listagem5.h"
#include "report/PageComposer.h"
#include "report/PreviewWindow.h"
#include "report/TQRDBText.h"
#include "report/TQRImage.h"
#include "report/TQRLabel.h"
#include "report/TQRSysData.h"
#include "ui/Application.h"
#include "ui/LangDispatcher.h"
#include "ui/MenuItem.h"
#include "ui/SpeedButton.h"
#include "ui/data/CxGridBandedTableView.h"
#include "ui/data/CxGridColumn.h"
#include "ui/data/CxGridTableView.h"
#include "ui/data/DBGrid.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QSpinBox>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace {

using report::RenderedPage;

// GridOfWidths cycles through these with a modulus of 4, so the length of the array and that
// number must change together. The expected field lists below also rely on this order.
const char* const Fields[] = {"ID", "NOME", "VALOR", "DATA"};

// What a listing laid out: headings and values side by side.
struct Layout {
    QStringList captions;
    // Pixels from the left edge of the band. One list serves headings and values, since layoutOf
    // checks that both have the same left edge.
    QList<double> lefts;
    QStringList fields;
    QList<db::TAlignment> alignments;
};

// Pairs the printables of the two bands by index: the label at i in the header band belongs to the
// field text at i in the detail band. Both bands must therefore be filled in step, labels in one
// and field texts in the other. The checks on position, width and alignment are non-fatal, so a
// mismatch is reported and the caller still gets the layout to compare.
Layout layoutOf(const TF_Listagem5& listing)
{
    Layout l;
    for (int i = 0; i < listing.ColumnHeaderBand1->PrintableCount(); ++i) {
        auto* heading = dynamic_cast<report::TQRLabel*>(listing.ColumnHeaderBand1->Printables(i));
        auto* value = dynamic_cast<report::TQRDBText*>(listing.DetailBand1->Printables(i));
        l.captions << heading->Caption();
        l.lefts << heading->Left();
        l.fields << value->DataField();
        l.alignments << value->Alignment();
        EXPECT_EQ(value->Left(), heading->Left());
        EXPECT_EQ(value->Width(), heading->Width());
        EXPECT_EQ(value->Alignment(), heading->Alignment());
    }
    EXPECT_EQ(listing.DetailBand1->PrintableCount(), listing.ColumnHeaderBand1->PrintableCount());
    return l;
}

// Runs a composer of its own to the end, so composing the same report twice starts from the first
// page each time. NextPage fills the one page object over and over, which is why a copy is stored
// on each round.
std::vector<RenderedPage> composeAll(report::TQuickRep& rep)
{
    std::vector<RenderedPage> pages;
    auto composer = rep.Compose();
    for (RenderedPage page; composer->NextPage(page);)
        pages.push_back(page);
    return pages;
}

constexpr auto L = db::TAlignment::taLeftJustify;
constexpr auto R = db::TAlignment::taRightJustify;

} // namespace

// Owns at most one report at a time, in listing. Grids made by the tests get list as their owner
// and are not deleted here.
class ListingReport : public FrameworkTest {
protected:
    void TearDown() override
    {
        // The report is destroyed before the base fixture tears down, while what it was built on
        // still stands.
        listing.reset();
        FrameworkTest::TearDown();
    }

    // Replaces the report of the previous call, so a reference returned earlier dangles from here
    // on. The new report is constructed before the old one is destroyed, because the assignment
    // comes after make_unique, so for a moment both exist.
    TF_Listagem5& NewListing()
    {
        listing = std::make_unique<TF_Listagem5>(ui::Application());
        return *listing;
    }

    // A plain grid on the list's data with columns of these widths, over
    // the test table's fields in turn, captioned C1, C2, ...
    ui::TDBGrid* GridOfWidths(const QList<int>& widths)
    {
        // Needs OpenList to have run, as both the owner and the data source come from list. A
        // fifth width would wrap round to the ID field again, under the caption C5.
        auto* grid = new ui::TDBGrid(list.get());
        grid->SetDataSource(list->DS_MainTable);
        for (int i = 0; i < widths.size(); ++i) {
            ui::TColumn* c = grid->Columns().Add();
            c->SetFieldName(QString::fromLatin1(Fields[i % 4]));
            c->Title().SetCaption(QStringLiteral("C%1").arg(i + 1));
            c->SetWidth(widths[i]);
        }
        return grid;
    }

    // Adds the rows from ID 6 up to and including upTo, following the five the table starts with:
    // AddRows(130) inserts 125 rows and makes 130. Row 6 is inserted even for a smaller upTo,
    // since the recursion starts there. Names read NOME 6, NOME 7 and so on, VALOR is twice the
    // ID, and DATA is not given.
    void AddRows(int upTo)
    {
        demo_suite::Exec(host, QStringLiteral("INSERT INTO ORVEK_PCP.TESTE (ID, NOME, VALOR) "
                                              "WITH RECURSIVE N(I) AS (SELECT 6 UNION ALL SELECT I + 1 FROM N "
                                              "WHERE I < %1) SELECT I, 'NOME ' || I, I * 2 FROM N")
                                   .arg(upTo));
    }

    std::unique_ptr<TF_Listagem5> listing;
};

TEST_F(ListingReport, ColumnsArePlacedLeftToRightTurningThePageLandscapeOnceAndDroppingWhatFitsNowhere)
{
    struct Case {
        const char* what;
        QList<int> widths;
        bool landscape;
        QStringList kept;
        QList<double> lefts;
        QStringList leftOut;
    };
    // The first column starts at 1 and the next one 10 pixels after the end of the last one kept.
    // So 300 and 407 give 1 + 300 + 10 = 311 and end at 311 + 407 = 718, the portrait band's
    // width, while 408 ends at 719. In the third case C3 would run from 1021 to 1321, past the
    // landscape limit of 1046, and takes up no room, so C4 starts at 1021 too and ends at 1041. In
    // the last case the page stays landscape although the column that forced the turn is gone.
    const Case cases[] = {
        {"fits the portrait band exactly", {300, 407}, false, {"C1", "C2"}, {1, 311}, {}},
        {"one pixel more turns landscape", {300, 408}, true, {"C1", "C2"}, {1, 311}, {}},
        {"a column past the landscape band is dropped, a narrower one after it fits",
         {500, 500, 300, 20},
         true,
         {"C1", "C2", "C4"},
         {1, 511, 1021},
         {"C3"}},
        {"a first column too wide for any page", {1100, 50}, true, {"C2"}, {1}, {"C1"}},
    };
    OpenList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TF_Listagem5& rep = NewListing();
        rep.CriaRelatorio(GridOfWidths(c.widths));
        const Layout l = layoutOf(rep);
        EXPECT_EQ(l.captions, c.kept);
        EXPECT_EQ(l.lefts, c.lefts);
        // What is left out is said, never silently dropped.
        EXPECT_EQ(rep.LeftOutColumns(), c.leftOut);
        for (const QString& caption : c.leftOut)
            EXPECT_TRUE(rep.Notice().contains(caption)) << rep.Notice().toStdString();
        // The notice is present exactly when a column was left out, so a complete listing carries
        // no warning.
        EXPECT_EQ(rep.Notice().isEmpty(), c.leftOut.isEmpty());
        EXPECT_EQ(rep.Page().Orientation(), c.landscape ? report::poLandscape : report::poPortrait);
        EXPECT_EQ(rep.DetailBand1->Width(), c.landscape ? 1046 : 718);
        // The landscape band is 1046 - 718 = 328 pixels wider. The date and page items move right
        // by that much to keep their distance from the right edge, while QRLabel4 stays at the
        // left edge.
        const int shift = c.landscape ? 328 : 0;
        EXPECT_EQ(rep.QRLabel5->Left(), 393 + shift);
        EXPECT_EQ(rep.QRSysData1->Left(), 451 + shift);
        EXPECT_EQ(rep.QRLabel6->Left(), 624 + shift);
        EXPECT_EQ(rep.QRSysData2->Left(), 0 + shift);
        EXPECT_EQ(rep.QRLabel4->Left(), 0);
    }
}

TEST_F(ListingReport, EachKindOfGridAlignsAndChoosesItsColumnsItsOwnWay)
{
    OpenList();
    // A plain grid: every column, hidden ones too; numbers to the right; a
    // column bound to no field to the left.
    ui::TDBGrid* grid = GridOfWidths({40, 100, 60, 80});
    // Index 2 is VALOR, which must still appear among the expected fields and keep its right
    // alignment.
    grid->Columns().Items(2)->SetVisible(false);
    ui::TColumn* unbound = grid->Columns().Add();
    unbound->SetFieldName(QStringLiteral("NAO_EXISTE"));
    unbound->Title().SetCaption(QStringLiteral("Nada"));
    unbound->SetWidth(50);
    NewListing().CriaRelatorio(grid);
    Layout l = layoutOf(*listing);
    EXPECT_EQ(l.fields, (QStringList{"ID", "NOME", "VALOR", "DATA", "NAO_EXISTE"}));
    EXPECT_EQ(l.alignments, (QList<db::TAlignment>{R, L, R, L, L}));

    // A rich table view: every column, hidden ones too; texts and dates to
    // the right as well.
    auto* view = new ui::TcxGridDBTableView(list.get());
    // Both views are filled with the same four fields at the same width, so differences in the
    // outcome come from the kind of view and not from the data.
    view->DataController().SetDataSource(list->DS_MainTable);
    auto* banded = new ui::TcxGridDBBandedTableView(list.get());
    banded->DataController().SetDataSource(list->DS_MainTable);
    banded->AddBand();
    for (const char* field : Fields) {
        ui::TcxGridDBColumn* c = view->CreateColumn();
        c->DataBinding().SetFieldName(QString::fromLatin1(field));
        c->SetWidth(80);
        ui::TcxGridDBBandedColumn* b = banded->CreateColumn();
        b->DataBinding().SetFieldName(QString::fromLatin1(field));
        b->SetWidth(80);
    }
    view->Columns(3)->SetVisible(false);
    NewListing().CriaRelatorio(view);
    l = layoutOf(*listing);
    EXPECT_EQ(l.fields, (QStringList{"ID", "NOME", "VALOR", "DATA"}));
    EXPECT_EQ(l.alignments, (QList<db::TAlignment>{R, R, R, R}));
    // Captions default to the fields' labels.
    EXPECT_EQ(l.captions, (QStringList{"ID", "NOME", "VALOR", "DATA"}));

    // A banded view: only the visible columns.
    banded->Columns(1)->SetVisible(false);
    NewListing().CriaRelatorio(banded);
    l = layoutOf(*listing);
    EXPECT_EQ(l.fields, (QStringList{"ID", "VALOR", "DATA"}));
    EXPECT_EQ(l.lefts, (QList<double>{1, 91, 181}));
}

TEST_F(ListingReport, WithNoRecordsOrNoDataSetThereIsOnePageWithHeaderAndFooter)
{
    demo_suite::Exec(host, QStringLiteral("DELETE FROM ORVEK_PCP.TESTE_FILHO"));
    demo_suite::Exec(host, QStringLiteral("DELETE FROM ORVEK_PCP.TESTE"));
    OpenList();
    // A grid with neither data source nor columns, so its report has no headings at all. The
    // list's own grid still has its four, although the table is empty.
    auto* noData = new ui::TDBGrid(list.get());
    for (ui::TDBGrid* grid : {list->grdItens, noData}) {
        TF_Listagem5& rep = NewListing();
        rep.CriaRelatorio(grid);
        EXPECT_EQ(rep.ColumnHeaderBand1->PrintableCount(), grid == noData ? 0 : 4);
        rep.QRLabel1->SetCaption(QStringLiteral("Listagem Vazia"));
        const auto pages = composeAll(rep);
        ASSERT_EQ(pages.size(), 1u);
        const QStringList text = pages[0].AllText();
        // The lookup in a string list compares whole texts, so the page number 1 has to be printed
        // as a text of its own and cannot be met by a digit inside a longer one.
        for (const char* expected : {"Listagem Vazia", " ORVEK - Sistemas Corporativos", "Emissão:", "Página:", "1"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
}

TEST_F(ListingReport, TheLogoIsReadOncePerReportAndABadOneLeavesAnEmptyBox)
{
    AddRows(130);
    DataModule_Library->SetEmpresa(1); // a company with a logo
    OpenList();
    int reads = 0;
    TF_Listagem5& rep = NewListing();
    // Wraps the usual logo function to count its calls. It is set before CriaRelatorio, so a read
    // at any stage of the report's life is counted.
    rep.LogoSource = [&reads] {
        ++reads;
        return LogotipoEmpresa();
    };
    rep.CriaRelatorio(list->grdItens);
    EXPECT_EQ(composeAll(rep).size(), 3u);
    // ORVEK_LISTING_PDF keeps the file for a look at it.
    rep.ExportToPdf(qEnvironmentVariable("ORVEK_LISTING_PDF", folder.filePath(QStringLiteral("logo.pdf"))));
    // One read has to serve three composed pages and the PDF export, which lays the report out
    // again.
    EXPECT_EQ(reads, 1);
    EXPECT_FALSE(rep.QRImage1->Picture().isNull());

    // The column now holds plain text that is not a picture in any format. The report must still
    // come out at its full three pages, only without a picture.
    demo_suite::Exec(host,
                     QStringLiteral("UPDATE ORVEK_FIS.EMPRESA SET LOGOTIPO = 'NAO E FIGURA' WHERE CODIGO_EMPRESA = 1"));
    // This destroys the report that rep refers to, so rep must not be used below this line.
    TF_Listagem5& bad = NewListing();
    bad.CriaRelatorio(list->grdItens);
    const auto pages = composeAll(bad);
    EXPECT_EQ(pages.size(), 3u);
    EXPECT_TRUE(bad.QRImage1->Picture().isNull());
    EXPECT_TRUE(pages[0].pictures.empty());
}

TEST_F(ListingReport, ThePrintCommandShowsThePreviewWhichSavesTheListingAsPdf)
{
    AddRows(130);
    OpenList();
    uitest::ScriptedPrintDialogs dialogs;
    dialogs.SaveAs = folder.filePath(QStringLiteral("listagem.pdf"));
    bool shown = false;
    // The handler is registered before the click, because the preview is modal and the click
    // returns only after it has closed. A fatal assertion in here leaves just the handler, not the
    // test, so shown records that the preview was really reached.
    uitest::ModalHelper::OnNextModal([&](QWidget* window) {
        auto* preview = dynamic_cast<report::PreviewWindow*>(window);
        ASSERT_TRUE(preview);
        shown = true;
        EXPECT_EQ(preview->windowTitle(), QStringLiteral("Visualização"));
        EXPECT_TRUE(preview->windowState() & Qt::WindowMaximized);
        EXPECT_TRUE(F_Listagem5);
        // The total in the page label is final only when the pages have been counted, which goes
        // on while the event loop runs.
        QTRY_VERIFY(preview->Counted());
        EXPECT_EQ(preview->findChild<QLabel*>(QStringLiteral("PageLabel"))->text(), QStringLiteral("Página 1 de 3"));
        if (const QString shot = qEnvironmentVariable("ORVEK_PREVIEW_PNG"); !shot.isEmpty())
            preview->grab().save(shot);
        // A page by its number.
        auto* number = preview->findChild<QSpinBox*>(QStringLiteral("PageNumber"));
        ASSERT_TRUE(number);
        EXPECT_EQ(number->maximum(), 3);
        // Page numbers count from 1, so 3 is the last page, and setting the spin box alone must
        // move the preview there.
        number->setValue(3);
        EXPECT_EQ(preview->CurrentPage(), 3);
        preview->findChild<QAction*>(QStringLiteral("Save"))->trigger();
        // The next save starts in the folder saved to.
        dialogs.SaveAs.clear();
        preview->findChild<QAction*>(QStringLiteral("Save"))->trigger();
        preview->findChild<QAction*>(QStringLiteral("Close"))->trigger();
    });
    Click(list->B_Print);

    // Named after the listing, not after the preview.
    ASSERT_EQ(dialogs.Suggested.size(), 2);
    // Only the file name is compared for the first save, as its starting folder depends on the
    // environment. The second suggestion is compared with its full path, since its folder must be
    // that of the first save.
    EXPECT_EQ(QFileInfo(dialogs.Suggested[0]).fileName(), QStringLiteral("Listagem Teste.pdf"));
    EXPECT_EQ(dialogs.Suggested[1], folder.filePath(QStringLiteral("Listagem Teste.pdf")));
    EXPECT_EQ(uitest::PdfTitle(folder.filePath(QStringLiteral("listagem.pdf"))), QStringLiteral("Listagem Teste"));

    EXPECT_TRUE(shown);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(F_Listagem5, nullptr);
    EXPECT_EQ(dialogs.SaveDialogsShown, 2);
    const QStringList pages = uitest::PdfPages(folder.filePath(QStringLiteral("listagem.pdf")));
    ASSERT_EQ(pages.size(), 3);
    QList<int> ids;
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Listagem Teste")));
        for (const char* heading : {"ID", "NOME", "VALOR", "DATA"})
            EXPECT_TRUE(pages[p].contains(QString::fromLatin1(heading)));
        // The number must end its line, so page 1 is not satisfied by a number such as 10 or 12.
        EXPECT_TRUE(pages[p].contains(
            QRegularExpression(QStringLiteral("Página:\\s+%1\\s*$").arg(p + 1), QRegularExpression::MultilineOption)));
        // Takes a line that starts with digits followed by more text as a possible row. The name
        // filter below then keeps only lines of listed records, so a date or page line that starts
        // with a number adds no ID.
        static const QRegularExpression row(QStringLiteral("^\\s*(\\d+)\\s+(\\S.*\\S)\\s*$"),
                                            QRegularExpression::MultilineOption);
        for (auto m = row.globalMatch(pages[p]); m.hasNext();) {
            const auto match = m.next();
            if (match.captured(2).contains(QLatin1String("NOME")) ||
                match.captured(2).contains(QLatin1String("ALFA")) ||
                match.captured(2).contains(QLatin1String("BETA")) ||
                match.captured(2).contains(QLatin1String("GAMA")) || match.captured(2).contains(QLatin1String("BRIEN")))
                ids << match.captured(1).toInt();
        }
    }
    QList<int> expected;
    for (int i = 1; i <= 130; ++i)
        expected << i;
    // Comparing the whole sequence catches a row lost or printed twice at a page break, as well as
    // a wrong order.
    EXPECT_EQ(ids, expected);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("10,5")));
}

TEST_F(ListingReport, RowsOfAHundredKilobytesAreListed)
{
    // A text padded as far as VARCHAR2 goes, 26 times over: 104,000 bytes.
    QStringList pads;
    for (int i = 0; i < 26; ++i)
        pads << QStringLiteral("RPAD('%1', 4000, '%1')").arg(QChar(u'a' + i));
    OpenList(TF_TesteLista::GridKind::Plain,
             {QStringLiteral("SELECT ID, NOME || ' ' || ") + pads.join(QStringLiteral(" || ")) +
                  QStringLiteral(" NOME, VALOR, DATA FROM ORVEK_PCP.TESTE ORDER BY ID")});
    // The first row is ALFA, so the length is its 4 characters, the space, and 26 times 4000. This
    // confirms that the long text really arrived before the listing is tried on it.
    ASSERT_EQ(list->MainTable->FieldByName(QStringLiteral("NOME"))->AsString().size(), 4 + 1 + 104000);
    TF_Listagem5& rep = NewListing();
    rep.CriaRelatorio(GridOfWidths({40, 300, 60, 80}));
    const auto pages = composeAll(rep);
    // The five rows still fit on one page, so a long value must not stretch its row.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
}

TEST_F(ListingReport, PrintListsARichViewTooAndDoesNothingWithoutAGrid)
{
    OpenList(TF_TesteLista::GridKind::Rich);
    const auto print = [this] { Click(list->B_Print); };
    QStringList shownText = uitest::PreviewedFirstPage(print);
    EXPECT_TRUE(shownText.contains(QStringLiteral("Listagem Teste")));
    EXPECT_TRUE(shownText.contains(QStringLiteral("O'BRIEN")));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();

    // No grid assigned: the screen's own view over its main query still
    // prints, as the menu item and Ctrl+P promise.
    list->cxGridTV = nullptr;
    EXPECT_TRUE(uitest::PreviewedFirstPage(print).contains(QStringLiteral("O'BRIEN")));

    // No grid over the main query at all: no preview (an unexpected modal
    // window would fail the test), no error, and no print command offered.
    list->cxgItensTV->DataController().SetDataSource(nullptr);
    // Works out again which commands are available, now that no view is bound to the main query.
    list->Ativa_Desativa_Botoes();
    EXPECT_FALSE(list->Imprime1->Enabled());
    Click(list->B_Print);
    // Gives a preview that was only queued the chance to appear before the check that none is
    // pending.
    QApplication::processEvents();
    EXPECT_FALSE(uitest::ModalHelper::Pending());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(F_Listagem5, nullptr);
}

TEST_F(ListingReport, PrintsTheRowsTheGridHoldsInTheGridsOrderNotTheStatementRunAgain)
{
    OpenList(TF_TesteLista::GridKind::Rich);
    // The view orders its rows by name itself, as a grid whose title clicks
    // go to no handler does.
    list->cxgItensTV->OnColumnHeaderClick = nullptr;
    list->cxgItensTV->HeaderClick(list->cxgItensTV->GetColumnByFieldName(QStringLiteral("NOME")));
    // Moves off the first row, so that a print which returned to the start instead of to the
    // user's row would be noticed at the end.
    list->MainTable->MoveToIndex(2);
    const int current = list->MainTable->RecNo();
    // Another workstation commits a row after the list read its rows.
    const db::HDBIDB other = demo_suite::OpenAs(path, demo_suite::FullUser);
    demo_suite::Exec(other, QStringLiteral("INSERT INTO ORVEK_PCP.TESTE VALUES (6, 'AAA NOVA', 1, NULL)"));
    db::Session().CloseConnection(other);
    // Reads the row over a separate connection to prove it is committed and visible to others.
    // Without this, its absence from the listing would prove nothing.
    ASSERT_EQ(second_connection::FirstRow(demo_suite::ReaderParams(path),
                                          QStringLiteral("SELECT NOME FROM ORVEK_PCP.TESTE WHERE ID = 6")),
              QStringLiteral("AAA NOVA"));

    // Keeps only known names, in printing order. AAA NOVA is among them on purpose: it would sort
    // first if the statement were run again.
    QStringList names;
    for (const QString& text :
         uitest::PreviewedFirstPage([this] { uitest::PressKey(*list, Qt::Key_P, Qt::ControlModifier); }))
        if (QStringList{"ALFA", "ALFABETO", "BETA", "GAMA", "O'BRIEN", "AAA NOVA"}.contains(text))
            names << text;

    EXPECT_EQ(names, (QStringList{"ALFA", "ALFABETO", "BETA", "GAMA", "O'BRIEN"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
    // The list is where the user left it.
    EXPECT_EQ(list->MainTable->RecNo(), current);
}

TEST_F(ListingReport, APreviewNamesTheColumnsItLeftOut)
{
    OpenList();
    TF_Listagem5& rep = NewListing();
    // C3 and C4 would both start at 1021 and end at 1321 and 1421, beyond the 1046 of the
    // landscape band.
    rep.CriaRelatorio(GridOfWidths({500, 500, 300, 400}));
    report::PreviewWindow preview(rep);
    const auto* notice = preview.findChild<QLabel*>(QStringLiteral("Notice"));
    ASSERT_TRUE(notice);
    // The preview is never shown here, so isVisible would be false in any case, while isHidden
    // tells whether the label itself was hidden.
    EXPECT_FALSE(notice->isHidden());
    EXPECT_TRUE(notice->text().contains(QStringLiteral("C3, C4"))) << notice->text().toStdString();
}

TEST_F(ListingReport, PagesAcrossContinueWhatDoesNotFitOnTheNextPageBesideTheFirstColumn)
{
    struct Case {
        const char* what;
        QList<int> widths;
        // The captions on each page of the first stretch of rows, and where
        // the first column of the second part starts on its page.
        QList<QStringList> pages;
        double continuedAt;
        QStringList leftOut;
    };
    // In the first case C3 would end at 621 + 500 = 1121, past 1046, so a second part opens with
    // C1 at 1 and C3 at 1 + 100 + 10 = 111. In the second, 400 is more than a third of 1046, about
    // 349, so C1 is not repeated and C3 starts at 1. In the third, C3 beside the repeated C1 would
    // end at 111 + 1000 = 1111 and is left out, while C4 still fits in the first part.
    const Case cases[] = {
        {"a narrow first column comes back", {100, 500, 500, 300}, {{"C1", "C2"}, {"C1", "C3", "C4"}}, 111, {}},
        {"one wider than a third of the page does not", {400, 500, 500}, {{"C1", "C2"}, {"C3"}}, 1, {}},
        {"a column too wide even for a part of its own is left out",
         {100, 500, 1000, 50},
         {{"C1", "C2", "C4"}},
         0,
         {"C3"}},
    };
    OpenList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TF_Listagem5& rep = NewListing();
        // Has to come before CriaRelatorio, which is where columns are shared out among the parts
        // or left out.
        rep.SetPagesAcross(true);
        rep.CriaRelatorio(GridOfWidths(c.widths));
        EXPECT_EQ(rep.LeftOutColumns(), c.leftOut);
        EXPECT_EQ(rep.Page().Orientation(), report::poLandscape);
        const auto pages = composeAll(rep);
        ASSERT_EQ(pages.size(), static_cast<size_t>(c.pages.size()));
        for (qsizetype p = 0; p < c.pages.size(); ++p) {
            QStringList captions;
            // Bold type sets the headings apart from other texts beginning with C, such as the
            // continuation mark.
            for (const auto& t : pages[p].texts)
                if (t.font.bold() && t.text.startsWith(QLatin1Char('C')))
                    captions << t.text;
            EXPECT_EQ(captions, c.pages[p]) << "page " << p + 1;
        }
        if (c.pages.size() == 2) {
            // The heading of C3, moved from beyond the paper into its box on
            // the second page (where in its box depends on its alignment).
            const double box = rep.Page().LeftMarginPixels() + c.continuedAt;
            for (const auto& t : pages[1].texts)
                if (t.text == QLatin1String("C3") && t.font.bold()) {
                    EXPECT_GE(t.baseline.x(), box);
                    // C3 is 500 pixels wide in both cases that have two pages.
                    EXPECT_LE(t.baseline.x(), box + 500);
                }
            EXPECT_TRUE(pages[0].AllText().contains(QStringLiteral("Colunas: parte 1/2, continua na página seguinte")));
            EXPECT_TRUE(pages[1].AllText().contains(QStringLiteral("Colunas: parte 2/2")));
        } else {
            EXPECT_FALSE(pages[0].AllText().join(QString()).contains(QStringLiteral("Colunas: parte")));
        }
    }
}

TEST_F(ListingReport, ThePreviewAndTheContinuationMarkSpeakTheActiveLanguage)
{
    struct Case {
        int language;
        QString print, save, page, part;
    };
    const Case cases[] = {
        {3, "Print", "Save", "Page 1 of 2", "Columns: part 1/2, continued on the next page"},
        {2, "Imprimir", "Guardar", "Página 1 de 2", "Columnas: parte 1/2, continúa en la página siguiente"},
        {1, "Imprimir", "Salvar", "Página 1 de 2", "Colunas: parte 1/2, continua na página seguinte"},
    };
    OpenList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is switched before the report and the preview are built, so both are
        // created under it. Portuguese comes last in the table and is the language left active
        // when the loop ends.
        DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(c.language);
        TF_Listagem5& rep = NewListing();
        rep.SetPagesAcross(true);
        rep.CriaRelatorio(GridOfWidths({100, 500, 500}));
        // The preview refers to the report and lives inside the loop body, so it is gone before
        // the next round's NewListing destroys that report.
        report::PreviewWindow preview(rep);
        preview.show();
        QTRY_VERIFY(preview.Counted());
        EXPECT_EQ(preview.findChild<QAction*>(QStringLiteral("Print"))->text(), c.print);
        EXPECT_EQ(preview.findChild<QAction*>(QStringLiteral("Save"))->text(), c.save);
        EXPECT_EQ(preview.findChild<QLabel*>(QStringLiteral("PageLabel"))->text(), c.page);
        ASSERT_TRUE(preview.ShownPage());
        EXPECT_TRUE(preview.ShownPage()->AllText().contains(c.part));
        preview.close();
    }
}
