/*
 * Walks the tokens of a statement and throws on the first column in a select list that its level's
 * grouping doesn't allow. A cheap word scan lets statements without GROUP or an aggregate name
 * through; otherwise every SELECT word gets its own GroupingChecker. The checker first reads the
 * GROUP BY terms into its fields, then decides whether the level groups at all, and only then
 * scans the select items against those terms. Subqueries are stepped over within a level, because
 * the outer loop reaches their SELECT by itself.
 */
#include "db/sql/GroupedColumns.h"

#include "db/Exceptions.h"
#include "db/sql/SelectLevel.h"
#include "db/sql/UnquotedIdentifier.h"

namespace db::sql {

namespace {

// Looks at the word alone, so a column named COUNT passes too; callers that need a call also test
// for the parenthesis after it.
bool IsAggregateName(const Token& token)
{
    static const WordSet names = {
        QStringLiteral("COUNT"),    QStringLiteral("SUM"),     QStringLiteral("AVG"),    QStringLiteral("MIN"),
        QStringLiteral("MAX"),      QStringLiteral("LISTAGG"), QStringLiteral("MEDIAN"), QStringLiteral("STDDEV"),
        QStringLiteral("VARIANCE"),
    };
    return names.Holds(token);
}

// Words of a select list that name no column.
bool IsKeyword(const Token& token)
{
    static const WordSet words = {
        QStringLiteral("CASE"),     QStringLiteral("WHEN"),     QStringLiteral("THEN"),     QStringLiteral("ELSE"),
        QStringLiteral("END"),      QStringLiteral("AND"),      QStringLiteral("OR"),       QStringLiteral("NOT"),
        QStringLiteral("NULL"),     QStringLiteral("IS"),       QStringLiteral("IN"),       QStringLiteral("LIKE"),
        QStringLiteral("BETWEEN"),  QStringLiteral("ESCAPE"),   QStringLiteral("DISTINCT"), QStringLiteral("UNIQUE"),
        QStringLiteral("ALL"),      QStringLiteral("SYSDATE"),  QStringLiteral("USER"),     QStringLiteral("ROWNUM"),
        QStringLiteral("LEVEL"),    QStringLiteral("DATE"),     QStringLiteral("INTERVAL"), QStringLiteral("AS"),
        QStringLiteral("FROM"),     QStringLiteral("LEADING"),  QStringLiteral("TRAILING"), QStringLiteral("BOTH"),
        QStringLiteral("YEAR"),     QStringLiteral("MONTH"),    QStringLiteral("DAY"),      QStringLiteral("HOUR"),
        QStringLiteral("MINUTE"),   QStringLiteral("SECOND"),   QStringLiteral("TO"),       QStringLiteral("EXISTS"),
        QStringLiteral("ANY"),      QStringLiteral("SOME"),     QStringLiteral("PRIOR"),    QStringLiteral("TIMESTAMP"),
        QStringLiteral("DBTIMEZONE"), QStringLiteral("SYSTIMESTAMP"), QStringLiteral("CURRENT_DATE"),
        QStringLiteral("WITHIN"),   QStringLiteral("GROUP"),    QStringLiteral("ORDER"),    QStringLiteral("BY"),
        QStringLiteral("ASC"),      QStringLiteral("DESC"),     QStringLiteral("NULLS"),    QStringLiteral("FIRST"),
        QStringLiteral("LAST"),
    };
    return words.Holds(token);
}

// Gives the form in which two names can be compared: an unquoted name is folded to upper case
// while a quoted one keeps its case, so emp and EMP are equal but "emp" differs from both.
QString NameOf(const Token& token)
{
    return token.kind == TokenKind::QuotedIdentifier ? UnquotedIdentifier(token) : token.text.toUpper();
}

// The significant tokens of [begin, end), names compared without regard to
// case: how an item is found equal to a GROUP BY term.
QStringList Significant(const TokenSpan& span, int begin, int end)
{
    QStringList texts;
    for (int k = begin; k < end; ++k) {
        if (IsTrivia(span[k]))
            continue;
        // Only names are folded; literals and symbols keep their text, so 'a' and 'A' stay
        // different expressions.
        texts << (IsNamePart(span[k]) ? NameOf(span[k]) : span[k].text);
    }
    return texts;
}

// A GROUP BY term: its tokens, and for a plain column its parts.
struct GroupTerm {
    QStringList tokens;
    QStringList column; // empty for an expression
};

class GroupingChecker {
public:
    GroupingChecker(const TokenSpan& span, const SelectLevel& level) : span_(span), level_(level) {}

