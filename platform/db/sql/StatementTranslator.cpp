#include "db/sql/StatementTranslator.h"

#include "db/Exceptions.h"
#include "db/sql/OperandScanner.h"
#include "db/sql/StatementShape.h"
#include "db/sql/TargetSyntax.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace db::sql {

namespace {

NamePart PartOf(const Token& token)
{
    if (token.kind == TokenKind::QuotedIdentifier) {
        QString inner = token.text.mid(1, token.text.size() - 2);
        inner.replace(QLatin1String("\"\""), QLatin1String("\""));
        return NamePart{inner, token.text, true};
    }
    const QString upper = token.text.toUpper();
    return NamePart{upper, upper, false};
}

bool IsSequenceOperation(const NamePart& part, SequenceOperation* operation)
{
    if (part.quoted)
        return false;
    if (part.name == QLatin1String("NEXTVAL")) {
        *operation = SequenceOperation::NextValue;
        return true;
    }
    if (part.name == QLatin1String("CURRVAL")) {
        *operation = SequenceOperation::CurrentValue;
        return true;
    }
    return false;
}

bool IsBare(const QVector<NamePart>& parts, bool star, QLatin1String word)
{
    return !star && parts.size() == 1 && !parts[0].quoted && parts[0].name == word;
}

QString Joined(const QVector<NamePart>& parts, TargetEngine engine)
{
    QStringList texts;
    for (const NamePart& part : parts)
        texts.append(NameText(engine, part));
    return texts.join(QLatin1Char('.'));
}

QString Joined(const QVector<NamePart>& parts, bool useWrittenForm)
{
    QStringList texts;
    for (const NamePart& part : parts)
        texts.append(useWrittenForm ? part.written : part.name);
    return texts.join(QLatin1Char('.'));
}

// Oracle's DELETE may leave out FROM; the other engines need it.
int DeleteWithoutFrom(const TokenSpan& span, int first)
{
    if (first >= span.end || !IsWord(span[first], u"DELETE"))
        return -1;
    const int next = NextSignificant(span, first + 1);
    if (next >= span.end || !IsNamePart(span[next]) || IsWord(span[next], u"FROM"))
        return -1;
    return first;
}

bool GivesRows(const TokenSpan& span)
{
    int first = NextSignificant(span, span.begin);
    while (first < span.end && IsSymbol(span[first], u"("))
        first = NextSignificant(span, first + 1);
    return first < span.end && (IsWord(span[first], u"SELECT") || IsWord(span[first], u"WITH"));
}

class StatementWriter {
public:
    StatementWriter(TargetEngine engine, const QSet<QString>& schemas, const TokenSpan& span, bool routineCall)
        : engine_(engine),
          schemas_(schemas),
          span_(span),
          routineCall_(routineCall),
          first_(NextSignificant(span, span.begin)),
          deleteWithoutFrom_(DeleteWithoutFrom(span, first_)),
          operands_(span)
    {
    }

    TranslatedStatement Write()
    {
        WriteRange(span_.begin, span_.end);
        return TranslatedStatement{text_, params_, false};
    }

private:
    void WriteRange(int begin, int end)
    {
        bool afterOperand = false;
        int i = begin;
        while (i < end) {
            if (IsTrivia(span_[i])) {
                text_ += span_[i++].text;
                continue;
            }
            if (operands_.MayStartOperand(i, afterOperand)) {
                std::optional<OperatorChain> chain = operands_.ChainAt(i, end);
                if (!chain)
                    chain = operands_.ProductAt(i, end);
                if (chain) {
                    WriteChain(*chain);
                    i = chain->end;
                    afterOperand = true;
                    continue;
                }
            }
            const int next = WriteTokenAt(i);
            afterOperand = operands_.EndsOperand(next - 1);
            i = next;
        }
    }

    QString Written(const TokenSpan& operand)
    {
        QString outer;
        std::swap(outer, text_);
        WriteRange(operand.begin, operand.end);
        std::swap(outer, text_);
        return outer;
    }

