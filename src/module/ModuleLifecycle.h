#pragma once

#include "db/Session.h"

// The module's life from load to release. The exported entry points only
// forward here, so that tests can drive the same steps in-process.
namespace module_lifecycle {

// Runs once when the library loads: the platform's start-up, the
// module-wide objects in their order, the short date format. A failure
// leaves nothing half-created and is raised.
void Load();

// Binds the module to the host's connection, consumes the host's parameter
// rows and takes their language. A failure propagates; steps already done
// stay done.
void DBSync(db::HDBIDB handle);

// Destroys the module-wide objects in creation order and finalises the
// platform. It never touches the host's connection.
void LibExit();

bool Loaded();

} // namespace module_lifecycle
