// orvek-report as a plant's scheduled job runs it on a suite database, and
// as a user runs it on a desktop: the listing it writes or previews, what a
// failure leaves behind, and the columns a wide select cannot fit. When the
// test program runs on an X11 display (ORVEK_REPORT_TEST_DISPLAY set, see
// the suite's CMakeLists.txt), the tool runs on that display with Qt's X11
// platform, which claims options of its own from a program's arguments.

#include "DemoSuite.h"
#include "PdfText.h"
#include "SpreadsheetText.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// What one finished run leaves to check. exitCode stays -1 when the tool could not start, crashed
// or ran out of time, so such a run cannot pass for 0, 1 or 2, the statuses the tests expect.
struct ToolRun {
    int exitCode = -1;
    QString err;
};

// Every test gets a fixture of its own, and with it a new temporary folder holding the database.
// The checks on the folder's content rely on this: a file found there comes from the test itself
// or from the tool.
class OrvekReport : public ::testing::Test {
protected:
    void SetUp() override { path = demo_suite::FreshCopy(folder); }

    // `locale`: the system's language the tool runs in (LC_ALL); unset
    // when empty.
    ToolRun Run(const QStringList& arguments, const QString& password = QString(), const QString& locale = QString())
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A password set in the shell that runs the tests must not reach the tool; only the one
        // given to Run() may.
        environment.remove(QStringLiteral("ORVEK_PASSWORD"));
        if (!locale.isEmpty())
            environment.insert(QStringLiteral("LC_ALL"), locale);
        // The platform is set either way, because main() picks Qt's offscreen platform only when
        // neither a platform nor a display is named in the environment.
        if (OnDisplay()) {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        } else {
            // As a scheduled job: no display.
            environment.remove(QStringLiteral("DISPLAY"));
            environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        }
        // Null, not empty, means no password: an empty one that is not null would still be set.
        if (!password.isNull())
            environment.insert(QStringLiteral("ORVEK_PASSWORD"), password);
        process.setProcessEnvironment(environment);
        // Standard input is a pipe here, not a terminal, so a missing password does not leave the
        // tool waiting at a prompt.
        process.start(Tool(), QStringList{QStringLiteral("--database"), path} + arguments);
        ToolRun run;
        // A crash also counts as finished, hence the second test on the exit status. ADD_FAILURE
        // marks the test as failed without leaving the function, so the caller still gets a
        // ToolRun, with exitCode at -1.
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
            ADD_FAILURE() << "orvek-report did not finish: " << process.errorString().toStdString();
            return run;
        }
        run.exitCode = process.exitCode();
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    static bool OnDisplay() { return !qEnvironmentVariableIsEmpty("ORVEK_REPORT_TEST_DISPLAY"); }

    static QString Tool() { return QDir(qEnvironmentVariable("ORVEK_BIN_DIR")).filePath(QStringLiteral("orvek-report")); }

    // The pattern's trailing star also catches a temporary name that extends the target's, such as
    // modelos.pdf.x, so comparing this list with the expected names shows leftovers too.
    // QDir::Files leaves out folders and FIFOs.
    QStringList FilesInFolder() const { return QDir(folder.path()).entryList({QStringLiteral("*.pdf*")}, QDir::Files); }

    QTemporaryDir folder;
    QString path;
};

TEST_F(OrvekReport, WritesTheListingOfAStatementToAPdfWithoutADisplay)
{
    const QString output = folder.filePath(QStringLiteral("modelos.pdf"));
    const ToolRun run = Run({QStringLiteral("--user"), demo_suite::FullUser, QStringLiteral("--title"),
                             QStringLiteral("Modelos de balança"), QStringLiteral("--output"), output,
                             QStringLiteral("SELECT ID_BALANCA, NOME_MODELO_BALANCA FROM ORVEK_PCP.BALANCA "
                                            "ORDER BY ID_BALANCA")},
                            demo_suite::Password(demo_suite::FullUser));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList pages = uitest::PdfPages(output);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Modelos de balança")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("NOME_MODELO_BALANCA")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Página:")));
    // indexOf gives -1 for a missing text. Asking for first >= 0 and second > first therefore
    // checks that both rows are there and that they follow ORDER BY.
    const qsizetype first = pages[0].indexOf(QStringLiteral("TRU-TEST"));
    const qsizetype second = pages[0].indexOf(QStringLiteral("BALANÇA CONVENCIONAL"));
    EXPECT_TRUE(first >= 0 && second > first) << pages[0].toStdString();
    EXPECT_EQ(FilesInFolder(), QStringList{QStringLiteral("modelos.pdf")});
    // Headed by the company's logo, as the screens' listings are: one
    // picture after pdfimages' two heading lines.
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), output});
    // Fails as well when pdfimages cannot be started, so the machine running the test needs that
    // program.
    ASSERT_TRUE(images.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(images.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 3);
}

