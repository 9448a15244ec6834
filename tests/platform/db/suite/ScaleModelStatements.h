#pragma once

#include "db/DataSet.h"
#include "scale/ScaleStatements.h"

// The scale-model list's update object as the registration sets it up, from
// the statements the module itself holds.
namespace suite_engine {

void SetScaleUpdateStatements(db::TUpdateSQL& update);

} // namespace suite_engine
