#include "ColumnPosition.h"

#include "db/Exceptions.h"

namespace column_position {

void Check(const QString& what, int position, int count)
{
    if (position >= 1 && position <= count)
        return;
    if (count < 1)
        throw db::Exception(QStringLiteral("%1 %2: a pesquisa não tem colunas.").arg(what).arg(position));
    throw db::Exception(
        QStringLiteral("%1 %2 está fora das colunas da pesquisa (1 a %3).").arg(what).arg(position).arg(count));
}

} // namespace column_position
