#include "ExtensionLocator.h"

#include "SuiteDatabaseError.h"
#include "db/Installation.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace suite {
namespace {

const QString ExtensionFileName = QStringLiteral("orvek_suite.so");
constexpr const char* EntryPoint = "sqlite3_orveksuite_init";

// Re-disables loading however the load ends.
class LoadingEnabled {
public:
    explicit LoadingEnabled(sqlite3* db) : db_(db)
    {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
    }
    ~LoadingEnabled() { sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr); }
    LoadingEnabled(const LoadingEnabled&) = delete;
    LoadingEnabled& operator=(const LoadingEnabled&) = delete;

private:
    sqlite3* db_;
};

} // namespace

QString ExtensionPath()
{
    QStringList looked;
    for (const QString& folder : {db::PrivateLibraryFolder(), qEnvironmentVariable("ORVEK_BIN_DIR")}) {
        if (folder.isEmpty())
            continue;
        const QString candidate = QDir(folder).filePath(ExtensionFileName);
        if (QFileInfo(candidate).isFile())
            return candidate;
        looked << folder;
    }
    throw SuiteDatabaseError(QStringLiteral("The suite's SQLite extension %1 was not found in %2. "
                                            "Build it, or set ORVEK_BIN_DIR to the folder that holds it.")
                                 .arg(ExtensionFileName, looked.join(QStringLiteral(" nor in "))));
}

void LoadSuiteExtension(sqlite3* db)
{
    const QByteArray path = ExtensionPath().toUtf8();
    const LoadingEnabled loading(db);
    char* message = nullptr;
    if (sqlite3_load_extension(db, path.constData(), EntryPoint, &message) != SQLITE_OK) {
        const QString reason = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
        sqlite3_free(message);
        throw SuiteDatabaseError(QStringLiteral("Loading %1 failed: %2").arg(QString::fromUtf8(path), reason));
    }
}

} // namespace suite