    // Left to right, as Oracle binds them; a run of || is one call.
    void WriteChain(const OperatorChain& chain)
    {
        QString result = Written(chain.operands[0]);
        int k = 0;
        while (k < chain.operators.size()) {
            if (chain.operators[k] == QLatin1String("||")) {
                QStringList operands = {result};
                for (; k < chain.operators.size() && chain.operators[k] == QLatin1String("||"); ++k)
                    operands.append(Written(chain.operands[k + 1]));
                result = ConcatenationCall(engine_, operands);
            } else {
                result = ArithmeticCall(engine_, chain.operators[k], result, Written(chain.operands[k + 1]));
                ++k;
            }
        }
        text_ += result;
    }

    int WriteTokenAt(int i)
    {
        const Token& token = span_[i];
        switch (token.kind) {
        case TokenKind::Identifier:
        case TokenKind::QuotedIdentifier:
            return WriteNameAt(i);
        case TokenKind::String:
            WriteStringAt(i);
            return i + 1;
        case TokenKind::Parameter:
            text_ += Placeholder(engine_, ParameterNumber(token.text.mid(1)));
            return i + 1;
        case TokenKind::Symbol:
            if (IsForeignParameterMarker(engine_, token.text)) {
                throw EDatabaseError(
                    QStringLiteral("Unexpected character '%1' at position %2").arg(token.text).arg(token.position));
            }
            text_ += token.text;
            if (IsSymbol(token, u")"))
                NameDerivedTableClosedAt(i);
            return i + 1;
        default:
            text_ += token.text;
            return i + 1;
        }
    }

    int WriteNameAt(int i)
    {
        const int end = DottedNameEnd(span_, i);
        if (WritePlainName(i, end))
            return end;
        bool star = false;
        const QVector<NamePart> parts = PartsOfName(i, end, &star);
        const bool followedByParenthesis = IsFollowedByParenthesis(span_, end);
        bool routine = routineCall_ && i == first_;
        QString text;
        SequenceOperation operation;
        if (const int literal = DateLiteralAt(i, parts, star); literal > 0) {
            text_ += DateLiteral(engine_, LiteralValue(span_[literal]));
            return literal + 1;
        }
        if (i == deleteWithoutFrom_) {
            text = QStringLiteral("DELETE FROM");
        } else if (!routine && IsBare(parts, star, QLatin1String("MINUS"))) {
            text = SetDifference(engine_);
        } else if (!routine && !followedByParenthesis && IsBare(parts, star, QLatin1String("ROWNUM"))) {
            text = RowNumber(engine_);
        } else if (!star && parts.size() >= 2 && IsSequenceOperation(parts.last(), &operation)) {
            text = SequenceValue(engine_, operation, Joined(parts.mid(0, parts.size() - 1), false));
            routine = false;
        } else if (IsSchemaObject(parts, star)) {
            text = SchemaObjectName(engine_, parts) + (star ? QStringLiteral(".*") : QString());
            routine = routine || parts.size() == 3;
        } else if (!routine && !followedByParenthesis && IsBare(parts, star, QLatin1String("SYSDATE"))) {
            text = CurrentDateTime(engine_);
        } else if (!routine && !followedByParenthesis && IsBare(parts, star, QLatin1String("USER"))) {
            text = CurrentUser(engine_);
        } else if (!routine && !followedByParenthesis && IsBare(parts, star, QLatin1String("DUAL"))) {
            text = DualTable(engine_);
        } else if (const int next = ConditionalAt(end, parts, star, routine, followedByParenthesis); next > 0) {
            return next;
        } else if (const QString function = BuiltinAt(parts, star, routine, followedByParenthesis); !function.isEmpty()) {
            text = function;
        } else {
            text = Joined(parts, engine_) + (star ? QStringLiteral(".*") : QString());
        }
        // A routine without arguments is called without parentheses in Oracle.
        if (routine && !star && !followedByParenthesis)
            text += QStringLiteral("()");
        text_ += text;
        return end;
    }

    // A subquery in FROM may go unnamed in Oracle; where the engine wants a
    // name, it gets one after its closing parenthesis.
    void NameDerivedTableClosedAt(int close)
    {
        const QString name = DerivedTableName(engine_, derivedTables_ + 1);
        if (name.isEmpty())
            return;
        const int open = OpeningParenthesis(close);
        if (open < 0)
            return;
        const int inner = NextSignificant(span_, open + 1);
        if (inner >= close || !(IsWord(span_[inner], u"SELECT") || IsWord(span_[inner], u"WITH")))
            return;
        if (!IsFromItemAt(open) || IsNamedAfter(close))
            return;
        ++derivedTables_;
        text_ += QLatin1Char(' ') + name;
    }

