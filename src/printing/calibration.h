#pragma once
// The printer calibration sheet and the arithmetic that turns what the user measured on
// it into the printer's offset.
//
// The sheet carries two crosses on plain A4: cross "А" 30 mm from the left and the top
// edge, cross "Б" 30 mm from the right and the bottom edge. On a printer that prints
// exactly, all four distances measured with a ruler are 30 mm. A printer that shifts the
// page moves both crosses the same way; one that scales the page changes the distance
// between them (150 mm across, 237 mm down), which no offset can mend.
#include "printing/report.h"

#include <QString>

namespace Calibration {
// Where the crosses stand, in millimetres from the edges named.
inline constexpr double MarkInset = 30.0;
// Half the length of each line of a cross.
inline constexpr double MarkArm = 15.0;
// Distance between the crosses' lines at scale 1:1.
inline constexpr double SpanX = ReportUnit::PageWidthMm - 2 * MarkInset;   // 150 mm
inline constexpr double SpanY = ReportUnit::PageHeightMm - 2 * MarkInset;  // 237 mm
// A measured span further than this from 1:1 means the printer scales the page
// (a ruler read to half a millimetre at both ends stays well inside it).
inline constexpr double ScaleTolerance = 0.01;
// A scaling from this much up to ScaleTolerance still lets an offset be stored, but the
// text near the blank's edges lands visibly off (0.5 % is 0.7 mm at the top and the bottom
// edge), so it is named with what it does.
inline constexpr double SlightScale = 0.005;
// A shift beyond this is rare enough to be asked about before it is stored: more often a
// distance was measured to the wrong line or typed wrong.
inline constexpr double LargeShiftMm = 5.0;
} // namespace Calibration

// Builds the calibration sheet: the crosses, their letters and the instructions.
void MakeCalibrationReport(Report &report);

// What the user measured on the printed sheet, in millimetres.
struct CalibrationReadings {
    double leftToA = Calibration::MarkInset;    // left edge to the vertical line of cross А
    double topToA = Calibration::MarkInset;     // top edge to the horizontal line of cross А
    double rightToB = Calibration::MarkInset;   // right edge to the vertical line of cross Б
    double bottomToB = Calibration::MarkInset;  // bottom edge to the horizontal line of cross Б
};

struct CalibrationResult {
    bool plausible = false;  // the four readings describe a sheet at all
    double shiftRightMm = 0; // how far the printer moves what it prints (right, down positive)
    double shiftDownMm = 0;
    double scaleX = 1;       // printed span between the crosses / the span at 1:1
    double scaleY = 1;
    bool scaled = false;     // the printer scales the page: no offset can place the text
    int deltaX = 0;          // the printer offset that cancels the shift, in report units
    int deltaY = 0;
};

CalibrationResult ComputeCalibration(const CalibrationReadings &readings);

// The printer shifts by more than Calibration::LargeShiftMm across or down.
bool IsLargeShift(const CalibrationResult &result);

// How far, at most, text at the paper's edges lands off its place because of the
// printer's scaling once the offset is applied (the offset centres the page), in mm.
double ScalingEffectMm(const CalibrationResult &result);

// The result in words for the user: the shift, the offset to store, or why none can be.
QString DescribeCalibration(const CalibrationResult &result);
