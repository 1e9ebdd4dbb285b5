#pragma once
// The pitch-diameter tolerances and fundamental deviations of ISO 965-1 for metric ISO threads
// (M), and the limits of the pitch diameter they give a nut or a bolt of one tolerance class.
//
// The standard tabulates, for each range of basic major diameters and each pitch of it, the
// grade-6 tolerance of the bolt's pitch diameter Td2(6); every other tolerance follows from it
// as the standard builds its tables: a grade k of the bolt is Td2(6) × the grade's factor
// (3: 0.5, 4: 0.63, 5: 0.8, 7: 1.25, 8: 1.6, 9: 2), the nut's grade 6 is TD2(6) = 1.32 × Td2(6),
// and a grade k of the nut is TD2(6) × the same factor, each rounded to the R40 series of
// preferred numbers (ISO 3) as the tables print it.
//   bolt 6, d 10, P 1.5 -> 132 µm    bolt 4 -> 85    nut 6 -> 180    nut 7 -> 224
// A pitch that the diameter's range does not tabulate (or a diameter outside 0.99 .. 355 mm)
// takes Td2(6) = 90 · P^0.4 · d^0.1 µm (d the geometric mean of the range's limits), the
// standard's formula, so rounded, and is said to be by the formula.

#include <cstdint>
#include <optional>
#include <string>

#include "core/model/ThreadJob.h"

namespace vane::core {

/// A tolerance class of the pitch diameter: its grade and position.   {6, 'H'} -> "6H"
struct ToleranceClass {
  int grade = 6;
  char position = 'H';  // G, H for a nut; e, f, g, h for a bolt
  [[nodiscard]] bool Internal() const { return position == 'G' || position == 'H'; }
  [[nodiscard]] std::string Text() const;
};

/// The class whose pitch-diameter band a fit gives: close 5H / 4h, medium 6H / 6g, free
/// 7H / 8g, and for "Machine to Size" the medium 6H / 6g.
[[nodiscard]] ToleranceClass FitToleranceClass(ThreadFit fit, bool internal);

/// The basic pitch diameter D2 = D − 2 × 3/8 H of the 60° form, as ISO 724 gives it.
///   D 10, pitch 1.5 -> 9.02572...
[[nodiscard]] double BasicPitchDiameter(double majorDiameter, double pitch);

/// The fundamental deviation of a position at a pitch, in µm: the nut's lower deviation EI
/// (G positive, H 0), the bolt's upper deviation es (e, f, g negative, h 0). None where the
/// standard gives none (e below 0.5 mm, f below 0.35 mm) or for a letter that is no position.
/// A pitch the table does not hold takes the standard's formula, rounded to R40.
///   'g', 1.5 -> -32    'G', 1 -> 26    'h', 2 -> 0    'e', 0.35 -> none
[[nodiscard]] std::optional<int> FundamentalDeviation(char position, double pitch);

/// A pitch-diameter tolerance in µm, and whether the standard's tables hold it.
struct PitchDiameterTolerance {
  int microns = 0;
  bool tabulated = false;
};

/// The tolerance of the pitch diameter of a nut (grades 4 to 8) or a bolt (3 to 9) of basic
/// major diameter `majorDiameter`; a grade outside those is brought into them.
///   nut, grade 6, D 12, P 1.75 -> {200, true}    bolt, grade 6, D 12, P 3 -> {190, false}
[[nodiscard]] PitchDiameterTolerance PitchDiameterToleranceOf(bool internal, int grade,
                                                              double majorDiameter, double pitch);

/// The limits of the pitch diameter of one class, in mm.
struct PitchDiameterLimits {
  ToleranceClass tolerance;
  double basic = 0;
  double minimum = 0;
  double maximum = 0;
  bool tabulated = false;  // false: the tolerance by the formula

  /// The middle of the band, which a cut aims at.
  [[nodiscard]] double Middle() const { return (minimum + maximum) / 2; }
  /// The width of the band.
  [[nodiscard]] double Width() const { return maximum - minimum; }
};

/// The pitches the standard tolerates, mm: a finer or coarser one has no limits.
inline constexpr double kLeastIsoPitch = 0.2;
inline constexpr double kLargestIsoPitch = 8;

/// The pitch-diameter limits of a metric thread of basic major diameter D and pitch (the pitch
/// between neighbouring grooves: the lead ÷ starts) in class `tolerance`. None for a pitch
/// outside kLeastIsoPitch .. kLargestIsoPitch, a diameter that is not positive and finite, or a
/// position the table does not have.
///   M10x1.5 6g -> basic 9.026, 8.862 .. 8.994    M10x1.5 6H -> 9.026 .. 9.206
[[nodiscard]] std::optional<PitchDiameterLimits> IsoPitchDiameterLimits(double majorDiameter,
                                                                        double pitch,
                                                                        ToleranceClass tolerance);

}  // namespace vane::core