    void Check()
    {
        // A level without FROM has a select list that runs to the end of the level.
        const int listEnd = level_.from >= 0 ? level_.from : level_.end;
        // Must run before anything else here: it fills terms_ and may set skipped_, which the next
        // test reads.
        const bool grouped = readGroupTerms();
        // With neither GROUP BY nor an aggregate, each row stands for itself and any column is
        // allowed.
        if (skipped_ || (!grouped && !aggregates(level_.select + 1, listEnd)))
            return;
        for (const TokenSpan& item : SplitAtCommas(span_.Sub(level_.select + 1, listEnd))) {
            const int alias = ItemAlias(item);
            // The alias is cut off so that it isn't taken for a column. For SUM(X) AS TOTAL the
            // end moves first to TOTAL and then, as AS precedes it, to AS, leaving SUM(X).
            int end = alias >= 0 ? alias : item.end;
            const int before = LastSignificant(span_, item.begin, end);
            if (alias >= 0 && before >= item.begin && IsWord(span_[before], u"AS"))
                end = before;
            checkRange(item.begin, end, grouped);
        }
    }

private:
    // Whether the level has GROUP BY; its terms are read.
    bool readGroupTerms()
    {
        static const WordSet termsEnd = {
            QStringLiteral("HAVING"), QStringLiteral("ORDER"),  QStringLiteral("UNION"),  QStringLiteral("MINUS"),
            QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"), QStringLiteral("FETCH"), QStringLiteral("OFFSET"),
            QStringLiteral("LIMIT"),  QStringLiteral("FOR"),    QStringLiteral("WINDOW"), QStringLiteral("CONNECT"),
            QStringLiteral("START"),
        };
        // Starting at FROM keeps the GROUP of a WITHIN GROUP in the select list out of the search.
        // Parentheses are jumped over, so a subquery's GROUP BY isn't taken for this level's.
        const int from = level_.from >= 0 ? level_.from : level_.select;
        int group = -1;
        for (int k = from; k < level_.end && group < 0; ++k) {
            if (IsSymbol(span_[k], u"("))
                k = ClosingParenthesis(span_, k);
            else if (IsWord(span_[k], u"GROUP"))
                group = k;
        }
        if (group < 0)
            return false;
        // Without a FROM the search covers the select list, where GROUP can belong to WITHIN GROUP
        // (...); only GROUP followed by BY counts.
        const int by = NextSignificant(span_, group + 1);
        if (by >= level_.end || !IsWord(span_[by], u"BY"))
            return false;
        int stop = by + 1;
        for (; stop < level_.end; ++stop) {
            // Capped at the last token so that, after the loop's increment, stop never passes the
            // level's end.
            if (IsSymbol(span_[stop], u"("))
                stop = std::min(ClosingParenthesis(span_, stop), level_.end - 1);
            else if (termsEnd.Holds(span_[stop]))
                break;
        }
        for (const TokenSpan& term : SplitAtCommas(span_.Sub(by + 1, stop))) {
            GroupTerm read{Significant(span_, term.begin, term.end), {}};
            // Subtotals group by sets of terms: left to the engine.
            if (!read.tokens.isEmpty() && (read.tokens.first() == QLatin1String("ROLLUP") ||
                                           read.tokens.first() == QLatin1String("CUBE") ||
                                           read.tokens.first() == QLatin1String("GROUPING")))
                return skipped_ = true;
            // B.X has the tokens B, dot, X and becomes the parts B and X. TRUNC(D) isn't a plain
            // name, so its column stays empty and it is matched token by token instead.
            if (isPlainName(read.tokens))
                read.column = read.tokens.join(QString()).split(QLatin1Char('.'));
            // An empty term would match in groupTermAt without consuming a token and hide the
            // terms after it.
            if (!read.tokens.isEmpty())
                terms_.append(read);
        }
        return true;
    }

