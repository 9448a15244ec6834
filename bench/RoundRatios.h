#pragma once

#include <cstddef>
#include <vector>

// Per-round ratios of one side against its peer. The two sides of a round
// run one after the other on the same machine, so a busy moment of someone
// else's build moves both; the median of the ratios is the figure and the
// lowest and highest its spread.
class RoundRatios {
public:
    void Add(double value, double peer);
    size_t Rounds() const { return ratios_.size(); }
    double Median() const { return At(0.5); }
    double Lowest() const { return At(0.0); }
    double Highest() const { return At(1.0); }
    // The ratio below which `fraction` of the rounds fall (0.1: the 10th
    // percentile).
    double At(double fraction) const;

private:
    std::vector<double> ratios_;
};
