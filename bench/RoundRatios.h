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
    double Median() const { return at(0.5); }
    double Lowest() const { return at(0.0); }
    double Highest() const { return at(1.0); }

private:
    double at(double fraction) const;
    std::vector<double> ratios_;
};
