#pragma once

#include <vector>

// How much the resident set grows at its peak while a piece of work runs:
// memory freed by earlier work goes back to the system first, and the
// kernel's high-water mark starts again from what is resident now, so that
// the peak is this work's own and not hidden in reused memory.
class PeakMemory {
public:
    // Starts a new peak.
    PeakMemory();
    // The peak's growth over what was resident at the start, in MB.
    double GrowthMb() const;

private:
    long startKb_;
};

// The middle of a set of figures (the upper one of the two middle ones).
double MedianOf(std::vector<double> values);
