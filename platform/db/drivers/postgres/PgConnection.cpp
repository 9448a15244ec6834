#include "PgConnection.h"

#include "PgCursor.h"
#include "PgError.h"
#include "PgParameters.h"
#include "db/Exceptions.h"

namespace db::postgres {

namespace {

// Statement text kept for reuse, as on the embedded engine.
constexpr int TranslationCacheLimit = 512;

bool succeeded(const PGresult* result)
{
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

qint64 changedRows(const PGresult* result)
{
    bool ok = false;
    const qint64 count = QByteArray(PQcmdTuples(const_cast<PGresult*>(result))).toLongLong(&ok);
    return ok ? count : 0;
}

} // namespace

PgConnection::PgConnection(PGconn* connection, QString userName)
    : connection_(connection), userName_(std::move(userName))
{
    dialect_.engine = sql::TargetEngine::PostgreSQL;
}

PgConnection::~PgConnection()
{
    // Cursors belong to datasets that close before their connection.
    PQfinish(connection_);
}

bool PgConnection::connectionLost() const { return PQstatus(connection_) == CONNECTION_BAD; }

PgResult PgConnection::run(const QByteArray& command)
{
    PgResult result(PQexec(connection_, command.constData()));
    if (!result || !succeeded(result.get()))
        PgError::RaiseFromResult(connection_, result.get());
    return result;
}

PgResult PgConnection::runStatement(const QString& text, const QStringList& names, const ParamValues& params)
{
    const PgParameters values(names, params);
    const QByteArray command = text.toUtf8();
    PgResult result(PQexecParams(connection_, command.constData(), values.Count(), values.Types(), values.Values(),
                                 values.Lengths(), values.Formats(), 0));
    if (!result || !succeeded(result.get()))
        PgError::RaiseFromResult(connection_, result.get());
    return result;
}

void PgConnection::LoadSchemas()
{
    PgResult result = run("SELECT upper(nspname) FROM pg_namespace "
                          "WHERE nspname !~ '^pg_' AND nspname <> 'information_schema'");
    QSet<QString> schemas;
    for (int row = 0; row < PQntuples(result.get()); ++row)
        schemas.insert(QString::fromUtf8(PQgetvalue(result.get(), row, 0)));
    if (schemas != dialect_.schemas)
        translations_.clear();
    dialect_.schemas = schemas;
}

const sql::Translation& PgConnection::translate(const QString& oracleSql)
{
    // libpq reads a statement only up to a NUL: the rest would silently go.
    if (oracleSql.contains(QChar(0)))
        throw EDatabaseError(QStringLiteral("The statement holds a NUL character at position %1")
                                 .arg(oracleSql.indexOf(QChar(0)) + 1));
    auto it = translations_.find(oracleSql);
    if (it != translations_.end())
        return *it;
    if (translations_.size() >= TranslationCacheLimit)
        translations_.clear();
    return *translations_.insert(oracleSql, sql::Translate(oracleSql, dialect_));
}

void PgConnection::guarded(const std::function<void()>& work)
{
    if (PQtransactionStatus(connection_) != PQTRANS_INTRANS) {
        work();
        return;
    }
    run("SAVEPOINT orvek_statement");
    try {
        work();
    } catch (...) {
        if (!connectionLost()) {
            try {
                run("ROLLBACK TO SAVEPOINT orvek_statement; RELEASE SAVEPOINT orvek_statement");
            } catch (...) {
                // The statement's own failure is the one to report.
            }
        }
        throw;
    }
    run("RELEASE SAVEPOINT orvek_statement");
}

qint64 PgConnection::runAll(const sql::Translation& translation, const ParamValues& params)
{
    qint64 changed = 0;
    for (const sql::TranslatedStatement& statement : translation.statements)
        changed = changedRows(runStatement(statement.text, statement.params, params).get());
    return changed;
}

// Outside any transaction block: one statement commits by itself, several
// (a block) commit together or not at all.
qint64 PgConnection::executeAlone(const sql::Translation& translation, const ParamValues& params)
{
    if (translation.statements.size() <= 1)
        return runAll(translation, params);
    run("BEGIN");
    try {
        const qint64 changed = runAll(translation, params);
        run("COMMIT");
        return changed;
    } catch (...) {
        if (!connectionLost())
            PQclear(PQexec(connection_, "ROLLBACK"));
        throw;
    }
}

qint64 PgConnection::Execute(const QString& oracleSql, const ParamValues& params)
{
    const sql::Translation translation = translate(oracleSql);
    if (!userTransaction_ && !readTransaction_)
        return executeAlone(translation, params);
    qint64 changed = 0;
    guarded([&] { changed = runAll(translation, params); });
    // Outside the caller's transaction a statement is committed at once; the
    // open lists keep their places.
    if (!userTransaction_)
        commitRead();
    return changed;
}

std::unique_ptr<ICursor> PgConnection::OpenCursor(const QString& oracleSql, const ParamValues& params)
{
    const sql::Translation translation = translate(oracleSql);
    if (translation.statements.isEmpty())
        throw EDatabaseError(QStringLiteral("The statement is empty"));
    const sql::TranslatedStatement& last = translation.statements.last();
    if (!last.returnsRows)
        throw EDatabaseError(QStringLiteral("The statement returns no rows"));
    beginRead();
    const QByteArray name = QByteArrayLiteral("orvek_cursor_") + QByteArray::number(++cursorsDeclared_);
    try {
        guarded([&] {
            for (int i = 0; i + 1 < translation.statements.size(); ++i) {
                const sql::TranslatedStatement& statement = translation.statements.at(i);
                runStatement(statement.text, statement.params, params);
            }
            runStatement(QStringLiteral("DECLARE %1 NO SCROLL CURSOR WITH HOLD FOR ").arg(QString::fromLatin1(name)) +
                             last.text,
                         last.params, params);
        });
    } catch (...) {
        endReadIfIdle();
        throw;
    }
    auto cursor = std::make_unique<PgCursor>(*this, name);
    cursors_.insert(cursor.get());
    cursor->Start(); // on failure the cursor closes itself as it goes
    return cursor;
}

PgResult PgConnection::RunCursorCommand(const QByteArray& command)
{
    PgResult result;
    guarded([&] { result = run(command); });
    return result;
}

void PgConnection::CloseCursor(PgCursor* cursor, const QByteArray& name)
{
    cursors_.erase(cursor);
    if (connectionLost())
        return;
    if (PQtransactionStatus(connection_) != PQTRANS_INERROR)
        PQclear(PQexec(connection_, (QByteArrayLiteral("CLOSE ") + name).constData()));
    try {
        endReadIfIdle();
    } catch (const EDatabaseError&) {
        // Closing a list never fails; the next statement tells what is wrong.
    }
}

void PgConnection::beginRead()
{
    if (userTransaction_ || readTransaction_)
        return;
    run("BEGIN");
    readTransaction_ = true;
}

void PgConnection::endReadIfIdle()
{
    if (readTransaction_ && !userTransaction_ && cursors_.empty())
        commitRead();
}

void PgConnection::commitRead()
{
    readTransaction_ = false;
    run("COMMIT");
}

void PgConnection::StartTransaction()
{
    if (userTransaction_)
        throw EDatabaseError(QStringLiteral("A transaction is already active"));
    if (readTransaction_) {
        run("SAVEPOINT orvek_transaction");
        userSavepoint_ = true;
    } else {
        run("BEGIN");
    }
    userTransaction_ = true;
}

void PgConnection::Commit()
{
    if (!userTransaction_)
        throw EDatabaseError(QStringLiteral("No transaction is active"));
    // The caller's transaction and the read transaction around it end
    // together; the open cursors keep what they have not yet given.
    userTransaction_ = false;
    userSavepoint_ = false;
    readTransaction_ = false;
    run("COMMIT");
}

void PgConnection::Rollback()
{
    if (!userTransaction_)
        throw EDatabaseError(QStringLiteral("No transaction is active"));
    userTransaction_ = false;
    // A lost connection rolled back on the server already.
    if (connectionLost()) {
        userSavepoint_ = readTransaction_ = false;
        return;
    }
    if (userSavepoint_) {
        // Lists opened before the transaction go on where they were.
        userSavepoint_ = false;
        run("ROLLBACK TO SAVEPOINT orvek_transaction; RELEASE SAVEPOINT orvek_transaction");
        endReadIfIdle();
        return;
    }
    run("ROLLBACK");
}

} // namespace db::postgres
