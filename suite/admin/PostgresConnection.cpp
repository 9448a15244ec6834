/*
 * Wraps one libpq connection so that its callers deal in QString and QVariant. ExecuteScript sends
 * plain text through PQexec, while Execute and Value share one PQexecParams path fed by
 * TextParameters. A failed result becomes a SuiteDatabaseError carrying the text that
 * ServerMessage finds. The quoting and password helpers get strings that libpq allocated and hand
 * them to Checked, which copies and frees them.
 */
#include "PostgresConnection.h"

#include "SuiteDatabaseError.h"

#include <QByteArray>
#include <QList>

#include <memory>
#include <vector>

namespace suite {
namespace {

// A failed command also yields a result that must be cleared; owning it here frees it when the
// error is thrown.
struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// A null result counts as a failure, since PQresultStatus reports PGRES_FATAL_ERROR for it. So
// does an empty query, which has a status of its own.
bool Succeeded(const PGresult* result)
{
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// The result's own message comes first; without a result, or with an empty message, the
// connection's last error stands in. Trimmed because libpq ends its messages with a line break.
QString ServerMessage(const PGconn* connection, const PGresult* result)
{
    const char* message = result ? PQresultErrorMessage(result) : nullptr;
    if (!message || !*message)
        message = PQerrorMessage(connection);
    return QString::fromUtf8(message).trimmed();
}

// Parameters in libpq's text form; the texts live as long as this object.
class TextParameters {
public:
    explicit TextParameters(const QVariantList& values)
    {
        // Reserved up front, so that the vector does not regrow while pointers to its texts are
        // being collected.
        texts_.reserve(values.size());
        for (const QVariant& value : values) {
            if (value.isNull()) {
                // The empty text only keeps both vectors in step; the null pointer is what libpq
                // sends as NULL. An empty QString still gets a real pointer and arrives as an
                // empty text.
                texts_.emplace_back();
                pointers_.push_back(nullptr);
                continue;
            }
            // The hex form of bytea: the bytes 0A FF become \x0aff, which holds no zero byte that
            // would end the text early.
            if (value.typeId() == QMetaType::QByteArray)
                texts_.push_back("\\x" + value.toByteArray().toHex());
            else if (value.typeId() == QMetaType::Bool)
                texts_.push_back(value.toBool() ? "1" : "0");
            else
                texts_.push_back(value.toString().toUtf8());
            pointers_.push_back(texts_.back().constData());
        }
    }

    int Count() const { return static_cast<int>(pointers_.size()); }
    const char* const* Values() const { return pointers_.data(); }

private:
    std::vector<QByteArray> texts_;
    std::vector<const char*> pointers_;
};

} // namespace

PostgresConnection::PostgresConnection(const QString& target)
{
    const QByteArray targetText = target.toUtf8();
    const char* keywords[] = {"dbname", "client_encoding", "application_name", nullptr};
    const char* values[] = {targetText.constData(), "UTF8", "orvek-suitedb", nullptr};
    // The final 1 makes libpq expand a URI or connection string given as dbname. Later keywords
    // win over earlier ones, so the encoding stays UTF8 whatever the target says, as the fromUtf8
    // calls here require.
    connection_ = PQconnectdbParams(keywords, values, 1);
    if (!connection_)
        throw SuiteDatabaseError(QStringLiteral("Cannot connect to the database server: out of memory."));
    if (PQstatus(connection_) != CONNECTION_OK)
        Fail(QStringLiteral("Cannot connect to the database server"));
    // The server's notices ("... does not exist, skipping") are no news to an operator.
    PQsetNoticeProcessor(
        connection_, [](void*, const char*) {}, nullptr);
}

PostgresConnection::~PostgresConnection() { PQfinish(connection_); }

void PostgresConnection::ExecuteScript(const QString& sql)
{
    // PQexec stops at the first statement that fails and returns only the last result. Outside an
    // explicit BEGIN, the server runs the whole script as one transaction.
    const Result result(PQexec(connection_, sql.toUtf8().constData()));
    if (!Succeeded(result.get()))
        throw SuiteDatabaseError(QStringLiteral("%1: %2").arg(Description(), ServerMessage(connection_, result.get())));
}

void PostgresConnection::Execute(const QString& sql, const QVariantList& parameters) { Value(sql, parameters); }

QVariant PostgresConnection::Value(const QString& sql, const QVariantList& parameters)
{
    const TextParameters texts(parameters);
    // With no types given, the server infers each parameter's type from the statement, which may
    // need a cast such as $3::bytea. The null lengths and formats and the final 0 mean text both
    // ways.
    const Result result(PQexecParams(connection_, sql.toUtf8().constData(), texts.Count(), nullptr, texts.Values(),
                                     nullptr, nullptr, 0));
    if (!Succeeded(result.get()))
        throw SuiteDatabaseError(QStringLiteral("%1: %2").arg(Description(), ServerMessage(connection_, result.get())));
    // No row, no column and a NULL value all return a null QVariant. Anything else returns as
    // QString, so SELECT 1 gives "1" and callers convert it.
    if (PQntuples(result.get()) == 0 || PQnfields(result.get()) == 0 || PQgetisnull(result.get(), 0, 0))
        return {};
    return QString::fromUtf8(PQgetvalue(result.get(), 0, 0));
}

QString PostgresConnection::EncryptedPassword(const QString& role, const QString& password)
{
    // With the algorithm named, libpq does not ask the server for its password_encryption setting.
    return Checked(
        PQencryptPasswordConn(connection_, password.toUtf8().constData(), role.toUtf8().constData(), "scram-sha-256"),
        QStringLiteral("Cannot encrypt a password"));
}

QString PostgresConnection::QuotedIdentifier(const QString& name)
{
    const QByteArray text = name.toUtf8();
    // The returned text includes its quotes, so callers insert it bare: ana becomes "ana".
    // QuotedLiteral does likewise, turning it's into 'it''s'.
    return Checked(PQescapeIdentifier(connection_, text.constData(), static_cast<size_t>(text.size())),
                   QStringLiteral("Cannot quote the name %1").arg(name));
}

QString PostgresConnection::QuotedLiteral(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return Checked(PQescapeLiteral(connection_, bytes.constData(), static_cast<size_t>(bytes.size())),
                   QStringLiteral("Cannot quote a text"));
}

QString PostgresConnection::Description() const
{
    const char* host = PQhost(connection_);
    return QStringLiteral("database %1 on %2")
        .arg(QString::fromUtf8(PQdb(connection_)), QString::fromUtf8(host && *host ? host : "the local server"));
}

void PostgresConnection::Fail(const QString& doing) const
{
    throw SuiteDatabaseError(QStringLiteral("%1: %2").arg(doing, ServerMessage(connection_, nullptr)));
}

// Takes ownership of a string allocated by libpq. Null means failure, with nothing to free;
// otherwise the text is copied before PQfreemem releases the original.
QString PostgresConnection::Checked(char* libpqText, const QString& doing)
{
    if (!libpqText)
        Fail(doing);
    const QString text = QString::fromUtf8(libpqText);
    PQfreemem(libpqText);
    return text;
}

} // namespace suite