    // The "(" that the ")" at `close` closes; -1 when none does. Paired in
    // one pass over the statement the first time it is asked.
    int OpeningParenthesis(int close)
    {
        if (openingOf_.isEmpty()) {
            openingOf_.fill(-1, span_.end - span_.begin);
            QVector<int> open;
            for (int k = span_.begin; k < span_.end; ++k) {
                if (IsSymbol(span_[k], u"("))
                    open.append(k);
                else if (IsSymbol(span_[k], u")") && !open.isEmpty())
                    openingOf_[k - span_.begin] = open.takeLast();
            }
        }
        return openingOf_[close - span_.begin];
    }

    // Whether the parenthesis at `open` stands where its level lists its
    // tables: the clause word before it, on the same level, is FROM or JOIN.
    bool IsFromItemAt(int open)
    {
        static const WordSet otherClauses = {
            QStringLiteral("SELECT"), QStringLiteral("WHERE"),  QStringLiteral("ON"),        QStringLiteral("HAVING"),
            QStringLiteral("BY"),     QStringLiteral("SET"),    QStringLiteral("VALUES"),    QStringLiteral("INTO"),
            QStringLiteral("UNION"),  QStringLiteral("MINUS"),  QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"),
            QStringLiteral("USING"),  QStringLiteral("IN"),     QStringLiteral("EXISTS")};
        for (int k = open - 1; k >= span_.begin; --k) {
            const Token& token = span_[k];
            if (IsSymbol(token, u")")) {
                k = OpeningParenthesis(k);
                if (k < 0)
                    return false;
            } else if (IsSymbol(token, u"(")) {
                return false;
            } else if (IsWord(token, u"FROM") || IsWord(token, u"JOIN")) {
                return true;
            } else if (otherClauses.Holds(token)) {
                return false;
            }
        }
        return false;
    }

    // Whether a name (with or without AS) follows the parenthesis at `close`.
    bool IsNamedAfter(int close) const
    {
        static const WordSet followers = {
            QStringLiteral("WHERE"),  QStringLiteral("GROUP"),   QStringLiteral("ORDER"),  QStringLiteral("HAVING"),
            QStringLiteral("UNION"),  QStringLiteral("MINUS"),   QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"),
            QStringLiteral("CONNECT"), QStringLiteral("START"),  QStringLiteral("JOIN"),   QStringLiteral("INNER"),
            QStringLiteral("LEFT"),   QStringLiteral("RIGHT"),   QStringLiteral("FULL"),   QStringLiteral("CROSS"),
            QStringLiteral("NATURAL"), QStringLiteral("ON"),     QStringLiteral("USING"),  QStringLiteral("FETCH"),
            QStringLiteral("OFFSET"), QStringLiteral("LIMIT"),   QStringLiteral("FOR"),    QStringLiteral("WINDOW")};
        const int next = NextSignificant(span_, close + 1);
        return next < span_.end && IsNamePart(span_[next]) && !followers.Holds(span_[next]);
    }

    // Oracle reads a text compared with a DATE in the session's date format
    // ('01/02/2026' is the first of February). A literal written that way
    // beside a plain name (=, <>, <, <=, >, >=, BETWEEN) is compared through
    // the suite's routine, which reads it as a date when the name holds one.
    void WriteStringAt(int i)
    {
        const QString literal = StringLiteral(span_[i]);
        const std::optional<TokenSpan> name = LooksLikeSessionDate(span_[i]) ? ComparedName(i) : std::nullopt;
        text_ += name ? ComparedTextCall(engine_, Written(*name), literal) : literal;
    }

    static bool LooksLikeSessionDate(const Token& token)
    {
        static const QRegularExpression date(QStringLiteral(
            R"(^\s*\d{1,2}[/.-]\d{1,2}[/.-]\d{4}(\s+\d{1,2}:\d{1,2}(:\d{1,2})?)?\s*$)"));
        return !IsAlternativeQuoted(token) && date.match(LiteralValue(token)).hasMatch();
    }

