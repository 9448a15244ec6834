#include "db/sql/OracleTranslator.h"

#include "db/Exceptions.h"
#include "db/sql/PlSqlBlock.h"
#include "db/sql/SetRoleStatement.h"
#include "db/sql/SqlText.h"
#include "db/sql/StatementTranslator.h"
#include "db/sql/TokenSpan.h"

namespace db::sql {

namespace {

// On the server a bare BEGIN starts a transaction: a block goes there as the
// body of an anonymous code block instead, which PL/pgSQL then judges.
QString ServerCodeBlock(const QString& oracleSql)
{
    static const QString quote = QStringLiteral("$orvek_block$");
    if (oracleSql.contains(quote))
        throw EDatabaseError(QStringLiteral("The block holds the text %1").arg(quote));
    return QStringLiteral("DO ") + quote + QLatin1Char(' ') + oracleSql.trimmed() + QLatin1Char(' ') + quote;
}

// A block the translation does not take apart goes to the engine as written,
// so that the engine's own error comes back.
Translation BlockTranslation(const QString& oracleSql, const TokenSpan& block, const StatementTranslator& translator)
{
    Translation translation;
    translation.block = true;
    if (std::optional<QVector<TranslatedStatement>> statements = TranslatePlSqlBlock(block, translator))
        translation.statements = std::move(*statements);
    else if (translator.Engine() == TargetEngine::PostgreSQL)
        translation.statements.append(TranslatedStatement{ServerCodeBlock(oracleSql), {}, false, {}});
    else
        translation.statements.append(TranslatedStatement{oracleSql, {}, false, {}});
    return translation;
}

// A block after other statements is refused: taken apart at its ";" it
// would reach the engine as a bare BEGIN, which some engines run as the
// start of a transaction.
void RefuseBlockAmongStatements(const TokenSpan& statement)
{
    const int first = NextSignificant(statement, statement.begin);
    if (StartsPlSqlBlock(statement[first])) {
        throw EDatabaseError(QStringLiteral("PL/SQL block at position %1 must be the whole statement text")
                                 .arg(statement[first].position));
    }
}

// `mayHoldSeveral` is false for a text without a semicolon: it is one
// statement, and its tokens need not be looked through for separators.
Translation StatementsTranslation(const TokenSpan& text, bool mayHoldSeveral, const StatementTranslator& translator)
{
    Translation translation;
    const auto translate = [&](const TokenSpan& piece) {
        if (HoldsOnlyTrivia(piece))
            return;
        const TokenSpan statement = WithoutOuterWhitespace(piece);
        RefuseBlockAmongStatements(statement);
        translation.statements.append(IsSetRole(statement) ? TranslateSetRole(statement, translator.Engine())
                                                           : translator.Statement(statement));
    };
    if (!mayHoldSeveral) {
        translate(text);
        return translation;
    }
    for (const TokenSpan& piece : SplitAtSemicolons(text))
        translate(piece);
    return translation;
}

// The tokens view the caller's text, and a piece of it can reach the
// result unchanged (a one-word statement, a role's name): the result must
// hold its own copies, for the caller's text may go before it does.
void Own(QString& text)
{
    if (!text.data_ptr().isMutable())
        text = QString(text.constData(), text.size());
}

Translation OwningItsTexts(Translation translation)
{
    for (TranslatedStatement& statement : translation.statements) {
        Own(statement.text);
        for (QString& param : statement.params)
            Own(param);
        for (QPair<QString, QString>& value : statement.ownValues) {
            Own(value.first);
            Own(value.second);
        }
    }
    return translation;
}

} // namespace

QStringList TargetDialect::SchemaList(const QSet<QString>& names)
{
    QSet<QString> upper;
    for (const QString& name : names)
        upper.insert(name.toUpper());
    QStringList list(upper.cbegin(), upper.cend());
    list.sort();
    return list;
}

Translation Translate(const QString& oracleSql, const TargetDialect& target)
{
    const QVector<Token> tokens = TokenizeViewing(oracleSql);
    const TokenSpan text = WholeSpan(tokens);
    const StatementTranslator translator(target);
    const int first = NextSignificant(text, text.begin);
    if (first < text.end && StartsPlSqlBlock(text[first]))
        return OwningItsTexts(BlockTranslation(oracleSql, text.Sub(first, text.end), translator));
    return OwningItsTexts(StatementsTranslation(text, oracleSql.contains(u';'), translator));
}

} // namespace db::sql
