#pragma once
// What a job may ask of a listing, in one place for both generators and the recalculation: the
// longest listing and the line counts it is estimated from, the largest coordinate that five
// decimals still write exactly, and the refusals that name the inputs to change. The bounds
// themselves, which follow the paths, are core/job/ListingLimits.h.
//
// The largest coordinate. Every X, Y, Z, I and J word, the Z of the tool-bottom note and the
// diameters of the comments are written by FixedText(value, 5), which shows at most 15
// significant digits: ten digits before the point leave room for all five decimals, an eleventh
// takes one of them (1e13 is written "10000000000000.0", and an arc about X1e13 ends 3.16 and
// 3.20 from its centre). So a number is written exact to 0.00001 mm only while its magnitude
// stays below 10^10 mm; a double there is spaced 2^-19 (about 0.0000019) mm, fine enough. A job
// is refused when a bound on the largest such number passes kLargestCoordinate, 0.0001 mm below
// 10^10: that margin absorbs the rounding of the computed points, which are up to a few units of
// 2^-19 off the inputs' exact sums. A least increment of six decimals (Machine Set-up) takes
// one more digit after the point, so there the bound is ten times smaller (LargestCoordinate).
//
// The bound, from the inputs as magnitudes (each term at least what the generators write):
//   across = |D| + |SizeCorrection| + 2|toolD|  every diameter of a comment (thread, traced,
//            + 2|P| + 0.02
//                                               minor) and every X or Y step of an arc
//   X, Y   = |CX| + across/2, |CY| + across/2   the cutter path and the feed-away point, for
//                                               every position's X and Y as for CX and CY;
//                                               with the arc lead-in across grows by 4|P|
//                                               (a stud's lead-out arc swings further out)
//   Z      from the highest of CZ+G+toolL1, CZ-L, CZ-L-toolL1 down to the lowest of them less
//          2|P| + 0.001 (the entry arc ends up to two pitches below the clearance height, the
//          last circle up to one pitch below the thread bottom), and up to a retract height
//          above them all; every Z step lies within.
//          A multi-tooth cutter adds a lead below, and (T + 1) leads above CZ for its teeth.
//          Only with a start: without one the only Z is the clearance height (and a retract
//          height), written in general form (to five decimals only when that form would need
//          an exponent); a dialect's decimals write them fixed, and then they count.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "core/model/ThreadJob.h"

