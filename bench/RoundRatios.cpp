#include "RoundRatios.h"

#include <algorithm>

void RoundRatios::Add(double value, double peer)
{
    if (peer > 0)
        ratios_.push_back(value / peer);
}

double RoundRatios::At(double fraction) const
{
    if (ratios_.empty())
        return 0.0;
    std::vector<double> sorted = ratios_;
    std::sort(sorted.begin(), sorted.end());
    return sorted[static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5)];
}
