#include "db/sql/SetRoleStatement.h"

#include "db/Exceptions.h"
#include "db/sql/TargetSyntax.h"
#include "db/sql/UnquotedIdentifier.h"

#include <optional>

namespace db::sql {

namespace {

std::optional<QString> RoleName(const Token& token)
{
    if (token.kind == TokenKind::Identifier)
        return token.text.toUpper();
    if (token.kind == TokenKind::QuotedIdentifier)
        return UnquotedIdentifier(token);
    return std::nullopt;
}

// A password is either "quoted" or one unbroken run of letters and digits,
// which may start with a digit and so be scanned as a number and a name.
std::optional<QString> Password(const TokenSpan& span, int from)
{
    const int first = NextSignificant(span, from);
    if (first >= span.end)
        return std::nullopt;
    int end = first + 1;
    QString password;
    if (span[first].kind == TokenKind::QuotedIdentifier) {
        password = UnquotedIdentifier(span[first]);
    } else {
        end = first;
        while (end < span.end && (span[end].kind == TokenKind::Identifier || span[end].kind == TokenKind::Number)) {
            password += span[end].text;
            ++end;
        }
    }
    if (password.isEmpty() || NextSignificant(span, end) < span.end)
        return std::nullopt;
    return password;
}

// The significant token after `from`, which must be `word`; its index or -1.
int ExpectWord(const TokenSpan& span, int from, QStringView word)
{
    const int next = NextSignificant(span, from);
    return next < span.end && IsWord(span[next], word) ? next : -1;
}

} // namespace

bool IsSetRole(const TokenSpan& statement)
{
    const int set = ExpectWord(statement, statement.begin, u"SET");
    return set >= 0 && ExpectWord(statement, set + 1, u"ROLE") >= 0;
}

TranslatedStatement TranslateSetRole(const TokenSpan& statement, TargetEngine engine)
{
    const int role = ExpectWord(statement, statement.begin, u"SET") + 1;
    const int nameAt = NextSignificant(statement, ExpectWord(statement, role, u"ROLE") + 1);
    const std::optional<QString> name = nameAt < statement.end ? RoleName(statement[nameAt]) : std::nullopt;
    const int identified = name ? ExpectWord(statement, nameAt + 1, u"IDENTIFIED") : -1;
    const int by = identified >= 0 ? ExpectWord(statement, identified + 1, u"BY") : -1;
    const std::optional<QString> password = by >= 0 ? Password(statement, by + 1) : std::nullopt;
    if (!password) {
        throw EDatabaseError(QStringLiteral("SET ROLE is understood only as SET ROLE name IDENTIFIED BY password"));
    }
    return EnableRole(engine, *name, *password);
}

} // namespace db::sql
