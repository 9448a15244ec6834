#pragma once

#include <QString>

// Called inside a catch block: raises the failure being handled again. A lock
// that another user held past the wait is raised with the operation that
// could not be done in front of its message ("Delete failed: database is
// locked"), so that the user's wording says which operation to try again.
[[noreturn]] void RethrowNamingLockedOperation(const QString& operation);
