#include "ConnectionSettings.h"

#include "Driver.h"
#include "Exceptions.h"
#include "FileReplacement.h"
#include "sql/SqlText.h"

#include <QRegularExpression>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

namespace db {

namespace {

QString fromFile(const QStringList& lines, const QString& key)
{
    for (const QString& line : lines) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return QString();
}

QString pick(const char* variable, const QStringList& lines, const QString& key)
{
    const QString env = qEnvironmentVariable(variable);
    return env.isEmpty() ? fromFile(lines, key) : env;
}

bool ownerOnly(const QString& path)
{
    const QFileDevice::Permissions p = QFileInfo(path).permissions();
    return !(p & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
}

QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
}

} // namespace

QString ConnectionSettings::FilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("orvek/orvek.conf"));
}

QString ConnectionSettings::DefaultDatabasePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("orvek/orvek.db"));
}

ConnectionSettings ConnectionSettings::Load()
{
    ConnectionSettings s;
    QStringList lines;
    const QString path = FilePath();
    if (QFileInfo::exists(path)) {
        if (ownerOnly(path))
            lines = readLines(path);
        else
            s.FileProblem = QStringLiteral("O arquivo de configuração %1 pode ser lido por outros usuários e não "
                                           "foi usado; deixe-o legível só pelo dono (chmod 600).")
                                .arg(path);
    }
    s.ServerName = pick("ORVEK_SERVER_NAME", lines, QStringLiteral("SERVER NAME"));
    if (s.ServerName.isEmpty())
        s.ServerName = DefaultDatabasePath();
    s.UserName = pick("ORVEK_USER_NAME", lines, QStringLiteral("USER NAME"));
    s.Password = pick("ORVEK_PASSWORD", lines, QStringLiteral("PASSWORD"));
    s.RolePassword = pick("ORVEK_ROLE_PASSWORD", lines, QStringLiteral("ROLE PASSWORD"));
    return s;
}

void ConnectionSettings::Store(const QString& key, const QString& value)
{
    const QString path = FilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QStringList lines = QFileInfo::exists(path) ? readLines(path) : QStringList();
    bool replaced = false;
    for (QString& line : lines) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            line = key + QLatin1Char('=') + value;
            replaced = true;
        }
    }
    if (!replaced)
        lines << key + QLatin1Char('=') + value;
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    FileReplacement settings(path);
    QFileDevice& file = settings.Open(QIODevice::Text);
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    settings.Commit();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool ConnectionSettings::IsValidRolePassword(const QString& password)
{
    static const QRegularExpression form(QStringLiteral("^[A-Z0-9]+$"));
    return form.match(password).hasMatch();
}

QString ConnectionSettings::RolePasswordOrigin() const
{
    if (!qEnvironmentVariable("ORVEK_ROLE_PASSWORD").isEmpty())
        return QStringLiteral("a variável de ambiente ORVEK_ROLE_PASSWORD");
    return QStringLiteral("ROLE PASSWORD no arquivo de configuração %1").arg(FilePath());
}

QString ConnectionSettings::SuiteRoleStatement() const
{
    if (!IsValidRolePassword(RolePassword)) {
        const QString ignored = FileProblem.isEmpty() ? QString() : QLatin1Char(' ') + FileProblem;
        throw EDatabaseError(QStringLiteral("A senha do papel ORVEK_USER não está configurada corretamente: "
                                            "corrija %1 (só letras maiúsculas e dígitos).")
                                 .arg(RolePasswordOrigin()) +
                             ignored);
    }
    return QStringLiteral("SET ROLE ORVEK_USER IDENTIFIED BY ") + sql::QuotedIdentifier(RolePassword);
}

void ConnectionSettings::EnableSuiteRole(IConnection& connection) const
{
    try {
        connection.Execute(SuiteRoleStatement(), {});
    } catch (const EDatabaseError& e) {
        if (!e.Message().contains(QLatin1String("ORA-01979")))
            throw;
        throw EDatabaseError(QStringLiteral("A senha do papel ORVEK_USER não confere com a da base de dados: "
                                            "corrija %1 com a senha que foi dada ao criar a base (%2)")
                                 .arg(RolePasswordOrigin(), e.Message()),
                             e.SqlState(), false, e.IsConnectionLost());
    }
}

HDBIDB ConnectionSettings::LogIn(const QString& database, const QString& user, const QString& password)
{
    const bool onServer = IsServerConnectionText(database);
    if (!onServer && !QFileInfo(database).isFile())
        throw EDatabaseError(QStringLiteral("The database file %1 does not exist.").arg(database));
    QStringList params{QStringLiteral("SERVER NAME=") + ServerNameFor(database)};
    if (!user.isEmpty())
        params << QStringLiteral("USER NAME=") + user << QStringLiteral("PASSWORD=") + password;
    HDBIDB handle = Session().OpenConnection(params);
    if (!onServer)
        return handle;
    // The suite's tables let a connection in only once the role ORVEK_USER
    // is enabled on it with the role password.
    try {
        Load().EnableSuiteRole(Session().Connection(handle));
    } catch (...) {
        Session().CloseConnection(handle);
        throw;
    }
    return handle;
}

bool ConnectionSettings::IsRefusedLogin(const QString& message) { return message.contains(QLatin1String("ORA-01017")); }

} // namespace db
