// libFuzzer harness of the statement translator.
//
// An input is a statement in Oracle's dialect (UTF-8). Translated for each
// engine, it either is refused with the engine's error or gives statements
// that read back as whole tokens: the translation never leaves a literal or
// a quoted name open, and gives the same text when asked again.

#include "db/Exceptions.h"
#include "db/sql/OracleTranslator.h"
#include "db/sql/SqlText.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

void translateFor(const QString& statement, db::sql::TargetEngine engine)
{
    db::sql::TargetDialect dialect;
    dialect.engine = engine;
    dialect.schemas = {QStringLiteral("ORVEK"), QStringLiteral("ORVEK_PCP"), QStringLiteral("ORVEK_FIS")};
    db::sql::Translation first;
    try {
        first = db::sql::Translate(statement, dialect);
    } catch (const db::Exception&) {
        return;
    }
    const db::sql::Translation again = db::sql::Translate(statement, dialect);
    if (again.statements.size() != first.statements.size())
        std::abort();
    for (qsizetype i = 0; i < first.statements.size(); ++i) {
        if (first.statements[i].text != again.statements[i].text)
            std::abort();
        try {
            db::sql::Tokenize(first.statements[i].text);
        } catch (const db::Exception&) {
            std::abort(); // the translation wrote an unterminated literal or name
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString statement =
        QString::fromUtf8(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    translateFor(statement, db::sql::TargetEngine::SQLite);
    translateFor(statement, db::sql::TargetEngine::PostgreSQL);
    return 0;
}
