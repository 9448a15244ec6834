#pragma once

#include "RoundRatios.h"

#include <string>

// Every benchmark program states its goals through these, one line each on
// standard output ("GOAL|program|what|figure|spread|goal|verdict");
// scripts/run-bench gathers the lines of all programs into one table.

// A ratio against a peer: met when the median is at most `goal`.
void ReportRatioGoal(const std::string& program, const std::string& what, const RoundRatios& ratios, double goal);
// The same from figures a program keeps itself; rounds 0 when the figure is
// a ratio of medians rather than of rounds (no spread to show).
void ReportRatioGoal(const std::string& program, const std::string& what, double median, double lowest, double highest,
                     int rounds, double goal);
// A measured amount (MiB, say): met when it is at most `goal`.
void ReportAmountGoal(const std::string& program, const std::string& what, double figure, const std::string& unit,
                      double goal);
// A rate (messages a second, say): met when it is at least `least`.
void ReportRateGoal(const std::string& program, const std::string& what, double figure, const std::string& unit,
                    double least);
// A ratio against a peer shown for comparison only, with its spread.
void ReportRatioFigure(const std::string& program, const std::string& what, const RoundRatios& ratios);
// A figure shown for comparison only.
void ReportFigure(const std::string& program, const std::string& what, double figure, const std::string& unit);
