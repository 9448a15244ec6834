#include "SqliteDriver.h"

#include "SqliteConnection.h"
#include "SqliteCursor.h"
#include "db/Exceptions.h"
#include "db/Installation.h"
#include "db/OwnWrites_p.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <unistd.h>
#include <sqlite3.h>

namespace db::sqlite {

namespace {

QString serverName(const QStringList& params) { return ParamValueOf(params, QStringLiteral("SERVER NAME")).trimmed(); }

QString extensionPath(const QStringList& params, bool& explicitlyNamed)
{
    explicitlyNamed = true;
    QString path = ParamValueOf(params, QStringLiteral("SQLITE EXTENSION")).trimmed();
    if (path.isEmpty())
        path = qEnvironmentVariable("ORVEK_SQLITE_EXTENSION");
    if (!path.isEmpty())
        return path;
    explicitlyNamed = false;
    return QDir(PrivateLibraryFolder()).filePath(QStringLiteral("orvek_suite.so"));
}

void exec(sqlite3* db, const char* text)
{
    char* error = nullptr;
    if (sqlite3_exec(db, text, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        RaiseEngineError(db, message);
    }
}

void loadExtension(sqlite3* db, const QStringList& params)
{
    bool named = false;
    const QString path = extensionPath(params, named);
    if (!QFileInfo::exists(path)) {
        if (named)
            throw EDatabaseError(QStringLiteral("The database extension %1 does not exist").arg(path));
        return; // a plain SQLite file without the suite's routines
    }
    // Loading is switched on for this one call, through the C interface only:
    // SQL text can never load a library.
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
    char* error = nullptr;
    const int rc = sqlite3_load_extension(db, QFile::encodeName(path).constData(), "sqlite3_orveksuite_init", &error);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : "unknown error");
        sqlite3_free(error);
        throw EDatabaseError(QStringLiteral("Cannot load the database extension %1: %2").arg(path, message));
    }
}

bool openedForReading(const QStringList& params)
{
    return ParamValueOf(params, QStringLiteral("OPEN MODE"))
               .trimmed()
               .compare(QLatin1String("READ ONLY"), Qt::CaseInsensitive) == 0;
}

bool mayWrite(const QString& path) { return ::access(QFile::encodeName(path).constData(), W_OK) == 0; }

// How the file can be opened by this user. A file the user may not write
// opens for reading, so lists, searches and listings still work; the
// reason tells the user why saving is refused. A file in a folder the user
// may not write cannot get the write-ahead log's index beside it: while no
// other connection has the file open (no index exists), it is read as an
// unchanging file.
struct OpenMode {
    QString readOnlyReason;
    bool immutable = false;
};

OpenMode openModeFor(const QString& path, const QStringList& params)
{
    OpenMode mode;
    const QString folder = QFileInfo(path).absolutePath();
    if (openedForReading(params))
        mode.readOnlyReason = QStringLiteral("the database %1 was opened for reading only").arg(path);
    else if (!mayWrite(path))
        mode.readOnlyReason = QStringLiteral("this user may not write the database file %1").arg(path);
    else if (!mayWrite(folder))
        mode.readOnlyReason =
            QStringLiteral("this user may not write the folder %1 of the database file").arg(folder);
    mode.immutable = !mayWrite(folder) && !QFileInfo::exists(path + QStringLiteral("-shm"));
    return mode;
}

// The file as an SQLite URI, so that the open mode can go with it.
QByteArray uriFor(const QString& path, const OpenMode& mode)
{
    QByteArray uri = QByteArrayLiteral("file:") + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/");
    if (!mode.readOnlyReason.isEmpty())
        uri += mode.immutable ? QByteArrayLiteral("?mode=ro&immutable=1") : QByteArrayLiteral("?mode=ro");
    return uri;
}

[[noreturn]] void notASuiteDatabase(const QString& path, const QString& why)
{
    throw EDatabaseError(QStringLiteral("The file %1 is not a suite database (%2)").arg(path, why));
}

// A login needs the suite's users: a file without them (a plain SQLite file
// of another program, or no SQLite file at all) is named for what it is, not
// answered as a wrong password.
void checkSuiteDatabase(sqlite3* db, const QString& path)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'ORVEK__USUARIO'", -1,
                                &stmt, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    if (rc == SQLITE_ROW)
        return;
    if (rc == SQLITE_DONE)
        notASuiteDatabase(path, QStringLiteral("it holds none of the suite's tables"));
    if ((rc & 0xff) == SQLITE_NOTADB)
        notASuiteDatabase(path, message);
    RaiseEngineError(db, QStringLiteral("Cannot read the database file %1: %2").arg(path, message));
}

