// orvek-report: runs one statement in the Oracle dialect against a suite
// database and writes its listing (the list screens' printed listing, one
// column per result column) to a PDF file, or shows it in the preview.

#include "data/SuiteObjects.h"
#include "db/CommandLine.h"
#include "db/Driver.h"
#include "db/Database.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Exceptions.h"
#include "db/Session.h"
#include "listing/U_Listagem5.h"
#include "report/TQRLabel.h"
#include "report/TextMeasure.h"
#include "ui/data/DBGrid.h"
#include "ToolLogin.h"

#include "ReportHelp.h"
#include "SheetExport.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

struct Options {
    QString database;
    QString user;
    QString title;
    QString output;
    // A spreadsheet instead of the listing.
    QString xlsx;
    QString csv;
    // The company the session works for, as the host's: its logo heads the
    // listing.
    QString company = QStringLiteral("1");
    bool preview = false;
    // Shrinks the listing's font until every column fits the page.
    bool fit = false;
    // Columns that do not fit continue on the pages that follow.
    bool across = false;
    QString statement;
};

// The smallest font --fit goes down to; below it a listing is not read any
// more, and the columns still left out are named.
constexpr double SmallestFitPoints = 5.0;
constexpr double ListingPoints = 10.0;

int usage(const QString& problem)
{
    QTextStream err(stderr);
    if (!problem.isEmpty())
        err << "orvek-report: " << problem << "\n";
    err << "usage: orvek-report --database FILE [--user NAME] [--company CODE] --title TEXT (--output FILE.pdf | "
           "--preview | --xlsx FILE.xlsx | --csv FILE.csv) [--fit] [--across] STATEMENT\n"
           "  With --user, the password comes from ORVEK_PASSWORD or is asked for on the terminal.\n"
           "  --fit prints the listing in a smaller font (down to 5 pt) so that every column fits the page.\n"
           "  --across continues the columns that do not fit on the pages that follow.\n";
    return 2;
}

bool parse(const QStringList& args, Options& o, QString& problem)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args.at(i);
        QString* value = a == QLatin1String("--database") ? &o.database
                         : a == QLatin1String("--user")   ? &o.user
                         : a == QLatin1String("--title")  ? &o.title
                         : a == QLatin1String("--output")  ? &o.output
                         : a == QLatin1String("--xlsx")    ? &o.xlsx
                         : a == QLatin1String("--csv")     ? &o.csv
                         : a == QLatin1String("--company") ? &o.company
                                                           : nullptr;
        if (value) {
            if (i + 1 >= args.size()) {
                problem = a + QStringLiteral(" needs a value");
                return false;
            }
            *value = args.at(++i);
        } else if (a == QLatin1String("--preview")) {
            o.preview = true;
        } else if (a == QLatin1String("--fit")) {
            o.fit = true;
        } else if (a == QLatin1String("--across")) {
            o.across = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            problem = QStringLiteral("unknown option ") + a;
            return false;
        } else if (o.statement.isEmpty()) {
            o.statement = a;
        } else {
            problem = QStringLiteral("only one statement is listed");
            return false;
        }
    }
    if (o.database.isEmpty())
        problem = QStringLiteral("--database is required");
    else if (o.title.isEmpty())
        problem = QStringLiteral("--title is required");
    else if (!o.output.isEmpty() + o.preview + !o.xlsx.isEmpty() + !o.csv.isEmpty() != 1)
        problem = QStringLiteral("give one of --output FILE.pdf, --preview, --xlsx FILE.xlsx and --csv FILE.csv");
    else if (o.statement.isEmpty())
        problem = QStringLiteral("no statement given");
    else if (bool number = false; o.company.toLongLong(&number), !number)
        problem = QStringLiteral("--company needs a numeric code");
    return problem.isEmpty();
}

// Each column as wide as its display size in the listing's font, and never
// narrower than its bold heading. Returns the width the columns take side by
// side, with the listing's gaps between them.
double sizeColumns(ui::TDBGrid& grid, double points)
{
    const report::TextMeasure text(report::ReportFont(QStringLiteral("Arial"), points));
    const report::TextMeasure heading(report::ReportFont(QStringLiteral("Arial"), points, true));
    const double digit = text.Width(QStringLiteral("0"));
    double total = 1;
    for (int i = 0; i < grid.Columns().Count(); ++i) {
        ui::TColumn* column = grid.Columns().Items(i);
        const db::TField* field = column->Field();
        const double byContent = (field ? field->DisplayWidth() : 10) * digit;
        column->SetWidth(static_cast<int>(std::ceil(std::max(byContent, heading.Width(column->Title().Caption())))) +
                         4);
        total += column->Width() + (i > 0 ? 10 : 0);
    }
    return total;
}

