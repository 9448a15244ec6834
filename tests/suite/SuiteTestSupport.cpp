#include "SuiteTestSupport.h"

#include "admin/ExtensionLocator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace suite::test {

const CreatedSuiteDatabase& SharedDemoDatabase()
{
    static QTemporaryDir folder;
    static const CreatedSuiteDatabase created = [] {
        CreateOptions options;
        options.Demo = true;
        options.RolePassword = TestRolePassword;
        return CreateSuiteDatabase(folder.filePath(QStringLiteral("demo.db")), options);
    }();
    return created;
}

QString CopyDemoDatabaseTo(const QTemporaryDir& folder)
{
    const QString copy = folder.filePath(QStringLiteral("suite.db"));
    if (!QFile::copy(SharedDemoDatabase().Path, copy))
        ADD_FAILURE() << "cannot copy the demo database to " << copy.toStdString();
    return copy;
}

QString BuiltFile(const QString& name)
{
    const QString folder = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
    return QDir(folder).filePath(name);
}

SuiteConnection::SuiteConnection(const QString& path)
{
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        ADD_FAILURE() << "cannot open " << path.toStdString() << ": " << sqlite3_errmsg(m_db);
    sqlite3_busy_timeout(m_db, 2000);
    LoadSuiteExtension(m_db);
    Execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    Execute(QStringLiteral("PRAGMA case_sensitive_like = ON"));
}

SuiteConnection::~SuiteConnection() { sqlite3_close_v2(m_db); }

QVariant SuiteConnection::Value(const QString& sql, const QVariantList& parameters)
{
    QVariant first;
    const QString error = Run(sql, parameters, &first);
    EXPECT_TRUE(error.isEmpty()) << sql.toStdString() << " failed: " << error.toStdString();
    return first;
}

void SuiteConnection::Execute(const QString& sql, const QVariantList& parameters) { Value(sql, parameters); }

QString SuiteConnection::Error(const QString& sql, const QVariantList& parameters)
{
    return Run(sql, parameters, nullptr);
}

namespace {

void Bind(sqlite3_stmt* statement, int index, const QVariant& value)
{
    if (value.isNull()) {
        sqlite3_bind_null(statement, index);
    } else if (value.typeId() == QMetaType::Double) {
        sqlite3_bind_double(statement, index, value.toDouble());
    } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
        sqlite3_bind_int64(statement, index, value.toLongLong());
    } else if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(statement, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    } else {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(statement, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
}

QVariant ColumnValue(sqlite3_stmt* statement)
{
    switch (sqlite3_column_type(statement, 0)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qint64>(sqlite3_column_int64(statement, 0)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(statement, 0));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                                   sqlite3_column_bytes(statement, 0)));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
    default: return {};
    }
}

} // namespace

QString SuiteConnection::Run(const QString& sql, const QVariantList& parameters, QVariant* first)
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), -1, &statement, nullptr) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(m_db));
    for (int i = 0; i < parameters.size(); ++i)
        Bind(statement, i + 1, parameters[i]);
    int code = SQLITE_ROW;
    bool firstRow = true;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        if (firstRow && first && sqlite3_column_count(statement) > 0)
            *first = ColumnValue(statement);
        firstRow = false;
    }
    QString error;
    if (code != SQLITE_DONE)
        error = QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_finalize(statement);
    return error;
}

QString Typed(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("null");
    switch (value.typeId()) {
    case QMetaType::LongLong: return QStringLiteral("int:") + value.toString();
    case QMetaType::Double:
        return QStringLiteral("real:") + QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QByteArray: return QStringLiteral("blob:") + QString::fromLatin1(value.toByteArray().toHex());
    default: return QStringLiteral("text:") + value.toString();
    }
}

void DemoDatabaseTest::SetUp()
{
    ASSERT_TRUE(m_folder.isValid());
    m_path = CopyDemoDatabaseTo(m_folder);
    m_db = Connect();
}

std::unique_ptr<SuiteConnection> DemoDatabaseTest::Connect() const { return std::make_unique<SuiteConnection>(m_path); }

} // namespace suite::test
