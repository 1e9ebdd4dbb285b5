#pragma once
// What the user should know about a job before a machine runs its program: texts that were not
// read whole, corrections that changed what was typed, and inputs that give a program that
// cuts nothing or the wrong thing.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/job/JobFields.h"
#include "core/listing/CutterSweep.h"
#include "core/model/ThreadJob.h"
#include "core/text/NumberText.h"

namespace vane::core {

/// Where the cutter runs, as the generator works it out for the job (radii in mm).
struct ThreadGeometry {
  bool internal = true;        // a hole; false: a stud
  double pathRadius = 0;       // the cutter centre's distance from the thread axis
  double crestRadius = 0;      // hole: the minor radius (the tapping hole); stud: the major one
  double minorDiameter = 0;    // the thread's minor diameter as the program cuts it
  double largestFeed = 0;      // the largest F word written, mm/min (core::LargestFeedWord)
  CutterSweep sweep;           // where the cutter of one position goes; only with further positions
  std::string straightLevels;  // the levels a multi-tooth cutter enters or leaves straight
                               // although lead arcs are written, and why (StraightLevelsNote)
};
using GeometryOf = ThreadGeometry (*)(const ThreadJob& job);

/// One warning: a stable code for scripts and tests, the field it concerns (if any), and a
/// sentence for people.
struct JobWarning {
  std::string_view code;
  std::optional<Field> field;
  std::string message;
};

// The codes.
inline constexpr std::string_view kTextDropped = "text-dropped";
inline constexpr std::string_view kTextDefault = "text-default";
inline constexpr std::string_view kDiameterRaised = "diameter-raised";
inline constexpr std::string_view kLengthCut = "length-cut";
inline constexpr std::string_view kMinorDiameter = "minor-diameter";
inline constexpr std::string_view kNeckTouches = "neck-touches-thread";
inline constexpr std::string_view kNeckThick = "neck-not-thinner";
inline constexpr std::string_view kClearance = "clearance";
inline constexpr std::string_view kFeed = "feed";
inline constexpr std::string_view kStarts = "starts";
inline constexpr std::string_view kAbsoluteCentres = "absolute-without-g90.1";
inline constexpr std::string_view kTeethSpan = "teeth-span";
inline constexpr std::string_view kControllerPair = "controller-arc-pair";
inline constexpr std::string_view kMistCoolant = "mist-coolant";
inline constexpr std::string_view kNonStandardSize = "non-standard-size";  // for information
/// Levels entered or left without the lead arcs the job writes elsewhere (for information).
inline constexpr std::string_view kStraightLevels = "straight-levels";
/// Only the final pass is written: a re-cut, never a first cut.
inline constexpr std::string_view kFinishOnly = "finish-pass-only";

/// A programmed feed above this (mm/min) is most likely a typo in F: the rapid rate of most
/// mills, and far past any cutting feed of a thread mill.
inline constexpr double kLargestPlainFeed = 20000;

/// Finish Pass Only was kept on by an earlier version and is off at this start (the window's;
/// a note).
inline constexpr std::string_view kFinishOnlyTurnedOff = "finish-pass-only-turned-off";

/// The controller preset was changed since this program last closed (the window's; a note).
inline constexpr std::string_view kControllerChanged = "controller-changed";

/// A neck this close to the thread (mm) touches it: the two meet within a micrometre.
inline constexpr double kNeckTouchTolerance = 1e-6;
inline constexpr std::string_view kPositionsClose = "positions-too-close";
/// Positions read from the settings at start and not looked at since (the window's).
inline constexpr std::string_view kPositionsKept = "positions-kept";
/// Rows of teeth taken with a library cutter that the tool fields no longer describe (the
/// window's).
inline constexpr std::string_view kTeethKept = "teeth-kept";

/// A warning that is for information only (a size not in the ISO table, the finish pass turned
/// off at start, a controller changed since the last close, levels entered or left straight):
/// listed, counted as a note, never asked about.
[[nodiscard]] bool IsNote(const JobWarning& warning);

/// "1 warning", "2 warnings and 1 note", "1 note": what a list of warnings holds, as the job
/// panel and the Save question count it. Empty for none.
[[nodiscard]] std::string WarningCountText(const std::vector<JobWarning>& warnings);

/// What a correction did to a field, as the field's own hint says it (values to 4 decimals):
///   D 10 raised to 10.896633371 -> "10 is raised to 10.8966 for this cutter and pitch"
///   L 13 cut to 12.5            -> "13 is cut to 12.5, the tool length TL"
[[nodiscard]] std::string CorrectionNote(const Correction& correction, NumberFormat format);

/// The note that Finish Pass Only, found on at start, was turned off:
///   -> "Finish Pass Only was on when the program last closed: it is off, and the program cuts
///      every pass (Edit, Finish Pass Only to re-cut)"
[[nodiscard]] JobWarning FinishOnlyTurnedOffNote();

/// The note that the controller preset (a key, "" for none) is another than the one this program
/// last closed with:
///   "haas", "" -> "The Controller is Haas since this program last closed (it was No preset):
///                  both programs write for one control (Edit, Controller)"
[[nodiscard]] JobWarning ControllerChangedNote(std::string_view now, std::string_view before);

/// The warning for `after` positions (after CX, CY) kept from the last run:
///   5 -> "The program threads 6 positions kept from the last run: CX, CY and 5 more (Edit,
///         Positions…)"
[[nodiscard]] JobWarning PositionsKeptWarning(std::size_t after);

/// The warnings of the job a listing was written for (after ReadJob's corrections), in a fixed
/// order: field texts, corrections, then the job's inputs. `geometry` is the generator's; pass
/// nullopt when there is none (no start or no pitch). Values in messages use `format`.
///   F "abc"               -> {text-default, F, "The text \"abc\" of Feed Rate F is not a number:
///   100 is used"} G 0                   -> {clearance, G, ...}
[[nodiscard]] std::vector<JobWarning> JobWarnings(const ThreadJob& job, const JobReading& reading,
                                                  const std::optional<ThreadGeometry>& geometry,
                                                  NumberFormat format);

/// The message of a job for which no program is written although nothing failed, or nullopt.
///   P 0 -> "No program: the pitch P is 0"
[[nodiscard]] std::optional<std::string> NoProgramReason(const ThreadJob& job);

}  // namespace vane::core
