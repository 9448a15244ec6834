/*
 * Parses a text table of SQL cases, runs each case through a query maker supplied by the caller,
 * and compares the outcome, as text, with the expected answer. CaseReader gathers lines into
 * statements, binds and answers, and completes a case when the next heading or the end of input
 * closes it. Running a statement turns rows, change counts and database errors into plain strings,
 * which MatchesExpected and ExpectEveryCase take apart again by their prefixes, line breaks and
 * "|" signs. The writing side and the comparing side must therefore change together.
 */
#include "DialectCaseFile.h"

#include "db/Exceptions.h"
#include "db/Fields.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <gtest/gtest.h>

#include <stdexcept>

namespace suite_engine {

namespace {

// Picks the type of a bind from how it is written: 42 gives a qlonglong, 4.5 and 1e3 a double, and
// 'it''s' the text it's. The NULL test comes first but sees the quotes, so 'NULL' stays a
// four-letter text.
QVariant BoundValue(const QString& text)
{
    if (text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return QVariant();
    if (text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\'')) && text.size() >= 2)
        return text.mid(1, text.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    // The prefix DATE ' is 6 characters long and the 19 after it are the whole timestamp, so the
    // time must be written out as well.
    if (text.startsWith(QLatin1String("DATE '"), Qt::CaseInsensitive))
        return QDateTime::fromString(text.mid(6, 19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // An integer too large for qlonglong is not refused here; it falls through and is read as a
    // double.
    bool ok = false;
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        const qlonglong integer = text.toLongLong(&ok);
        if (ok)
            return integer;
    }
    const double real = text.toDouble(&ok);
    if (!ok)
        throw std::runtime_error("unreadable bind value: " + text.toStdString());
    return real;
}

class CaseReader {
public:
    explicit CaseReader(const QHash<QString, QString>& substitutions) : substitutions_(substitutions) {}

    void Read(const QString& line, int number)
    {
        // The order of these tests matters: "## " has to be recognised before the test for "#",
        // which drops comment lines, and the plain SQL branch must stay last because it takes
        // whatever is left.
        if (line.startsWith(QLatin1String("== "))) {
            Finish();
            kind_ = line.mid(3).trimmed();
        } else if (line.startsWith(QLatin1String("## "))) {
            Finish();
            // The kind is copied into the case here, so one "== " line holds for the cases after
            // it until the next one.
            current_ = DialectCase{kind_, line.mid(3).trimmed(), number, {}, {}, {}};
            open_ = true;
        } else if (!open_ || line.startsWith(QLatin1Char('#')) || (line.trimmed().isEmpty() && sql_.isEmpty())) {
            // A blank line is dropped only while no SQL has been gathered; inside a statement it
            // is kept as part of the text.
            return;
        } else if (line.startsWith(QLatin1String("=>"))) {
            // The first answer line closes the last statement, so a "/" before it is not needed.
            EndStatement();
            expected_ << line.mid(2).trimmed();
        } else if (const QRegularExpressionMatch engine = EngineAnswer().match(line); engine.hasMatch()) {
            EndStatement();
            expectedOn_[engine.captured(1)] << engine.captured(2).trimmed();
        } else if (line.trimmed() == QLatin1String("/")) {
            EndStatement();
        } else if (line.startsWith(QLatin1String("bind "))) {
            // Splits at the first "=", so the value may contain more of them. In "bind id = 4"
            // that sign is at 8, mid(5, 3) gives "id " and the name is trimmed to "id".
            const int equals = line.indexOf(QLatin1Char('='));
            params_.insert(line.mid(5, equals - 5).trimmed(), BoundValue(line.mid(equals + 1).trimmed()));
        } else if (line.startsWith(QLatin1Char('&'))) {
            // A name that is not among the substitutions adds an empty line rather than raising an
            // error.
            sql_ << substitutions_.value(line.mid(1).trimmed());
        } else {
            sql_ << line;
        }
    }

    QVector<DialectCase> Cases()
    {
        Finish();
        return cases_;
    }

private:
    void EndStatement()
    {
        // With no SQL gathered the binds are left alone, so bind lines written ahead of a
        // statement still reach it.
        if (sql_.isEmpty())
            return;
        current_.statements.append(DialectStatement{sql_.join(QLatin1Char('\n')), params_});
        sql_.clear();
        params_.clear();
    }

    void Finish()
    {
        if (!open_)
            return;
        // Needed for a case that has no answer lines; otherwise its last statement would be lost.
        EndStatement();
        current_.expected = expected_.join(QLatin1Char('\n'));
        for (auto it = expectedOn_.begin(); it != expectedOn_.end(); ++it)
            current_.expectedOn.insert(it.key(), it.value().join(QLatin1Char('\n')));
        cases_.append(current_);
        expected_.clear();
        expectedOn_.clear();
        open_ = false;
    }

    // Held by reference: the hash passed in must outlive the reader.
    const QHash<QString, QString>& substitutions_;
    QString kind_;
    DialectCase current_;
    bool open_ = false;
    QStringList sql_;
    QVariantMap params_;
    QStringList expected_;
    QHash<QString, QStringList> expectedOn_;
    QVector<DialectCase> cases_;

    // "postgresql=> ...": one line of an engine's own answer.
    static const QRegularExpression& EngineAnswer()
    {
        static const QRegularExpression pattern(QStringLiteral("^([a-z]+)=>(.*)$"));
        return pattern;
    }
};

// Groups field types coarsely, so an integer column and a float column both count as "number". A
// type not listed counts as "text".
QString KindOf(const db::TField& field)
{
    switch (field.DataType()) {
    case db::TFieldType::ftDate:
    case db::TFieldType::ftDateTime: return QStringLiteral("date");
    case db::TFieldType::ftSmallint:
    case db::TFieldType::ftInteger:
    case db::TFieldType::ftWord:
    case db::TFieldType::ftFloat:
    case db::TFieldType::ftCurrency:
    case db::TFieldType::ftBCD:
    case db::TFieldType::ftAutoInc: return QStringLiteral("number");
    default: return QStringLiteral("text");
    }
}

QString ValueOf(const db::TField& field)
{
    if (field.IsNull())
        return QStringLiteral("NULL");
    const QString kind = KindOf(field);
    if (kind == QLatin1String("date"))
        return field.AsDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Fifteen significant digits hide binary rounding: 2.0 is written as 2, and 0.1 + 0.2 as 0.3.
    if (kind == QLatin1String("number"))
        return QString::number(field.AsFloat(), 'g', 15);
    return field.AsString();
}

// A result without rows gives the header line alone. MatchesExpected splits on "|" and line
// breaks, so a value should contain neither.
QString RowsOutcome(db::TDataSet& dataSet)
{
    QStringList header;
    for (int i = 0; i < dataSet.FieldCount(); ++i)
        header << dataSet.Fields(i)->FieldName() + QLatin1Char(':') + KindOf(*dataSet.Fields(i));
    QStringList lines{header.join(QLatin1Char('|'))};
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        QStringList values;
        for (int i = 0; i < dataSet.FieldCount(); ++i)
            values << ValueOf(*dataSet.Fields(i));
        lines << values.join(QLatin1Char('|'));
    }
    return lines.join(QLatin1Char('\n'));
}

// Decides by the first word, ended by white space of any sort, between Open and ExecSQL in Run.
// The "(" covers a query that begins with a parenthesis.
bool GivesRows(const QString& sql)
{
    const QString start = sql.trimmed().section(QRegularExpression(QStringLiteral("\\s")), 0, 0).toUpper();
    return start == QLatin1String("SELECT") || start == QLatin1String("WITH") || start.startsWith(QLatin1Char('('));
}

// Runs one statement; its outcome when it is the one checked.
QString Run(const DialectStatement& statement, const QueryMaker& query)
{
    // Making the query is inside the try too, so a database error raised there also becomes an
    // outcome. Other exceptions pass through to the test.
    try {
        std::unique_ptr<db::TQuery> q = query(statement.sql, statement.params);
        if (GivesRows(statement.sql)) {
            q->Open();
            return RowsOutcome(*q);
        }
        q->ExecSQL();
        return QStringLiteral("changed: %1").arg(q->RowsAffected());
    } catch (const db::EDatabaseError& error) {
        return QStringLiteral("error: ") + error.Message();
    }
}

} // namespace

// The engine name must match exactly, in lower case. The reference points into this case and lives
// no longer than it.
const QString& DialectCase::ExpectedOn(const QString& engine) const
{
    const auto own = expectedOn.find(engine);
    return own == expectedOn.end() ? expected : own.value();
}

QVector<DialectCase> ReadDialectCases(const QString& path, const QHash<QString, QString>& substitutions)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + path.toStdString());
    QTextStream in(&file);
    CaseReader reader(substitutions);
    // Counts from 1, so the number kept with a case is the line an editor shows for its heading.
    for (int number = 1; !in.atEnd(); ++number)
        reader.Read(in.readLine(), number);
    return reader.Cases();
}

