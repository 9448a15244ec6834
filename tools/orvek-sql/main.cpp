// orvek-sql: runs statements in the Oracle dialect against a suite database,
// through the same engine the module uses, as one connection, in order: all
// in one transaction (all or nothing), or each committed on its own.

#include "db/CommandLine.h"
#include "db/Driver.h"
#include "db/Database.h"
#include "db/DataSet.h"
#include "db/Exceptions.h"
#include "db/Session.h"
#include "db/Transaction.h"
#include "db/sql/SqlText.h"
#include "SqlHelp.h"
#include "ToolLogin.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextStream>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace {

struct Options {
    QString database;
    QString user;
    QStringList statements;
    bool oneAtATime = false;
};

int usage(const QString& problem)
{
    QTextStream err(stderr);
    if (!problem.isEmpty())
        err << "orvek-sql: " << problem << "\n";
    err << "usage: orvek-sql --database FILE [--user NAME] [--one-at-a-time] STATEMENT...\n"
           "  The statements run in one transaction: a failing one undoes them all.\n"
           "  With --one-at-a-time, each is committed on its own before the next runs.\n"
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
        } else if (a == QLatin1String("--one-at-a-time")) {
            o.oneAtATime = true;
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

// Rows go out as UTF-8 bytes through one buffer, written in large pieces.
class Output {
public:
    ~Output() { Flush(); }
    void Put(char c) { buffer_.push_back(c); }
    void Put(const char* data, qsizetype size) { buffer_.append(data, static_cast<size_t>(size)); }
    void EndLine()
    {
        buffer_.push_back('\n');
        if (buffer_.size() >= 1 << 16)
            Flush();
    }
    void Flush()
    {
        std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
        std::fflush(stdout);
        buffer_.clear();
    }

    // Tabs and line breaks inside a value would break the one-line-per-row
    // layout; they are written as \t and \n. One pass over the text's
    // UTF-8, whose multi-byte characters never hold these bytes; the runs
    // between them go out whole.
    void PutCell(const QString& text) { PutCell(text.toUtf8()); }
    void PutCell(const QByteArray& utf8)
    {
        const char* run = utf8.constData();
        const char* const end = run + utf8.size();
        for (const char* p = run; p != end; ++p) {
            const char* escaped = nullptr;
            switch (*p) {
            case '\\': escaped = "\\\\"; break;
            case '\t': escaped = "\\t"; break;
            case '\n': escaped = "\\n"; break;
            case '\r': escaped = "\\r"; break;
            default: continue;
            }
            Put(run, p - run);
            Put(escaped, 2);
            run = p + 1;
        }
        Put(run, end - run);
    }

    // Numbers are written for the programs that read this output: a point
    // for decimals and no grouping, whatever the module's format settings
    // say. A whole number that a double holds exactly is written in its
    // digits (a key of 1000000 is never 1e+06); any other in the shortest
    // text that reads back as the same number. NaN and infinities never come
    // from the engine.
    void PutNumber(double value)
    {
        if (std::fabs(value) < 9007199254740992.0 && value == std::trunc(value)) {
            char text[32];
            const auto end = std::to_chars(text, text + sizeof text, static_cast<qint64>(value)).ptr;
            Put(text, end - text);
            return;
        }
        // Decimals in the range a plant's figures take are written without
        // an exponent (0.0001, never 1e-04), still the shortest that reads back.
        char text[400];
        const double size = std::fabs(value);
        const auto format = size >= 1e-9 && size < 1e15 ? std::chars_format::fixed : std::chars_format::general;
        const auto end = std::to_chars(text, text + sizeof text, value, format).ptr;
        Put(text, end - text);
    }
    void PutInteger(qint64 value)
    {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        Put(text, end - text);
    }

private:
    std::string buffer_;
};

// A null value is an empty cell; a null text's text form is empty already.
void putField(const db::TField& field, Output& out)
{
    switch (field.DataType()) {
    case db::TFieldType::ftInteger:
    case db::TFieldType::ftSmallint:
    case db::TFieldType::ftWord:
    case db::TFieldType::ftAutoInc:
        if (!field.IsNull())
            out.PutInteger(field.AsInteger());
        break;
    case db::TFieldType::ftFloat:
    case db::TFieldType::ftCurrency:
    case db::TFieldType::ftBCD:
        if (!field.IsNull())
            out.PutNumber(field.AsFloat());
        break;
    default: out.PutCell(field.AsUtf8());
    }
}

// Read forward once: nothing is kept of the rows already printed.
void printRows(db::TQuery& q, Output& out)
{
    for (int i = 0; i < q.FieldCount(); ++i) {
        if (i > 0)
            out.Put('\t');
        out.PutCell(q.Fields(i)->FieldName());
    }
    out.EndLine();
    for (; !q.Eof(); q.Next()) {
        for (int i = 0; i < q.FieldCount(); ++i) {
            if (i > 0)
                out.Put('\t');
            putField(*q.Fields(i), out);
        }
        out.EndLine();
    }
}

// "statement 2 (INSERT INTO ORVEK_PCP.BALANCA ...)": which one failed, by
// its place and its first words.
QString statementNamed(int index, const QString& statement)
{
    constexpr int Words = 5;
    const QStringList words = statement.simplified().split(QLatin1Char(' '));
    QString start = words.mid(0, Words).join(QLatin1Char(' '));
    if (words.size() > Words)
        start += QStringLiteral(" ...");
    return QStringLiteral("statement %1 (%2)").arg(index + 1).arg(start);
}

void runStatement(db::TDatabase& database, const QString& statement, Output& out)
{
    db::TQuery q;
    q.SetDatabaseName(database.DatabaseName());
    q.SetSQL(statement);
    if (q.ParamCount() > 0)
        throw db::EDatabaseError(
            QStringLiteral("Statements with parameters cannot be run here: %1").arg(q.Params().Items(0).Name()));
    if (returnsRows(statement)) {
        q.SetUniDirectional(true);
        q.Open();
        printRows(q, out);
    } else {
        q.ExecSQL();
    }
    out.Flush();
}

// All in one transaction unless asked otherwise; a failure names the
// statement and says what was kept.
void runStatements(db::TDatabase& database, const Options& options, Output& out)
{
    // Selects alone change nothing and take no write lock: reads never wait.
    const bool writes = std::any_of(options.statements.begin(), options.statements.end(),
                                    [](const QString& statement) { return !returnsRows(statement); });
    std::optional<db::TTransaction> whole;
    if (writes && !options.oneAtATime)
        whole.emplace(database);
    for (int i = 0; i < options.statements.size(); ++i) {
        try {
            if (whole || returnsRows(options.statements[i])) {
                runStatement(database, options.statements[i], out);
            } else {
                db::TTransaction own(database);
                runStatement(database, options.statements[i], out);
                own.Commit();
            }
        } catch (const db::Exception& e) {
            if (whole)
                whole->Rollback();
            const QString kept = !whole && i > 0 ? QStringLiteral("the statements before it stay committed")
                                                 : QStringLiteral("nothing was committed");
            throw db::EDatabaseError(
                QStringLiteral("%1 failed, %2: %3").arg(statementNamed(i, options.statements[i]), kept, e.Message()));
        }
    }
    if (whole)
        whole->Commit();
}

} // namespace

int main(int argc, char** argv)
{
    if (const auto answered = db::AnswerHelpOrVersion(argc, argv, "orvek-sql", SqlHelp))
        return *answered;
    QCoreApplication app(argc, argv);
    const std::optional<QStringList> arguments = db::Utf8Arguments(argc, argv);
    if (!arguments)
        return 2;
    Options options;
    QString problem;
    if (!parse(*arguments, options, problem))
        return usage(problem);
    Output out;
    db::HDBIDB handle = nullptr;
    try {
        handle = tool_login::LogIn(options.database, options.user);
        db::TDatabase database;
        database.SetDatabaseName(QStringLiteral("orvek-sql"));
        database.SetHandle(handle);
        runStatements(database, options, out);
        database.SetHandle(nullptr);
        db::Session().CloseConnection(handle);
    } catch (const db::Exception& e) {
        out.Flush();
        QTextStream(stderr) << e.Message() << '\n';
        if (handle && db::Session().Issued(handle))
            db::Session().CloseConnection(handle);
        return 1;
    }
    return 0;
}