    static bool IsComparison(const Token& token)
    {
        return IsSymbol(token, u"=") || IsSymbol(token, u"<>") || IsSymbol(token, u"!=") || IsSymbol(token, u"<")
            || IsSymbol(token, u"<=") || IsSymbol(token, u">") || IsSymbol(token, u">=");
    }

    int PreviousSignificant(int from) const { return LastSignificant(span_, span_.begin, from); }

    // The operand that ends at `last` when it is a plain name, a DATE
    // literal or a call (TRUNC(SYSDATE), TO_DATE(...)).
    std::optional<TokenSpan> NameEndingAt(int last) const
    {
        if (last < span_.begin)
            return std::nullopt;
        if (span_[last].kind == TokenKind::String) {
            const int date = PreviousSignificant(last);
            if (date >= span_.begin && IsWord(span_[date], u"DATE"))
                return span_.Sub(date, last + 1);
            return std::nullopt;
        }
        if (IsSymbol(span_[last], u")")) {
            const int open = OpeningParenthesis(last);
            if (open < span_.begin)
                return std::nullopt;
            const int before = PreviousSignificant(open);
            const std::optional<TokenSpan> routine = NameEndingAt(before);
            const bool called = routine && span_[before].kind != TokenKind::String
                && !IsKeywordBeforeParenthesis(span_[before]);
            return span_.Sub(called ? routine->begin : open, last + 1);
        }
        if (!IsNamePart(span_[last]))
            return std::nullopt;
        int first = last;
        while (first - 2 >= span_.begin && IsSymbol(span_[first - 1], u".") && IsNamePart(span_[first - 2]))
            first -= 2;
        return span_.Sub(first, last + 1);
    }

    // Words that stand before a parenthesis without calling anything.
    static bool IsKeywordBeforeParenthesis(const Token& token)
    {
        static const WordSet words = {
            QStringLiteral("AND"),    QStringLiteral("OR"),     QStringLiteral("NOT"),   QStringLiteral("WHERE"),
            QStringLiteral("ON"),     QStringLiteral("WHEN"),   QStringLiteral("THEN"),  QStringLiteral("ELSE"),
            QStringLiteral("SELECT"), QStringLiteral("IN"),     QStringLiteral("EXISTS"), QStringLiteral("HAVING"),
            QStringLiteral("BY"),     QStringLiteral("IS"),     QStringLiteral("LIKE"),  QStringLiteral("BETWEEN"),
            QStringLiteral("CASE"),   QStringLiteral("ALL"),    QStringLiteral("ANY"),   QStringLiteral("SOME"),
            QStringLiteral("FROM"),   QStringLiteral("JOIN"),   QStringLiteral("SET"),   QStringLiteral("VALUES"),
            QStringLiteral("INTO"),   QStringLiteral("RETURN"), QStringLiteral("PRIOR"), QStringLiteral("UNION"),
            QStringLiteral("MINUS"),  QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"), QStringLiteral("AS"),
        };
        return words.Holds(token);
    }

    // Index of the "(" that the ")" at `close` closes; span_.begin - 1 if none.
    int OpeningParenthesis(int close) const
    {
        int depth = 0;
        for (int k = close; k >= span_.begin; --k) {
            if (IsSymbol(span_[k], u")"))
                ++depth;
            else if (IsSymbol(span_[k], u"(") && --depth == 0)
                return k;
        }
        return span_.begin - 1;
    }

    // The operand the literal at `i` is compared with, if any.
    std::optional<TokenSpan> ComparedName(int i) const
    {
        const int before = PreviousSignificant(i);
        if (before >= span_.begin) {
            if (IsComparison(span_[before]) || IsWord(span_[before], u"BETWEEN"))
                return NameEndingAt(PreviousSignificant(before));
            const int low = PreviousSignificant(before);
            const int between = low >= span_.begin ? PreviousSignificant(low) : low;
            if (IsWord(span_[before], u"AND") && span_[low].kind == TokenKind::String && between >= span_.begin
                && IsWord(span_[between], u"BETWEEN"))
                return NameEndingAt(PreviousSignificant(between));
        }
        const int after = NextSignificant(span_, i + 1);
        if (after < span_.end && IsComparison(span_[after])) {
            const int first = NextSignificant(span_, after + 1);
            if (first < span_.end && IsNamePart(span_[first])) {
                const int end = DottedNameEnd(span_, first);
                if (!IsFollowedByParenthesis(span_, end))
                    return span_.Sub(first, end);
            }
        }
        return std::nullopt;
    }

