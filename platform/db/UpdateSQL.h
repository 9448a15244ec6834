#pragma once

#include "Component.h"
#include "DataSetTypes.h"
#include "DbExport.h"

#include <QStringList>

namespace db {

// The statements that write a dataset's cached changes. Their parameters are
// the dataset's fields by name; OLD_NAME is the field's value as read. A
// statement that holds only a comment does nothing.
class ORVEK_DB_EXPORT TUpdateSQL : public TComponent {
public:
    explicit TUpdateSQL(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TUpdateSQL() override;
    QString ClassName() const override { return QStringLiteral("TUpdateSQL"); }

    QStringList ModifySQL, InsertSQL, DeleteSQL;
    const QStringList& SQL(TUpdateKind kind) const;
};

} // namespace db
