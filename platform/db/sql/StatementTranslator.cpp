#include "db/sql/StatementTranslator.h"

#include "db/Exceptions.h"
#include "db/sql/GroupedColumns.h"
#include "db/sql/HierarchicalQuery.h"
#include "db/sql/OperandScanner.h"
#include "db/sql/StatementShape.h"
#include "db/sql/TargetAlias.h"
#include "db/sql/TargetSyntax.h"
#include "db/sql/UnquotedIdentifier.h"

#include <QRegularExpression>
#include <QVarLengthArray>

#include <algorithm>
#include <string>
#include <utility>
#include <optional>

namespace db::sql {

namespace {

NamePart PartOf(const Token& token)
{
    if (token.kind == TokenKind::QuotedIdentifier)
        return NamePart{UnquotedIdentifier(token), token.text, true};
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

// The statement as it is written: appended to a few hundred times, read
// once at the end. QString's out-of-line append costs more than the
// copying itself for the short pieces written here, so the characters are
// written through a pointer into the string's own buffer, which becomes
// the result without a copy.
class TextBuffer {
public:
    TextBuffer& operator+=(QStringView text)
    {
        char16_t* out = Grow(text.size());
        std::copy_n(reinterpret_cast<const char16_t*>(text.data()), text.size(), out);
        return *this;
    }
    TextBuffer& operator+=(const QString& text) { return *this += QStringView(text); }
    TextBuffer& operator+=(QLatin1StringView text)
    {
        char16_t* out = Grow(text.size());
        for (qsizetype k = 0; k < text.size(); ++k)
            out[k] = char16_t(static_cast<unsigned char>(text[k].toLatin1()));
        return *this;
    }
    TextBuffer& operator+=(QLatin1Char c)
    {
        *Grow(1) = char16_t(static_cast<unsigned char>(c.toLatin1()));
        return *this;
    }

    // The name in upper case, when it is all ASCII; false, with nothing
    // written, when it is not.
    bool AppendUpperAscii(QStringView name)
    {
        char16_t* out = Grow(name.size());
        const char16_t* in = reinterpret_cast<const char16_t*>(name.data());
        // Without a branch per character, so that the loop runs on whole
        // vectors: a name is checked for ASCII once it is written.
        char16_t seen = 0;
        for (qsizetype k = 0; k < name.size(); ++k) {
            const char16_t c = in[k];
            seen |= c;
            out[k] = char16_t(c - (char16_t(c - u'a') < 26 ? (u'a' - u'A') : 0));
        }
        if (seen >= 128) {
            size_ -= name.size();
            return false;
        }
        return true;
    }
    void Truncate(qsizetype size) { size_ = size; }

    // Text written from `at` on that begins a word right where the text
    // before it ends one (a literal '' written as NULL after THEN, a call
    // written for an operator after SELECT) is set apart by a blank: two
    // words never run into one.
    // Whether it set them apart.
    bool SeparateWordsAt(qsizetype at)
    {
        if (at <= 0 || at >= size_ || !IsWordCharacter(data_[at - 1]) || !IsWordCharacter(data_[at]))
            return false;
        Grow(1);
        std::copy_backward(data_ + at, data_ + size_ - 1, data_ + size_);
        data_[at] = u' ';
        return true;
    }

    void Reserve(qsizetype size)
    {
        if (size > qsizetype(text_.size()))
            Resize(size);
    }
    qsizetype Size() const { return size_; }
    // What was written from `from` on.
    QStringView Written(qsizetype from) const
    {
        return QStringView(reinterpret_cast<const QChar*>(data_ + from), size_ - from);
    }
    // The text written, leaving the buffer empty.
    QString Take()
    {
        text_.resize(size_);
        size_ = 0;
        data_ = nullptr;
        return std::exchange(text_, QString());
    }
    void Swap(TextBuffer& other)
    {
        std::swap(text_, other.text_);
        std::swap(size_, other.size_);
        std::swap(data_, other.data_);
    }

private:
    static bool IsWordCharacter(char16_t c)
    {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
               c == u'$' || c == u'#' || c >= 128;
    }
    // Room for `count` more characters: where they go.
    char16_t* Grow(qsizetype count)
    {
        if (size_ + count > text_.size())
            Resize(std::max<qsizetype>(2 * text_.size(), size_ + count + 64));
        char16_t* at = data_ + size_;
        size_ += count;
        return at;
    }
    // QString leaves the characters it adds unset: they are written next.
    void Resize(qsizetype capacity)
    {
        text_.resize(capacity);
        data_ = reinterpret_cast<char16_t*>(text_.data());
    }

    QString text_; // its size is the room there is; size_ of it is written
    qsizetype size_ = 0;
    char16_t* data_ = nullptr;
};

class StatementWriter {
public:
    StatementWriter(const TargetDialect& target, const TokenSpan& span, bool routineCall)
        : engine_(target.engine), schemas_(target.schemas), numberColumns_(target.numberColumns), span_(span),
          routineCall_(routineCall),
          first_(NextSignificant(span, span.begin)), deleteWithoutFrom_(DeleteWithoutFrom(span, first_)),
          targetAlias_(TargetAlias::Of(span, first_)), operands_(span)
    {
    }

    TranslatedStatement Write()
    {
        // Oracle's operators become calls, which lengthen the text: room for
        // twice the statement spares regrowing it as it is written.
        if (!span_.IsEmpty()) {
            const Token& last = span_[span_.end - 1];
            text_.Reserve(2 * (last.position + last.text.size() - span_[span_.begin].position) + 64);
        }
        WriteRange(span_.begin, span_.end);
        return TranslatedStatement{text_.Take(), params_, false, {}};
    }

private:
    // What a range written is known to be: an operand of a chain holds no
    // chain of its own at its start, nor a term of a product a product.
    enum class Range { Any, ChainOperand, ProductTerm };

    void WriteRange(int begin, int end, Range range = Range::Any)
    {
        bool afterOperand = false;
        // Select-list items begun in this range and not yet written to
        // their end, innermost last (a subquery's items end before the
        // item that holds them).
        QVarLengthArray<std::pair<int, qsizetype>, 4> openItems; // with where their text starts
        // ORDER BY terms begun in this range whose NULLs go where Oracle
        // puts them, in order, by their last significant token.
        QVarLengthArray<std::pair<int, QLatin1StringView>, 4> orderTerms;
        int i = begin;
        while (i < end) {
            if (IsTrivia(span_[i])) {
                text_ += span_[i++].text;
                continue;
            }
            if (const int item = ItemStartingAt(i); item >= 0)
                openItems.append({item, text_.Size()});
            if (PlacesNullsByOrder(engine_) && IsWord(span_[i], u"ORDER"))
                AddNullPlacements(i, orderTerms);
            if (i == targetAlias_.alias)
                text_ += QLatin1StringView("AS ");
            if (targetAlias_.qualifiedTargets.contains(i)) {
                i += 2; // the alias and its "."
                continue;
            }
            const qsizetype stepStart = text_.Size();
            i = WriteStepAt(i, begin, end, range, afterOperand);
            if (text_.SeparateWordsAt(stepStart) && !openItems.isEmpty() && openItems.last().second == stepStart)
                ++openItems.last().second;
            while (!orderTerms.isEmpty() && orderTerms.first().first < i) {
                text_ += orderTerms.first().second;
                orderTerms.erase(orderTerms.begin());
            }
            while (!openItems.isEmpty() && itemNames_[openItems.last().first].last < i) {
                const ItemName& item = itemNames_[openItems.last().first];
                if (text_.Written(openItems.last().second) != item.name) {
                    text_ += QLatin1Char(' ');
                    text_ += QuotedIdentifier(item.name);
                }
                openItems.removeLast();
            }
        }
    }

    // Oracle sorts NULLs after every value going up and before them going
    // down: each term of the ORDER BY at `order` that does not say where its
    // NULLs go is told so.
    template <typename Terms> void AddNullPlacements(int order, Terms& terms) const
    {
        static const WordSet termsEnd = {
            QStringLiteral("LIMIT"),     QStringLiteral("OFFSET"), QStringLiteral("FETCH"), QStringLiteral("FOR"),
            QStringLiteral("UNION"),     QStringLiteral("MINUS"),  QStringLiteral("INTERSECT"),
            QStringLiteral("EXCEPT"),    QStringLiteral("ROWS"),   QStringLiteral("RANGE")};
        const int by = NextSignificant(span_, order + 1);
        if (by >= span_.end || !IsWord(span_[by], u"BY"))
            return;
        int stop = by + 1;
        for (; stop < span_.end; ++stop) {
            const Token& token = span_[stop];
            if (IsSymbol(token, u"("))
                stop = std::min(operands_.Partner(stop), span_.end - 1);
            else if (IsSymbol(token, u")") || IsSymbol(token, u";") || termsEnd.Holds(token))
                break;
        }
        for (const TokenSpan& term : SplitAtCommas(span_.Sub(by + 1, stop))) {
            const int last = LastSignificant(span_, term.begin, term.end);
            if (last < term.begin)
                continue;
            const int before = LastSignificant(span_, term.begin, last);
            if (before >= term.begin && IsWord(span_[before], u"NULLS"))
                continue;
            terms.append({last, IsWord(span_[last], u"DESC") ? QLatin1StringView(" NULLS FIRST")
                                                             : QLatin1StringView(" NULLS LAST")});
        }
    }

    // Writes a chain of operators starting at `i`, or else the token (or
    // name, or call) there: the index after what was written.
    int WriteStepAt(int i, int begin, int end, Range range, bool& afterOperand)
    {
        if (operands_.MayStartOperand(i, afterOperand)) {
            const bool whole = i == begin && range != Range::Any;
            const std::optional<OperatorChain> chain =
                whole && range == Range::ProductTerm ? std::nullopt : operands_.OperatorsAt(i, end, !whole);
            if (chain) {
                WriteChain(*chain);
                afterOperand = true;
                return chain->end;
            }
        }
        if (span_[i].kind == TokenKind::Identifier && IsWord(span_[i], u"SELECT")) {
            if (WritesScalarSubqueryAt(i)) {
                afterOperand = false;
                return i + 1;
            }
            NameSelectItems(i);
        }
        if (const int patternEnd = PatternWithoutEscapeEnd(i, end); patternEnd > 0) {
            WriteTokenAt(i);
            WriteRange(i + 1, patternEnd);
            text_ += QLatin1String(" ESCAPE ''");
            afterOperand = true;
            return patternEnd;
        }
        const int next = WriteTokenAt(i);
        afterOperand = operands_.EndsOperand(next - 1);
        return next;
    }

    // Oracle's LIKE has no escape character unless ESCAPE names one; the
    // server's takes a backslash for one by default (a search text ending
    // in one would fail, and "\%" would match another way). For LIKE at
    // `i` without its own ESCAPE on the server: one past its pattern, where
    // ESCAPE '' goes; else 0.
    int PatternWithoutEscapeEnd(int i, int end) const
    {
        if (engine_ != TargetEngine::PostgreSQL || span_[i].kind != TokenKind::Identifier || !IsWord(span_[i], u"LIKE"))
            return 0;
        const int pattern = NextSignificant(span_, i + 1);
        const int patternEnd = pattern < end ? operands_.ExpressionEnd(pattern, end) : -1;
        if (patternEnd <= pattern)
            return 0;
        const int after = NextSignificant(span_, patternEnd);
        return after < end && IsWord(span_[after], u"ESCAPE") ? 0 : patternEnd;
    }

    // A subquery that stands for one value must give at most one row; the
    // engine would take the first of several. Its one item is read through
    // an aggregate that refuses a second row: (SELECT x FROM t) is written
    // (SELECT ORVEK_SCALAR(ORVEK_SCALAR_VALUE) FROM (SELECT x ORVEK_SCALAR_VALUE
    // FROM t)), so that the aggregate belongs to the subquery even when x
    // names only the outer query's columns. True when written so.
    bool WritesScalarSubqueryAt(int select)
    {
        if (!ChecksScalarSubqueryRows(engine_) || !IsScalarSubqueryAt(select))
            return false;
        const QVector<TokenSpan> items = SelectItems(select);
        if (items.size() != 1 || ItemAlias(items[0]) >= 0 || IsSymbol(span_[LastSignificant(span_, items[0].begin,
                                                                                             items[0].end)], u"*"))
            return false;
        const int close = operands_.Partner(PreviousSignificant(select));
        static const WordSet compound = {QStringLiteral("UNION"), QStringLiteral("MINUS"),
                                         QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT")};
        bool grouped = false;
        for (int k = select + 1; k < close; ++k) {
            if (IsSymbol(span_[k], u"("))
                k = operands_.Partner(k);
            else if (compound.Holds(span_[k]))
                return false;
            else if (IsWord(span_[k], u"GROUP"))
                grouped = true;
        }
        // An aggregate without GROUP BY gives one row whatever it reads.
        if (!grouped && HoldsAggregate(items[0]))
            return false;
        static const QString value = QStringLiteral("ORVEK_SCALAR_VALUE");
        NameItem(items[0], value);
        text_ += ScalarSubqueryOpening(engine_, value);
        scalarCloses_.append(close);
        return true;
    }

    bool HoldsAggregate(const TokenSpan& item) const
    {
        static const WordSet aggregates = {QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("MAX"),
                                           QStringLiteral("MIN"), QStringLiteral("AVG")};
        for (int k = item.begin; k < item.end; ++k) {
            if (aggregates.Holds(span_[k]) && IsFollowedByParenthesis(span_, k + 1))
                return true;
        }
        return false;
    }

    // Whether the parenthesised select at `select` stands where one value
    // goes: after a comparison or arithmetic operator, in a condition, after
    // THEN or ELSE, or as an item of a list outside FROM.
    bool IsScalarSubqueryAt(int select) const
    {
        const int open = PreviousSignificant(select);
        if (open < span_.begin || !IsSymbol(span_[open], u"(") || operands_.Partner(open) >= span_.end ||
            operands_.Partner(open) < open)
            return false;
        const int before = PreviousSignificant(open);
        if (before < span_.begin)
            return false;
        const Token& token = span_[before];
        static const WordSet valueWords = {QStringLiteral("THEN"),  QStringLiteral("ELSE"),  QStringLiteral("SELECT"),
                                           QStringLiteral("WHERE"), QStringLiteral("AND"),   QStringLiteral("OR"),
                                           QStringLiteral("WHEN"),  QStringLiteral("HAVING"), QStringLiteral("ON")};
        if (IsComparison(token) || valueWords.Holds(token))
            return true;
        if (IsSymbol(token, u"+") || IsSymbol(token, u"-") || IsSymbol(token, u"*") || IsSymbol(token, u"/") ||
            IsSymbol(token, u"||"))
            return true;
        return IsSymbol(token, u",") && !IsFromItemAt(open);
    }

    // Oracle names a select-list item without an alias after what it is:
    // a column by the column's name, anything else by its text in upper
    // case without blanks (ROWNUM, SYSDATE, NVL(A,0)); a sequence's NEXTVAL
    // is NEXTVAL. The engines would name a rewritten item by its new text,
    // which callers reading fields by name cannot know: such items get
    // Oracle's name as an alias.
    struct ItemName {
        int last; // the item's last significant token
        QString name;
    };

    int ItemStartingAt(int i) const { return itemAt_.isEmpty() ? -1 : itemAt_[i - span_.begin]; }

    void NameSelectItems(int select)
    {
        for (const TokenSpan& item : SelectItems(select))
            NameItem(item);
    }

    // The items of the select list that starts at `select`.
    QVector<TokenSpan> SelectItems(int select) const
    {
        static const WordSet listEnds = {
            QStringLiteral("FROM"),   QStringLiteral("INTO"),    QStringLiteral("UNION"),     QStringLiteral("MINUS"),
            QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"), QStringLiteral("WHERE"),   QStringLiteral("GROUP"),
            QStringLiteral("HAVING"), QStringLiteral("ORDER"),   QStringLiteral("CONNECT"),   QStringLiteral("START"),
            QStringLiteral("FETCH"),  QStringLiteral("OFFSET"),  QStringLiteral("LIMIT"),     QStringLiteral("FOR")};
        int k = NextSignificant(span_, select + 1);
        if (k < span_.end &&
            (IsWord(span_[k], u"DISTINCT") || IsWord(span_[k], u"UNIQUE") || IsWord(span_[k], u"ALL")))
            k = NextSignificant(span_, k + 1);
        const int listBegin = k;
        // Only what stands outside parentheses ends the list: a parenthesis
        // is passed over to its partner at once.
        for (; k < span_.end; ++k) {
            const Token& token = span_[k];
            if (token.kind == TokenKind::Symbol && token.text.size() == 1) {
                const char16_t symbol = token.text[0].unicode();
                if (symbol == u'(')
                    k = std::min(operands_.Partner(k), span_.end - 1);
                else if (symbol == u')' || symbol == u';')
                    break;
            } else if (token.kind == TokenKind::Identifier && operands_.IsClauseWordAt(k) && listEnds.Holds(token)) {
                break;
            }
        }
        return k > listBegin ? SplitAtCommas(span_.Sub(listBegin, k)) : QVector<TokenSpan>();
    }

    void NameItem(const TokenSpan& item, const std::optional<QString>& givenName = std::nullopt)
    {
        const int begin = NextSignificant(span_, item.begin);
        const int last = LastSignificant(span_, item.begin, item.end);
        if (begin >= item.end || last < begin)
            return;
        const std::optional<QString> name = givenName ? givenName : OracleItemName(item, begin, last);
        if (!name)
            return;
        if (itemAt_.isEmpty())
            itemAt_.fill(-1, span_.end - span_.begin);
        itemAt_[begin - span_.begin] = int(itemNames_.size());
        itemNames_.append(ItemName{last, *name});
    }

    // The name Oracle gives the item, whose significant tokens run from
    // `begin` to `last`, when the engine would give another; nullopt for
    // an item with an alias, a column or a star.
    std::optional<QString> OracleItemName(const TokenSpan& item, int begin, int last) const
    {
        constexpr qsizetype NameLength = 30; // Oracle's longest name
        const Token& end = span_[last];
        // Most items are alias.column, told at once.
        if (last == begin + 2 && end.kind == TokenKind::Identifier && span_[begin].kind == TokenKind::Identifier &&
            IsSymbol(span_[begin + 1], u".") && !IsWord(end, u"NEXTVAL") && !IsWord(end, u"CURRVAL"))
            return std::nullopt;
        if (IsSymbol(end, u"*") || ItemAlias(item) >= 0)
            return std::nullopt;
        if (IsDottedName(begin, last)) {
            if (begin == last && (IsWord(end, u"ROWNUM") || IsWord(end, u"SYSDATE") || IsWord(end, u"USER")))
                return end.text.toUpper();
            if (begin < last && (IsWord(end, u"NEXTVAL") || IsWord(end, u"CURRVAL")))
                return end.text.toUpper();
            return std::nullopt;
        }
        QString name;
        for (int k = begin; k <= last && name.size() < NameLength; ++k) {
            if (IsTrivia(span_[k]))
                continue;
            for (const QChar c : span_[k].text) {
                if (!c.isSpace())
                    name += c.toUpper();
            }
        }
        return name.left(NameLength);
    }

    // Name parts with "." between them and nothing else.
    bool IsDottedName(int begin, int last) const
    {
        bool part = true;
        for (int k = begin; k <= last; ++k) {
            if (IsTrivia(span_[k]))
                continue;
            if (part ? !IsNamePart(span_[k]) : !IsSymbol(span_[k], u"."))
                return false;
            part = !part;
        }
        return !part;
    }

    QString Written(const TokenSpan& operand)
    {
        TextBuffer outer;
        outer.Swap(text_);
        WriteRange(operand.begin, operand.end);
        outer.Swap(text_);
        return outer.Take();
    }

    // Left to right, as Oracle binds them; a run of || is one call. Each
    // call wraps the ones before it, so every opening is written before the
    // first operand and the operands are written straight into the text.
    void WriteChain(const OperatorChain& chain)
    {
        const auto isConcatenation = [&chain](int k) { return chain.operators[k] == QLatin1StringView("||"); };
        // The operator at k starts a call unless it continues a run of ||.
        const auto startsCall = [&](int k) { return k == 0 || !isConcatenation(k) || !isConcatenation(k - 1); };
        QVarLengthArray<CallForm, 16> calls;
        for (int k = 0; k < chain.operators.size(); ++k) {
            if (startsCall(k))
                calls.append(isConcatenation(k) ? ConcatenationForm(engine_)
                                                : ArithmeticForm(engine_, chain.operators[k]));
        }
        for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
            text_ += call->open;
            text_ += call->operandOpen;
        }
        const Range operand = chain.product ? Range::ProductTerm : Range::ChainOperand;
        WriteRange(chain.operands[0].begin, chain.operands[0].end, operand);
        int call = -1;
        for (int k = 0; k < chain.operators.size(); ++k) {
            if (startsCall(k)) {
                if (call >= 0)
                    text_ += calls[call].close;
                text_ += calls[++call].operandClose;
            }
            const CallForm& form = calls[call];
            text_ += form.separator;
            text_ += form.operandOpen;
            WriteRange(chain.operands[k + 1].begin, chain.operands[k + 1].end, operand);
            text_ += form.operandClose;
        }
        text_ += calls[call].close;
    }

    int WriteTokenAt(int i)
    {
        const Token& token = span_[i];
        switch (token.kind) {
        case TokenKind::Identifier:
        case TokenKind::QuotedIdentifier: return WriteNameAt(i);
        case TokenKind::String: WriteStringAt(i); return i + 1;
        case TokenKind::Parameter: text_ += Placeholder(engine_, ParameterNumber(token.text.mid(1))); return i + 1;
        case TokenKind::Symbol:
            if (IsForeignParameterMarker(engine_, token.text)) {
                throw EDatabaseError(
                    QStringLiteral("Unexpected character '%1' at position %2").arg(token.text).arg(token.position));
            }
            if (!scalarCloses_.isEmpty() && scalarCloses_.last() == i) {
                text_ += QLatin1Char(')');
                scalarCloses_.removeLast();
            }
            text_ += token.text;
            if (IsSymbol(token, u")"))
                NameDerivedTableClosedAt(i);
            return i + 1;
        default: text_ += token.text; return i + 1;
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
        if (const int next = IntervalAt(i, parts, star); next > 0)
            return next;
        if (i == deleteWithoutFrom_) {
            text = QStringLiteral("DELETE FROM");
        } else if (!routine && IsBare(parts, star, QLatin1String("MINUS"))) {
            text = SetDifference(engine_);
        } else if (!routine && !followedByParenthesis && IsBare(parts, star, QLatin1String("ROWNUM"))) {
            text = RowNumber(engine_);
        } else if (!star && parts.size() >= 2 && IsSequenceOperation(parts.last(), &operation)) {
            const QString sequence = Joined(parts.mid(0, parts.size() - 1), false);
            if (operation == SequenceOperation::NextValue && DrawnBeforeInRow(i, sequence))
                operation = SequenceOperation::CurrentValue;
            text = SequenceValue(engine_, operation, sequence);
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
        } else if (const int next = TrimFromAt(end, parts, star, routine, followedByParenthesis); next > 0) {
            return next;
        } else if (const int next = ConcatAt(end, parts, star, routine, followedByParenthesis); next > 0) {
            return next;
        } else if (const int next = ExtractAt(end, parts, star, routine, followedByParenthesis); next > 0) {
            return next;
        } else if (const int next = ListAggregateAt(end, parts, star, routine, followedByParenthesis); next > 0) {
            return next;
        } else if (const QString function = BuiltinAt(parts, star, routine, followedByParenthesis);
                   !function.isEmpty()) {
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

    // Oracle draws a sequence's next value once for a row, however often the
    // row names NEXTVAL. In a select list, read left to right, every NEXTVAL
    // after the first is the value just drawn (CURRVAL); the engines fill a
    // VALUES list or SET targets in the table's order, not the text's, so a
    // second NEXTVAL there is refused rather than given a second value.
    bool DrawnBeforeInRow(int i, const QString& sequence)
    {
        const int scope = RowScopeOf(i);
        const QString key = QString::number(scope) + QLatin1Char(':') + sequence;
        if (!drawnSequences_.contains(key)) {
            drawnSequences_.append(key);
            return false;
        }
        if (scope >= span_.begin && IsWord(span_[scope], u"SELECT"))
            return true;
        throw EDatabaseError(QStringLiteral("%1.NEXTVAL stands twice in the row at position %2: write it once and "
                                            "CURRVAL for the same value")
                                 .arg(sequence)
                                 .arg(span_[i].position));
    }

    // The SELECT, VALUES or SET whose row the token at `i` belongs to.
    int RowScopeOf(int i) const
    {
        for (int k = i - 1; k >= span_.begin; --k) {
            const Token& token = span_[k];
            if (IsSymbol(token, u")")) {
                const int open = OpeningParenthesis(k);
                if (open < span_.begin)
                    return span_.begin - 1;
                k = open;
            } else if (IsWord(token, u"SELECT") || IsWord(token, u"VALUES") || IsWord(token, u"SET")) {
                return k;
            }
        }
        return span_.begin - 1;
    }

    // A subquery in FROM may go unnamed in Oracle; where the engine wants a
    // name, it gets one after its closing parenthesis.
    void NameDerivedTableClosedAt(int close)
    {
        const QString name = DerivedTableName(engine_, derivedTables_ + 1);
        if (name.isEmpty())
            return;
        const int open = OpeningParenthesis(close);
        if (open < span_.begin)
            return;
        const int inner = NextSignificant(span_, open + 1);
        if (inner >= close || !(IsWord(span_[inner], u"SELECT") || IsWord(span_[inner], u"WITH")))
            return;
        if (!IsFromItemAt(open) || IsNamedAfter(close))
            return;
        ++derivedTables_;
        text_ += QLatin1Char(' ');
        text_ += name;
    }

    // Index of the "(" that the ")" at `close` closes; span_.begin - 1 if
    // none. Paired in one pass over the statement the first time it is asked.
    int OpeningParenthesis(int close) const
    {
        if (openingOf_.isEmpty()) {
            openingOf_.fill(span_.begin - 1, span_.end - span_.begin);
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
    bool IsFromItemAt(int open) const
    {
        static const WordSet otherClauses = {
            QStringLiteral("SELECT"), QStringLiteral("WHERE"), QStringLiteral("ON"),        QStringLiteral("HAVING"),
            QStringLiteral("BY"),     QStringLiteral("SET"),   QStringLiteral("VALUES"),    QStringLiteral("INTO"),
            QStringLiteral("UNION"),  QStringLiteral("MINUS"), QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"),
            QStringLiteral("USING"),  QStringLiteral("IN"),    QStringLiteral("EXISTS")};
        for (int k = open - 1; k >= span_.begin; --k) {
            const Token& token = span_[k];
            if (IsSymbol(token, u")")) {
                k = OpeningParenthesis(k);
                if (k < span_.begin)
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
            QStringLiteral("WHERE"),   QStringLiteral("GROUP"), QStringLiteral("ORDER"),     QStringLiteral("HAVING"),
            QStringLiteral("UNION"),   QStringLiteral("MINUS"), QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"),
            QStringLiteral("CONNECT"), QStringLiteral("START"), QStringLiteral("JOIN"),      QStringLiteral("INNER"),
            QStringLiteral("LEFT"),    QStringLiteral("RIGHT"), QStringLiteral("FULL"),      QStringLiteral("CROSS"),
            QStringLiteral("NATURAL"), QStringLiteral("ON"),    QStringLiteral("USING"),     QStringLiteral("FETCH"),
            QStringLiteral("OFFSET"),  QStringLiteral("LIMIT"), QStringLiteral("FOR"),       QStringLiteral("WINDOW")};
        const int next = NextSignificant(span_, close + 1);
        return next < span_.end && IsNamePart(span_[next]) && !followers.Holds(span_[next]);
    }

    // Oracle reads a text compared with a DATE in the session's date format
    // ('01/02/2026' is the first of February). A literal written that way
    // beside a plain name (=, <>, <, <=, >, >=, BETWEEN) is compared through
    // the suite's routine, which reads it as a date when the name holds one.
    void WriteStringAt(int i)
    {
        RefuseTextForNumberAt(i);
        const QString literal = StringLiteral(span_[i]);
        const std::optional<TokenSpan> name = LooksLikeSessionDate(span_[i]) ? ComparedName(i) : std::nullopt;
        if (name)
            text_ += ComparedTextCall(engine_, Written(*name), literal);
        else if (LooksLikeStoredDate(span_[i]))
            text_ += PlainTextLiteral(engine_, literal);
        else
            text_ += literal;
    }

    // Oracle compares a number column with a text as numbers, after reading
    // the text as one: ID = 'x' is ORA-01722, never a silent "no row" (or,
    // with <, every row) as the embedded engine would answer.
    void RefuseTextForNumberAt(int i) const
    {
        if (numberColumns_.isEmpty() || IsAlternativeQuoted(span_[i]))
            return;
        const std::optional<TokenSpan> name = ComparedName(i);
        if (!name || !IsNamePart(span_[name->end - 1]) || IsSymbol(span_[name->begin], u"("))
            return;
        for (int k = name->begin; k < name->end; ++k) {
            if (!IsNamePart(span_[k]) && !IsSymbol(span_[k], u".") && !IsTrivia(span_[k]))
                return;
        }
        const QString column = PartOf(span_[name->end - 1]).name;
        if (!numberColumns_.contains(column))
            return;
        const QString value = LiteralValue(span_[i]);
        if (!value.isEmpty() && !IsNumberText(value))
            throw EDatabaseError(QStringLiteral("ORA-01722: invalid number\nthe text %1 is compared with the number "
                                                "column %2")
                                     .arg(span_[i].text, column));
    }

    // As Oracle reads a text for a number: blanks around, a sign, digits
    // with one decimal separator, an exponent.
    static bool IsNumberText(const QString& text)
    {
        static const QRegularExpression number(
            QStringLiteral("^\\s*[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?\\s*$"));
        return number.match(text).hasMatch();
    }

    // YYYY-MM-..., the form dates are stored in: such a text written in a
    // statement ('x' || '2024-01-01 00:00:00') is still a text to Oracle.
    static bool LooksLikeStoredDate(const Token& token)
    {
        const QStringView text(token.text);
        if (IsAlternativeQuoted(token) || text.size() < 7)
            return false;
        for (int k = 1; k <= 4; ++k) {
            if (!text[k].isDigit())
                return false;
        }
        return text[5] == u'-';
    }

    static bool LooksLikeSessionDate(const Token& token)
    {
        // Such a literal holds no quote, so its text inside the quotes is its value.
        return !IsAlternativeQuoted(token) && IsSessionDateText(QStringView(token.text).mid(1, token.text.size() - 2));
    }

    // D/M/YYYY, with an optional H:MI or H:MI:SS: day, month, hours and
    // minutes of one or two digits, '/', '.' or '-' between the date's parts.
    static bool IsSessionDateText(QStringView text)
    {
        qsizetype i = 0;
        const auto spaces = [&] {
            const qsizetype from = i;
            while (i < text.size() && text[i].isSpace())
                ++i;
            return i > from;
        };
        const auto digits = [&](qsizetype least, qsizetype most) {
            const qsizetype from = i;
            while (i < text.size() && i - from < most && text[i].isDigit())
                ++i;
            return i - from >= least && !(i < text.size() && text[i].isDigit());
        };
        const auto separator = [&](QStringView accepted) {
            if (i >= text.size() || !accepted.contains(text[i]))
                return false;
            ++i;
            return true;
        };
        spaces();
        if (!(digits(1, 2) && separator(u"/.-") && digits(1, 2) && separator(u"/.-") && digits(4, 4)))
            return false;
        if (spaces() && i < text.size()) {
            if (!(digits(1, 2) && separator(u":") && digits(1, 2)))
                return false;
            if (separator(u":") && !digits(1, 2))
                return false;
            spaces();
        }
        return i == text.size();
    }

    static bool IsComparison(const Token& token)
    {
        return IsSymbol(token, u"=") || IsSymbol(token, u"<>") || IsSymbol(token, u"!=") || IsSymbol(token, u"<") ||
               IsSymbol(token, u"<=") || IsSymbol(token, u">") || IsSymbol(token, u">=");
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
            const bool called =
                routine && span_[before].kind != TokenKind::String && !IsKeywordBeforeParenthesis(span_[before]);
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
            QStringLiteral("AND"),    QStringLiteral("OR"),        QStringLiteral("NOT"),    QStringLiteral("WHERE"),
            QStringLiteral("ON"),     QStringLiteral("WHEN"),      QStringLiteral("THEN"),   QStringLiteral("ELSE"),
            QStringLiteral("SELECT"), QStringLiteral("IN"),        QStringLiteral("EXISTS"), QStringLiteral("HAVING"),
            QStringLiteral("BY"),     QStringLiteral("IS"),        QStringLiteral("LIKE"),   QStringLiteral("BETWEEN"),
            QStringLiteral("CASE"),   QStringLiteral("ALL"),       QStringLiteral("ANY"),    QStringLiteral("SOME"),
            QStringLiteral("FROM"),   QStringLiteral("JOIN"),      QStringLiteral("SET"),    QStringLiteral("VALUES"),
            QStringLiteral("INTO"),   QStringLiteral("RETURN"),    QStringLiteral("PRIOR"),  QStringLiteral("UNION"),
            QStringLiteral("MINUS"),  QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"), QStringLiteral("AS"),
        };
        return words.Holds(token);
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
            if (IsWord(span_[before], u"AND") && span_[low].kind == TokenKind::String && between >= span_.begin &&
                IsWord(span_[between], u"BETWEEN"))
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

    // Most names are columns, alias.column, "quoted" names, keywords, calls
    // of functions the engine knows by the same name, or schema.table: ASCII
    // and none of the names rewritten in WriteNameAt. On the embedded engine
    // those are written straight away, unquoted parts upper-case, without
    // taking them apart (a long statement has hundreds). Anything else takes
    // the full road.
    bool WritePlainName(int i, int end)
    {
        // The server folds names to lower case and renames some built-ins:
        // its names take the full road. Here a call keeps its name.
        if (engine_ != TargetEngine::SQLite || i == deleteWithoutFrom_ || (routineCall_ && i == first_))
            return false;
        for (int k = i; k < end; k += 2) {
            if (span_[k].kind != TokenKind::Identifier && span_[k].kind != TokenKind::QuotedIdentifier)
                return false;
        }
        const Token& first = span_[i];
        const char* separator = ".";
        if (end - i == 1) {
            if (IsWord(first, u"DATE") || IsWord(first, u"MINUS") || IsWord(first, u"ROWNUM") ||
                IsWord(first, u"SYSDATE") || IsWord(first, u"USER") || IsWord(first, u"TRIM") ||
                IsWord(first, u"CONCAT") || IsWord(first, u"EXTRACT") || IsWord(first, u"LISTAGG") ||
                IsWord(first, u"INTERVAL"))
                return false;
        } else {
            // A quoted schema's name is compared unquoted: the full road.
            if (first.kind != TokenKind::Identifier)
                return false;
            const Token& last = span_[end - 1];
            if (IsWord(last, u"NEXTVAL") || IsWord(last, u"CURRVAL"))
                return false;
            // schema.table is the table schema__table here; a package's
            // routine (schema.package.routine) takes the full road.
            for (const QString& schema : schemas_) {
                if (EqualsUpperAscii(first.text, schema)) {
                    if (end - i != 3 || span_[end - 1].kind != TokenKind::Identifier)
                        return false;
                    separator = "__";
                    break;
                }
            }
        }
        const qsizetype start = text_.Size();
        for (int k = i; k < end; k += 2) {
            if (k > i)
                text_ += QLatin1StringView(separator);
            if (span_[k].kind == TokenKind::QuotedIdentifier) {
                text_ += span_[k].text;
            } else if (!text_.AppendUpperAscii(span_[k].text)) {
                text_.Truncate(start);
                return false;
            }
        }
        return true;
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
    int ConditionalAt(int end, const QVector<NamePart>& parts, bool star, bool routine, bool followedByParenthesis)
    {
        if (!WritesConditionalFunctionsAsCase(engine_) || routine || star || !followedByParenthesis ||
            parts.size() != 1 || parts[0].quoted)
            return 0;
        const bool decode = parts[0].name == QLatin1String("DECODE");
        if (!decode && parts[0].name != QLatin1String("NVL2"))
            return 0;
        const std::optional<TokenSpan> inside = CallArguments(end);
        if (!inside)
            return 0;
        const QVector<TokenSpan> arguments = SplitAtCommas(*inside);
        if (decode ? arguments.size() < 3 : arguments.size() != 3)
            return 0;
        QStringList written;
        for (const TokenSpan& argument : arguments)
            written.append(Written(WithoutOuterWhitespace(argument)));
        text_ += decode ? DecodeCase(written)
                        : QStringLiteral("CASE WHEN (%1) IS NOT NULL THEN %2 ELSE %3 END")
                              .arg(written[0], written[1], written[2]);
        return inside->end + 1;
    }

    static bool IsBuiltinCall(const QVector<NamePart>& parts, bool star, bool routine, bool followedByParenthesis,
                              QLatin1String name)
    {
        return !routine && !star && followedByParenthesis && parts.size() == 1 && !parts[0].quoted &&
               parts[0].name == name;
    }

    // CONCAT(a, b) is a || b: NULLs skipped, numbers and dates written as
    // Oracle writes them. The index one past the call, or 0.
    int ConcatAt(int end, const QVector<NamePart>& parts, bool star, bool routine, bool followedByParenthesis)
    {
        if (!IsBuiltinCall(parts, star, routine, followedByParenthesis, QLatin1String("CONCAT")))
            return 0;
        const std::optional<TokenSpan> inside = CallArguments(end);
        if (!inside)
            return 0;
        const QVector<TokenSpan> arguments = SplitAtCommas(*inside);
        if (arguments.size() != 2)
            return 0;
        const CallForm form = ConcatenationForm(engine_);
        text_ += form.open;
        for (int k = 0; k < 2; ++k) {
            if (k > 0)
                text_ += form.separator;
            text_ += form.operandOpen;
            text_ += Written(WithoutOuterWhitespace(arguments[k]));
            text_ += form.operandClose;
        }
        text_ += form.close;
        return inside->end + 1;
    }

    // EXTRACT(unit FROM date) as the call of the engine's routine on
    // ('UNIT', date). The index one past the call, or 0.
    int ExtractAt(int end, const QVector<NamePart>& parts, bool star, bool routine, bool followedByParenthesis)
    {
        if (!IsBuiltinCall(parts, star, routine, followedByParenthesis, QLatin1String("EXTRACT")))
            return 0;
        const std::optional<TokenSpan> inside = CallArguments(end);
        if (!inside)
            return 0;
        const int unit = NextSignificant(span_, inside->begin);
        const int from = NextSignificant(span_, unit + 1);
        if (unit >= inside->end || span_[unit].kind != TokenKind::Identifier || from >= inside->end ||
            !IsWord(span_[from], u"FROM"))
            return 0;
        text_ += ExtractFunction(engine_);
        text_ += QLatin1Char('(');
        text_ += QuotedLiteral(span_[unit].text.toUpper());
        text_ += QStringLiteral(", ");
        text_ += Written(WithoutOuterWhitespace(span_.Sub(from + 1, inside->end)));
        text_ += QLatin1Char(')');
        return inside->end + 1;
    }

    // LISTAGG(value [, separator]) WITHIN GROUP (ORDER BY key [ASC | DESC])
    // as the engine's aggregate in that order. The index one past the
    // clause, or 0 when it is no such form (several keys, for one): then
    // the engine refuses it.
    int ListAggregateAt(int end, const QVector<NamePart>& parts, bool star, bool routine, bool followedByParenthesis)
    {
        if (!IsBuiltinCall(parts, star, routine, followedByParenthesis, QLatin1String("LISTAGG")))
            return 0;
        const std::optional<TokenSpan> inside = CallArguments(end);
        if (!inside)
            return 0;
        const QVector<TokenSpan> arguments = SplitAtCommas(*inside);
        const int within = NextSignificant(span_, inside->end + 1);
        const int group = NextSignificant(span_, within + 1);
        if (arguments.size() > 2 || within >= span_.end || !IsWord(span_[within], u"WITHIN") ||
            group >= span_.end || !IsWord(span_[group], u"GROUP"))
            return 0;
        const std::optional<TokenSpan> order = CallArguments(group + 1);
        if (!order)
            return 0;
        const int orderWord = NextSignificant(span_, order->begin);
        const int by = NextSignificant(span_, orderWord + 1);
        if (orderWord >= order->end || !IsWord(span_[orderWord], u"ORDER") || by >= order->end ||
            !IsWord(span_[by], u"BY"))
            return 0;
        const TokenSpan keyTerm = span_.Sub(by + 1, order->end);
        if (SplitAtCommas(keyTerm).size() != 1)
            return 0;
        int keyEnd = order->end;
        bool descending = false;
        const int last = LastSignificant(span_, keyTerm.begin, keyTerm.end);
        if (last >= keyTerm.begin && (IsWord(span_[last], u"ASC") || IsWord(span_[last], u"DESC"))) {
            descending = IsWord(span_[last], u"DESC");
            keyEnd = last;
        }
        const QString value = Written(WithoutOuterWhitespace(arguments[0]));
        const QString separator =
            arguments.size() > 1 ? Written(WithoutOuterWhitespace(arguments[1])) : QStringLiteral("NULL");
        const QString key = Written(WithoutOuterWhitespace(span_.Sub(keyTerm.begin, keyEnd)));
        text_ += OrderedListAggregate(engine_, value, separator, key, descending);
        return order->end + 1;
    }

    // What stands between the parentheses of the call whose name ends
    // before `end`; nullopt when they are never closed.
    std::optional<TokenSpan> CallArguments(int end) const
    {
        const int open = NextSignificant(span_, end);
        const int close = ClosingParenthesis(span_, open);
        if (close >= span_.end)
            return std::nullopt;
        return span_.Sub(open + 1, close);
    }

    // TRIM([LEADING | TRAILING | BOTH] [c] FROM text) as the call of LTRIM,
    // RTRIM or TRIM on (text, c), which every engine has: the index one past
    // the call, or 0 when it is no such form.
    int TrimFromAt(int end, const QVector<NamePart>& parts, bool star, bool routine, bool followedByParenthesis)
    {
        if (!IsBuiltinCall(parts, star, routine, followedByParenthesis, QLatin1String("TRIM")))
            return 0;
        const std::optional<TokenSpan> inside = CallArguments(end);
        if (!inside)
            return 0;
        const int close = inside->end;
        int from = inside->begin;
        for (; from < close && !IsWord(span_[from], u"FROM"); ++from) {
            if (IsSymbol(span_[from], u"("))
                from = operands_.Partner(from);
        }
        if (from >= close)
            return 0;
        QString function = QStringLiteral("TRIM");
        int removed = NextSignificant(span_, inside->begin);
        if (IsWord(span_[removed], u"LEADING"))
            function = QStringLiteral("LTRIM");
        else if (IsWord(span_[removed], u"TRAILING"))
            function = QStringLiteral("RTRIM");
        if (function != QLatin1String("TRIM") || IsWord(span_[removed], u"BOTH"))
            removed = NextSignificant(span_, removed + 1);
        const QString name = FunctionName(engine_, function);
        text_ += name.isEmpty() ? function : name;
        text_ += QLatin1Char('(');
        text_ += Written(WithoutOuterWhitespace(span_.Sub(from + 1, close)));
        if (removed < from) {
            text_ += QStringLiteral(", ");
            text_ += Written(WithoutOuterWhitespace(span_.Sub(removed, from)));
        }
        text_ += QLatin1Char(')');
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

    // DATE 'YYYY-MM-DD': the index of the literal, or 0.
    int DateLiteralAt(int i, const QVector<NamePart>& parts, bool star) const
    {
        if (!IsBare(parts, star, QLatin1String("DATE")))
            return 0;
        const int literal = NextSignificant(span_, i + 1);
        return literal < span_.end && span_[literal].kind == TokenKind::String ? literal : 0;
    }

    // INTERVAL 'n' DAY, HOUR, MINUTE or SECOND as the number of days it
    // spans, which Oracle's date arithmetic takes as well: the index one
    // past the unit, or 0 for any other form. Months and years are refused:
    // Oracle refuses a day the month lacks where the engines would move it.
    int IntervalAt(int i, const QVector<NamePart>& parts, bool star)
    {
        if (!IsBare(parts, star, QLatin1String("INTERVAL")))
            return 0;
        const int literal = NextSignificant(span_, i + 1);
        const int unit = literal < span_.end ? NextSignificant(span_, literal + 1) : span_.end;
        if (unit >= span_.end || span_[literal].kind != TokenKind::String || span_[unit].kind != TokenKind::Identifier ||
            IsFollowedByParenthesis(span_, unit + 1))
            return 0;
        const int after = NextSignificant(span_, unit + 1);
        if (after < span_.end && IsWord(span_[after], u"TO"))
            return 0;
        static const QRegularExpression whole(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
        const QString value = LiteralValue(span_[literal]);
        if (!whole.match(value).hasMatch())
            return 0;
        if (IsWord(span_[unit], u"MONTH") || IsWord(span_[unit], u"YEAR"))
            throw EDatabaseError(QStringLiteral("ORA-03001: unimplemented feature\nINTERVAL of months or years: "
                                                "ADD_MONTHS gives the date"));
        QString divisor;
        if (IsWord(span_[unit], u"HOUR"))
            divisor = QStringLiteral(" / 24.0");
        else if (IsWord(span_[unit], u"MINUTE"))
            divisor = QStringLiteral(" / 1440.0");
        else if (IsWord(span_[unit], u"SECOND"))
            divisor = QStringLiteral(" / 86400.0");
        else if (!IsWord(span_[unit], u"DAY"))
            return 0;
        text_ += QLatin1Char('(') + value.trimmed() + divisor + QLatin1Char(')');
        return unit + 1;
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
    const QStringList& schemas_;
    const QSet<QString>& numberColumns_;
    const TokenSpan span_;
    const bool routineCall_;
    const int first_;
    const int deleteWithoutFrom_;
    const TargetAlias targetAlias_;
    const OperandScanner operands_;
    TextBuffer text_;
    QStringList params_;
    int derivedTables_ = 0;
    mutable QVector<int> openingOf_; // by the index of each ")", from its start
    QVector<int> itemAt_;            // by the index of an item's first token: its name, or -1
    QVector<ItemName> itemNames_;
    QVector<int> scalarCloses_; // the ")" of each scalar subquery open, innermost last
    QStringList drawnSequences_; // "scope:sequence" of each NEXTVAL written
};

} // namespace

StatementTranslator::StatementTranslator(const TargetDialect& target)
    : target_(target)
{
}

TranslatedStatement StatementTranslator::Statement(const TokenSpan& span) const
{
    CheckGroupedColumns(span);
    if (const std::optional<QString> recursive = HierarchyAsRecursiveQuery(span)) {
        // Tokens that own their texts: the parameter names outlive this text.
        const QVector<Token> tokens = Tokenize(*recursive);
        return Statement(WholeSpan(tokens));
    }
    // Outer joins and ROWNUM conditions move clauses about: the statement is
    // reshaped first, then written like any other.
    if (const std::optional<QVector<Token>> reshaped = ReshapedStatement(span, target_.engine)) {
        const TokenSpan whole = WholeSpan(*reshaped);
        TranslatedStatement statement = StatementWriter(target_, whole, false).Write();
        statement.returnsRows = GivesRows(whole);
        return statement;
    }
    TranslatedStatement statement = StatementWriter(target_, span, false).Write();
    statement.returnsRows = GivesRows(span);
    return statement;
}

TranslatedStatement StatementTranslator::RoutineCall(const TokenSpan& span) const
{
    TranslatedStatement statement = StatementWriter(target_, span, true).Write();
    statement.text.prepend(QStringLiteral("SELECT "));
    return statement;
}

} // namespace db::sql