    // True when names and dots alternate, starting and ending with a name: a dot at each odd
    // index, none at an even one, and an odd count in all.
    static bool isPlainName(const QStringList& tokens)
    {
        for (qsizetype k = 0; k < tokens.size(); ++k) {
            if ((k % 2 == 1) != (tokens[k] == QLatin1String(".")))
                return false;
        }
        return tokens.size() % 2 == 1;
    }

    // Whether [begin, end) calls an aggregate on this level (not in a
    // subquery, not as an analytic function).
    bool aggregates(int begin, int end) const
    {
        // Ordinary parentheses are entered, so the SUM in NVL(SUM(X), 0) is found. The arguments
        // of an analytic call are scanned as well: in SUM(SUM(X)) OVER () the outer call doesn't
        // count, but the inner one does.
        for (int k = begin; k < end; ++k) {
            if (IsSymbol(span_[k], u"(") && isSubquery(k)) {
                k = ClosingParenthesis(span_, k);
            } else if (IsAggregateName(span_[k]) && IsFollowedByParenthesis(span_, k + 1)) {
                if (!isAnalytic(k))
                    return true;
            }
        }
        return false;
    }

    bool isSubquery(int open) const
    {
        const int first = NextSignificant(span_, open + 1);
        return first < span_.end && (IsWord(span_[first], u"SELECT") || IsWord(span_[first], u"WITH"));
    }

    // Expects a name already known to be followed by a parenthesis.
    int callClose(int name) const { return ClosingParenthesis(span_, NextSignificant(span_, name + 1)); }

    bool isAnalytic(int name) const
    {
        const int after = NextSignificant(span_, callClose(name) + 1);
        return after < span_.end && IsWord(span_[after], u"OVER");
    }

    // The end of the GROUP BY term that [k, end) starts with, or -1.
    int groupTermAt(int k, int end) const
    {
        // Tries each expression term from k on, ignoring whitespace and comments between tokens.
        // With GROUP BY TRUNC(D), the item TRUNC(D) + 1 matches up to the closing parenthesis and
        // the scan goes on at what follows it.
        for (const GroupTerm& term : terms_) {
            int at = k;
            qsizetype matched = 0;
            while (matched < term.tokens.size() && at < end) {
                if (IsTrivia(span_[at])) {
                    ++at;
                    continue;
                }
                const QString text = IsNamePart(span_[at]) ? NameOf(span_[at]) : span_[at].text;
                if (text != term.tokens[matched])
                    break;
                ++matched;
                ++at;
            }
            // Plain columns are left to isGroupedColumn, since X and B.X can be the same column
            // though their tokens differ.
            if (matched == term.tokens.size() && term.column.isEmpty())
                return at;
        }
        return -1;
    }

    bool isGroupedColumn(const QStringList& parts) const
    {
        for (const GroupTerm& term : terms_) {
            // The column's own name must agree before the qualifiers are weighed: GROUP BY B.X
            // admits X and B.X but not C.X.
            if (term.column.isEmpty() || term.column.last() != parts.last())
                continue;
            // B.X and X are one column when either leaves its table unsaid.
            if (term.column.size() == 1 || parts.size() == 1 || term.column == parts)
                return true;
        }
        return false;
    }