void configure(SqliteConnection& connection, const QStringList& params)
{
    sqlite3* db = connection.Handle();
    sqlite3_extended_result_codes(db, 1);
    // Oracle never reads "text" as a string: an unknown quoted name is an error.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    bool ok = false;
    int timeout = ParamValueOf(params, QStringLiteral("BUSY TIMEOUT")).toInt(&ok);
    if (!ok || timeout < 0)
        timeout = 5000;
    connection.SetBusyTimeout(timeout);
    if (connection.ReadOnlyReason().isEmpty()) {
        exec(db, "PRAGMA journal_mode=WAL");
        // A save reported as committed survives a power cut, not only a
        // killed process: WAL's NORMAL setting does not sync at commit.
        exec(db, "PRAGMA synchronous=FULL");
        // Once a checkpoint catches up (no list holds an old read), the log
        // is cut back to this size, so it stays small under steady writes.
        exec(db, "PRAGMA journal_size_limit=4194304");
    }
    exec(db, "PRAGMA foreign_keys=ON");
    exec(db, "PRAGMA case_sensitive_like=ON");
}

} // namespace

bool SqliteDriver::Accepts(const QStringList& params) const
{
    const QString server = serverName(params);
    if (server.isEmpty())
        return false;
    return !server.startsWith(QLatin1String("postgres"), Qt::CaseInsensitive) &&
           !server.contains(QLatin1String("host="), Qt::CaseInsensitive);
}

std::unique_ptr<IConnection> SqliteDriver::Connect(const QStringList& params)
{
    const QString path = serverName(params);
    // A login never creates a database: a missing file is an error, and so
    // is an empty one, which the engine would otherwise make a database of
    // by writing to it.
    const QFileInfo file(path);
    if (!file.isFile())
        throw EDatabaseError(QStringLiteral("The database file %1 does not exist").arg(path));
    if (file.size() == 0)
        notASuiteDatabase(path, QStringLiteral("the file is empty"));
    const OpenMode mode = openModeFor(path, params);
    sqlite3* db = nullptr;
    // A connection serves one thread at a time (the one that opened it), so
    // the engine need not lock it around every call: reading a value is one
    // call, and a million values took a million lock pairs.
    const int flags = (mode.readOnlyReason.isEmpty() ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) |
                      SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    if (sqlite3_open_v2(uriFor(path, mode).constData(), &db, flags, nullptr) != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close_v2(db);
        throw EDatabaseError(QStringLiteral("Cannot open the database file %1: %2").arg(path, message));
    }
    auto connection = std::make_unique<SqliteConnection>(db, QString());
    connection->SetReadOnlyReason(mode.readOnlyReason);
    const QString user = ParamValueOf(params, QStringLiteral("USER NAME")).trimmed();
    // Checked before anything is written (the log's mode is): a file that is
    // no suite database is left exactly as it was.
    if (!user.isEmpty())
        checkSuiteDatabase(db, path);
    configure(*connection, params);
    loadExtension(db, params);
    connection->ShareBusyWaitWithExtension();
    if (!user.isEmpty())
        connection->Login(user, ParamValueOf(params, QStringLiteral("PASSWORD")));
    return connection;
}

QString ReadOnlyReason(const QStringList& params) { return openModeFor(serverName(params), params).readOnlyReason; }

void RegisterSqliteDriver()
{
    RegisterDriver(std::make_shared<SqliteDriver>());
    OwnWritesScope::SetListener([](ICursor* cursor, bool writing) {
        if (auto* ours = dynamic_cast<SqliteCursor*>(cursor))
            ours->OwnWrites(writing);
    });
}

} // namespace db::sqlite

namespace {
// The embedded engine is always there: register it when the library loads.
const bool sqliteRegistered = (db::sqlite::RegisterSqliteDriver(), true);
} // namespace
