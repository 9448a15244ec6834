#pragma once

#include "db/Driver.h"

#include <QByteArray>
#include <QStringList>
#include <libpq-fe.h>
#include <vector>

namespace db::postgres {

// A statement's parameter values in libpq's form, in placeholder order
// ($1 is names[0]). Values are always sent apart from the statement text.
// Numbers go as int8 or numeric, dates as timestamp, bytes in binary; text
// goes with no type, so the server takes it as the context needs (a number
// compared with a numeric column, say), as Oracle converts implicitly.
class PgParameters {
public:
    // Raises EDatabaseError when a name has no value.
    PgParameters(const QStringList& names, const ParamValues& values);

    int Count() const { return static_cast<int>(values_.size()); }
    const Oid* Types() const { return types_.data(); }
    const char* const* Values() const { return pointers_.data(); }
    const int* Lengths() const { return lengths_.data(); }
    const int* Formats() const { return formats_.data(); }

private:
    void add(const QVariant& value);

    std::vector<QByteArray> values_;
    std::vector<Oid> types_;
    std::vector<const char*> pointers_;
    std::vector<int> lengths_;
    std::vector<int> formats_;
    std::vector<bool> nulls_;
};

} // namespace db::postgres
