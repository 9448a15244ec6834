#include "SqliteConnection.h"

#include "SqliteCursor.h"
#include "SqliteError.h"
#include "SqliteKeyset.h"
#include "db/Exceptions.h"
#include "db/PackedRow.h"
#include "db/sql/SqlText.h"
#include "db/sql/StatementFailure.h"

#include <QDateTime>
#include <cstring>
#include <sqlite3.h>

namespace db::sqlite {

namespace {

// Statement text kept for reuse; a handful of statements run again and
// again (rights, the list select), so translating each once pays.
constexpr int TranslationCacheLimit = 512;

// A statement checked out of the connection's cache for one run.
class StatementGuard {
public:
    StatementGuard(SqliteConnection& c, QByteArray text)
        : connection(c), text(std::move(text)), stmt(c.Prepare(this->text))
    {
    }
    ~StatementGuard() { connection.Release(text, stmt); }
    StatementGuard(const StatementGuard&) = delete;
    StatementGuard& operator=(const StatementGuard&) = delete;
    SqliteConnection& connection;
    QByteArray text;
    sqlite3_stmt* stmt;
};

// The values usually come in the statement's own order: the one at the
// same place is looked at first. A statement that takes some of a longer
// list (the save's check reads by the modify's key) finds its names as
// written, which is cheaper to look for than in any case.
const QVariant* findValue(const ParamValues& params, const QString& name, int place)
{
    if (place < params.size() && params.at(place).Name == name)
        return &params.at(place).Value;
    for (const ParamValue& p : params)
        if (p.Name == name)
            return &p.Value;
    for (const ParamValue& p : params)
        if (p.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &p.Value;
    return nullptr;
}

// A date as the file keeps it, "yyyy-MM-dd HH:mm:ss", written by hand: a
// save binds one per date field. Years outside 1000 to 9999 take Qt's road.
constexpr qsizetype IsoDateTimeSize = 32;

qsizetype isoDateTime(const QDateTime& value, char* out)
{
    const QDate date = value.date();
    const QTime time = value.time();
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day); // one calendar conversion for the three
    if (!date.isValid() || year < 1000 || year > 9999 || !time.isValid()) {
        const QByteArray text = value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8().left(IsoDateTimeSize);
        std::memcpy(out, text.constData(), static_cast<size_t>(text.size()));
        return text.size();
    }
    return PackedRow::WriteIsoDate(out, year, month, day, time.hour(), time.minute(), time.second());
}

} // namespace

void BindParams(SqliteConnection& connection, sqlite3_stmt* stmt, const QStringList& names, const ParamValues& params)
{
    for (int i = 0; i < names.size(); ++i) {
        const QVariant* v = findValue(params, names.at(i), i);
        if (!v)
            throw EDatabaseError(QStringLiteral("No value for parameter '%1'").arg(names.at(i)));
        const int index = i + 1;
        int rc = SQLITE_OK;
        if (sql::IsOracleNull(*v)) {
            rc = sqlite3_bind_null(stmt, index);
        } else {
            switch (v->typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong: rc = sqlite3_bind_int64(stmt, index, v->toLongLong()); break;
            case QMetaType::Bool: rc = sqlite3_bind_int(stmt, index, v->toBool() ? 1 : 0); break;
            case QMetaType::Double:
            case QMetaType::Float: rc = sqlite3_bind_double(stmt, index, v->toDouble()); break;
            case QMetaType::QDateTime: {
                char text[IsoDateTimeSize];
                const qsizetype size = isoDateTime(*static_cast<const QDateTime*>(v->constData()), text);
                rc = sqlite3_bind_text(stmt, index, text, static_cast<int>(size), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QDate: {
                const QByteArray text = v->toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
                rc = sqlite3_bind_text(stmt, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QByteArray: {
                const QByteArray bytes = v->toByteArray();
                rc =
                    sqlite3_bind_blob(stmt, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray text = v->toString().toUtf8();
                rc = sqlite3_bind_text(stmt, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            connection.RaiseError();
    }
}

SqliteConnection::SqliteConnection(sqlite3* db, QString userName)
    : db_(db), userName_(std::move(userName)), cache_(std::make_unique<StatementCache>(db))
{
    dialect_.engine = sql::TargetEngine::SQLite;
    sqlite3_set_authorizer(db_, noteSchemaChange, this);
    sqlite3_update_hook(db_, noteWrite, this);
}

void SqliteConnection::noteWrite(void* connection, int operation, const char*, const char* table, qint64 rowid)
{
    SqliteCursor* writer = static_cast<SqliteConnection*>(connection)->ownWriter_;
    if (writer && operation != SQLITE_DELETE)
        writer->NoteOwnWrite(table, rowid);
}

// Sees every statement this connection prepares (the suite's routines'
// included): one that creates or drops a table or view may change the
// schemas the translation knows.
int SqliteConnection::noteSchemaChange(void* connection, int action, const char*, const char*, const char*, const char*)
{
    switch (action) {
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_ALTER_TABLE: static_cast<SqliteConnection*>(connection)->schemaTouched_ = true; break;
    default: break;
    }
    return SQLITE_OK;
}

unsigned SqliteConnection::dataVersion() const
{
    unsigned version = 0;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_DATA_VERSION, &version);
    return version;
}

// A commit of ours moves the file's data version by one; what it wrote was
// seen by the authorizer. Only a larger step means another connection
// wrote, which could have changed the schemas.
void SqliteConnection::absorbOwnCommit()
{
    const unsigned version = dataVersion();
    if (version == seenDataVersion_ + 1)
        seenDataVersion_ = version;
}

SqliteConnection::~SqliteConnection()
{
    // Cursors belong to datasets that close before their connection; any
    // left keep the connection alive as a zombie until they finish.
    cache_.reset();
    for (sqlite3_stmt* stmt : transactionSteps_)
        sqlite3_finalize(stmt);
    sqlite3_close_v2(db_);
}

void SqliteConnection::RaiseError(const QString& context) const
{
    QString message = SqliteError::OracleWording(QString::fromUtf8(sqlite3_errmsg(db_)));
    if (!context.isEmpty())
        message = context + QStringLiteral(": ") + message;
    RaiseEngineError(db_, message);
}

namespace {

// The engine says "disk I/O error" or "database or disk is full" and no
// more: which file, and what the system answered, are what lets someone
// act on it.
QString withFileAndReason(sqlite3* db, int primary, const QString& message)
{
    if (primary != SQLITE_IOERR && primary != SQLITE_FULL && primary != SQLITE_CANTOPEN && primary != SQLITE_READONLY)
        return message;
    const char* file = sqlite3_db_filename(db, "main");
    const int error = sqlite3_system_errno(db);
    QString detail = QString::fromUtf8(file && *file ? file : "(no file)");
    if (error != 0)
        detail += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
    return QStringLiteral("%1 (%2)").arg(message, detail);
}

} // namespace

void RaiseEngineError(sqlite3* db, const QString& message)
{
    const int extended = sqlite3_extended_errcode(db);
    const int primary = extended & 0xff;
    throw EDatabaseError(withFileAndReason(db, primary, message), primary, extended,
                         primary == SQLITE_BUSY || primary == SQLITE_LOCKED);
}

bool SqliteConnection::refreshSchemas(bool force)
{
    // The suite's schemas are the prefixes of its table names (SCHEMA__TABLE).
    // Reading them back needs a statement; most statements need none: only
    // when this connection created or dropped a table, or another one wrote
    // to the file since they were read.
    const unsigned dataVersionNow = dataVersion();
    if (!force && schemaVersion_ >= 0 && !schemaTouched_ && dataVersionNow == seenDataVersion_)
        return false;
    schemaTouched_ = false;
    seenDataVersion_ = dataVersionNow;
    int version = 0;
    {
        StatementGuard guard(*this, QByteArrayLiteral("PRAGMA schema_version"));
        if (sqlite3_step(guard.stmt) == SQLITE_ROW)
            version = sqlite3_column_int(guard.stmt, 0);
    }
    if (version == schemaVersion_ && schemaVersion_ >= 0)
        return false;
    sqlite3_stmt* stmt = nullptr;
    static const char* names =
        "SELECT name FROM sqlite_schema WHERE type IN ('table','view') AND instr(name, '__') > 1 "
        "UNION SELECT name FROM sqlite_temp_schema WHERE type IN ('table','view') AND instr(name, '__') > 1";
    if (sqlite3_prepare_v2(db_, names, -1, &stmt, nullptr) != SQLITE_OK)
        RaiseError();
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(stmt, sqlite3_finalize);
    QSet<QString> prefixes;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        prefixes.insert(name.left(name.indexOf(QLatin1String("__"))));
    }
    const QStringList schemas = sql::TargetDialect::SchemaList(prefixes);
    QSet<QString> numberColumns = readNumberColumns();
    const bool changed = schemas != dialect_.schemas || numberColumns != dialect_.numberColumns;
    if (changed) {
        translations_.clear();
        keysets_.clear();
    }
    dialect_.schemas = schemas;
    dialect_.numberColumns = std::move(numberColumns);
    schemaVersion_ = version;
    return changed;
}

QSet<QString> SqliteConnection::readNumberColumns()
{
    // A column counts when every table that has one of its name declares
    // it a number: an alias or a name the tables share stays out of doubt.
    static const char* columns =
        "SELECT upper(p.name) FROM sqlite_schema s, pragma_table_info(s.name, 'main') p WHERE s.type = 'table' "
        "GROUP BY upper(p.name) "
        "HAVING min(upper(p.type) GLOB 'NUMBER*' OR upper(p.type) GLOB '*INT*' OR upper(p.type) GLOB 'DECIMAL*')";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, columns, -1, &stmt, nullptr) != SQLITE_OK)
        RaiseError();
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(stmt, sqlite3_finalize);
    QSet<QString> names;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        names.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
    return names;
}

// Another connection's new table shows in the file's data version only once
// this connection begins a read: a statement naming a schema that came that
// way fails first. It runs once more when reading the schemas again finds
// new ones, as long as nothing of it ran yet (one statement, or a block,
// which is all or nothing).
template <typename Run> auto SqliteConnection::retryOnNewSchemas(const QString& oracleSql, bool block, Run run)
{
    try {
        return run();
    } catch (const EDatabaseError&) {
        const QStringList known = dialect_.schemas;
        const sql::Translation translation = translate(oracleSql).translation;
        const bool nothingRan = translation.statements.size() <= 1 || (block && translation.block);
        refreshSchemas(true);
        if (!nothingRan || dialect_.schemas == known)
            throw;
        return run();
    }
}

// The translation stays valid until the next call: only this function adds
// to the translations kept, and only reading the schemas again drops them.
const SqliteConnection::Translated& SqliteConnection::translate(const QString& oracleSql)
{
    refreshSchemas();
    auto it = translations_.find(oracleSql);
    if (it != translations_.end())
        return *it;
    // SQLite reads a statement only up to a NUL: the rest would silently go.
    if (oracleSql.contains(QChar(0)))
        throw EDatabaseError(
            QStringLiteral("The statement holds a NUL character at position %1").arg(oracleSql.indexOf(QChar(0)) + 1));
    Translated translated{sql::Translate(oracleSql, dialect_), {}};
    translated.texts.reserve(translated.translation.statements.size());
    for (const sql::TranslatedStatement& st : std::as_const(translated.translation.statements))
        translated.texts.push_back(st.text.toUtf8());
    if (translations_.size() >= TranslationCacheLimit)
        translations_.clear();
    return *translations_.insert(oracleSql, std::move(translated));
}

sqlite3_stmt* SqliteConnection::Prepare(const QByteArray& text)
{
    QByteArray tail;
    sqlite3_stmt* stmt = cache_->Acquire(text, &tail);
    if (!stmt) {
        if (sqlite3_errcode(db_) == SQLITE_OK)
            throw EDatabaseError(QStringLiteral("The statement is empty"));
        RaiseError();
    }
    // One statement at a time: text after the first statement would be
    // silently ignored, so refuse it.
    for (const char c : tail) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != ';') {
            sqlite3_finalize(stmt);
            throw EDatabaseError(QStringLiteral("Unexpected text after the end of the statement: %1")
                                     .arg(QString::fromUtf8(tail).left(40)));
        }
    }
    return stmt;
}

qint64 SqliteConnection::runStatement(const QByteArray& text, const QStringList& names, const ParamValues& params)
{
    StatementGuard guard(*this, text);
    BindParams(*this, guard.stmt, names, params);
    int rc;
    while ((rc = sqlite3_step(guard.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        try {
            RaiseError();
        } catch (const EDatabaseError& error) {
            throw sql::StatementFailure(error, text);
        }
    }
    return sqlite3_changes64(db_);
}

void SqliteConnection::run(TransactionStep step)
{
    static const char* const texts[] = {"BEGIN IMMEDIATE", "COMMIT", "ROLLBACK"};
    sqlite3_stmt*& stmt = transactionSteps_[static_cast<int>(step)];
    if (!stmt && sqlite3_prepare_v2(db_, texts[static_cast<int>(step)], -1, &stmt, nullptr) != SQLITE_OK)
        RaiseError();
    // Reset whatever happens, once a failure's message is taken.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> resetOnExit(stmt, sqlite3_reset);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        RaiseError();
}

void SqliteConnection::runPlain(const char* text)
{
    char* error = nullptr;
    if (sqlite3_exec(db_, text, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db_));
        sqlite3_free(error);
        RaiseEngineError(db_, message);
    }
}

std::shared_ptr<const SqliteKeyset> SqliteConnection::keysetFor(const QString& sqliteSelect)
{
    auto it = keysets_.find(sqliteSelect);
    if (it == keysets_.end()) {
        if (keysets_.size() >= TranslationCacheLimit)
            keysets_.clear();
        auto plan = std::make_shared<SqliteKeyset>(SqliteKeyset::Plan(sqliteSelect));
        it = keysets_.insert(sqliteSelect, plan->Usable() ? plan : nullptr);
    }
    return *it;
}

std::unique_ptr<ICursor> SqliteConnection::OpenCursor(const QString& oracleSql, const ParamValues& params)
{
    return retryOnNewSchemas(oracleSql, false, [&] { return openCursor(oracleSql, params); });
}

std::unique_ptr<ICursor> SqliteConnection::openCursor(const QString& oracleSql, const ParamValues& params)
{
    const Translated& translated = translate(oracleSql);
    const sql::Translation& translation = translated.translation;
    if (translation.statements.isEmpty())
        throw EDatabaseError(QStringLiteral("The statement is empty"));
    for (int i = 0; i + 1 < translation.statements.size(); ++i)
        runStatement(translated.texts.at(i), translation.statements.at(i).params, params);
    const auto& last = translation.statements.last();
    std::shared_ptr<const SqliteKeyset> keyset = keysetFor(last.text);
    QByteArray text;
    sqlite3_stmt* stmt = nullptr;
    if (keyset) {
        // A table without a rowid (a view, say) cannot be read by key.
        text = keyset->ReadText().toUtf8();
        try {
            stmt = Prepare(text);
        } catch (const EDatabaseError&) {
            keysets_.insert(last.text, nullptr);
            keyset.reset();
        }
    }
    if (!stmt) {
        text = translated.texts.last();
        stmt = Prepare(text);
    }
    try {
        BindParams(*this, stmt, last.params, params);
        if (sqlite3_column_count(stmt) == 0)
            throw EDatabaseError(QStringLiteral("The statement returns no rows"));
    } catch (...) {
        Release(text, stmt);
        throw;
    }
    return std::make_unique<SqliteCursor>(*this, text, stmt, std::move(keyset), last.params, params);
}

qint64 SqliteConnection::Execute(const QString& oracleSql, const ParamValues& params)
{
    return retryOnNewSchemas(oracleSql, true, [&] { return execute(oracleSql, params); });
}

qint64 SqliteConnection::execute(const QString& oracleSql, const ParamValues& params)
{
    const Translated& translated = translate(oracleSql);
    const QVector<sql::TranslatedStatement>& statements = translated.translation.statements;
    if (statements.size() == 1 && !translated.translation.block) {
        if (const std::optional<TransactionStep> end = transactionEnd(translated.texts.at(0))) {
            endTransaction(*end);
            return 0;
        }
    }
    if (!translated.translation.block || statements.size() <= 1) {
        qint64 changed = 0;
        for (int i = 0; i < statements.size(); ++i)
            changed = runStatement(translated.texts.at(i), statements.at(i).params, params);
        if (!InTransaction())
            absorbOwnCommit();
        return changed;
    }
    // A block is all or nothing, as one statement is.
    runPlain("SAVEPOINT orvek_block");
    try {
        qint64 changed = 0;
        for (int i = 0; i < statements.size(); ++i)
            changed = runStatement(translated.texts.at(i), statements.at(i).params, params);
        runPlain("RELEASE orvek_block");
        if (!InTransaction())
            absorbOwnCommit();
        return changed;
    } catch (...) {
        try {
            for (SqliteCursor* c : cursors_)
                c->Suspend();
            runPlain("ROLLBACK TO orvek_block");
            runPlain("RELEASE orvek_block");
        } catch (...) {
            // The original failure is the one to report.
        }
        throw;
    }
}

bool SqliteConnection::ReadRow(const QString& oracleSelect, const ParamValues& params, QVector<QVariant>& row,
                               RowLock lock)
{
    // The transaction that is about to write holds the file's write lock
    // already: nobody else can change the row before it ends.
    (void)lock;
    const bool found =
        retryOnNewSchemas(oracleSelect, false, [&] { return readRow(oracleSelect, params, readCells_); });
    if (found)
        row = readCells_.Values();
    return found;
}

const CellRow* SqliteConnection::ReadRowCells(const QString& oracleSelect, const ParamValues& params, RowLock lock)
{
    (void)lock; // as in ReadRow
    const bool found =
        retryOnNewSchemas(oracleSelect, false, [&] { return readRow(oracleSelect, params, readCells_); });
    return found ? &readCells_ : nullptr;
}

bool SqliteConnection::readRow(const QString& oracleSelect, const ParamValues& params, CellRow& row)
{
    const Translated& translated = translate(oracleSelect);
    const sql::Translation& translation = translated.translation;
    if (translation.statements.size() != 1 || !translation.statements.first().returnsRows)
        throw EDatabaseError(QStringLiteral("A row is read by one select"));
    StatementGuard guard(*this, translated.texts.first());
    BindParams(*this, guard.stmt, translation.statements.first().params, params);
    const int rc = sqlite3_step(guard.stmt);
    if (rc == SQLITE_DONE)
        return false;
    if (rc != SQLITE_ROW)
        RaiseError();
    ReadStatementCells(guard.stmt, row);
    return true;
}

std::optional<SqliteConnection::TransactionStep> SqliteConnection::transactionEnd(const QByteArray& text)
{
    QByteArray words = text.simplified().toUpper();
    if (words.endsWith(';'))
        words.chop(1);
    words = words.trimmed();
    if (words == "COMMIT" || words == "COMMIT WORK")
        return TransactionStep::Commit;
    if (words == "ROLLBACK" || words == "ROLLBACK WORK")
        return TransactionStep::Rollback;
    return std::nullopt;
}

// Oracle is always in a transaction: COMMIT or ROLLBACK with nothing begun
// does nothing, where the engine would refuse it.
void SqliteConnection::endTransaction(TransactionStep step)
{
    if (!InTransaction())
        return;
    if (step == TransactionStep::Commit)
        Commit();
    else
        Rollback();
}

bool SqliteConnection::InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

void SqliteConnection::StartTransaction()
{
    if (InTransaction())
        throw EDatabaseError(QStringLiteral("A transaction is already active"));
    // The engine's own words, which the suite's wording knows, and why.
    if (!readOnlyReason_.isEmpty())
        throw EDatabaseError(QStringLiteral("attempt to write a readonly database: %1").arg(readOnlyReason_),
                             SQLITE_READONLY, SQLITE_READONLY);
    // IMMEDIATE takes the write lock now (waiting up to the busy timeout),
    // so that a save never fails half-way for a lock it could have waited
    // for.
    try {
        run(TransactionStep::Begin);
    } catch (const EDatabaseError&) {
        if ((sqlite3_extended_errcode(db_) & 0xff) != SQLITE_BUSY || cursors_.empty())
            throw;
        // A pending read of an open list pins an older snapshot, and the
        // write lock cannot be had on it: end those reads (they resume on
        // their next fetch) and try again.
        for (SqliteCursor* c : cursors_)
            c->Suspend();
        run(TransactionStep::Begin);
    }
}

void SqliteConnection::Commit()
{
    if (!InTransaction())
        throw EDatabaseError(QStringLiteral("No transaction is active"));
    run(TransactionStep::Commit);
    absorbOwnCommit();
}

void SqliteConnection::Rollback()
{
    if (!InTransaction())
        throw EDatabaseError(QStringLiteral("No transaction is active"));
    // A rollback ends pending reads; suspended first, they know where to go on.
    for (SqliteCursor* c : cursors_)
        c->Suspend();
    run(TransactionStep::Rollback);
}

namespace {

int waitForLock(void* policy, int attempt) { return static_cast<BusyWait*>(policy)->KeepWaiting(attempt) ? 1 : 0; }

} // namespace

void SqliteConnection::SetBusyTimeout(int milliseconds)
{
    busyWait_ = std::make_unique<BusyWait>(milliseconds);
    sqlite3_busy_handler(db_, waitForLock, busyWait_.get());
}

void SqliteConnection::ShareBusyWaitWithExtension()
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT ORVEK__SET_BUSY_WAIT(?1)", -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return; // a plain SQLite file without the suite's routines
    }
    busyWaitHook_ = BusyWaitHook{waitForLock, busyWait_.get()};
    sqlite3_bind_pointer(stmt, 1, &busyWaitHook_, "orvek-busy-wait", nullptr);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        RaiseError();
}

void SqliteConnection::Login(const QString& user, const QString& password)
{
    runStatement(QByteArrayLiteral("SELECT ORVEK_LOGIN(?1, ?2)"), {QStringLiteral("user"), QStringLiteral("password")},
                 {{QStringLiteral("user"), user}, {QStringLiteral("password"), password}});
    userName_ = user.toUpper();
}

} // namespace db::sqlite
