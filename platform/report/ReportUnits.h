#pragma once

namespace report {

// Report positions and sizes are pixels of the report surface: 96 to the
// inch, whatever device the report is drawn on.
constexpr double ReportDpi = 96.0;
constexpr double MmPerInch = 25.4;

constexpr double MmToPixels(double mm) { return mm * ReportDpi / MmPerInch; }
constexpr double PixelsToMm(double pixels) { return pixels * MmPerInch / ReportDpi; }
constexpr double PointsToPixels(double points) { return points * ReportDpi / 72.0; }

} // namespace report
