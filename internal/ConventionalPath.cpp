#include "core/path/ArcMove.h"
#include "core/path/HelixDescent.h"
#include "core/path/LeadArc.h"
#include "core/path/StraightMove.h"
#include "core/path/ToothLevels.h"
#include "core/text/NumberText.h"
#include "core/text/Real.h"
#include "internal/InternalProgram.h"

namespace vane::internal {

void AppendConventionalPath(const core::ThreadJob& job, double pathRadius,
                            core::ProgramListing& listing) {
  if (core::IsMultiTooth(job)) {
    AppendMultiToothPath(job, pathRadius, false, listing);
    return;
  }
  const double clearance = core::ClearanceHeight(job);
  // Each start leaves the thread straight to the hole centre at the depth of its last circle.
  // The lead-out: a quarter circle of half the path radius inside the thread circle, turning
  // on as the helix does.
  const double leadRadius = (core::Real(pathRadius) / 2).Stored();
  core::AppendHelixDescent(job, pathRadius, listing, [&](int start, const core::DescentEnd& end) {
    bool arcWritten = end.arcWritten;
    if (job.ArcLeadIn) {
      const core::Real c = core::Cos(end.entryAngle);
      const core::Real s = core::Sin(end.entryAngle);
      arcWritten =
          core::AppendLeadArc(listing, job, "(Quarter-circle lead-out off the thread)",
                              core::IsMirrored(job) ? "G3" : "G2", end.tool,
                              core::PathPoint(job, c, s, leadRadius, leadRadius, end.tool.z),
                              core::PathPoint(job, c, s, leadRadius, 0, end.tool.z), !arcWritten) ||
          arcWritten;
    }
    listing.Add("(Feed away from end of Thread " + core::IntegerText(start + 1) +
                " to thread centre)");
    if (arcWritten) core::AppendAbsoluteRestore(listing, job);
    core::AppendFeed(listing, core::AxisTarget::XY(job.CX, job.CY));
    listing.Add("(Rapid to Clearance Height)");
    core::AppendRapid(listing, core::AxisTarget::Z(clearance));
  });
}

}  // namespace vane::internal