TEST_F(OrvekReport, WritesTheResultToAWorkbookOrACsvFileInTheSystemsLanguage)
{
    // Besides two columns of the table, the statement selects a number with a fraction, whose
    // decimal sign depends on the file type and language, and a text that a spreadsheet could take
    // for a formula.
    const QString statement = QStringLiteral("SELECT ID_BALANCA, NOME_MODELO_BALANCA, 2.5 METADE, "
                                             "'=1+1' TEXTO FROM ORVEK_PCP.BALANCA ORDER BY ID_BALANCA");
    const QStringList arguments{QStringLiteral("--user"), demo_suite::FullUser, QStringLiteral("--title"),
                                QStringLiteral("Modelos")};
    const QString password = demo_suite::Password(demo_suite::FullUser);

    const QString workbook = folder.filePath(QStringLiteral("modelos.xlsx"));
    ToolRun run = Run(arguments + QStringList{QStringLiteral("--xlsx"), workbook, statement}, password);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const uitest::XlsxSheet sheet = uitest::ReadXlsx(workbook);
    ASSERT_TRUE(sheet.Read);
    EXPECT_EQ(sheet.SheetName, QStringLiteral("Modelos"));
    EXPECT_EQ(sheet.Cells.value(QStringLiteral("B1")).Value, QStringLiteral("NOME_MODELO_BALANCA"));
    EXPECT_EQ(sheet.Cells.value(QStringLiteral("B2")).Value, QStringLiteral("TRU-TEST XR5000"));
    // A cell without a type is a number in XLSX, while inlineStr marks text kept in the cell
    // itself. So ID_BALANCA must arrive as a number, and '=1+1' as text with no formula behind it.
    EXPECT_EQ(sheet.Cells.value(QStringLiteral("A2")).Type, QString());
    EXPECT_EQ(sheet.Cells.value(QStringLiteral("C2")).Value, QStringLiteral("2.5"));
    EXPECT_EQ(sheet.Cells.value(QStringLiteral("D2")).Type, QStringLiteral("inlineStr"));
    EXPECT_FALSE(sheet.Cells.value(QStringLiteral("D2")).Formula);

    struct Case {
        const char* locale;
        QChar separator;
        QString half;
    };
    // LC_ALL decides the language that ExportToSheet reads from QLocale::system(). With pt_BR the
    // decimal sign is a comma, so 2.5 is written 2,5 and a semicolon has to separate the values;
    // with en_US it is 2.5 and a comma.
    const Case cases[] = {{"pt_BR.UTF-8", ';', QStringLiteral("2,5")}, {"en_US.UTF-8", ',', QStringLiteral("2.5")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // Both rounds write to the same name, so the second one also shows that an existing
        // regular file is replaced.
        const QString csv = folder.filePath(QStringLiteral("modelos.csv"));
        run = Run(arguments + QStringList{QStringLiteral("--csv"), csv, statement}, password, QLatin1String(c.locale));
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Skips three bytes, the length of a UTF-8 byte order mark, which would otherwise stick to
        // the first heading and make the comparison of rows[0] fail.
        const QList<QStringList> rows = uitest::ParseCsv(file.readAll().mid(3), c.separator);
        // The heading and at least two rows; rows[0] and rows[1] are read right after this.
        ASSERT_GE(rows.size(), 3);
        EXPECT_EQ(rows[0], (QStringList{"ID_BALANCA", "NOME_MODELO_BALANCA", "METADE", "TEXTO"}));
        // mid(1) drops ID_BALANCA. CSV has no cell types, so the text that looks like a formula is
        // expected with an apostrophe in front, unlike in the workbook, where the type tells.
        EXPECT_EQ(rows[1].mid(1), (QStringList{"TRU-TEST XR5000", c.half, "'=1+1"}));
    }
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("modelos*")}, QDir::Files),
              (QStringList{"modelos.csv", "modelos.xlsx"}));
}

