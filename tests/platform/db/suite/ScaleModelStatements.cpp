/*
 * Overwrites the insert, modify and delete slots of the caller's object, leaving its other
 * settings alone.
 */
#include "ScaleModelStatements.h"

namespace suite_engine {

void SetScaleUpdateStatements(db::TUpdateSQL& update)
{
    update.InsertSQL = scale_statements::Insert();
    update.ModifySQL = scale_statements::Update();
    update.DeleteSQL = scale_statements::Delete();
}

} // namespace suite_engine
