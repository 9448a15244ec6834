#pragma once

#include "DataSet.h"
#include "Params.h"
#include "UpdateSQLRowCheck.h"

#include <QStringList>
#include <memory>

namespace db {

class TDatabase;

// A statement on a database named by name (compared without regard to
// case). Changing the SQL closes the query and rebuilds its parameters.
class ORVEK_DB_EXPORT TQuery : public TDataSet {
public:
    explicit TQuery(TComponent* owner = nullptr);
    ~TQuery() override;
    QString ClassName() const override { return QStringLiteral("TQuery"); }

    const QString& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString& name);
    // The database the name reaches; raises EDatabaseError when none does.
    TDatabase& Database() const;

    const QStringList& SQL() const { return sql_; }
    void SetSQL(const QStringList& lines);
    void SetSQL(const QString& text) { SetSQL(text.split(QLatin1Char('\n'))); }
    void AddSQL(const QString& line);
    void ClearSQL() { SetSQL(QStringList{}); }
    QString Text() const { return sql_.join(QLatin1Char('\n')); }

    TParams& Params() { return params_; }
    const TParams& Params() const { return params_; }
    TParam& ParamByName(const QString& name) { return params_.ParamByName(name); }
    int ParamCount() const { return params_.Count(); }

    // Runs a statement that returns no rows.
    void ExecSQL();
    qint64 RowsAffected() const { return rowsAffected_; }
    void Prepare() {}
    void UnPrepare() {}

protected:
    std::unique_ptr<ICursor> CreateCursor() override;
    void ApplyRecord(TUpdateKind kind, const QVector<QVariant>& values, const QVector<QVariant>& oldValues) override;
    void InternalClose() override;

private:
    // Where a parameter's value comes from: a field, as it is now or, for
    // OLD_NAME, as it was read.
    struct ParamSource {
        int field = -1;
        bool asRead = false;
    };
    // What an update statement needs, worked out once per statement text.
    struct UpdatePlan {
        QStringList lines; // as the update object holds them
        QString text;
        QStringList params;
        bool nothingToRun = false;
        bool expectsOneRow = false;
        // The fields the parameters name, found on the first save of an
        // open dataset: fields stay the same until it closes.
        QVector<ParamSource> sources;
        // The values of the last save, by parameter; each save writes over
        // them.
        ParamValues values;
        // How a save of a record read reads it again first (see
        // UpdateSQLRowCheck), planned with the sources: the select (empty
        // when the statement is not one that can be checked), the fields it
        // compares, and the modify statement a delete took them from.
        bool checkPlanned = false;
        QString readAgain;
        QVector<UpdateSQLRowCheck::ComparedColumn> compared;
        QStringList comparedFrom;
    };
    UpdatePlan& updatePlan(TUpdateKind kind, const QStringList& sql);
    void findSources(UpdatePlan& plan) const;
    void planCheck(TUpdateKind kind, UpdatePlan& plan, const QStringList& modifySql) const;

    QString databaseName_;
    QStringList sql_;
    TParams params_;
    UpdatePlan plans_[3];
    qint64 rowsAffected_ = -1;
    TDatabase* openOn_ = nullptr;
};

} // namespace db
