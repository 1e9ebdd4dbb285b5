#pragma once
// The program for an external thread (Studvane).

#include "core/job/JobWarnings.h"
#include "core/listing/ProgramListing.h"
#include "core/model/ThreadJob.h"
#include "core/path/ToolMoves.h"

namespace vane::external {

/// Clears the listing and, when P is not 0, writes the whole program: header comments (fit and
/// shank diameter), set-up lines, minor diameter, feed, the tool path of every start, footer.
/// Every value its arithmetic can fail on is worked out first: a NamedArithmeticError (see
/// core/model/JobErrors.h) leaves the listing untouched. N = 0 throws StartsZero, D = 0
/// FeedDiameterZero.
void GenerateExternalProgram(const core::ThreadJob& job, core::ProgramListing& listing);

/// The cutter centre's radius, the shank's largest radius and the minor diameter the program
/// works with, and with further positions the sweep of one position's program (written once
/// more for it). Throws NamedArithmeticError StartsZero for N = 0, as the program would.
[[nodiscard]] core::ThreadGeometry ExternalGeometry(const core::ThreadJob& job);

/// The radius of the cutter centre on the final pass.
[[nodiscard]] double FinalPathRadius(const core::ThreadJob& job);

/// Whether a multi-tooth cutter's lead-out arcs, quarter circles about the feed-away point,
/// follow the groove closely enough on every pass: they fall no more than an eighth of a lead
/// on the final pass (and less on the passes before it, which run further out).
[[nodiscard]] bool MultiToothLeadOutsFit(const core::ThreadJob& job);

/// How a start, and a multi-tooth cutter's last level, leave the thread where lead arcs are
/// written: by the quarter-circle lead-out about the feed-away point (radius 0), by a smaller
/// quarter circle of `radius` beside the path, or by the straight feed out (`radial`).
struct LeadOut {
  double radius = 0;
  bool radial = false;
};

/// The lead-out of a job at several positions: the whole one where the cutter stays clear of
/// every other stud on every move, else the largest smaller arc that does, else the straight
/// feed where that does; else the whole one (and the spacing warning stands).
[[nodiscard]] LeadOut LeadOutOf(const core::ThreadJob& job);

/// Every start from the top down, clockwise, then out away from the thread.
void AppendExternalPath(const core::ThreadJob& job, double pathRadius, core::ToolMoves& moves,
                        const LeadOut& leadOut = {});

}  // namespace vane::external
