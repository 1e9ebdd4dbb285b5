#pragma once
// The one place where an arc move, and the return to absolute mode after a run of arcs,
// enter a listing.

#include <string>
#include <string_view>

#include "core/job/ThreadJob.h"
#include "core/listing/ProgramListing.h"
#include "core/path/ToolMove.h"

namespace vane::core {

/// The X and Y words of a point, each after a blank, to five decimals:
///   XYWords(5.5, -0.25) -> " X5.50000 Y-0.25000"
[[nodiscard]] std::string XYWords(double x, double y);

/// The web address named by the comment that stands in place of an arc in an unknown mode.
[[nodiscard]] std::string_view SupportAddress();

/// Appends one arc move in the job's CentreType, preceded by "G91" (and "G91.1" with
/// UseG901) when the mode is incremental and `firstOfRun` is set, and records the move from
/// where the tool stands (a mode that writes only a comment records none). Example, CentreType 1,
/// UseG901, first of run, G2 from (5.5, 0, 3.5) to (0, 5.5, 3.25) about (0, 0):
///   "G91", "G91.1", "G2 X-5.50000 Y5.50000 Z-0.25000 I-5.50000 J0.00000"
/// An arc whose written end is its written start in X, Y and Z (incremental: X, Y and Z all
/// zero) is left out, with its "G91": every controller would cut a flat full circle there.
/// Returns false for such an arc, true when the line (or the comment of an unknown mode) is in.
///   CentreType 0, from (1, 2, 3) to (1.000001, 2, 3) -> nothing written, false
bool AppendArcMove(ProgramListing& listing, const ThreadJob& job, std::string_view motion,
                   Point3 start, Point3 end, Point2 centre, bool firstOfRun);

/// After a run of arcs: "G90" (and "G90.1" with UseG901) unless CentreType is 0.
void AppendAbsoluteRestore(ProgramListing& listing, const ThreadJob& job);

}  // namespace vane::core