    // Most names are columns, alias.column or keywords: unquoted, ASCII and
    // none of the names rewritten in WriteNameAt. On the embedded engine those
    // are written upper-case straight away, without taking them apart (a long statement has
    // hundreds). Anything else takes the full road.
    bool WritePlainName(int i, int end)
    {
        // The server folds names to lower case and renames some built-ins:
        // its names and every call take the full road.
        if (engine_ != TargetEngine::SQLite || i == deleteWithoutFrom_ || (routineCall_ && i == first_)
            || IsFollowedByParenthesis(span_, end))
            return false;
        for (int k = i; k < end; k += 2) {
            if (span_[k].kind != TokenKind::Identifier || !IsAscii(span_[k].text))
                return false;
        }
        const Token& first = span_[i];
        if (end - i == 1) {
            if (IsWord(first, u"DATE") || IsWord(first, u"MINUS") || IsWord(first, u"ROWNUM")
                || IsWord(first, u"SYSDATE") || IsWord(first, u"USER"))
                return false;
        } else {
            const Token& last = span_[end - 1];
            if (IsWord(last, u"NEXTVAL") || IsWord(last, u"CURRVAL"))
                return false;
            for (const QString& schema : schemaList_) {
                if (EqualsUpperAscii(first.text, schema))
                    return false;
            }
        }
        for (int k = i; k < end; k += 2) {
            if (k > i)
                text_ += QLatin1Char('.');
            AppendUpperAscii(span_[k].text);
        }
        return true;
    }

    static bool IsAscii(const QString& text)
    {
        for (QChar c : text) {
            if (c.unicode() >= 128)
                return false;
        }
        return true;
    }

    void AppendUpperAscii(const QString& name)
    {
        const qsizetype at = text_.size();
        text_ += name;
        QChar* written = text_.data() + at;
        for (qsizetype k = 0; k < name.size(); ++k) {
            const char16_t c = written[k].unicode();
            if (c >= u'a' && c <= u'z')
                written[k] = QChar(char16_t(c - (u'a' - u'A')));
        }
    }

    // An Oracle built-in called by another name on this engine; empty when
    // the name stays.
    QString BuiltinAt(const QVector<NamePart>& parts, bool star, bool routine, bool followedByParenthesis) const
    {
        if (routine || star || !followedByParenthesis || parts.size() != 1 || parts[0].quoted)
            return QString();
        return FunctionName(engine_, parts[0].name);
    }

    // DECODE and NVL2 written as CASE where the engine needs it: the index
    // one past the call, or 0 when the call is written as it is (then the
    // engine's own error comes back for a wrong number of arguments).
    int ConditionalAt(int end, const QVector<NamePart>& parts, bool star, bool routine,
                      bool followedByParenthesis)
    {
        if (!WritesConditionalFunctionsAsCase(engine_) || routine || star || !followedByParenthesis
            || parts.size() != 1 || parts[0].quoted)
            return 0;
        const bool decode = parts[0].name == QLatin1String("DECODE");
        if (!decode && parts[0].name != QLatin1String("NVL2"))
            return 0;
        const int open = NextSignificant(span_, end);
        const int close = ClosingParenthesis(span_, open);
        if (close >= span_.end)
            return 0;
        const QVector<TokenSpan> arguments = ArgumentsBetween(open, close);
        if (decode ? arguments.size() < 3 : arguments.size() != 3)
            return 0;
        QStringList written;
        for (const TokenSpan& argument : arguments)
            written.append(Written(WithoutOuterWhitespace(argument)));
        text_ += decode ? DecodeCase(written) : QStringLiteral("CASE WHEN (%1) IS NOT NULL THEN %2 ELSE %3 END")
                                                       .arg(written[0], written[1], written[2]);
        return close + 1;
    }

    // Oracle's DECODE finds NULL equal to NULL.
    static QString DecodeCase(const QStringList& arguments)
    {
        QString text = QStringLiteral("CASE");
        int k = 1;
        for (; k + 1 < arguments.size(); k += 2) {
            text += QStringLiteral(" WHEN (%1) IS NOT DISTINCT FROM (%2) THEN %3")
                        .arg(arguments[0], arguments[k], arguments[k + 1]);
        }
        if (k < arguments.size())
            text += QStringLiteral(" ELSE ") + arguments[k];
        return text + QStringLiteral(" END");
    }

