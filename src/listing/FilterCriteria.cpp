/*
 * Turns criteria rows into condition lines and splices them into a select held as a list of lines.
 * BuildFilter cuts the text at its markers and has ConditionLine make each row from a connector, a
 * quoted field name, an operator out of kOperators and a value part, whose form depends on the
 * operator's shape and the field's class. The helpers hand back a Piece, text plus Outcome, and
 * Worse carries the gravest outcome up, so one bad row withholds both statements. The functions at
 * the end keep a row's values in step with its operator.
 */
#include "FilterCriteria.h"

#include "framework/ClauseMarkers.h"

#include "db/Format.h"
#include "db/sql/SqlText.h"

#include <QDateTime>

#include <algorithm>
#include <iterator>

namespace filter_criteria {

namespace {

// These two repeat words of kOperators. A word changed in the table alone would no longer match
// the rules that clear and lock the value boxes.
const QString kNulo = QStringLiteral("NULO");
const QString kEntre = QStringLiteral("ENTRE");

// How the value part of a condition is made from the typed values.
enum class ValueShape { Single, StartsWith, EndsWith, Contains, Between, InList, None };

// The word is what the row holds, sql what goes into the statement. CONTENDO, INICIADO and
// FINALIZADO share LIKE and differ only in shape, that is, in where the percent sign goes.
struct Operator {
    const char* word;
    const char* sql;
    ValueShape shape;
};

// Sorted by word, as the operator box shows them.
constexpr Operator kOperators[] = {
    {"CONTENDO", "LIKE", ValueShape::Contains},   {"DENTRO", "IN", ValueShape::InList},
    {"DIFERENTE", "<>", ValueShape::Single},      {"ENTRE", "BETWEEN", ValueShape::Between},
    {"FINALIZADO", "LIKE", ValueShape::EndsWith}, {"IGUAL", "=", ValueShape::Single},
    {"INICIADO", "LIKE", ValueShape::StartsWith}, {"MAIOR", ">", ValueShape::Single},
    {"MAIOR IGUAL", ">=", ValueShape::Single},    {"MENOR", "<", ValueShape::Single},
    {"MENOR IGUAL", "<=", ValueShape::Single},    {"NULO", "IS NULL", ValueShape::None},
};

// Matches the whole word, case included, after trimming the blanks around it. The result points
// into the static table; it is null for an unknown word, which ConditionLine refuses.
const Operator* FindOperator(const QString& word)
{
    const QString wanted = word.trimmed();
    const auto found = std::find_if(std::begin(kOperators), std::end(kOperators),
                                    [&wanted](const Operator& op) { return wanted == QLatin1String(op.word); });
    return found == std::end(kOperators) ? nullptr : found;
}

// Ranked so that the worse of two outcomes is the larger.
int Severity(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Ready: return 0;
    case Outcome::InvalidCriteria: return 1;
    case Outcome::InvalidDate: return 2;
    }
    // Reached only by a value outside the enum, which then counts as the worst.
    return 2;
}

Outcome Worse(Outcome a, Outcome b) { return Severity(b) > Severity(a) ? b : a; }

// A piece of SQL text and whether it could be made.
struct Piece {
    // Not to be used unless the outcome is Ready: it may be empty or half built, as "(1,,3)" is
    // for the list "1,x,3" on a number field.
    QString text;
    Outcome outcome = Outcome::Ready;
};

enum class ValueKind { Text, Date, Number };

// Any class but these two, and the empty name of an unknown field, falls to Number, whose values
// must pass a check because they go out unquoted.
ValueKind KindOfField(const QString& className)
{
    if (className == QLatin1String("TStringField"))
        return ValueKind::Text;
    if (className == QLatin1String("TDateTimeField"))
        return ValueKind::Date;
    return ValueKind::Number;
}

Piece DateLiteral(const QString& value)
{
    QDateTime date;
    if (!db::TryStrToDate(value, date))
        return {QString(), Outcome::InvalidDate};
    // The day, month and year written with the locale's date separator; the
    // database reads any separator against the dashes of the mask.
    const QString written = db::FormatDateTime(QStringLiteral("dd/mm/yyyy"), date);
    // With "/" as the separator, 5 March 2024 becomes TO_DATE('05/03/2024', 'DD-MM-YYYY').
    return {QStringLiteral("TO_DATE(") + db::sql::QuotedLiteral(written) + QStringLiteral(", 'DD-MM-YYYY')"),
            Outcome::Ready};
}

Piece ValueLiteral(ValueKind kind, const QString& value)
{
    switch (kind) {
    case ValueKind::Text: return {db::sql::QuotedLiteral(value), Outcome::Ready};
    case ValueKind::Date: return DateLiteral(value);
    case ValueKind::Number: break;
    }
    // The value enters the SQL without quotes, so this test is what keeps other text out. It also
    // refuses the LIKE patterns ValuePart makes, such as "12%", on a number field.
    if (!db::sql::IsPlainNumber(value))
        return {QString(), Outcome::InvalidCriteria};
    return {value, Outcome::Ready};
}

// A list item may be typed as 'text' or as text; either way the same literal.
QString WithoutEnclosingQuotes(const QString& item)
{
    const QChar quote = QLatin1Char('\'');
    // A lone quote both starts and ends with a quote; the length test leaves it as it is.
    if (item.size() >= 2 && item.startsWith(quote) && item.endsWith(quote))
        return item.mid(1, item.size() - 2);
    return item;
}

// On a text field the list A, 'B' becomes ('A','B'): each item is trimmed, loses its own quotes
// and is quoted again. Empty items are kept, so the result has one literal more than the list has
// commas.
Piece ListOfLiterals(ValueKind kind, const QString& list)
{
    QStringList literals;
    Outcome outcome = Outcome::Ready;
    for (const QString& item : list.split(QLatin1Char(','))) {
        const Piece literal = ValueLiteral(kind, WithoutEnclosingQuotes(item.trimmed()));
        literals.append(literal.text);
        outcome = Worse(outcome, literal.outcome);
    }
    return {QLatin1Char('(') + literals.join(QLatin1Char(',')) + QLatin1Char(')'), outcome};
}

// Gives what follows BETWEEN: 1 and 10 on a number field make "1 AND 10". The bounds stay in the
// order typed, and a larger one first matches no row.
Piece RangeOfLiterals(ValueKind kind, const QString& from, const QString& to)
{
    const Piece low = ValueLiteral(kind, from);
    const Piece high = ValueLiteral(kind, to);
    return {low.text + QStringLiteral(" AND ") + high.text, Worse(low.outcome, high.outcome)};
}

// The percent signs are added before the value is quoted, so that they end up inside the literal:
// CONTENDO with ANA on a text field gives '%ANA%'. NULO yields empty text and still counts as
// Ready.
Piece ValuePart(ValueShape shape, ValueKind kind, const Criterion& row)
{
    const QString value = row.Valor1.trimmed();
    const QString percent = QStringLiteral("%");
    switch (shape) {
    case ValueShape::Single: return ValueLiteral(kind, value);
    case ValueShape::StartsWith: return ValueLiteral(kind, value + percent);
    case ValueShape::EndsWith: return ValueLiteral(kind, percent + value);
    case ValueShape::Contains: return ValueLiteral(kind, percent + value + percent);
    case ValueShape::Between: return RangeOfLiterals(kind, value, row.Valor2.trimmed());
    case ValueShape::InList: return ListOfLiterals(kind, value);
    case ValueShape::None: break;
    }
    return {QString(), Outcome::Ready};
}

Piece ConnectorOf(const Criterion& row, bool firstRow)
{
    // The first row follows WHERE directly, so its connector is dropped unread, even the "E" that
    // FillNewRow puts there. In later rows anything but "E" or "OU" is refused.
    if (firstRow)
        return {QString(), Outcome::Ready};
    const QString word = row.Conector.trimmed();
    if (word == QLatin1String("E"))
        return {QStringLiteral("AND"), Outcome::Ready};
    if (word == QLatin1String("OU"))
        return {QStringLiteral("OR"), Outcome::Ready};
    return {QString(), Outcome::InvalidCriteria};
}

// connector, two blanks, "field", blank, operator, blank, value part.
Piece ConditionLine(const Criterion& row, bool firstRow, const FieldClassLookup& fieldClassOf)
{
    const Operator* op = FindOperator(row.Operador);
    if (!op)
        return {QString(), Outcome::InvalidCriteria};
    const QString field = row.Campo.trimmed();
    const ValueKind kind = KindOfField(fieldClassOf ? fieldClassOf(field) : QString());
    const Piece connector = ConnectorOf(row, firstRow);
    const Piece value = ValuePart(op->shape, kind, row);
    // A second row with OU, NOME, INICIADO and ANA on a text field gives: OR  "NOME" LIKE 'ANA%'
    const QString line = connector.text + QStringLiteral("  ") + db::sql::QuotedIdentifier(field) + QLatin1Char(' ') +
                         QLatin1String(op->sql) + QLatin1Char(' ') + value.text;
    return {line, Worse(connector.outcome, value.outcome)};
}

} // namespace

