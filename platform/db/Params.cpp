/*
 * Finds parameters by name without regard to case, rebuilds the list for a new statement and gives
 * out the values in list order.
 */
#include "Params.h"

#include "Exceptions.h"

namespace db {

TParam* TParams::FindParam(const QString& name) const
{
    for (const auto& p : items_)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

TParam& TParams::ParamByName(const QString& name) const
{
    if (TParam* p = FindParam(name))
        return *p;
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

void TParams::Assign(const QStringList& names)
{
    // Destroys the old parameters: references taken from ParamByName or Items end here.
    items_.clear();
    // Names "Id", "ID" and "x" make two parameters, Id and x, spelled as first seen.
    for (const QString& n : names)
        if (!FindParam(n))
            items_.push_back(std::make_unique<TParam>(n));
}

ParamValues TParams::Values() const
{
    ParamValues values;
    values.reserve(Count());
    for (const auto& p : items_) {
        if (!p->Bound())
            throw EDatabaseError(QStringLiteral("No value for parameter '%1'").arg(p->Name()));
        values.push_back({p->Name(), p->Value()});
    }
    return values;
}

} // namespace db
