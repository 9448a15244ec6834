#include "LockedOperation.h"

#include "db/Exceptions.h"

void RethrowNamingLockedOperation(const QString& operation)
{
    try {
        throw;
    } catch (const db::EDatabaseError& error) {
        if (error.IsLockConflict())
            throw error.Naming(operation);
        throw;
    }
}