const QStringList& ConnectorWords()
{
    static const QStringList words = {QStringLiteral("E"), QStringLiteral("OU")};
    return words;
}

const QStringList& OperatorWords()
{
    // Built from kOperators at the first call, so the box offers exactly the words FindOperator
    // knows.
    static const QStringList words = [] {
        QStringList list;
        for (const Operator& op : kOperators)
            list.append(QLatin1String(op.word));
        return list;
    }();
    return words;
}

Rewrite BuildFilter(const QStringList& mainSql, const QVector<Criterion>& rows, const FieldClassLookup& fieldClassOf)
{
    using namespace clause_markers;
    // The filter takes a marker on any line, line 0 included.
    QStringList select = mainSql;
    const int whereLine = LastLineWith(select, WhereMarker());
    const int orderByLine = LastLineWith(select, OrderByMarker());
    QStringList orderByPart;
    if (orderByLine >= 0) {
        orderByPart = select.mid(orderByLine);
        select = select.mid(0, orderByLine);
    }
    // A WHERE marker below the ORDER BY marker went with the ORDER BY part.
    if (whereLine >= 0 && whereLine < select.size())
        select = select.mid(0, whereLine);

    Outcome outcome = Outcome::Ready;
    for (int i = 0; i < rows.size(); ++i) {
        const bool firstRow = i == 0;
        if (firstRow) {
            // The old marker was cut off with the old conditions; a new one lets the next call
            // find the part it has to replace.
            select.append(WhereMarker());
            select.append(QStringLiteral("WHERE "));
        }
        const Piece line = ConditionLine(rows.at(i), firstRow, fieldClassOf);
        // The loop goes on after a bad row, so that an unreadable date further down can still
        // decide the outcome.
        outcome = Worse(outcome, line.outcome);
        select.append(line.text);
    }

    Rewrite rewrite;
    rewrite.Result = outcome;
    // On a refusal both statements stay empty, so the caller must look at Result first.
    if (outcome != Outcome::Ready)
        return rewrite;
    rewrite.TrialSql = select;
    rewrite.TrialSql.append(rows.isEmpty() ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0"));
    // The ORDER BY part still begins with its marker line, so a later call can cut this text
    // again.
    rewrite.MainSql = select + orderByPart;
    return rewrite;
}

QString InvalidCriteriaMessage() { return QStringLiteral("Erro no Critério de Seleção!"); }

QString InvalidDateMessage() { return QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"); }

void FillNewRow(Criterion& row, const QString& campoDefault)
{
    // Connector and operator are overwritten whatever they held; only the field keeps a choice
    // already made.
    row.Conector = QStringLiteral("E");
    row.Operador = QStringLiteral("IGUAL");
    if (row.Campo.trimmed().isEmpty())
        row.Campo = campoDefault;
}

void ClearUnusedValues(Criterion& row)
{
    const QString op = row.Operador.trimmed();
    // NULO passes both tests, as it is not ENTRE either, and so loses both values.
    if (op == kNulo)
        row.Valor1.clear();
    if (op != kEntre)
        row.Valor2.clear();
}

bool FirstValueEditable(const QString& operador) { return operador.trimmed() != kNulo; }

bool SecondValueEditable(const QString& operador) { return operador.trimmed() == kEntre; }

} // namespace filter_criteria
