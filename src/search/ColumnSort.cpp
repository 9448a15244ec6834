#include "ColumnSort.h"

#include "SearchText.h"
#include "db/Exceptions.h"
#include "db/sql/SqlText.h"

namespace column_sort {

namespace {

const QString LineBreak = QStringLiteral("\n");
const QString Ascending = QStringLiteral(" ASC /* ORDER ASC */");
const QString Descending = QStringLiteral(" DESC /* ORDER DESC */");

struct ClausePositions {
    qsizetype where = -1;      // where the keyword starts
    qsizetype afterWhere = -1; // first character after it
    qsizetype order = -1;      // where "order" starts
    qsizetype afterOrder = -1; // first character after "by"
};

bool isWord(const db::sql::Token& token, const char* word)
{
    return token.kind == db::sql::TokenKind::Identifier &&
           token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isBlank(const db::sql::Token& token)
{
    return token.kind == db::sql::TokenKind::Whitespace || token.kind == db::sql::TokenKind::LineComment ||
           token.kind == db::sql::TokenKind::BlockComment;
}

// The first WHERE and the first ORDER BY of the outermost statement. Text
// the tokenizer cannot read has neither: sorting it then fails at the
// database and the previous text comes back.
ClausePositions FindClauses(const QString& statement)
{
    ClausePositions found;
    QVector<db::sql::Token> tokens;
    try {
        tokens = db::sql::Tokenize(statement);
    } catch (const db::EDatabaseError&) {
        return found;
    }
    int depth = 0;
    for (int i = 0; i < tokens.size(); ++i) {
        const db::sql::Token& token = tokens.at(i);
        if (token.kind == db::sql::TokenKind::Symbol) {
            if (token.text == QLatin1String("("))
                ++depth;
            else if (token.text == QLatin1String(")"))
                depth = qMax(0, depth - 1);
            continue;
        }
        if (depth > 0)
            continue;
        if (found.where < 0 && isWord(token, "where")) {
            found.where = token.position;
            found.afterWhere = token.position + token.text.size();
        } else if (found.order < 0 && isWord(token, "order")) {
            int next = i + 1;
            while (next < tokens.size() && isBlank(tokens.at(next)))
                ++next;
            if (next < tokens.size() && isWord(tokens.at(next), "by")) {
                found.order = token.position;
                found.afterOrder = tokens.at(next).position + tokens.at(next).text.size();
            }
        }
    }
    if (found.where >= 0 && found.order >= 0 && found.order < found.where)
        found.where = found.afterWhere = -1; // a WHERE after the order is no condition of this statement
    return found;
}

// From the second character after a keyword up to `end`.
QString Between(const QString& statement, qsizetype afterKeyword, qsizetype end)
{
    const qsizetype start = afterKeyword + 1;
    return start < end ? statement.mid(start, end - start) : QString();
}

// Up to the end, less the final line break.
qsizetype EndWithoutLineBreak(const QString& statement)
{
    return statement.endsWith(LineBreak) ? statement.size() - LineBreak.size() : statement.size();
}

} // namespace

QString StatementText(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + LineBreak;
    return text;
}

Clauses Split(const QString& statement)
{
    const ClausePositions at = FindClauses(statement);
    Clauses clauses;
    clauses.head = statement;
    const qsizetype end = EndWithoutLineBreak(statement);
    if (at.order >= 0) {
        clauses.order = Between(statement, at.afterOrder, end);
        clauses.head = statement.left(at.order);
    }
    if (at.where >= 0) {
        clauses.condition = Between(statement, at.afterWhere, at.order >= 0 ? at.order : end);
        clauses.head = statement.left(at.where);
    }
    return clauses;
}

QString SortedText(const QString& statement, const QString& fieldName)
{
    const Clauses clauses = Split(statement);
    QString sorted = clauses.head;
    const QString condition = search_text::TrimBlanksAndControls(clauses.condition);
    if (!condition.isEmpty())
        sorted += QStringLiteral(" where ") + condition;
    const QString quoted = db::sql::QuotedIdentifier(fieldName);
    const bool wasAscending = statement.contains(QStringLiteral(" order by ") + quoted + Ascending);
    if (clauses.order != quoted)
        sorted += QStringLiteral(" order by ") + quoted + (wasAscending ? Descending : Ascending);
    return sorted;
}

} // namespace column_sort
