#pragma once

#include "PgResult.h"
#include "db/Driver.h"
#include "db/sql/OracleTranslator.h"

#include <QHash>
#include <functional>
#include <set>

namespace db::postgres {

class PgCursor;
class PgParameters;

// One session on a PostgreSQL server.
//
// Lists read through server-side cursors declared WITH HOLD. Outside a
// transaction of the caller the driver opens one of its own for them (the
// read transaction), so a cursor is not read to its end the moment it is
// declared; it ends when the last cursor closes. A caller's transaction
// started meanwhile is a savepoint inside it; at its commit the server keeps
// what the open cursors have not yet given, so a list goes on after a save
// with no row lost or repeated. A statement run outside the caller's
// transaction is committed at once, as without the read transaction.
//
// Inside a transaction block each statement runs under a savepoint: a
// failing statement undoes only itself and leaves the transaction (and the
// open lists) usable, as Oracle does.
//
// A session the server ended (a connection killed, a server restarted) is
// opened again by the next statement, transaction start or list, through
// `reopen` and then the owner's set-up. Never inside the caller's
// transaction: what it wrote is gone with the lost session, so it fails
// until the caller rolls back. Lists of the lost session say so when they
// need more rows; they are opened again, not continued.
class PgConnection : public IConnection {
public:
    using Reopen = std::function<PGconn*()>;
    PgConnection(PGconn* connection, QString userName, Reopen reopen = {});
    ~PgConnection() override;
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    QString EngineName() const override { return QStringLiteral("PostgreSQL"); }
    QString UserName() const override { return userName_; }

    std::unique_ptr<ICursor> OpenCursor(const QString& oracleSql, const ParamValues& params) override;
    qint64 Execute(const QString& oracleSql, const ParamValues& params) override;
    bool ReadRow(const QString& oracleSelect, const ParamValues& params, QVector<QVariant>& row, RowLock lock) override;

    bool InTransaction() const override { return userTransaction_; }
    void StartTransaction() override;
    void Commit() override;
    void Rollback() override;
    void SetAfterReconnect(std::function<void()> setUp) override { afterReconnect_ = std::move(setUp); }

    // Reads the schemas the translation treats as schema names.
    void LoadSchemas();

    // For cursors: runs a command on their behalf, under a savepoint when
    // inside a transaction block; and ends a cursor on the server.
    PgResult RunCursorCommand(const QByteArray& command);
    void CloseCursor(PgCursor* cursor, const QByteArray& name);

private:
    const sql::Translation& translate(const QString& oracleSql);
    std::unique_ptr<ICursor> openCursor(const QString& oracleSql, const ParamValues& params);
    PgResult run(const QByteArray& command);
    QByteArray preparedName(const QByteArray& command, const PgParameters& values);
    PgResult runStatement(const QString& text, const QStringList& names, const ParamValues& params);
    PgResult runStatement(const sql::TranslatedStatement& statement, const ParamValues& params);
    // One statement, under a savepoint inside a transaction block.
    PgResult runGuarded(const QString& text, const QStringList& names, const ParamValues& params);
    PgResult runGuarded(const sql::TranslatedStatement& statement, const ParamValues& params);
    void begin();
    PgResult runUnderSavepoint(const QString& text, const QStringList& names, const ParamValues& params);
    void undoStatement();
    static ParamValues withOwnValues(const sql::TranslatedStatement& statement, const ParamValues& params);
    qint64 runAll(const sql::Translation& translation, const ParamValues& params);
    qint64 executeAlone(const sql::Translation& translation, const ParamValues& params);
    void guarded(const std::function<void()>& work);
    void beginRead();
    void endReadIfIdle();
    void commitRead();
    bool connectionLost() const;
    void ensureConnected();
    void reconnect();
    void forgetSession();

    PGconn* connection_;
    Reopen reopen_;
    std::function<void()> afterReconnect_;
    QString userName_;
    sql::TargetDialect dialect_;
    QHash<QString, sql::Translation> translations_;
    QHash<QByteArray, QByteArray> prepared_; // statement and value kinds -> prepared name
    std::set<PgCursor*> cursors_;
    bool readTransaction_ = false;
    bool userTransaction_ = false;
    bool userSavepoint_ = false; // the caller's transaction inside the read transaction
    // Whether the transaction block holds anything a failing statement must
    // not take with it (statements that ran, lists declared in it).
    bool blockHoldsWork_ = false;
    quint64 cursorsDeclared_ = 0;
};

} // namespace db::postgres
