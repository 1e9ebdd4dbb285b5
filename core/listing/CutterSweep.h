#pragma once
// Where the cutter of one position goes while it is in the work, taken from the moves of that
// position's own program: the ground of the warning about positions that cut into each other.
//
// A move counts when the cutter's bottom (its cutting point's Z less toolL1) lies below the
// work surface CZ at either end of it. Points are taken about the position's thread axis. The
// arcs about the axis count as whole circles (a thread of a turn or more sweeps them whole);
// every other move is kept as it runs: a straight move (a point when it only changes Z), or an
// arc about another centre (a lead arc).
//
// Example, a stud M12x1.75 with the arc lead-in (TD 6.35, feed-away radius 10.925, final path
// radius 7.84895): circles of radius 7.84895; the quarter-circle lead-out from the last circle
// to the point 10.925 along and 3.07605 aside of the entry angle, and the rise from there; so
// the reach is √(10.925² + 3.07605²) = 11.34979.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/listing/ProgramListing.h"
#include "core/model/ThreadJob.h"
#include "core/path/ToolMove.h"
#include "core/path/ToolMoves.h"

namespace vane::core {

/// A move other than an arc about the axis, about the axis.
struct SweepPiece {
  Point2 start;
  Point2 end;
  bool arc = false;  // a flat arc about `centre`; otherwise the straight line from start to end
  Point2 centre;
  bool clockwise = false;
  double sweep = 0;  // arcs: the angle turned through (radians, in (0, 2π])
};

struct CutterSweep {
  bool inWork = false;     // some move lies below the work surface
  double innerCircle = 0;  // the smallest and largest radius of the arcs about the axis
  double outerCircle = 0;  //   (both 0 when there is none)
  bool hasCircles = false;
  double reach = 0;  // the largest distance of the cutter centre from the axis
  std::vector<SweepPiece> pieces;
};

/// The sweep of `moves`, the moves of one position of `job` (about CX, CY).
[[nodiscard]] CutterSweep SweepOf(const std::vector<ToolMove>& moves, const ThreadJob& job);

/// The sweep of the job's program at its own CX, CY alone (its further positions left out),
/// written by `generate` into a listing of its own with absolute arc centres and in the plain
/// program's words (whatever the job's centre mode, even an unknown one, and whatever its
/// controller and decimals, the cutter runs the same way).
[[nodiscard]] CutterSweep SweepOfOnePosition(
    const ThreadJob& job, const std::function<void(const ThreadJob&, ProgramListing&)>& generate);

/// The least distance of the cutter centre's path from the point `offset` from the axis; a
/// large value when nothing is in the work.
///   circles of radius 5 only, offset (8, 0) -> 3        offset (2, 0) -> 3
[[nodiscard]] double NearestApproach(const CutterSweep& sweep, Point2 offset);

/// Two studs where the cutter about one (`around`, an index of the positions) comes nearer than
/// it may to the axis of the other (`into`): `nearest` is how near its centre comes.
struct StudClash {
  std::size_t around = 0;
  std::size_t into = 0;
  double nearest = 0;
};

/// The first pair of `positions` (in the order of the list) where the same `sweep` about each
/// stud brings the cutter's centre nearer than `keep` to another stud's axis; none when every
/// pair is clear.
[[nodiscard]] std::optional<StudClash> FirstStudClash(const CutterSweep& sweep,
                                                      const std::vector<Position>& positions,
                                                      double keep);

/// The header line of studs whose lead-outs are shorter than the whole quarter circle, so that
/// the cutter stays clear of the other studs: "(Lead-outs feed straight out: a lead-out arc would
/// reach another stud)" when `radial`, else "(Lead-out arcs of radius 5.675 mm: the whole
/// lead-out would reach another stud)".
void CommentShorterLeadOut(bool radial, double radius, ToolMoves& moves);
inline constexpr int kShorterLeadOutLines = 1;  // the lines it writes

}  // namespace vane::core
