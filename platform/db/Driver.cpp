#include "Driver.h"

#include "Exceptions.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <mutex>
#include <vector>

namespace db {

ICursor::~ICursor() = default;

bool ICursor::NextPacked(PackedRowWriter& row)
{
    QVector<QVariant> values;
    if (!Next(values))
        return false;
    for (const QVariant& v : values)
        row.AddVariant(v);
    return true;
}

bool ICursor::NextCells(CellRow& row)
{
    PackedRowWriter packed;
    if (!NextPacked(packed))
        return false;
    row.AssignPacked(packed.Data(), packed.Size(), ColumnCount());
    return true;
}

IConnection::~IConnection() = default;

const CellRow* IConnection::ReadRowCells(const QString& oracleSelect, const ParamValues& params, RowLock lock)
{
    (void)oracleSelect;
    (void)params;
    (void)lock;
    throw EDatabaseError(QStringLiteral("The %1 driver hands out no row as cells").arg(EngineName()));
}
IDriver::~IDriver() = default;

namespace {
std::vector<std::shared_ptr<IDriver>>& drivers()
{
    static std::vector<std::shared_ptr<IDriver>> list;
    return list;
}
} // namespace

void RegisterDriver(std::shared_ptr<IDriver> driver)
{
    for (const auto& d : drivers())
        if (d->Name() == driver->Name())
            return;
    drivers().push_back(std::move(driver));
}

std::shared_ptr<IDriver> FindDriver(const QStringList& params)
{
    for (const auto& d : drivers())
        if (d->Accepts(params))
            return d;
    return nullptr;
}

namespace {
int findParam(const QStringList& params, const QString& name)
{
    for (int i = 0; i < params.size(); ++i) {
        const QString& line = params.at(i);
        const int eq = line.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? line : line.left(eq);
        if (key.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
} // namespace

QString ParamValueOf(const QStringList& params, const QString& name)
{
    const int i = findParam(params, name);
    if (i < 0)
        return QString();
    const QString& line = params.at(i);
    const int eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.mid(eq + 1);
}

bool HasParam(const QStringList& params, const QString& name) { return findParam(params, name) >= 0; }

bool IsServerConnectionText(const QString& database)
{
    static const QRegularExpression server(
        QStringLiteral("^\\s*[a-z][a-z0-9+.-]*://|(^|\\s)(host|hostaddr|dbname|service)\\s*="),
        QRegularExpression::CaseInsensitiveOption);
    return server.match(database).hasMatch();
}

QString ServerNameFor(const QString& database)
{
    return IsServerConnectionText(database) ? database.trimmed() : QFileInfo(database).absoluteFilePath();
}

} // namespace db
