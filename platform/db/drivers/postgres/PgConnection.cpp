#include "PgConnection.h"

#include "PgCursor.h"
#include "PgError.h"
#include "PgParameters.h"
#include "PgValues.h"
#include "db/Exceptions.h"
#include "db/sql/StatementFailure.h"

#include <QRegularExpression>
#include <utility>

namespace db::postgres {

namespace {

// Statement text kept for reuse, as on the embedded engine.
constexpr int TranslationCacheLimit = 512;
// Statements kept prepared on the server; later ones run unprepared.
constexpr int PreparedLimit = 256;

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

PgConnection::PgConnection(PGconn* connection, QString userName, Reopen reopen)
    : connection_(connection), reopen_(std::move(reopen)), userName_(std::move(userName))
{
    dialect_.engine = sql::TargetEngine::PostgreSQL;
}

PgConnection::~PgConnection()
{
    // Cursors belong to datasets that close before their connection.
    PQfinish(connection_);
}

namespace {
// What ReadRow appends to lock the row it reads.
constexpr char LockForUpdate[] = "\nFOR UPDATE";
} // namespace

bool PgConnection::connectionLost() const { return PQstatus(connection_) == CONNECTION_BAD; }

void PgConnection::ensureConnected()
{
    // A session the server ended while we were idle has said so already
    // (a killed session's last words, a closed socket): read them, without
    // waiting, so that this statement goes to a new session instead of
    // failing on the old one.
    if (PQtransactionStatus(connection_) == PQTRANS_IDLE)
        PQconsumeInput(connection_);
    if (!connectionLost())
        return;
    // What the caller's transaction wrote went with the session: going on in
    // a new one would commit half of it.
    if (userTransaction_ || !reopen_)
        throw EDatabaseError(QStringLiteral("The connection to the database server was lost: no connection to the "
                                            "server; the transaction in progress was undone, roll it back"),
                             QStringLiteral("08003"), false, true);
    reconnect();
}

void PgConnection::forgetSession()
{
    for (PgCursor* cursor : cursors_)
        cursor->SessionLost();
    cursors_.clear();
    readTransaction_ = userTransaction_ = userSavepoint_ = false;
    prepared_.clear(); // they went with the session
}

void PgConnection::reconnect()
{
    PGconn* fresh = reopen_(); // raises while the server is still away
    PGconn* lost = std::exchange(connection_, fresh);
    forgetSession();
    try {
        LoadSchemas();
        if (afterReconnect_)
            afterReconnect_();
    } catch (...) {
        // Half prepared is not prepared: the next statement starts over.
        forgetSession();
        PQfinish(std::exchange(connection_, lost));
        throw;
    }
    PQfinish(lost);
}

PgResult PgConnection::run(const QByteArray& command)
{
    PgResult result(PQexec(connection_, command.constData()));
    if (!result || !succeeded(result.get()))
        PgError::RaiseFromResult(connection_, result.get());
    return result;
}

// Statements that change rows are kept prepared on the server: a save runs
// the same few again and again, and the server then neither parses nor
// plans them each time. A select is not: a table changed by another
// session would change the columns it gives.
QByteArray PgConnection::preparedName(const QByteArray& command, const PgParameters& values)
{
    static const QRegularExpression changesRows(QStringLiteral("^\\s*(insert|update|delete)\\s"),
                                                QRegularExpression::CaseInsensitiveOption);
    // A save's read of its record, locked for the write, runs as often as
    // the write.
    const bool locksForWrite = command.endsWith(LockForUpdate);
    if (prepared_.size() >= PreparedLimit || command.contains("returning") || command.contains("RETURNING") ||
        (!locksForWrite && !changesRows.match(QString::fromUtf8(command.left(16))).hasMatch()))
        return {};
    // The same text with other kinds of values is another statement.
    QByteArray key = command;
    for (int i = 0; i < values.Count(); ++i)
        key += '\0' + QByteArray::number(values.Types()[i]);
    if (auto it = prepared_.constFind(key); it != prepared_.constEnd())
        return *it;
    const QByteArray name = QByteArrayLiteral("orvek_prepared_") + QByteArray::number(prepared_.size() + 1);
    PgResult result(PQprepare(connection_, name.constData(), command.constData(), values.Count(), values.Types()));
    if (!result || !succeeded(result.get()))
        PgError::RaiseFromResult(connection_, result.get());
    prepared_.insert(key, name);
    return name;
}

PgResult PgConnection::runStatement(const QString& text, const QStringList& names, const ParamValues& params)
{
    const PgParameters values(names, params);
    const QByteArray command = text.toUtf8();
    const QByteArray prepared = preparedName(command, values);
    PgResult result(prepared.isEmpty() ? PQexecParams(connection_, command.constData(), values.Count(), values.Types(),
                                                      values.Values(), values.Lengths(), values.Formats(), 0)
                                       : PQexecPrepared(connection_, prepared.constData(), values.Count(),
                                                        values.Values(), values.Lengths(), values.Formats(), 0));
    if (!result || !succeeded(result.get())) {
        try {
            PgError::RaiseFromResult(connection_, result.get());
        } catch (const EDatabaseError& error) {
            throw sql::StatementFailure(error, command);
        }
    }
    return result;
}

PgResult PgConnection::runStatement(const sql::TranslatedStatement& statement, const ParamValues& params)
{
    if (statement.ownValues.isEmpty())
        return runStatement(statement.text, statement.params, params);
    return runStatement(statement.text, statement.params, withOwnValues(statement, params));
}

void PgConnection::LoadSchemas()
{
    PgResult result = run("SELECT upper(nspname) FROM pg_namespace "
                          "WHERE nspname !~ '^pg_' AND nspname <> 'information_schema'");
    QSet<QString> names;
    for (int row = 0; row < PQntuples(result.get()); ++row)
        names.insert(QString::fromUtf8(PQgetvalue(result.get(), row, 0)));
    const QStringList schemas = sql::TargetDialect::SchemaList(names);
    if (schemas != dialect_.schemas)
        translations_.clear();
    dialect_.schemas = schemas;
}

const sql::Translation& PgConnection::translate(const QString& oracleSql)
{
    // libpq reads a statement only up to a NUL: the rest would silently go.
    if (oracleSql.contains(QChar(0)))
        throw EDatabaseError(
            QStringLiteral("The statement holds a NUL character at position %1").arg(oracleSql.indexOf(QChar(0)) + 1));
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
        undoStatement();
        throw;
    }
    run("RELEASE SAVEPOINT orvek_statement");
    blockHoldsWork_ = true;
}

namespace {

// Sends one statement of a pipeline; `values` null for none.
void sendInPipeline(PGconn* connection, const char* command, const PgParameters* values)
{
    const int sent = values ? PQsendQueryParams(connection, command, values->Count(), values->Types(), values->Values(),
                                                values->Lengths(), values->Formats(), 0)
                            : PQsendQueryParams(connection, command, 0, nullptr, nullptr, nullptr, nullptr, 0);
    if (!sent)
        PgError::RaiseFromResult(connection, nullptr);
}

// The result of the next statement of a pipeline (null when libpq has none)
// and the end of that statement's results.
PgResult nextPipelineResult(PGconn* connection)
{
    PgResult result(PQgetResult(connection));
    if (result && PQresultStatus(result.get()) != PGRES_PIPELINE_SYNC)
        while (PGresult* more = PQgetResult(connection))
            PQclear(more);
    return result;
}

} // namespace

PgResult PgConnection::runUnderSavepoint(const QString& text, const QStringList& names, const ParamValues& params)
{
    const PgParameters values(names, params);
    const QByteArray command = text.toUtf8();
    // The savepoint, the statement and its release go to the server at once:
    // one round trip instead of three.
    if (!PQenterPipelineMode(connection_))
        PgError::RaiseFromResult(connection_, nullptr);
    PgResult savepoint, result, release;
    try {
        sendInPipeline(connection_, "SAVEPOINT orvek_statement", nullptr);
        sendInPipeline(connection_, command.constData(), &values);
        sendInPipeline(connection_, "RELEASE SAVEPOINT orvek_statement", nullptr);
        if (!PQpipelineSync(connection_))
            PgError::RaiseFromResult(connection_, nullptr);
        savepoint = nextPipelineResult(connection_);
        result = nextPipelineResult(connection_);
        release = nextPipelineResult(connection_);
        PgResult sync = nextPipelineResult(connection_);
        while (sync && PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC)
            sync = nextPipelineResult(connection_);
    } catch (...) {
        PQexitPipelineMode(connection_);
        throw;
    }
    PQexitPipelineMode(connection_);
    if (!savepoint || !succeeded(savepoint.get()))
        PgError::RaiseFromResult(connection_, savepoint.get());
    if (!result || !succeeded(result.get())) {
        undoStatement();
        PgError::RaiseFromResult(connection_, result.get());
    }
    if (!release || !succeeded(release.get()))
        PgError::RaiseFromResult(connection_, release.get());
    return result;
}

void PgConnection::undoStatement()
{
    if (connectionLost())
        return;
    // The statement's own failure is the one to report.
    PQclear(PQexec(connection_, "ROLLBACK TO SAVEPOINT orvek_statement; RELEASE SAVEPOINT orvek_statement"));
}

void PgConnection::begin()
{
    run("BEGIN");
    blockHoldsWork_ = false;
}

PgResult PgConnection::runGuarded(const QString& text, const QStringList& names, const ParamValues& params)
{
    if (PQtransactionStatus(connection_) != PQTRANS_INTRANS)
        return runStatement(text, names, params);
    if (blockHoldsWork_)
        return runUnderSavepoint(text, names, params);
    // The first statement of a transaction needs no savepoint: nothing
    // before it can be lost, and beginning again undoes it as well. That
    // spares the server a subtransaction on every save.
    try {
        PgResult result = runStatement(text, names, params);
        blockHoldsWork_ = true;
        return result;
    } catch (...) {
        if (!connectionLost())
            PQclear(PQexec(connection_, "ROLLBACK; BEGIN"));
        throw;
    }
}

PgResult PgConnection::runGuarded(const sql::TranslatedStatement& statement, const ParamValues& params)
{
    return runGuarded(statement.text, statement.params, withOwnValues(statement, params));
}

ParamValues PgConnection::withOwnValues(const sql::TranslatedStatement& statement, const ParamValues& params)
{
    ParamValues all = params;
    for (const auto& [name, value] : statement.ownValues)
        all.prepend(ParamValue{name, value});
    return all;
}

qint64 PgConnection::runAll(const sql::Translation& translation, const ParamValues& params)
{
    qint64 changed = 0;
    for (const sql::TranslatedStatement& statement : translation.statements)
        changed = changedRows(runStatement(statement, params).get());
    return changed;
}

// Outside any transaction block: one statement commits by itself, several
// (a block) commit together or not at all.
qint64 PgConnection::executeAlone(const sql::Translation& translation, const ParamValues& params)
{
    if (translation.statements.size() <= 1)
        return runAll(translation, params);
    begin();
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
    ensureConnected();
    const sql::Translation translation = translate(oracleSql);
    if (!userTransaction_ && !readTransaction_)
        return executeAlone(translation, params);
    qint64 changed = 0;
    if (translation.statements.size() == 1)
        changed = changedRows(runGuarded(translation.statements.first(), params).get());
    else
        guarded([&] { changed = runAll(translation, params); });
    // Outside the caller's transaction a statement is committed at once; the
    // open lists keep their places.
    if (!userTransaction_)
        commitRead();
    return changed;
}

// One round trip, and no cursor: the row comes with the statement's result.
bool PgConnection::ReadRow(const QString& oracleSelect, const ParamValues& params, QVector<QVariant>& row,
                           RowLock lock)
{
    ensureConnected();
    const sql::Translation& translation = translate(oracleSelect);
    if (translation.statements.size() != 1 || !translation.statements.first().returnsRows)
        throw EDatabaseError(QStringLiteral("A row is read by one select"));
    sql::TranslatedStatement statement = translation.statements.first();
    if (lock == RowLock::ForUpdate)
        statement.text += QString::fromLatin1(LockForUpdate);
    // A read is no work that a failing statement after it could take along:
    // the save's write that follows needs no savepoint for its sake.
    const bool heldWork = blockHoldsWork_;
    const PgResult result = runGuarded(statement, params);
    blockHoldsWork_ = heldWork;
    if (!userTransaction_ && readTransaction_)
        commitRead();
    if (PQntuples(result.get()) == 0)
        return false;
    const int count = PQnfields(result.get());
    row.resize(count);
    for (int i = 0; i < count; ++i)
        row[i] = PgValues::Value(result.get(), 0, i);
    return true;
}

std::unique_ptr<ICursor> PgConnection::OpenCursor(const QString& oracleSql, const ParamValues& params)
{
    ensureConnected();
    const bool inTransaction = userTransaction_;
    try {
        return openCursor(oracleSql, params);
    } catch (const EDatabaseError& error) {
        // A session that ended just before the list was asked for took
        // nothing with it but its own read: the list opens on a new one.
        // Inside the caller's transaction it cannot.
        if (!error.IsConnectionLost() || inTransaction || !reopen_ || !connectionLost())
            throw;
    }
    ensureConnected();
    return openCursor(oracleSql, params);
}

std::unique_ptr<ICursor> PgConnection::openCursor(const QString& oracleSql, const ParamValues& params)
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
        const QString declare =
            QStringLiteral("DECLARE %1 NO SCROLL CURSOR WITH HOLD FOR ").arg(QString::fromLatin1(name)) + last.text;
        if (translation.statements.size() == 1) {
            runGuarded(declare, last.params, withOwnValues(last, params));
        } else {
            // The statements before the select and the select itself stand
            // or fall together.
            guarded([&] {
                for (int i = 0; i + 1 < translation.statements.size(); ++i)
                    runStatement(translation.statements.at(i), params);
                runStatement(declare, last.params, withOwnValues(last, params));
            });
        }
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
    return runGuarded(QString::fromLatin1(command), {}, {});
}

void PgConnection::CloseCursor(PgCursor* cursor, const QByteArray& name)
{
    cursors_.erase(cursor);
    if (connectionLost())
        return;
    if (PQtransactionStatus(connection_) != PQTRANS_INERROR) {
        const QByteArray close = QByteArrayLiteral("CLOSE ") + name;
        if (readTransaction_ && !userTransaction_ && cursors_.empty()) {
            // The last list ends the read transaction: both in one round trip.
            readTransaction_ = false;
            PgResult ended(PQexec(connection_, (close + QByteArrayLiteral("; COMMIT")).constData()));
            if (ended && succeeded(ended.get()))
                return;
            // The cursor was gone already, say: the read transaction still
            // ends.
            PQclear(PQexec(connection_, "ROLLBACK"));
            return;
        }
        PQclear(PQexec(connection_, close.constData()));
    }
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
    begin();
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
    ensureConnected();
    if (readTransaction_) {
        run("SAVEPOINT orvek_transaction");
        userSavepoint_ = true;
    } else {
        begin();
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
