#pragma once

#include <QString>
#include <QStringList>

// The text work of the lookup dialogs: what the user typed turned into a
// LIKE pattern or a condition line, and the dialogs' statement layouts with
// their clause markers. Typed text reaches SQL only as a quoted literal (or
// as a parameter value), and column names only quoted.
namespace search_text {

// Removes blanks and control characters (everything up to the space) from
// both ends.
QString TrimBlanksAndControls(const QString& text);
// Changes only the letters a to z; accented letters stay as typed.
QString UpperAsciiLetters(const QString& text);

// The column-search dialog's three modes.
enum class MatchMode { Contains, StartsWith, EndsWith };
// The typed text raised and trimmed, wrapped in "%" for the mode.
QString LikePattern(MatchMode mode, const QString& typed);

// What follows the column expression in a condition line: LIKE and a
// pattern literal for "Contendo", "Iniciado" and "Finalizado", otherwise the
// operator itself and the value's literal; always ending with a blank. A
// case function (Upper, Lower) is applied to the literal in the statement.
QString Predicado(const QString& operador, const QString& valor, const QString& caseFunction = QString());

// How the word-search dialogs compare letters.
enum class LetterCase { Upper, Lower, Exact };
// "WHERE ", the column (in Upper/Lower for those cases), a blank and the
// predicate of the value, its literal in the same function.
QString ConditionLine(const QString& column, const QString& operador, const QString& typed, LetterCase letterCase);

// The condition line placed after the WHERE marker, replacing the one a
// previous search put there.
QStringList WithCondition(const QStringList& sql, const QString& conditionLine);

// The word-search dialogs' statement around the caller's one; a non-blank
// order column adds the initial ORDER BY line.
QStringList WordSearchLayout(const QString& callerSql, const QString& orderField = QString());
// The multi-select dialog's statement around the caller's one.
QStringList MultiSelectLayout(const QString& callerSql);

} // namespace search_text
