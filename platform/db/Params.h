#pragma once

#include "DbExport.h"
#include "Driver.h"
#include "Param.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace db {

class ORVEK_DB_EXPORT TParams {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TParam& Items(int index) { return *items_.at(static_cast<size_t>(index)); }
    const TParam& Items(int index) const { return *items_.at(static_cast<size_t>(index)); }
    TParam* FindParam(const QString& name) const;
    // Raises EDatabaseError naming the missing parameter.
    TParam& ParamByName(const QString& name) const;
    // Rebuilds the list from the names in a statement, in order of first
    // appearance; every value is reset.
    void Assign(const QStringList& names);
    // The values for the engine; raises EDatabaseError for a parameter that
    // was never given a value.
    ParamValues Values() const;

private:
    std::vector<std::unique_ptr<TParam>> items_;
};

} // namespace db