QString OutcomeOf(const DialectCase& dialectCase, const QueryMaker& query)
{
    QString outcome;
    for (const DialectStatement& statement : dialectCase.statements) {
        outcome = Run(statement, query);
        // The last statement is told apart by address, so an identical one earlier in the case
        // still counts as setup. The added prefix keeps a setup failure from passing for an
        // expected error, since the text no longer begins with "error: ".
        if (outcome.startsWith(QLatin1String("error: ")) && &statement != &dialectCase.statements.last())
            return QStringLiteral("setup failed, ") + outcome;
    }
    return outcome;
}

// Fields are matched by name in any order, and fields the answer doesn't mention are ignored, but
// the rows must agree in number and order. With the outcome "ID:number|NAME:text" and row "4|abc",
// the expected "name" and "abc" give columns = [1] and match.
bool MatchesExpected(const QString& outcome, const QString& expected)
{
    const QStringList actualLines = outcome.split(QLatin1Char('\n'));
    const QStringList expectedLines = expected.split(QLatin1Char('\n'));
    if (expected.startsWith(QLatin1String("changed: ")) || outcome.startsWith(QLatin1String("error: ")))
        return outcome == expected;
    if (actualLines.size() != expectedLines.size())
        return false;
    const QStringList actualHeader = actualLines.first().split(QLatin1Char('|'));
    QVector<int> columns;
    for (const QString& field : expectedLines.first().split(QLatin1Char('|'))) {
        const QString name = field.section(QLatin1Char(':'), 0, 0);
        const QString kind = field.section(QLatin1Char(':'), 1);
        int column = -1;
        for (int i = 0; i < actualHeader.size(); ++i) {
            if (actualHeader[i].section(QLatin1Char(':'), 0, 0).compare(name, Qt::CaseInsensitive) == 0)
                column = i;
        }
        // An expected field written without ":kind" leaves its kind unchecked.
        if (column < 0 || (!kind.isEmpty() && actualHeader[column].section(QLatin1Char(':'), 1) != kind))
            return false;
        columns.append(column);
    }
    for (int row = 1; row < expectedLines.size(); ++row) {
        const QStringList actualValues = actualLines[row].split(QLatin1Char('|'));
        const QStringList expectedValues = expectedLines[row].split(QLatin1Char('|'));
        if (expectedValues.size() != columns.size())
            return false;
        for (int k = 0; k < columns.size(); ++k) {
            const QString& value = actualValues.value(columns[k]);
            // "*" accepts whatever value is there except NULL.
            const bool any = expectedValues[k] == QLatin1String("*");
            if (any ? value == QLatin1String("NULL") : value != expectedValues[k])
                return false;
        }
    }
    return true;
}

