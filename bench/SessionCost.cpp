#include "SessionCost.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace {

double seconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The nanoseconds a process ran, from the scheduler's own account (finer
// than the clock ticks of /proc/<pid>/stat).
double processSeconds(pid_t pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/schedstat";
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return 0;
    unsigned long long ran = 0;
    const int read = std::fscanf(file, "%llu", &ran);
    std::fclose(file);
    return read == 1 ? static_cast<double>(ran) * 1e-9 : 0;
}

} // namespace

Cost CostNow(pid_t backend)
{
    return Cost{seconds(CLOCK_THREAD_CPUTIME_ID) + processSeconds(backend), seconds(CLOCK_MONOTONIC)};
}
