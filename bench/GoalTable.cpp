#include "GoalTable.h"

#include <cstdio>

namespace {

void line(const std::string& program, const std::string& what, const std::string& figure, const std::string& spread,
          const std::string& goal, const char* verdict)
{
    std::printf("GOAL|%s|%s|%s|%s|%s|%s\n", program.c_str(), what.c_str(), figure.c_str(), spread.c_str(), goal.c_str(),
                verdict);
    std::fflush(stdout);
}

std::string format(const char* pattern, double a, double b = 0, double c = 0)
{
    char text[128];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

} // namespace

void ReportRatioGoal(const std::string& program, const std::string& what, const RoundRatios& ratios, double goal)
{
    ReportRatioGoal(program, what, ratios.Median(), ratios.Lowest(), ratios.Highest(),
                    static_cast<int>(ratios.Rounds()), goal);
}

void ReportRatioGoal(const std::string& program, const std::string& what, double median, double lowest, double highest,
                     int rounds, double goal)
{
    const bool met = median > 0 && median <= goal;
    const std::string spread = rounds > 0 ? format("%.2f-%.2f, %.0f rounds", lowest, highest, rounds) : "-";
    line(program, what, format("%.2fx", median), spread, format("<= %.2fx", goal), met ? "ok" : "OVER");
}

void ReportRatioFigure(const std::string& program, const std::string& what, const RoundRatios& ratios)
{
    line(program, what, format("%.2fx", ratios.Median()),
         format("%.2f-%.2f, %.0f rounds", ratios.Lowest(), ratios.Highest(), static_cast<double>(ratios.Rounds())), "-",
         "info");
}

void ReportAmountGoal(const std::string& program, const std::string& what, double figure, const std::string& unit,
                      double goal)
{
    line(program, what, format("%.1f ", figure) + unit, "-", format("<= %.0f ", goal) + unit,
         figure <= goal ? "ok" : "OVER");
}

void ReportRateGoal(const std::string& program, const std::string& what, double figure, const std::string& unit,
                    double least)
{
    line(program, what, format("%.2f ", figure) + unit, "-", format(">= %.2f ", least) + unit,
         figure >= least ? "ok" : "UNDER");
}

void ReportFigure(const std::string& program, const std::string& what, double figure, const std::string& unit)
{
    line(program, what, format("%.1f ", figure) + unit, "-", "-", "info");
}