void ExpectEveryCase(const QVector<DialectCase>& cases, const QString& engine, db::TDatabase& database,
                     const QueryMaker& query)
{
    for (const DialectCase& c : cases) {
        // Names the case and its line in each failure message below. Kind and name go into one arg
        // call, so a "%" sequence inside the kind is not filled in with the name.
        SCOPED_TRACE((QStringLiteral("DialectCases.txt:%1 [%2] %3").arg(c.line).arg(c.kind, c.name)).toStdString());
        database.Open();
        database.StartTransaction();
        const QString actual = OutcomeOf(c, query);
        // A statement of the case may have ended the transaction itself, so it is rolled back only
        // if still open.
        if (database.InTransaction())
            database.Rollback();
        const QString& expected = c.ExpectedOn(engine);
        if (expected == QLatin1String("error"))
            EXPECT_TRUE(actual.startsWith(QLatin1String("error: "))) << actual.toStdString();
        else if (expected.startsWith(QLatin1String("error: ")))
            EXPECT_TRUE(actual.startsWith(QLatin1String("error: ")) && actual.contains(expected.mid(7)))
                << "expected: " << expected.toStdString() << "\nactual: " << actual.toStdString();
        else
            EXPECT_TRUE(MatchesExpected(actual, expected)) << "expected:\n"
                                                           << expected.toStdString() << "\nactual:\n"
                                                           << actual.toStdString();
    }
}

} // namespace suite_engine
