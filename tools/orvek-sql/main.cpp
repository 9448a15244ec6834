// orvek-sql: runs statements in the Oracle dialect against a suite database,
// through the same engine the module uses, as one connection, in order.

#include "db/Driver.h"
#include "db/Database.h"
#include "db/DataSet.h"
#include "db/Exceptions.h"
#include "db/Session.h"
#include "db/sql/SqlText.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

struct Options {
    QString database;
    QString user;
    QStringList statements;
};

int usage(const QString& problem)
{
    QTextStream err(stderr);
    if (!problem.isEmpty())
        err << "orvek-sql: " << problem << "\n";
    err << "usage: orvek-sql --database FILE [--user NAME] STATEMENT...\n"
           "  With --user, the password comes from ORVEK_PASSWORD or is asked for on the terminal.\n";
    return 2;
}

bool parse(const QStringList& args, Options& o, QString& problem)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--database") || a == QLatin1String("--user")) {
            if (i + 1 >= args.size()) {
                problem = a + QStringLiteral(" needs a value");
                return false;
            }
            (a == QLatin1String("--database") ? o.database : o.user) = args.at(++i);
        } else if (a.startsWith(QLatin1String("--"))) {
            problem = QStringLiteral("unknown option ") + a;
            return false;
        } else {
            o.statements << a;
        }
    }
    if (o.database.isEmpty())
        problem = QStringLiteral("--database is required");
    else if (o.statements.isEmpty())
        problem = QStringLiteral("no statement given");
    return problem.isEmpty();
}

QString readPassword()
{
    const QString fromEnvironment = qEnvironmentVariable("ORVEK_PASSWORD");
    if (!fromEnvironment.isEmpty() || !isatty(STDIN_FILENO))
        return fromEnvironment;
    std::fputs("Password: ", stderr);
    termios saved{};
    tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    QTextStream in(stdin);
    const QString password = in.readLine();
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::fputs("\n", stderr);
    return password;
}

bool returnsRows(const QString& statement)
{
    for (const auto& t : db::sql::Tokenize(statement)) {
        if (t.kind == db::sql::TokenKind::Identifier) {
            const QString word = t.text.toUpper();
            return word == QLatin1String("SELECT") || word == QLatin1String("WITH");
        }
        if (t.kind != db::sql::TokenKind::Whitespace && t.kind != db::sql::TokenKind::LineComment &&
            t.kind != db::sql::TokenKind::BlockComment)
            return false;
    }
    return false;
}

// Tabs and line breaks inside a value would break the one-line-per-row
// layout; they are written as \t and \n. One pass over the text.
QString cell(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

// Numbers are written for the programs that read this output: a point for
// decimals and no grouping, whatever the module's format settings say.
QString text(const db::TField& field)
{
    if (field.IsNull())
        return QString();
    switch (field.DataType()) {
    case db::TFieldType::ftInteger:
    case db::TFieldType::ftSmallint:
    case db::TFieldType::ftWord:
    case db::TFieldType::ftAutoInc:
        return QString::number(field.AsInteger());
    case db::TFieldType::ftFloat:
    case db::TFieldType::ftCurrency:
    case db::TFieldType::ftBCD:
        return QString::number(field.AsFloat(), 'g', QLocale::FloatingPointShortest);
    default:
        return cell(field.AsString());
    }
}

// Read forward once: nothing is kept of the rows already printed.
void printRows(db::TQuery& q, QTextStream& out)
{
    QStringList header;
    for (int i = 0; i < q.FieldCount(); ++i)
        header << cell(q.Fields(i)->FieldName());
    out << header.join(QLatin1Char('\t')) << '\n';
    for (; !q.Eof(); q.Next()) {
        for (int i = 0; i < q.FieldCount(); ++i) {
            if (i > 0)
                out << '\t';
            out << text(*q.Fields(i));
        }
        out << '\n';
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Options options;
    QString problem;
    if (!parse(app.arguments(), options, problem))
        return usage(problem);
    if (!db::IsServerConnectionText(options.database) && !QFileInfo(options.database).isFile()) {
        QTextStream(stderr) << "orvek-sql: the database file " << options.database << " does not exist\n";
        return 1;
    }
    QStringList params{QStringLiteral("SERVER NAME=") + db::ServerNameFor(options.database)};
    if (!options.user.isEmpty())
        params << QStringLiteral("USER NAME=") + options.user << QStringLiteral("PASSWORD=") + readPassword();

    QTextStream out(stdout);
    db::HDBIDB handle = nullptr;
    try {
        handle = db::Session().OpenConnection(params);
        params.clear(); // the password is not needed any more
        db::TDatabase database;
        database.SetDatabaseName(QStringLiteral("orvek-sql"));
        database.SetHandle(handle);
        for (const QString& statement : options.statements) {
            db::TQuery q;
            q.SetDatabaseName(database.DatabaseName());
            q.SetSQL(statement);
            if (q.ParamCount() > 0)
                throw db::EDatabaseError(QStringLiteral("Statements with parameters cannot be run here: %1")
                                             .arg(q.Params().Items(0).Name()));
            if (returnsRows(statement)) {
                q.SetUniDirectional(true);
                q.Open();
                printRows(q, out);
            } else {
                q.ExecSQL();
            }
            out.flush();
        }
        database.SetHandle(nullptr);
        db::Session().CloseConnection(handle);
    } catch (const db::Exception& e) {
        out.flush();
        QTextStream(stderr) << e.Message() << '\n';
        if (handle && db::Session().Issued(handle))
            db::Session().CloseConnection(handle);
        return 1;
    }
    return 0;
}
