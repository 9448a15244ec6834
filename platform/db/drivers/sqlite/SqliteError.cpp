#include "SqliteError.h"

#include <QStringView>

#include <array>

namespace db::sqlite {

namespace {

// An engine message that starts with `prefix` and Oracle's words for it;
// "%1" stands for what follows the prefix (a column, or TABLE.COLUMN).
struct Wording {
    QLatin1StringView prefix;
    QLatin1StringView oracle;
};

// The suite's schema names its checks CK_<RULE>__<COLUMN>, for this.
constexpr std::array<Wording, 12> Wordings = {{
    {QLatin1StringView("UNIQUE constraint failed: "), QLatin1StringView("ORA-00001: unique constraint (%1) violated")},
    {QLatin1StringView("CHECK constraint failed: CK_WIDTH__"),
     QLatin1StringView("ORA-12899: value too large for column %1")},
    {QLatin1StringView("CHECK constraint failed: CK_PRECISION__"),
     QLatin1StringView("ORA-01438: value larger than specified precision allowed for this column")},
    {QLatin1StringView("CHECK constraint failed: CK_NUMBER__"), QLatin1StringView("ORA-01722: invalid number")},
    {QLatin1StringView("CHECK constraint failed: CK_NOT_NULL__"),
     QLatin1StringView("ORA-01400: cannot insert NULL into (%1)")},
    {QLatin1StringView("NOT NULL constraint failed: "), QLatin1StringView("ORA-01400: cannot insert NULL into (%1)")},
    {QLatin1StringView("no such table: "), QLatin1StringView("ORA-00942: table or view does not exist")},
    {QLatin1StringView("no such column: "), QLatin1StringView("ORA-00904: \"%1\": invalid identifier")},
    {QLatin1StringView("sub-select returns "),
     QLatin1StringView("ORA-00913: too many values")},
    {QLatin1StringView("no such function: "), QLatin1StringView("ORA-00904: \"%1\": invalid identifier")},
    // Oracle tells a statement it cannot parse by several codes; the
    // engine's own words after the code say where it stopped.
    {QLatin1StringView("near \""), QLatin1StringView("ORA-00900: invalid SQL statement")},
    {QLatin1StringView("incomplete input"), QLatin1StringView("ORA-00900: invalid SQL statement")},
}};

} // namespace

QString SqliteError::OracleWording(const QString& engineMessage)
{
    for (const Wording& wording : Wordings) {
        if (!engineMessage.startsWith(wording.prefix))
            continue;
        const QString named = engineMessage.mid(wording.prefix.size()).section(QLatin1Char(' '), 0, 0);
        QString oracle = QString(wording.oracle);
        if (oracle.contains(QLatin1String("%1")))
            oracle = oracle.arg(named);
        return oracle + QLatin1Char('\n') + engineMessage;
    }
    return engineMessage;
}

} // namespace db::sqlite