    // The arguments between "(" at `open` and ")" at `close`, split at the
    // commas that are not inside inner parentheses.
    QVector<TokenSpan> ArgumentsBetween(int open, int close) const
    {
        QVector<TokenSpan> arguments;
        int depth = 0;
        int start = open + 1;
        for (int k = open + 1; k < close; ++k) {
            if (IsSymbol(span_[k], u"("))
                ++depth;
            else if (IsSymbol(span_[k], u")"))
                --depth;
            else if (depth == 0 && IsSymbol(span_[k], u",")) {
                arguments.append(span_.Sub(start, k));
                start = k + 1;
            }
        }
        arguments.append(span_.Sub(start, close));
        return arguments;
    }

    // DATE 'YYYY-MM-DD': the index of the literal, or 0.
    int DateLiteralAt(int i, const QVector<NamePart>& parts, bool star) const
    {
        if (!IsBare(parts, star, QLatin1String("DATE")))
            return 0;
        const int literal = NextSignificant(span_, i + 1);
        return literal < span_.end && span_[literal].kind == TokenKind::String ? literal : 0;
    }

    // Oracle has no empty text: '' is NULL wherever it is written.
    static QString StringLiteral(const Token& token)
    {
        if (token.text == QLatin1String("''"))
            return QStringLiteral("NULL");
        if (IsAlternativeQuoted(token)) {
            const QString value = LiteralValue(token);
            return value.isEmpty() ? QStringLiteral("NULL") : QuotedLiteral(value);
        }
        return token.text;
    }

    // The name parts sit at every other token, with "." between them.
    QVector<NamePart> PartsOfName(int begin, int end, bool* star) const
    {
        QVector<NamePart> parts;
        for (int k = begin; k < end; k += 2) {
            if (IsSymbol(span_[k], u"*"))
                *star = true;
            else
                parts.append(PartOf(span_[k]));
        }
        return parts;
    }

    // schema.table, schema.function(...) and schema.package.routine
    bool IsSchemaObject(const QVector<NamePart>& parts, bool star) const
    {
        const int maximum = star ? 2 : 3;
        return parts.size() >= 2 && parts.size() <= maximum && schemas_.contains(parts[0].name);
    }

    int ParameterNumber(const QString& name)
    {
        for (int k = 0; k < params_.size(); ++k) {
            if (params_[k].compare(name, Qt::CaseInsensitive) == 0)
                return k + 1;
        }
        params_.append(name);
        return int(params_.size());
    }

    const TargetEngine engine_;
    const QSet<QString>& schemas_;
    const TokenSpan span_;
    const bool routineCall_;
    const int first_;
    const int deleteWithoutFrom_;
    const OperandScanner operands_;
    const QVector<QString> schemaList_{schemas_.begin(), schemas_.end()};
    QString text_;
    QStringList params_;
    int derivedTables_ = 0;
    QVector<int> openingOf_;
};

} // namespace

StatementTranslator::StatementTranslator(const TargetDialect& target) : engine_(target.engine)
{
    for (const QString& schema : target.schemas)
        schemas_.insert(schema.toUpper());
}

TranslatedStatement StatementTranslator::Statement(const TokenSpan& span) const
{
    // Outer joins and ROWNUM conditions move clauses about: the statement is
    // reshaped first, then written like any other.
    if (const std::optional<QVector<Token>> reshaped = ReshapedStatement(span, engine_)) {
        const TokenSpan whole = WholeSpan(*reshaped);
        TranslatedStatement statement = StatementWriter(engine_, schemas_, whole, false).Write();
        statement.returnsRows = GivesRows(whole);
        return statement;
    }
    TranslatedStatement statement = StatementWriter(engine_, schemas_, span, false).Write();
    statement.returnsRows = GivesRows(span);
    return statement;
}

TranslatedStatement StatementTranslator::RoutineCall(const TokenSpan& span) const
{
    TranslatedStatement statement = StatementWriter(engine_, schemas_, span, true).Write();
    statement.text.prepend(QStringLiteral("SELECT "));
    return statement;
}

} // namespace db::sql
