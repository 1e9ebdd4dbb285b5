#pragma once
// The multi-tooth path: a cutter with T rows of teeth, one tooth pitch apart, cuts the whole
// height its teeth span in one helical turn. The thread is cut in levels; at each the cutter
// enters the thread, makes one full turn whose Z changes by one lead, and leaves it.
//
// Every level starts and ends at the angle where the single-profile path meets the thread
// bottom (SA - 360° × L / P, mirrored for a left-hand thread), so each tooth runs on the helix
// of one of the starts: at a fixed angle the teeth of one level stand on T neighbouring
// grooves, one thread pitch (P / N) apart. The lowest level puts the lowest tooth (N - 1)
// pitches below the thread bottom CZ - L, so that every start reaches the bottom; the levels
// above it are (T - 1) pitches apart, one tooth's groove cut twice, and the top level is the
// lowest one whose highest tooth reaches CZ.
//   M10 x 1.5, L 12, 10 rows: one level, its turn from Z-12 to Z-10.5; the teeth reach Z3
//   M10 x 1.5, L 12, 4 rows:  levels at Z-12, -7.5, -6 (the top one only as high as it must be
//                             for its highest tooth to reach CZ)

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ThreadJob.h"
#include "core/path/PathSteps.h"
#include "core/path/ToolMoves.h"
#include "core/text/Real.h"

namespace vane::core {

/// The most rows of teeth a cutter may have.
inline constexpr std::int32_t kMaxTeethRows = 100;

/// A cutter with more than one row of teeth, which the levels of this file cut with.
[[nodiscard]] inline bool IsMultiTooth(const ThreadJob& job) { return job.TeethRows > 1; }

/// The pitch of the cutter's teeth: ToothPitch, or the thread's pitch when it is 0.
[[nodiscard]] double ToothPitchOf(const ThreadJob& job);

/// Refuses (JobRefused) a multi-tooth job whose tooth pitch is not the thread's pitch P / N, or
/// a multi-start one with fewer rows of teeth than starts; both messages name the numbers.
/// A single-profile cutter passes.
void CheckTeeth(const ThreadJob& job);

/// How many levels a multi-tooth job with a positive pitch and at least one start cuts, as a
/// real (for the bounds of core/job/ListingLimits.h); never overflows.
[[nodiscard]] long double ToothLevelCount(const ThreadJob& job);

/// Where the levels of a multi-tooth job lie.
struct ToothLevels {
  double angle = 0;             // where every turn starts and ends, degrees, right-hand frame
  std::vector<double> bottoms;  // the lowest tooth's lowest Z at each level, lowest level first
  std::vector<std::int64_t> pitches;  // how many thread pitches each level stands above the lowest
  double reach = 0;  // how far the highest tooth's cutting point rises above CZ in the top turn
};
/// Throws JobRefused (RefuseLongListing) for more levels than any listing holds.
[[nodiscard]] ToothLevels ToothLevelsOf(const ThreadJob& job);

/// One level's turn, as the callbacks of AppendToothLevels see it.
struct LevelTurn {
  int number;  // 1 .. count, in the order cut
  int count;
  Point3 start;  // on the helix, where the turn starts
  Point3 end;    // one lead above (rising) or below it, at the same X and Y
  Real cosA;     // the direction of the turn's angle, for lead arcs (see PathPoint)
  Real sinA;
  // Whether a lead arc may follow the groove an eighth of a lead below the turn's lower end (see
  // LeadArcRise; outside a stud it falls less): only while that keeps the lowest tooth at or
  // above the lowest level. Never at the lowest level, whose turn must run down to it for every
  // start to reach the thread bottom: there the cutter feeds radially, its teeth staying in their
  // grooves, where an arc would take them deeper.
  bool leadBelow;
};

/// Whether a level is entered by a lead-in arc (LeadInFits) or left by a lead-out arc
/// (LeadOutFits): where the job writes lead arcs (UsesLeadArcs), and for an arc below the turn
/// (before it on a rising path, after it on a falling one) only where leadBelow allows it.
[[nodiscard]] bool LeadInFits(const ThreadJob& job, bool rising, const LevelTurn& turn);
[[nodiscard]] bool LeadOutFits(const ThreadJob& job, bool rising, const LevelTurn& turn);

/// The line that names the levels entered or left straight although the job writes lead arcs
/// (UsesLeadArcs), and why; empty when every level has both arcs or the job writes none.
/// `leadFits`: whether a lead-out arc follows the groove closely enough at all (always in a
/// hole).
///   rising, 3 levels -> "Level 1 enters radially: a lead-in arc would take the lowest tooth
///                        below the lowest level"
[[nodiscard]] std::string StraightLevelsNote(const ThreadJob& job, bool rising, bool leadFits);

/// Says every level, bottom-up when `rising` and top-down otherwise: "(Level i of n)", then
/// `enter` (which moves the tool from where the last level left it onto the turn's start), the
/// full turn of `helix`, then `leave`. Nothing without a start.
void AppendToothLevels(const ThreadJob& job, double pathRadius, bool rising, const Helix& helix,
                       ToolMoves& moves, const std::function<void(const LevelTurn&)>& enter,
                       const std::function<void(const LevelTurn&)>& leave);

/// The feed from the clearance height down to the first level's `z`, after `comment`: at the
/// job's feed rate F, since along the axis the cutting edge moves as fast as the centre, then
/// back to the centre's feed for `pathRadius` for the cut.
void AppendFeedToFirstLevel(const ThreadJob& job, double pathRadius, double z,
                            std::string_view comment, ToolMoves& moves);

/// How far the highest tooth's cutting point rises above CZ over every move in the work: the
/// top level's turn, and with lead arcs the arc above it (the lead-out of a rising path, the
/// lead-in of a falling one), which follows the groove up to an eighth of a lead further.
[[nodiscard]] double TeethReach(const ThreadJob& job);

/// "(NOTE Bottom of tool feeds down to Z... It MUST be clear around thread)" for a cutting point
/// that goes down to `lowestZ`.
void CommentLowestToolBottom(ToolMoves& moves, const ThreadJob& job, double lowestZ);

}  // namespace vane::core
