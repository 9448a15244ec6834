#pragma once

#include <QString>

namespace db::sqlite {

// The engine's failures in Oracle's words where Oracle has a number for
// them, so that application code testing for ORA-00001 and the suite's
// error wording read the same on every engine. The engine's own text stays
// on the line after, as the server's detail does.
class SqliteError {
public:
    static QString OracleWording(const QString& engineMessage);
};

} // namespace db::sqlite
