#include "db/sql/StatementTranslator.h"

#include "db/Exceptions.h"
#include "db/sql/OperandScanner.h"
#include "db/sql/StatementShape.h"
#include "db/sql/TargetSyntax.h"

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
                    chain = operands_.DivisionAt(i, end);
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

    // Left to right, as Oracle binds them; a run of || is one call, and *
    // stays the engine's own.
    void WriteChain(const OperatorChain& chain)
    {
        QString result = Written(chain.operands[0]);
        int k = 0;
        while (k < chain.operators.size()) {
            if (chain.operators[k] == QLatin1String("*")) {
                result += QStringLiteral(" * ") + Written(chain.operands[k + 1]);
                ++k;
            } else if (chain.operators[k] == QLatin1String("||")) {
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
            text_ += StringLiteral(token);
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
            return i + 1;
        default:
            text_ += token.text;
            return i + 1;
        }
    }

    int WriteNameAt(int i)
    {
        const int end = DottedNameEnd(span_, i);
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
    QString text_;
    QStringList params_;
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