TEST_F(OrvekReport, AFailureSaysWhyExitsOneAndLeavesNoFileBehind)
{
    // An earlier listing already stands at the target, as it would for a job that runs every day.
    // A failed run must leave its content alone.
    const QString older = folder.filePath(QStringLiteral("antigo.pdf"));
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("antigo");
    file.close();
    struct Case {
        const char* what;
        QString output;
        QString statement;
        QString message;
    };
    // The message has to name the cause: the unknown column for the statement, the full path for
    // the output.
    const Case cases[] = {
        {"a failing statement", older, QStringLiteral("SELECT NAO_EXISTE FROM ORVEK_PCP.BALANCA"),
         QStringLiteral("NAO_EXISTE")},
        {"a folder that does not exist", folder.filePath(QStringLiteral("nao/existe.pdf")),
         QStringLiteral("SELECT * FROM ORVEK_PCP.BALANCA"), folder.filePath(QStringLiteral("nao/existe.pdf"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No --user is given, so the tool logs in with an empty password and does not look at
        // ORVEK_PASSWORD.
        const ToolRun run =
            Run({QStringLiteral("--title"), QStringLiteral("T"), QStringLiteral("--output"), c.output, c.statement});
        // Status 1 comes from main()'s handler for db::Exception, so both failures have to reach
        // it as one.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("antigo"));
    EXPECT_EQ(FilesInFolder(), QStringList{QStringLiteral("antigo.pdf")});
    // Two outputs at once: parse() counts --preview and --output as 2 where exactly 1 is allowed,
    // and usage() returns 2 before any login.
    EXPECT_EQ(Run({QStringLiteral("--title"), QStringLiteral("T"), QStringLiteral("--preview"),
                   QStringLiteral("--output"), older, QStringLiteral("SELECT 1 FROM dual")})
                  .exitCode,
              2);
    // The company must be a number. The word "um" does not convert, so this too ends as an
    // unusable argument.
    EXPECT_EQ(Run({QStringLiteral("--title"), QStringLiteral("T"), QStringLiteral("--company"), QStringLiteral("um"),
                   QStringLiteral("--output"), older, QStringLiteral("SELECT 1 FROM dual")})
                  .exitCode,
              2);
}

TEST_F(OrvekReport, ATargetThatIsNotARegularFileIsRefusedAndLeftAsItIs)
{
    const QString fifo = folder.filePath(QStringLiteral("fila.pdf"));
    // Opening a FIFO for writing normally blocks until someone reads from it. A tool that opened
    // this one would hang until Run() gives up after 60 seconds.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Never a real device: a tool that gets this wrong would replace it for
    // the whole machine. A link to the FIFO and a folder stand for the rest.
    const QString link = folder.filePath(QStringLiteral("ligacao.pdf"));
    ASSERT_TRUE(QFile::link(fifo, link));
    const QString directory = folder.filePath(QStringLiteral("pasta.pdf"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("pasta.pdf")));
    struct Case {
        const char* what;
        QString output;
        const char* kind;
    };
    // For the link, the kind expected is that of the file it leads to, so the tool has to look
    // through the link before it decides.
    const Case cases[] = {
        {"a FIFO", fifo, "a FIFO"}, {"a link to a FIFO", link, "a FIFO"}, {"a folder", directory, "a folder"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun run = Run({QStringLiteral("--title"), QStringLiteral("T"), QStringLiteral("--output"), c.output,
                                 QStringLiteral("SELECT ID_BALANCA FROM ORVEK_PCP.BALANCA")});
        EXPECT_EQ(run.exitCode, 1);
        // The message has to carry the path as the user gave it: for the link, the link's own name
        // and not the FIFO's.
        EXPECT_TRUE(run.err.contains(c.output) && run.err.contains(QLatin1String(c.kind))) << run.err.toStdString();
    }
    struct stat st {};
    // lstat does not follow links, so this looks at the entry itself. FilesInFolder() could not
    // serve for the listing further down, since it passes over FIFOs and folders; that one asks
    // for QDir::System entries as well.
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), fifo);
    EXPECT_TRUE(QFileInfo(directory).isDir());
    // Nothing was left beside them under a temporary name.
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.pdf*")}, QDir::AllEntries | QDir::System, QDir::Name),
              (QStringList{QStringLiteral("fila.pdf"), QStringLiteral("ligacao.pdf"), QStringLiteral("pasta.pdf")}));
}

TEST_F(OrvekReport, ARowOfAHundredKilobytesIsListed)
{
    // A text padded as far as VARCHAR2 goes, 26 times over: 104,000 bytes.
    QStringList pads;
    // Each piece is an expression for the database to work out, so the statement stays short while
    // its result grows to the full length.
    for (int i = 0; i < 26; ++i)
        pads << QStringLiteral("RPAD('x', 4000, 'x')");
    const QString output = folder.filePath(QStringLiteral("largo.pdf"));
    const ToolRun run = Run({QStringLiteral("--title"), QStringLiteral("Largo"), QStringLiteral("--output"), output,
                             QStringLiteral("SELECT ID_BALANCA, ") + pads.join(QStringLiteral(" || ")) +
                                 QStringLiteral(" LARGO, 'FIM' || ID_BALANCA FIM FROM ORVEK_PCP.BALANCA "
                                                "ORDER BY ID_BALANCA")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList pages = uitest::PdfPages(output);
    ASSERT_FALSE(pages.isEmpty());
    // For the row whose ID_BALANCA is 3, 'FIM' || ID_BALANCA gives FIM3. It comes after the long
    // text in the select, so finding it shows that the row was read past that text. The pages are
    // joined because the row may stand on any of them.
    EXPECT_TRUE(pages.join(QString()).contains(QStringLiteral("FIM3"))) << pages.join(QString()).toStdString();
}

// The model's name three times over: wider than a landscape page in the
// listing's font, narrow enough in a smaller one.
QString WideSelect()
{
    QStringList columns;
    // Gives the same column the aliases NOME_1 to NOME_3. None of them occurs inside
    // NOME_MODELO_BALANCA, so a search for one finds only that column's heading.
    for (int i = 1; i <= 3; ++i)
        columns << QStringLiteral("NOME_MODELO_BALANCA NOME_%1").arg(i);
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM ORVEK_PCP.BALANCA ORDER BY ID_BALANCA");
}

TEST_F(OrvekReport, AWideSelectNamesTheColumnsItLeavesOutAndFitPrintsThemAll)
{
    struct Case {
        const char* what;
        QStringList options;
        QStringList leftOut;
    };
    // At the listing's 10 points two columns fit and NOME_3 is left out. With --fit,
    // fittingPoints() goes down by half a point at a time, 10, 9.5, 9 and so on, until all three
    // fit.
    const Case cases[] = {
        {"the listing's font", {}, {"NOME_3"}},
        {"--fit", {QStringLiteral("--fit")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString output = folder.filePath(QStringLiteral("largo.pdf"));
        const ToolRun run = Run(QStringList{QStringLiteral("--user"), demo_suite::FullUser, QStringLiteral("--title"),
                                            QStringLiteral("Largo"), QStringLiteral("--output"), output} +
                                    c.options + QStringList{WideSelect()},
                                demo_suite::Password(demo_suite::FullUser));
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QStringList pages = uitest::PdfPages(output);
        ASSERT_FALSE(pages.isEmpty());
        for (int i = 1; i <= 3; ++i) {
            const QString column = QStringLiteral("NOME_%1").arg(i);
            // One flag drives both checks: a column is either on the page or named on the standard
            // error, not both and not neither.
            const bool leftOut = c.leftOut.contains(column);
            EXPECT_EQ(pages[0].contains(column), !leftOut) << column.toStdString();
            EXPECT_EQ(run.err.contains(column), leftOut) << run.err.toStdString();
        }
        // When columns are left out, the notice must also tell the user about --fit, which
        // leftOutHint() adds while neither --fit nor --across is on.
        if (!c.leftOut.isEmpty()) {
            EXPECT_TRUE(run.err.contains(QStringLiteral("--fit"))) << run.err.toStdString();
        }
    }
}

// Pages across: the rows of each stretch on one page per part, the parts
// one after the other, nothing left out and nothing said on the standard
// error. A narrow first column comes back on the second part; one wider
// than a third of the page does not.
TEST_F(OrvekReport, AcrossContinuesTheColumnsThatDoNotFitOnTheFollowingPage)
{
    struct Case {
        const char* what;
        QString statement;
        QStringList firstPart;
        QStringList secondPart;
    };
    // mid(7) cuts the seven characters of "SELECT " from WideSelect(), so that ID_BALANCA can go
    // in front of the three names.
    const Case cases[] = {
        {"the key comes back", QStringLiteral("SELECT ID_BALANCA, ") + WideSelect().mid(7),
         {"ID_BALANCA", "NOME_1", "NOME_2"}, {"ID_BALANCA", "NOME_3"}},
        {"a wide first column does not", WideSelect(), {"NOME_1", "NOME_2"}, {"NOME_3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString output = folder.filePath(QStringLiteral("partes.pdf"));
        const ToolRun run = Run({QStringLiteral("--title"), QStringLiteral("Partes"), QStringLiteral("--output"),
                                 output, QStringLiteral("--across"), c.statement});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // A column's name on the standard error would mean it was left out instead of continued.
        EXPECT_FALSE(run.err.contains(QStringLiteral("NOME_"))) << run.err.toStdString();
        const QStringList pages = uitest::PdfPages(output);
        // The few rows make a single stretch, so two parts give exactly two pages.
        ASSERT_EQ(pages.size(), 2);
        const QStringList all = {"ID_BALANCA", "NOME_1", "NOME_2", "NOME_3"};
        for (const QString& column : all) {
            // Columns are checked for absence as well as presence. In the second case ID_BALANCA
            // is not selected and must be on neither page.
            EXPECT_EQ(pages[0].contains(column), c.firstPart.contains(column)) << column.toStdString();
            EXPECT_EQ(pages[1].contains(column), c.secondPart.contains(column)) << column.toStdString();
        }
        EXPECT_TRUE(pages[0].contains(QStringLiteral("Colunas: parte 1/2, continua na página seguinte")));
        EXPECT_TRUE(pages[1].contains(QStringLiteral("Colunas: parte 2/2")));
        EXPECT_FALSE(pages[1].contains(QStringLiteral("continua")));
        // Each part repeats the title and holds the same rows in the same order, so that the pages
        // can be laid side by side.
        for (const QString& page : pages) {
            EXPECT_TRUE(page.contains(QStringLiteral("Partes")));
            const qsizetype first = page.indexOf(QStringLiteral("TRU-TEST"));
            const qsizetype second = page.indexOf(QStringLiteral("BALANÇA CONVENCIONAL"));
            EXPECT_TRUE(first >= 0 && second > first) << page.toStdString();
        }
        // The page number runs on over the parts instead of starting again with each one. The
        // spaces are matched loosely because text taken from a PDF does not keep their number.
        EXPECT_TRUE(pages[1].contains(QRegularExpression(QStringLiteral("Página:\\s+2"))));
    }
}

// The preview needs a display; it shows the listing maximised until the
// user closes it.
TEST_F(OrvekReport, OnADisplayThePreviewOpens)
{
    if (!OnDisplay())
        GTEST_SKIP() << "runs on an X11 display only";
    // Run() cannot be used here: it waits for the tool to end, and the preview stays open.
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("ORVEK_PASSWORD"), demo_suite::Password(demo_suite::FullUser));
    tool.setProcessEnvironment(environment);
    tool.start(Tool(), {QStringLiteral("--database"), path, QStringLiteral("--user"), demo_suite::FullUser,
                        QStringLiteral("--title"), QStringLiteral("Modelos na tela"), QStringLiteral("--preview"),
                        QStringLiteral("--fit"), WideSelect()});
    ASSERT_TRUE(tool.waitForStarted());
    // The preview's window, as the X server lists it (class "orvek-report").
    bool shown = false;
    QDeadlineTimer deadline(30000);
    // Stops early when the tool has ended, since no window can come any more.
    while (!shown && !deadline.hasExpired() && tool.state() == QProcess::Running) {
        QProcess list;
        list.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
        list.waitForFinished(10000);
        // Both the class and a part of the title must be on the same line, so another window of
        // the tool does not count. If xwininfo fails, its output is empty and the next round tries
        // again.
        for (const QString& line : QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (line.contains(QLatin1String("\"orvek-report\"")) && line.contains(QLatin1String("Visualiza")))
                shown = true;
        // Serves as the pause between rounds, and lets QProcess notice that the tool has ended:
        // with no event loop running, tool.state() changes only inside such waiting calls.
        if (!shown)
            tool.waitForFinished(200);
    }
    const QString err = QString::fromUtf8(tool.readAllStandardError());
    EXPECT_TRUE(shown) << err.toStdString();
    EXPECT_EQ(tool.state(), QProcess::Running) << err.toStdString();
    // parse() says "--title is required" when the title is missing, which is what would happen if
    // Qt's X11 platform took --title for itself.
    EXPECT_FALSE(err.contains(QStringLiteral("required"))) << err.toStdString();
    // Nobody is there to close the window. The wait lets the process end before the temporary
    // folder with its database is removed.
    tool.kill();
    tool.waitForFinished(10000);
}

} // namespace