// The largest font, in half points from the listing's own size down to the
// smallest legible one, at which every column fits the landscape page.
double fittingPoints(ui::TDBGrid& grid, const TF_Listagem5& listing)
{
    report::TQRPage landscape = listing.Page();
    landscape.SetOrientation(report::poLandscape);
    double points = ListingPoints;
    while (points > SmallestFitPoints && sizeColumns(grid, points) > landscape.PrintableWidth())
        points -= 0.5;
    return points;
}

// What the user may do about columns left out: nothing more once pages
// across are on (what is still out is wider than a page).
QString leftOutHint(const Options& options)
{
    if (options.across)
        return QString();
    return options.fit ? QStringLiteral(" (--across lists them on the pages that follow)")
                       : QStringLiteral(" (--fit lists them in a smaller font, --across on the pages that follow)");
}

// Lists the statement's result with the listing of the list screens: a
// grid over the result gives one column per result column, as wide as the
// column's display size. Columns that fit on no page are named on the
// standard error.
void writeListing(const Options& options)
{
    auto query = CreateQuery({options.statement});
    if (query->ParamCount() > 0)
        throw db::EDatabaseError(QStringLiteral("Statements with parameters cannot be listed here: %1")
                                     .arg(query->Params().Items(0).Name()));
    // Read once, front to back: memory stays flat however long the result.
    query->SetUniDirectional(true);
    query->Open();
    db::TDataSource source;
    source.SetDataSet(query.get());
    ui::TDBGrid grid(nullptr);
    grid.SetDataSource(&source);
    if (!options.xlsx.isEmpty() || !options.csv.isEmpty()) {
        sizeColumns(grid, ListingPoints);
        const bool csv = !options.csv.isEmpty();
        ExportToSheet(grid, options.title, csv ? options.csv : options.xlsx, csv ? TExportFormat::Csv : TExportFormat::Xlsx);
        return;
    }

    TF_Listagem5 listing(nullptr);
    const double points = options.fit ? fittingPoints(grid, listing) : ListingPoints;
    sizeColumns(grid, points);
    if (points < ListingPoints)
        listing.SetColumnFont(report::ReportFont(QStringLiteral("Arial"), points));
    listing.SetPagesAcross(options.across);
    listing.CriaRelatorio(&grid);
    listing.QRLabel1->SetCaption(options.title);
    if (!listing.LeftOutColumns().isEmpty())
        QTextStream(stderr) << "orvek-report: " << listing.LeftOutNotice()
                            << leftOutHint(options) << '\n';
    if (options.preview)
        listing.Preview();
    else
        listing.ExportToPdf(options.output);
}

// The tool's own arguments, read before the windowing system sees them: an
// X11 session claims options such as --title for itself, and would take
// them away from the tool.
} // namespace

int main(int argc, char** argv)
{
    if (const auto answered = db::AnswerHelpOrVersion(argc, argv, "orvek-report", ReportHelp))
        return *answered;
    // A scheduled listing runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::optional<QStringList> arguments = db::Utf8Arguments(argc, argv);
    if (!arguments)
        return 2;
    Options options;
    QString problem;
    if (!parse(*arguments, options, problem))
        return usage(problem);
    // Qt is given the program's name only: none of the tool's options are
    // Qt's, and none of them may be taken for one.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    db::HDBIDB handle = nullptr;
    try {
        handle = tool_login::LogIn(options.database, options.user);
        // The module's own name for its connection, so that its routines
        // (the company's logo) reach this one.
        db::TDatabase database;
        database.SetDatabaseName(suite_sql::DataBase);
        database.SetHandle(handle);
        db::Session().Connection(handle).Execute(QStringLiteral("BEGIN ORVEK.PKG_ORVEK.SET_EMPRESA(:empresa); END;"),
                                                 {{QStringLiteral("empresa"), options.company.toDouble()}});
        writeListing(options);
        database.SetHandle(nullptr);
        db::Session().CloseConnection(handle);
    } catch (const db::Exception& e) {
        QTextStream(stderr) << e.Message() << '\n';
        if (handle && db::Session().Issued(handle))
            db::Session().CloseConnection(handle);
        return 1;
    }
    return 0;
}
