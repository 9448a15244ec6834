#include "OwnWrites_p.h"

namespace db {

namespace {
OwnWritesScope::Listener listener = nullptr;
}

void OwnWritesScope::SetListener(Listener l) { listener = l; }

OwnWritesScope::OwnWritesScope(ICursor* cursor) : cursor_(cursor)
{
    if (cursor_ && listener)
        listener(cursor_, true);
}

OwnWritesScope::~OwnWritesScope()
{
    if (cursor_ && listener)
        listener(cursor_, false);
}

} // namespace db
