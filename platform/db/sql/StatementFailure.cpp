#include "db/sql/StatementFailure.h"

namespace db::sql {

namespace {

bool StartsWithWord(QByteArrayView text, QByteArrayView word)
{
    qsizetype at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
        ++at;
    if (text.size() - at < word.size() || text.sliced(at, word.size()).compare(word, Qt::CaseInsensitive) != 0)
        return false;
    const qsizetype after = at + word.size();
    return after == text.size() || !(QChar::isLetterOrNumber(uchar(text[after])) || text[after] == '_');
}

} // namespace

EDatabaseError StatementFailure(const EDatabaseError& error, QByteArrayView statement)
{
    static const QString insertedNull = QStringLiteral("ORA-01400: cannot insert NULL into ");
    const QString& message = error.Message();
    if (!message.startsWith(insertedNull) || !StartsWithWord(statement, "UPDATE"))
        return error;
    // "(COLUMN)" up to the end of its line: the engine's own words follow.
    const qsizetype lineEnd = message.indexOf(QLatin1Char('\n'));
    const QString column = message.mid(insertedNull.size(), lineEnd < 0 ? -1 : lineEnd - insertedNull.size());
    return error.Reworded(QStringLiteral("ORA-01407: cannot update %1 to NULL").arg(column) +
                          (lineEnd < 0 ? QString() : message.mid(lineEnd)));
}

} // namespace db::sql
