#pragma once

#include "db/Driver.h"
#include "StatementCache.h"
#include "db/BusyWait.h"
#include "db/CellRow.h"
#include "db/sql/OracleTranslator.h"

#include <QHash>
#include <memory>
#include <optional>
#include <set>

struct sqlite3;
struct sqlite3_stmt;

namespace db::sqlite {

class SqliteCursor;
class SqliteKeyset;

class SqliteConnection : public IConnection {
public:
    SqliteConnection(sqlite3* db, QString userName);
    ~SqliteConnection() override;

    QString EngineName() const override { return QStringLiteral("SQLite"); }
    QString UserName() const override { return userName_; }

    std::unique_ptr<ICursor> OpenCursor(const QString& oracleSql, const ParamValues& params) override;
    qint64 Execute(const QString& oracleSql, const ParamValues& params) override;
    bool ReadRow(const QString& oracleSelect, const ParamValues& params, QVector<QVariant>& row, RowLock lock) override;
    bool ReadsCells() const override { return true; }
    const CellRow* ReadRowCells(const QString& oracleSelect, const ParamValues& params, RowLock lock) override;

    // The file was opened for reading only, for this reason (empty when it
    // may be written): a save is refused at its start, saying why.
    const QString& ReadOnlyReason() const { return readOnlyReason_; }
    void SetReadOnlyReason(const QString& reason) { readOnlyReason_ = reason; }

    bool InTransaction() const override;
    void StartTransaction() override;
    void Commit() override;
    void Rollback() override;

    // Used at connect, before the suite's login.
    void Login(const QString& user, const QString& password);
    // How long a statement waits for another user's lock. The suite's
    // extension, when loaded, is told to wait the same way on its own
    // connections.
    void SetBusyTimeout(int milliseconds);
    void ShareBusyWaitWithExtension();

    // Cursors tell the connection they exist, so that a transaction start
    // that collides with their pending reads can suspend them.
    void AddCursor(SqliteCursor* c) { cursors_.insert(c); }
    void RemoveCursor(SqliteCursor* c)
    {
        cursors_.erase(c);
        if (ownWriter_ == c)
            ownWriter_ = nullptr;
    }
    // The cursor whose reader is writing its own rows now (null: none); it
    // is told of every row written meanwhile.
    void SetOwnWriter(SqliteCursor* c) { ownWriter_ = c; }

    sqlite3* Handle() const { return db_; }
    // Prepared statements by text: checked out, then given back.
    sqlite3_stmt* Prepare(const QByteArray& text);
    void Release(const QByteArray& text, sqlite3_stmt* stmt) { cache_->Release(text, stmt); }
    [[noreturn]] void RaiseError(const QString& context = QString()) const;

private:
    // A statement's translation, with the text of each of its statements as
    // SQLite takes it (UTF-8), converted once rather than on every run.
    struct Translated {
        sql::Translation translation;
        QVector<QByteArray> texts;
    };
    const Translated& translate(const QString& oracleSql);
    std::shared_ptr<const SqliteKeyset> keysetFor(const QString& sqliteSelect);
    bool refreshSchemas(bool force = false);
    template <typename Run> auto retryOnNewSchemas(const QString& oracleSql, bool block, Run run);
    std::unique_ptr<ICursor> openCursor(const QString& oracleSql, const ParamValues& params);
    qint64 execute(const QString& oracleSql, const ParamValues& params);
    bool readRow(const QString& oracleSelect, const ParamValues& params, CellRow& row);
    unsigned dataVersion() const;
    void absorbOwnCommit();
    static int noteSchemaChange(void* connection, int action, const char*, const char*, const char*, const char*);
    static void noteWrite(void* connection, int operation, const char* database, const char* table, qint64 rowid);
    qint64 runStatement(const QByteArray& text, const QStringList& names, const ParamValues& params);
    void runPlain(const char* sql);
    // The transaction's own statements, kept prepared by the connection
    // itself: a save runs two of them, and looking them up by their text
    // would cost more than BEGIN does.
    enum class TransactionStep { Begin, Commit, Rollback };
    void run(TransactionStep step);
    // A statement that is a plain COMMIT or ROLLBACK: which.
    static std::optional<TransactionStep> transactionEnd(const QByteArray& text);
    void endTransaction(TransactionStep step);

    sqlite3* db_;
    QString userName_;
    sql::TargetDialect dialect_;
    // The columns of the file's tables that hold numbers (see TargetDialect).
    QSet<QString> readNumberColumns();
    int schemaVersion_ = -1;
    // What the schemas were last read at: the file's data version, and
    // whether this connection itself created or dropped a table since.
    unsigned seenDataVersion_ = 0;
    bool schemaTouched_ = false;
    QHash<QString, Translated> translations_;
    QHash<QString, std::shared_ptr<const SqliteKeyset>> keysets_;
    std::unique_ptr<BusyWait> busyWait_;
    BusyWaitHook busyWaitHook_{};
    std::set<SqliteCursor*> cursors_;
    SqliteCursor* ownWriter_ = nullptr;
    std::unique_ptr<StatementCache> cache_;
    sqlite3_stmt* transactionSteps_[3] = {};
    QString readOnlyReason_;
    CellRow readCells_; // ReadRow's room, kept from row to row
};

// Raises the connection's last failure with its codes and the given text.
[[noreturn]] void RaiseEngineError(sqlite3* db, const QString& message);

// Binds statement parameters by name from the values given.
void BindParams(SqliteConnection& connection, sqlite3_stmt* stmt, const QStringList& names, const ParamValues& params);

} // namespace db::sqlite
