#include "ConnectionSettings.h"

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

QString ConnectionSettings::SuiteRoleStatement() const
{
    static const QRegularExpression form(QStringLiteral("^[A-Z0-9]+$"));
    if (!form.match(RolePassword).hasMatch()) {
        const QString ignored = FileProblem.isEmpty() ? QString() : QLatin1Char(' ') + FileProblem;
        throw EDatabaseError(QStringLiteral("A senha do papel ORVEK_USER não está configurada corretamente "
                                            "(ROLE PASSWORD: letras maiúsculas e dígitos).") +
                             ignored);
    }
    return QStringLiteral("SET ROLE ORVEK_USER IDENTIFIED BY ") + sql::QuotedIdentifier(RolePassword);
}

} // namespace db
