#include "Query.h"

#include "Database.h"
#include "Exceptions.h"
#include "Format.h"
#include "QueryRecordCheck.h"
#include "Session.h"
#include "UpdateSQL.h"
#include "UpdateSQLRowCheck.h"
#include "sql/SingleDml.h"
#include "sql/SqlText.h"

namespace db {

// ---------------------------------------------------------------- TQuery

TQuery::TQuery(TComponent* owner) : TDataSet(owner) {}

TQuery::~TQuery()
{
    try {
        Close();
    } catch (...) {
        // A close while going away reports nothing.
    }
}

void TQuery::SetDatabaseName(const QString& name)
{
    if (name == databaseName_)
        return;
    Close();
    databaseName_ = name;
}

TDatabase& TQuery::Database() const { return Session().DatabaseByName(databaseName_); }

void TQuery::SetSQL(const QStringList& lines)
{
    Close();
    sql_ = lines;
    QStringList names;
    try {
        names = sql::ParameterNames(Text());
    } catch (const EDatabaseError&) {
        // Text that cannot be read has no parameters; opening it reports why.
    }
    params_.Assign(names);
}

void TQuery::AddSQL(const QString& line)
{
    QStringList lines = sql_;
    lines << line;
    SetSQL(lines);
}

std::unique_ptr<ICursor> TQuery::CreateCursor()
{
    TDatabase& database = Database();
    const ParamValues values = params_.Values();
    auto cursor = database.Connection().OpenCursor(Text(), values);
    database.RegisterDataSet(this);
    openOn_ = &database;
    return cursor;
}

void TQuery::InternalClose()
{
    for (UpdatePlan& plan : plans_) {
        plan.sources.clear();
        plan.values.clear();
        plan.checkPlanned = false;
    }
    if (openOn_)
        openOn_->UnregisterDataSet(this);
    openOn_ = nullptr;
}

void TQuery::ExecSQL()
{
    TDatabase& database = Database();
    rowsAffected_ = database.Connection().Execute(Text(), params_.Values());
}

TQuery::UpdatePlan& TQuery::updatePlan(TUpdateKind kind, const QStringList& sql)
{
    UpdatePlan& plan = plans_[static_cast<int>(kind)];
    // Every save asks again: lines that did not change keep their plan.
    if (plan.lines != sql || plan.text.isEmpty()) {
        plan.lines = sql;
        plan.text = sql.join(QLatin1Char('\n'));
        const QString& text = plan.text;
        plan.nothingToRun = sql::IsOnlyComments(text);
        plan.params = plan.nothingToRun ? QStringList() : sql::ParameterNames(text);
        plan.expectsOneRow = !plan.nothingToRun && sql::IsSingleDml(text);
        plan.sources.clear();
        plan.checkPlanned = false;
    }
    if (plan.sources.isEmpty() && !plan.params.isEmpty())
        findSources(plan);
    return plan;
}

void TQuery::findSources(UpdatePlan& plan) const
{
    QVector<ParamSource> sources;
    sources.reserve(plan.params.size());
    for (const QString& name : std::as_const(plan.params)) {
        if (const TField* field = FindField(name)) {
            sources.push_back({field->Index(), false});
            continue;
        }
        if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
            if (const TField* field = FindField(name.mid(4))) {
                sources.push_back({field->Index(), true});
                continue;
            }
        }
        throw EDatabaseError(
            QStringLiteral("Update statement parameter '%1' names no field of '%2'").arg(name, Name()));
    }
    plan.sources = std::move(sources);
    plan.values.clear();
    for (const QString& name : std::as_const(plan.params))
        plan.values.push_back({name, QVariant()});
}

// A record is written only as it was read: never over another user's change
// that this user has not seen. The same values again (changed and changed
// back) lose nothing and pass. A delete compares the columns the modify
// statement sets, when that writes the same table, so that a record is
// never deleted over a change its user did not see. Planned once for the
// fields of an open dataset: a save then only runs the select.
void TQuery::planCheck(TUpdateKind kind, UpdatePlan& plan, const QStringList& modifySql) const
{
    plan.checkPlanned = true;
    plan.readAgain.clear();
    plan.compared.clear();
    plan.comparedFrom = modifySql;
    const UpdateSQLRowCheck check = UpdateSQLRowCheck::Read(plan.text);
    if (!check.Usable())
        return;
    const UpdateSQLRowCheck compared =
        kind == TUpdateKind::ukDelete ? UpdateSQLRowCheck::Read(modifySql.join(QLatin1Char('\n'))) : check;
    if (compared.SameTable(check))
        plan.compared = compared.ComparedColumns(*this);
    plan.readAgain = check.ReadText(plan.compared);
}

void TQuery::ApplyRecord(TUpdateKind kind, const QVector<QVariant>& values, const QVector<QVariant>& oldValues)
{
    TUpdateSQL* update = UpdateObject();
    if (!update)
        throw EDatabaseError(QStringLiteral("Dataset '%1' has no update object to write its changes").arg(Name()));
    UpdatePlan& plan = updatePlan(kind, update->SQL(kind));
    if (plan.nothingToRun)
        return;
    ParamValues& params = plan.values;
    for (int i = 0; i < params.size(); ++i) {
        const ParamSource& source = plan.sources.at(i);
        const QVector<QVariant>& from = source.asRead ? oldValues : values;
        params[i].Value = source.field < from.size() ? from.at(source.field) : QVariant();
    }
    // An open query writes on the database it was opened on: its name
    // cannot reach another while the query is open.
    TDatabase& database = openOn_ ? *openOn_ : Database();
    IConnection& connection = database.Connection();
    if (kind != TUpdateKind::ukInsert && plan.expectsOneRow) {
        const QStringList& modifySql = update->SQL(TUpdateKind::ukModify);
        if (!plan.checkPlanned || (kind == TUpdateKind::ukDelete && plan.comparedFrom != modifySql))
            planCheck(kind, plan, modifySql);
        if (!plan.readAgain.isEmpty())
            UpdateSQLRowCheck::Verify(connection, *this, plan.readAgain, plan.compared, params, oldValues,
                                      kind == TUpdateKind::ukDelete);
    }
    const qint64 rows = connection.Execute(plan.text, params);
    if (rows != 1 && plan.expectsOneRow)
        RaiseRecordChanged(QStringLiteral("Update failed: the record was not found as it was read; "
                                          "another user may have changed or deleted it"),
                           rows == 0);
}

} // namespace db
