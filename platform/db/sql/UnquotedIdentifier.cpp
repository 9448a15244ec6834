#include "db/sql/UnquotedIdentifier.h"

namespace db::sql {

QString UnquotedIdentifier(const Token& token)
{
    QString inner = token.text.mid(1, token.text.size() - 2);
    inner.replace(QLatin1String("\"\""), QLatin1String("\""));
    return inner;
}

} // namespace db::sql
