#pragma once

#include "db/sql/OracleTranslator.h"

#include <QString>
#include <QStringList>

// The few places where the engines differ in how an Oracle construct is
// written. Everything engine-specific in the translation asks here.
namespace db::sql {

// One part of a dotted name: its name (unquoted parts upper-cased, quoted
// parts without their quotes) and how it was written.
struct NamePart {
    QString name;
    QString written; // unquoted parts upper-cased, quoted parts as written
    bool quoted = false;
};

enum class SequenceOperation { NextValue, CurrentValue };

// Placeholder for the statement's `number`-th distinct parameter (1-based).
QString Placeholder(TargetEngine engine, int number);

// A table, function or package routine of one of the database's schemas.
QString SchemaObjectName(TargetEngine engine, const QVector<NamePart>& parts);
// Any other name part (a column, an alias, a table outside the schemas).
QString NameText(TargetEngine engine, const NamePart& part);
// Oracle's one-row table DUAL, as a FROM item.
QString DualTable(TargetEngine engine);
// The name to call an Oracle built-in function by (`name` in upper case);
// empty when the engine's own of that name answers as Oracle's does.
QString FunctionName(TargetEngine engine, const QString& name);
// The routine that answers EXTRACT(unit FROM date), called with the unit's
// name as a text and the date.
QString ExtractFunction(TargetEngine engine);
// Whether Oracle's DECODE and NVL2 are written as CASE expressions (the
// engine has no routine that takes their mixed kinds of arguments).
bool WritesConditionalFunctionsAsCase(TargetEngine engine);

// The value of a sequence; `sequenceName` is the dotted name as written,
// without NEXTVAL or CURRVAL.
QString SequenceValue(TargetEngine engine, SequenceOperation operation, const QString& sequenceName);

QString CurrentDateTime(TargetEngine engine); // Oracle's SYSDATE
QString CurrentUser(TargetEngine engine);     // Oracle's USER

// How a call over translated operands is written: `open`, then each
// operand between `operandOpen` and `operandClose` with `separator` between
// them, then `close`. A chain of operators is written straight into the
// statement, the innermost call last opened and first closed.
struct CallForm {
    QLatin1StringView open;
    QLatin1StringView operandOpen;
    QLatin1StringView operandClose;
    QLatin1StringView separator;
    QLatin1StringView close;
};
// Oracle's +, -, * and / (`op`) on two operands: + and - also add days to a
// date and count the days between two dates, / keeps the fraction of a
// division of integers, and * of a text or a date is Oracle's error.
CallForm ArithmeticForm(TargetEngine engine, QStringView op);
// Oracle's || over any number of operands: NULLs are skipped, and the
// result is NULL only when every operand is.
CallForm ConcatenationForm(TargetEngine engine);
// Oracle's LISTAGG(value, separator) WITHIN GROUP (ORDER BY key): the
// values that are not NULL in the key's order (NULL keys last going up),
// joined by the separator (NULL: nothing); the operands are translated.
QString OrderedListAggregate(TargetEngine engine, const QString& value, const QString& separator,
                             const QString& key, bool descending);
// DATE 'YYYY-MM-DD'; `value` is the literal's text.
QString DateLiteral(TargetEngine engine, const QString& value);
// A text literal compared with `compared`, written so that it is read as a
// date in the session's format when `compared` turns out to be a date.
QString ComparedTextCall(TargetEngine engine, const QString& compared, const QString& literal);
// A text literal whose value has the form the engine stores dates in
// (`literal` as written): written so that it stays a text, never taken for
// a date.
QString PlainTextLiteral(TargetEngine engine, const QString& literal);
QString SetDifference(TargetEngine engine); // Oracle's MINUS
// The name given to the `number`-th subquery in a FROM clause that Oracle
// lets go unnamed; empty where the engine needs none.
QString DerivedTableName(TargetEngine engine, int number);
// Whether a subquery standing for one value is checked to give at most one
// row (the engine itself would take the first), and how such a subquery
// opens after its "(": its one item is then named `value`, and one more ")"
// closes it.
bool ChecksScalarSubqueryRows(TargetEngine engine);
QString ScalarSubqueryOpening(TargetEngine engine, const QString& value);
// Whether an ORDER BY term must say where its NULLs go: the engine puts
// them first going up, where Oracle puts them last (and first going down).
bool PlacesNullsByOrder(TargetEngine engine);
// ROWNUM where it is read rather than tested: the row's number in the
// order the level gives its rows.
QString RowNumber(TargetEngine engine);
// The clause that keeps the first rows of a level, for a ROWNUM condition:
// `comparison` is <, <= or =, `value` the translated number it compares with.
QString FirstRowsClause(TargetEngine engine, const QString& comparison, const QString& value);

// Enabling a password-protected role; the password goes nowhere else: on
// the server it is bound as a parameter, never written into the text.
TranslatedStatement EnableRole(TargetEngine engine, const QString& role, const QString& password);

// Characters the engine would take for a parameter of its own. The Oracle
// text never holds them outside literals and comments, and letting them
// through would bind a silent null instead of failing.
bool IsForeignParameterMarker(TargetEngine engine, const QString& symbol);

} // namespace db::sql
