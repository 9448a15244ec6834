/*
 * Turns the command line into one call that creates or upgrades a suite database, then prints the
 * outcome. The arguments are parsed into a Request, the target's form picks the server or the file
 * variant of the call, and the returned record goes to a report function that writes to the output
 * stream. Argument errors and caught exceptions go to the error stream instead, and both end in
 * the failure code.
 */
#include "SuiteDbCommand.h"

#include "admin/PostgresSuiteDatabase.h"
#include "admin/SuiteDatabase.h"
#include "admin/SuiteDatabaseError.h"

#include <optional>

namespace {

constexpr int Success = 0;
constexpr int Failure = 1;

const QString Usage = QStringLiteral("Usage: orvek-suitedb create FILE [--demo]\n"
                                     "       orvek-suitedb create postgresql://[user@]host[:port]/dbname [--demo]\n"
                                     "       orvek-suitedb upgrade FILE|postgresql://[user@]host[:port]/dbname\n"
                                     "  Creates a new suite database in FILE (an existing file is never touched),\n"
                                     "  or the suite's objects in an empty database of a PostgreSQL server, logged\n"
                                     "  in as an administrator who may create roles (the password from PGPASSWORD\n"
                                     "  or ~/.pgpass). A database that already holds them is refused.\n"
                                     "  --demo  adds two companies, two users and three scale models; on a server\n"
                                     "          the two users become login roles of their own.\n"
                                     "The password of the role ORVEK_USER comes from the environment variable\n"
                                     "ORVEK_ROLE_PASSWORD when it is set; otherwise one is generated and shown once.\n"
                                     "upgrade brings an existing suite database up to this version's schema, adding\n"
                                     "what it lacks and dropping nothing; a database already up to date is left as\n"
                                     "it was.\n");

// Filled by ParseRequest alone; once it is returned, target is not empty, and demo can be true
// only when upgrade is false.
struct Request {
    bool upgrade = false; // else create
    QString target;       // a file, or a postgresql:// URI
    bool demo = false;
};

// Reads "create FILE|URI [--demo]" or "upgrade FILE|URI"; nullopt with the
// reason in `problem` when the arguments say something else.
std::optional<Request> ParseRequest(const QStringList& arguments, QString& problem)
{
    const QString command = arguments.isEmpty() ? QString() : arguments.first();
    if (command != QLatin1String("create") && command != QLatin1String("upgrade")) {
        problem = arguments.isEmpty() ? QStringLiteral("No command was given.")
                                      : QStringLiteral("Unknown command \"%1\".").arg(arguments.first());
        return std::nullopt;
    }
    Request request;
    request.upgrade = command == QLatin1String("upgrade");
    // The command is already read, so the scan starts after it. Options and target may come in
    // either order, and repeating --demo changes nothing.
    for (const QString& argument : arguments.mid(1)) {
        // With upgrade, --demo fails this test and drops to the next branch, where it is refused
        // as an unknown option.
        if (argument == QLatin1String("--demo") && !request.upgrade) {
            request.demo = true;
        } else if (argument.startsWith(QLatin1Char('-'))) {
            problem = QStringLiteral("Unknown option \"%1\".").arg(argument);
            return std::nullopt;
        } else if (request.target.isEmpty()) {
            request.target = argument;
        } else {
            problem = QStringLiteral("Only one FILE or URI may be given.");
            return std::nullopt;
        }
    }
    // Reached with no target when only the command or --demo was given, and also when the target
    // was an empty string.
    if (request.target.isEmpty()) {
        problem = QStringLiteral("No FILE or postgresql:// URI was given.");
        return std::nullopt;
    }
    return request;
}

// The user record holds denials, so each flag is inverted here: with only NoDelete set the text is
// "insert, update", and with all three set it is "read only".
QString RightsText(const suite::SuiteUser& user)
{
    QStringList rights;
    if (!user.NoInsert)
        rights << QStringLiteral("insert");
    if (!user.NoUpdate)
        rights << QStringLiteral("update");
    if (!user.NoDelete)
        rights << QStringLiteral("delete");
    return rights.isEmpty() ? QStringLiteral("read only") : rights.join(QStringLiteral(", "));
}

void ReportUpgrade(const suite::UpgradeReport& report, QTextStream& out)
{
    // This note does not end the report: the lines about what was or wasn't applied still follow.
    if (!report.VersionsRecorded)
        out << report.Path << " had no record of its schema version: taken as version " << suite::BaseSchemaVersion
            << ", as created before versions were recorded.\n";
    if (report.Applied.isEmpty()) {
        out << report.Path << " is up to date at schema version " << report.ToVersion << "; nothing was changed.\n";
        return;
    }
    out << "Upgraded " << report.Path << " from schema version " << report.FromVersion << " to " << report.ToVersion
        << ":\n";
    // Applied is matched by version number only, while the descriptions come from the full step
    // list. The lines therefore follow that list's order: with 3 and 4 applied, just those two
    // steps are printed.
    for (const suite::SchemaStep& step : suite::SchemaSteps())
        if (report.Applied.contains(step.Version))
            out << "  " << step.Version << "  " << step.Description << "\n";
}

void Report(const suite::CreatedSuiteDatabase& created, QTextStream& out)
{
    out << "Created the suite database in " << created.Path << "\n";
    // Only a generated password is printed. One taken from the environment is named by its source,
    // so it does not end up in the output.
    if (created.RolePasswordGenerated)
        out << "Password of the role " << suite::ModuleRoleName
            << " (shown only this once; keep it in the module's settings): " << created.RolePassword << "\n";
    else
        out << "The role " << suite::ModuleRoleName << " takes its password from ORVEK_ROLE_PASSWORD.\n";
    if (created.DemoUsers.isEmpty())
        return;
    out << "Demo users (passwords shown only this once):\n";
    // Logins are padded to ten characters to line up the columns; a three-letter login gets seven
    // spaces, and a longer one is printed whole.
    for (const suite::SuiteUser& user : created.DemoUsers)
        out << "  " << user.Login.leftJustified(10) << " password: " << user.Password
            << "  rights: " << RightsText(user) << "\n";
}

} // namespace

int RunSuiteDbCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // Help counts only as the sole argument; after a command, --help reaches ParseRequest and is
    // refused as an unknown option.
    if (arguments.size() == 1 &&
        (arguments.first() == QLatin1String("--help") || arguments.first() == QLatin1String("-h"))) {
        out << Usage;
        return Success;
    }
    QString problem;
    const std::optional<Request> request = ParseRequest(arguments, problem);
    if (!request) {
        err << "orvek-suitedb: " << problem << "\n" << Usage;
        return Failure;
    }
    try {
        if (request->upgrade) {
            // The database call is an argument of the report, so it finishes first; if it throws,
            // nothing has been written to the output stream.
            ReportUpgrade(suite::IsServerTarget(request->target) ? suite::UpgradePostgresSuiteDatabase(request->target)
                                                                 : suite::UpgradeSuiteDatabase(request->target),
                          out);
            return Success;
        }
        suite::CreateOptions options;
        options.Demo = request->demo;
        Report(suite::IsServerTarget(request->target) ? suite::CreatePostgresSuiteDatabase(request->target, options)
                                                      : suite::CreateSuiteDatabase(request->target, options),
               out);
        return Success;
    } catch (const suite::SuiteDatabaseError& error) {
        err << "orvek-suitedb: " << error.Message() << "\n";
    } catch (const std::exception& error) {
        err << "orvek-suitedb: " << error.what() << "\n";
    }
    return Failure;
}