namespace vane::core {

/// Longest listing a job may produce; anything longer is refused before a line is written.
inline constexpr std::size_t kMaxListingLines = 1'000'000;

/// Lines of a listing that do not repeat per start and that the path writes: the tapping hole
/// or the shank, the path's diameter and the feed (three notes and the F word), the rapid to
/// the hole centre with its note and the note of the tool's lowest point, the rapid back to the
/// clearance height with its note, and the closing move of the climb path. The head and the
/// foot count theirs where they write them (core/listing/ProgramHead.h).
inline constexpr long double kPathFixedLines = 11.0L;
/// The most lines a controller's framing and the Machine Set-up add ("%", the O-number, G21,
/// the line that says which point Z is, the set-up block, the tool change and the approach
/// after it before the first move; M5, M9, the end retract, G91.1, the end word and "%" after
/// the last), for a job that has either.
inline constexpr long double kDialectLines = 32.0L;
/// The most lines one start writes besides its complete circles.
inline constexpr long double kMostLinesPerStart = 17.0L;
/// The most lines one level of a multi-tooth cutter writes besides those of a start with one
/// circle: the feed rates around the feed down to the first level and its comment.
inline constexpr long double kMoreLinesPerLevel = 3.0L;
/// The most lines the arc lead-in and lead-out add to one start (arcs, mode words, comments).
inline constexpr long double kLeadLinesPerStart = 8.0L;
/// The most lines wear compensation adds to one start besides its lead arcs: the rapid to the
/// point where the cut is approached and the feed to the lead-in arc, with their comments.
inline constexpr long double kWearEntryLinesPerStart = 4.0L;
/// The most lines a pass of several writes besides its starts: its comment, its F word, and
/// the climb path's closing move.
inline constexpr long double kLinesPerPass = 4.0L;
/// The most lines a position of several writes besides its passes: its comment and the rapids
/// to it at the retract height, with their comments.
inline constexpr long double kLinesPerPosition = 7.0L;
/// The fewest lines one start of the descent writes: rapid, note, partial arc and feed-away,
/// with their comments, and no circle.
inline constexpr std::size_t kLeastLinesPerDescentStart = 10;
/// The fewest lines one start of the climb path writes: its plunge and feed-out.
inline constexpr std::size_t kLeastLinesPerClimbStart = 7;

/// The largest magnitude of a written coordinate (see the top of this file), in mm.
inline constexpr long double kLargestCoordinate = 9'999'999'999.9999L;

/// The largest magnitude of a coordinate written to `decimals`: kLargestCoordinate up to five
/// decimals; each further decimal takes a digit before the point, with the same margin.
///   5 -> 9999999999.9999    6 -> 999999999.9999
[[nodiscard]] long double LargestCoordinate(int decimals);

/// A job that no program should be written for (a negative pitch, a listing beyond the bound,
/// coordinates too large). Its message, from kJobErrors (core/model/JobErrors.h), names the inputs
/// to change.
class JobRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// "The pitch P must not be negative".
[[noreturn]] void RefuseNegativePitch();
/// Names the inputs that make a listing longer than kMaxListingLines.
[[noreturn]] void RefuseLongListing();
/// Z values so large that lowering the cutter by one pitch would not move it.
[[noreturn]] void RefusePitchLostInCoordinates();
/// A tool call with Tool Number `toolN` (0 or below), which no controller can change to.
[[noreturn]] void RefuseToolCallWithoutNumber(std::int32_t toolN);
/// A line of `characters` counted characters, beyond the `limit` of the controller's buffer.
[[noreturn]] void RefuseLongLine(std::size_t characters, int limit);
/// A multi-tooth cutter whose tooth pitch is not the thread's pitch `threadPitch`.
[[noreturn]] void RefuseToothPitchMismatch(const ThreadJob& job, double threadPitch);
/// A multi-tooth cutter with fewer rows of teeth than the job has starts.
[[noreturn]] void RefuseTeethFewerThanStarts(const ThreadJob& job);
/// An arc whose words, written to `decimals`, start `startRadius` and end `endRadius` from its
/// centre: more apart than `controller` (empty: controls in general, by GRBL's rule) accepts.
[[nodiscard]] JobRefused ArcRadiiRefusal(int decimals, double startRadius, double endRadius,
                                         std::string_view controller, bool controllersOwn);
/// What the rounding of an arc's words does to the thread: the radius of its end from its
/// centre and its Z step, as written and as worked out, and the pitch diameter moved by
/// 2·|radius difference| + cot 30°·|step difference|.
struct RoundedArc {
  double writtenRadius;
  double radius;
  double writtenStep;
  double step;
  [[nodiscard]] double SizeMoved() const;
};
/// The arc's words written to `decimals` move the pitch diameter by more than `slack`, the
/// quarter of the band (`banded`) or the figure for a job without one; `controller` as for
/// ArcRadiiRefusal.
[[nodiscard]] JobRefused RoundingMovesSizeRefusal(int decimals, const RoundedArc& arc, double slack,
                                                  bool banded, std::string_view controller,
                                                  bool controllersOwn);

/// A size correction that is not a number or is beyond kMaxSizeCorrection either way.
[[noreturn]] void RefuseSizeCorrection(double correction);
/// Coordinates too large for five decimals, with kLargestCoordinate and the inputs concerned.
[[noreturn]] void RefuseLargeCoordinates();
/// The same for coordinates written to `decimals` (more than five), with their bound.
[[noreturn]] void RefuseLargeCoordinates(int decimals);

}  // namespace vane::core
