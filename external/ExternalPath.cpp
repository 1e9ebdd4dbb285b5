#include <string>

#include "core/ArcMove.h"
#include "core/HelixDescent.h"
#include "core/LeadArc.h"
#include "core/NumberText.h"
#include "core/Real.h"
#include "core/StraightMove.h"
#include "external/ExternalProgram.h"

namespace vane::external {

// The descent is the one the internal conventional path uses; only the way out differs: the
// cutter feeds straight outwards at the angle where it entered, until its nearest tip stands
// one lead clear of the nominal diameter, then rises.
void AppendExternalPath(const core::ThreadJob& job, double pathRadius,
                        core::ProgramListing& listing) {
  using core::Real;
  const double clearanceHeight = core::ClearanceHeight(job);
  const double feedAwayRadius = (Real(job.D) / 2 + Real(job.toolD) / 2 + job.P).Stored();

  core::AppendHelixDescent(job, pathRadius, listing, [&](int start, const core::DescentEnd& end) {
    if (job.ArcLeadIn) {
      // A quarter circle turning outwards, against the helix, about the feed-away point; it ends
      // further from the thread than that point, so the cutter rises from there.
      const Real c = core::Cos(end.entryAngle);
      const Real s = core::Sin(end.entryAngle);
      const double leadRadius = (Real(feedAwayRadius) - pathRadius).Stored();
      listing.Add("(Feed away from end of Thread " + core::IntegerText(start + 1) + ")");
      const bool leadWritten = core::AppendLeadArc(
          listing, job, "(Quarter-circle lead-out off the thread)",
          core::IsMirrored(job) ? "G2" : "G3", end.tool,
          core::PathPoint(job, c, s, feedAwayRadius, leadRadius, end.tool.z),
          core::PathPoint(job, c, s, feedAwayRadius, 0, end.tool.z), !end.arcWritten);
      if (leadWritten || end.arcWritten) core::AppendAbsoluteRestore(listing, job);
      listing.Add("(Rapid to Clearance Height)");
      core::AppendRapid(listing, core::AxisTarget::Z(clearanceHeight));
      return;
    }
    const double x = (Real(job.CX) + Real(feedAwayRadius) * core::Cos(end.entryAngle)).Stored();
    const double y =
        (Real(job.CY) + Real(feedAwayRadius) * core::MirroredSin(job, end.entryAngle)).Stored();
    listing.Add("(Feed away from end of Thread " + core::IntegerText(start + 1) + ")");
    if (end.arcWritten) core::AppendAbsoluteRestore(listing, job);
    core::AppendFeed(listing, core::AxisTarget::XY(x, y));
    listing.Add("(Rapid to Clearance Height)");
    core::AppendRapid(listing, core::AxisTarget::Z(clearanceHeight));
  });
}

}  // namespace vane::external
