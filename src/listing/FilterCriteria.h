#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// The filter dialog's criteria rows and the WHERE part they make of a list
// screen's select. Plain text work: the dialog runs the trial and reopens the
// main query with the result.
//
// What the user types reaches the SQL in one of three forms only: a quoted
// literal with its inner quotes doubled, a number that was checked to be a
// plain number, or a date that was read and written out again. A field name
// goes in as a double-quoted identifier with inner double quotes doubled.
// No typed text can therefore change what the statement does; a criterion
// that cannot be written this way is refused.
namespace filter_criteria {

// One row of the dialog, as the user left it.
struct Criterion {
    QString Conector; // "E" (and) or "OU" (or); the first row's is not used
    QString Campo;    // name of a field of the main query
    QString Operador; // one of OperatorWords()
    QString Valor1;   // first value, as typed
    QString Valor2;   // second value, as typed; only "ENTRE" uses it
};

// The connector words in the order the connector box lists them.
const QStringList& ConnectorWords();

// The twelve operator words, sorted, as the operator box lists them.
const QStringList& OperatorWords();

// The exact class name of the main query's field of that name
// ("TStringField", "TDateTimeField", "TFloatField", ...), or empty text when
// the query has no such field.
using FieldClassLookup = std::function<QString(const QString& fieldName)>;

enum class Outcome {
    Ready,           // the texts are ready for the trial
    InvalidCriteria, // a row cannot make a condition; shown like a failed trial
    InvalidDate,     // a value on a date field is not a date; the call ends silently after the message
};

struct Rewrite {
    Outcome Result = Outcome::Ready;
    // The select with the new WHERE part, its ORDER BY part kept last.
    QStringList MainSql;
    // The select with the new WHERE part under an always-false condition and
    // without the ORDER BY part: opening it proves the text without reading
    // rows that matter.
    QStringList TrialSql;
};

// Replaces the WHERE part of the select (from the last WHERE marker line up
// to the last ORDER BY marker line) by one condition line per row, joined in
// row order without parentheses, so AND binds before OR as the database reads
// it. With no rows the WHERE part simply goes. A select without a WHERE marker
// gets the new lines after its last line before the ORDER BY part.
//
// An unreadable date wins over any other problem, wherever it stands, because
// it is reported with a message of its own.
Rewrite BuildFilter(const QStringList& mainSql, const QVector<Criterion>& rows, const FieldClassLookup& fieldClassOf);

// "Erro no Critério de Seleção!"
QString InvalidCriteriaMessage();
// "Data Inválida!", then the valid format on its own line.
QString InvalidDateMessage();

// A new row starts as "E ... IGUAL" on the default field when the user has
// not chosen one.
void FillNewRow(Criterion& row, const QString& campoDefault);

// After the operator changed: "NULO" takes no value and only "ENTRE" takes a
// second one, so the values it does not take are emptied.
void ClearUnusedValues(Criterion& row);

// Whether the value boxes take typing for the operator.
bool FirstValueEditable(const QString& operador);
bool SecondValueEditable(const QString& operador);

} // namespace filter_criteria
