#include "core/path/HelixDescent.h"
#include "core/path/PathSteps.h"
#include "core/path/ToothLevels.h"
#include "core/text/Real.h"
#include "internal/InternalProgram.h"

namespace vane::internal {

void AppendConventionalPath(const core::ThreadJob& job, double pathRadius, core::ToolMoves& moves) {
  if (core::IsMultiTooth(job)) {
    AppendMultiToothPath(job, pathRadius, false, moves);
    return;
  }
  const double clearance = core::ClearanceHeight(job);
  const core::Rotation helix = core::HelixOf(job, core::Rotation::Clockwise).rotation;
  // Each start leaves the thread straight to the hole centre at the depth where it left the
  // groove. The lead arcs: quarter circles of half the path radius inside the thread circle,
  // turning as the helix does; the lead-out falls with it, below the thread bottom.
  const double leadRadius = (core::Real(pathRadius) / 2).Stored();
  const auto leadAt = [&](double angle, core::LeadWay way) {
    return core::LeadArc{core::Cos(angle),
                         core::Sin(angle),
                         leadRadius,
                         way == core::LeadWay::Out ? leadRadius : -leadRadius,
                         helix,
                         false};
  };
  const bool leadArcs = core::UsesLeadArcs(job);
  const double below = leadArcs ? core::LeadArcRise(job, leadAt(0, core::LeadWay::Out)) : 0;
  // Where the control compensates the wear, each start comes from the hole centre at the
  // clearance height, compensation coming on along the feed to the lead-in arc.
  core::DescentEnter enter;
  if (job.WearCompensation) {
    enter = [&](int, core::Point3 top, double angle) {
      core::EnterDescentByLeadArc(moves, job, "Rapid to Hole Centre at clearance height",
                                  {job.CX, job.CY, clearance}, leadAt(angle, core::LeadWay::In),
                                  core::SideOfCut(helix, true), top);
    };
  }
  core::AppendHelixDescent(
      job, pathRadius, true, below, moves, enter, [&](int start, const core::DescentEnd& end) {
        if (leadArcs) {
          static_cast<void>(core::AppendLeadArc(
              moves, job, leadAt(end.entryAngle, core::LeadWay::Out), core::LeadWay::Out,
              "Quarter-circle lead-out off the thread", end.tool));
        }
        moves.Comment({"Feed away from end of Thread ", core::CommentPart::Whole(start + 1),
                       " to thread centre"});
        moves.LeaveCut();
        moves.Feed(core::AxisTarget::XY(job.CX, job.CY));
        moves.Comment({"Rapid to Clearance Height"});
        moves.Rapid(core::AxisTarget::Z(clearance));
      });
}

}  // namespace vane::internal
