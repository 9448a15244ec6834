#pragma once

#include <sys/types.h>

// What a piece of work on a server costs: the CPU time of this thread plus
// that of the server process of the session it talked to (a process of the
// same machine), and the wall clock for comparison. Time spent waiting for a
// core that another program holds counts in neither CPU figure.
struct Cost {
    double cpu = 0;
    double wall = 0;
};

// The counters now, for `backend` the server process of a session
// (PQbackendPID). Differences of two readings are the cost between them.
Cost CostNow(pid_t backend);