    // Each branch moves k past what it has accepted, and what is left over must be a grouped
    // column. The grouped flag only picks the error that is raised.
    void checkRange(int begin, int end, bool grouped) const
    {
        for (int k = begin; k < end;) {
            const Token& token = span_[k];
            if (IsTrivia(token)) {
                ++k;
                continue;
            }
            // Comes before the other tests because a grouped expression may begin with a function
            // name, and the columns inside it, such as D in TRUNC(D), need not be grouped
            // themselves.
            if (const int past = groupTermAt(k, end); past > k) {
                k = past;
                continue;
            }
            if (IsSymbol(token, u"(") && isSubquery(k)) {
                k = ClosingParenthesis(span_, k) + 1;
                continue;
            }
            // The whole call is passed over, arguments included, as columns inside an aggregate
            // are free to be ungrouped.
            if (IsAggregateName(token) && IsFollowedByParenthesis(span_, k + 1)) {
                const int close = callClose(k);
                k = close + 1;
                // Its order (LISTAGG's WITHIN GROUP) or its window belongs to it.
                const int after = NextSignificant(span_, k);
                if (after < end && IsWord(span_[after], u"OVER") && IsFollowedByParenthesis(span_, after + 1))
                    k = callClose(after) + 1;
                const int group = NextSignificant(span_, after + 1);
                if (after < end && IsWord(span_[after], u"WITHIN") && group < end && IsWord(span_[group], u"GROUP") &&
                    IsFollowedByParenthesis(span_, group + 1))
                    k = callClose(group) + 1;
                continue;
            }
            if (IsWord(token, u"AS")) {
                // CAST(x AS type): the type names no column.
                k = NextSignificant(span_, k + 1) + 1;
                continue;
            }
            // Only the name of an ordinary function is skipped, not its parentheses, so the X in
            // NVL(X, 0) is still checked.
            if (!IsNamePart(token) || IsKeyword(token) || IsFollowedByParenthesis(span_, k + 1)) {
                ++k;
                continue;
            }
            const int nameEnd = DottedNameEnd(span_, k);
            QStringList parts;
            // Steps by two to take the name parts and pass over the dots between them. B.* gives
            // the parts B and *, which no grouped column B.X matches.
            for (int p = k; p < nameEnd; p += 2)
                parts << (IsSymbol(span_[p], u"*") ? QStringLiteral("*") : NameOf(span_[p]));
            k = nameEnd;
            // SEQ.NEXTVAL and SEQ.CURRVAL read a sequence, not a column of the grouped rows.
            if (parts.last() == QLatin1String("NEXTVAL") || parts.last() == QLatin1String("CURRVAL"))
                continue;
            if (IsFollowedByParenthesis(span_, nameEnd))
                continue; // schema.function(...)
            if (!isGroupedColumn(parts))
                refuse(parts.join(QLatin1Char('.')), grouped);
        }
    }

    [[noreturn]] static void refuse(const QString& column, bool grouped)
    {
        if (grouped)
            throw EDatabaseError(QStringLiteral("ORA-00979: not a GROUP BY expression\n%1 is neither grouped nor "
                                                "inside an aggregate")
                                     .arg(column));
        throw EDatabaseError(QStringLiteral("ORA-00937: not a single-group group function\n%1 stands beside an "
                                            "aggregate without GROUP BY")
                                 .arg(column));
    }

    // Both are references, so the statement's span and the level must outlive the checker.
    const TokenSpan& span_;
    const SelectLevel& level_;
    QVector<GroupTerm> terms_;
    // Set by ROLLUP, CUBE or GROUPING as the first word of a term; Check then leaves the whole
    // level unchecked.
    bool skipped_ = false;
};

// Whether the statement may hold a level that groups: most do not, and are
// passed over in one look at their words.
bool MayGroup(const TokenSpan& statement)
{
    // May say yes too often, for example for a column named COUNT, which costs only the fuller
    // check; Check makes the real decision for each level.
    for (int k = statement.begin; k < statement.end; ++k) {
        if (IsWord(statement[k], u"GROUP") || IsAggregateName(statement[k]))
            return true;
    }
    return false;
}

} // namespace

void CheckGroupedColumns(const TokenSpan& statement)
{
    if (!MayGroup(statement))
        return;
    // Goes through every token without jumping over parentheses, so subqueries and the later
    // branches of a UNION are each checked as levels of their own, with their own terms.
    for (int k = statement.begin; k < statement.end; ++k) {
        if (IsWord(statement[k], u"SELECT")) {
            const SelectLevel level = LevelAt(statement, k);
            GroupingChecker(statement, level).Check();
        }
    }
}

} // namespace db::sql
