#pragma once

#include "DbExport.h"
#include "CellRow.h"
#include "PackedRow.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

namespace db {

// What a driver tells of one result column. DeclaredType is the engine's
// declared type text ("NUMBER(10)", "VARCHAR2(60)", "DATE", ...) or empty
// for an expression.
struct ColumnInfo {
    QString Name;
    QString DeclaredType;
};

// An open result, read forward one row at a time. Values are null (invalid
// QVariant), qint64, double, QString, QDateTime or QByteArray.
class ORVEK_DB_EXPORT ICursor {
public:
    virtual ~ICursor();
    virtual int ColumnCount() const = 0;
    virtual ColumnInfo Column(int index) const = 0;
    // Reads the next row into `row`; false at the end. Raises EDatabaseError.
    virtual bool Next(QVector<QVariant>& row) = 0;
    // The same row appended to `row` in its compact form, converted only
    // when the dataset's fields read it. This default packs what Next gives;
    // a driver that can hand over its engine's bytes as they are overrides
    // it, and datasets read through this one.
    virtual bool NextPacked(PackedRowWriter& row);
    // The same row as cells, for a reader that keeps one row at a time (a
    // forward-only dataset); `row` is left as it was at the end. This
    // default reads what NextPacked gives; a driver that can hand over its
    // engine's values without packing them first overrides it.
    virtual bool NextCells(CellRow& row);
    // The reader has what it needs for now. A cursor that can go on exactly
    // where it was may let go of what it holds in the engine meanwhile (a
    // read snapshot that keeps the file's log from being checkpointed).
    virtual void Pause() {}
};

// Parameters of a statement: by name (as written after the colon, compared
// without regard to case), each a value in the same forms as cursor values.
struct ORVEK_DB_EXPORT ParamValue {
    QString Name;
    QVariant Value;
};
using ParamValues = QVector<ParamValue>;

// One open connection of an engine. Statements arrive in the Oracle dialect;
// the driver translates them for its engine. Every failure is an
// EDatabaseError carrying the engine's message.
class ORVEK_DB_EXPORT IConnection {
public:
    virtual ~IConnection();
    virtual QString EngineName() const = 0;
    virtual QString UserName() const = 0;

    // Opens a select (the last statement of the text must return rows).
    virtual std::unique_ptr<ICursor> OpenCursor(const QString& oracleSql, const ParamValues& params) = 0;
    // Runs any statement or PL/SQL block; returns the rows it changed.
    virtual qint64 Execute(const QString& oracleSql, const ParamValues& params) = 0;
    // Reads the first row of a select that finds one record by its key,
    // without a cursor; false when it finds none. `lock`: the caller is about
    // to change the record in its transaction, and no one else may change
    // it before that transaction ends (a server locks the row; the embedded
    // engine's transaction holds the file's write lock from its start).
    enum class RowLock { None, ForUpdate };
    virtual bool ReadRow(const QString& oracleSelect, const ParamValues& params, QVector<QVariant>& row,
                         RowLock lock) = 0;
    // The same read with the row left as cells, kept by the connection until
    // its next read: a caller that only compares the values makes no
    // QVariant of them. Null when it finds no row. Only where ReadsCells().
    virtual bool ReadsCells() const { return false; }
    virtual const CellRow* ReadRowCells(const QString& oracleSelect, const ParamValues& params, RowLock lock);

    virtual bool InTransaction() const = 0;
    virtual void StartTransaction() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;

    // A server's connection that was lost is opened again by the next
    // statement outside a transaction, with the same parameters; `setUp` then
    // runs on it first, to prepare the new session as the lost one was (its
    // role, its company). An engine whose connection cannot be lost ignores
    // it.
    virtual void SetAfterReconnect(std::function<void()> setUp) { (void)setUp; }
};

// Creates connections from a database's parameter list (NAME=value lines).
class ORVEK_DB_EXPORT IDriver {
public:
    virtual ~IDriver();
    virtual QString Name() const = 0;
    // Whether this driver serves the given parameters (for instance the
    // SERVER NAME names a file for the embedded engine).
    virtual bool Accepts(const QStringList& params) const = 0;
    virtual std::unique_ptr<IConnection> Connect(const QStringList& params) = 0;
};

// Drivers register themselves once; the first that accepts the parameters
// serves a login.
ORVEK_DB_EXPORT void RegisterDriver(std::shared_ptr<IDriver> driver);
ORVEK_DB_EXPORT std::shared_ptr<IDriver> FindDriver(const QStringList& params);

// Value of NAME in a list of NAME=value lines: the first line whose name
// matches (without regard to case); empty when none.
ORVEK_DB_EXPORT QString ParamValueOf(const QStringList& params, const QString& name);
ORVEK_DB_EXPORT bool HasParam(const QStringList& params, const QString& name);

// Whether what a user names as the database (--database, say) is a
// server's connection text (postgresql://host/db, or "host=... dbname=...")
// rather than a database file.
ORVEK_DB_EXPORT bool IsServerConnectionText(const QString& database);
// The SERVER NAME for it: a server's text as written, a file's path made
// absolute.
ORVEK_DB_EXPORT QString ServerNameFor(const QString& database);

} // namespace db
