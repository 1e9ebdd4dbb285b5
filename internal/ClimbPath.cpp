#include <cstddef>
#include <cstdint>

#include "core/job/ListingLimits.h"
#include "core/model/JobErrors.h"
#include "core/path/HelixDescent.h"
#include "core/path/PathSteps.h"
#include "core/path/ToothLevels.h"
#include "core/text/NumberText.h"
#include "core/text/Real.h"
#include "internal/InternalProgram.h"

namespace vane::internal {

using core::Real;

ClimbFigures ClimbFiguresOf(const core::ThreadJob& job) {
  using core::JobError;
  using core::Named;
  ClimbFigures figures{};
  figures.bottomZ = core::ThreadBottomZ(job);
  // A left-hand thread: the mirror image (see IsMirrored).
  const Real startAngle = core::IsMirrored(job) ? -job.SA : job.SA;
  Named(JobError::TurnsTooMany, [&] {
    figures.climbTurns = ((Real(job.G) + job.L + job.toolL1) / job.P).Stored();
    figures.bottomAngle = (startAngle - Real(360) * (Real(job.L) / job.P)).Stored();
    figures.topAngle = (Real(360) * figures.climbTurns + figures.bottomAngle).Stored();
  });
  // The top of the climb is the clearance height, worked out from the turns.
  figures.topZ = Named(JobError::ClearanceTooHigh, [&] {
    return (Real(figures.climbTurns) * job.P + figures.bottomZ).Stored();
  });
  figures.spacing = Named(JobError::StartsZero, [&] { return (Real(360) / Real(job.N)).Stored(); });
  return figures;
}

namespace {

// What every start of the climb path shares.
struct Climb {
  const core::ThreadJob& job;
  ClimbFigures figures;
  double pathRadius;
  double leadRadius;   // the lead arcs: quarter circles of half the path radius
  core::Helix helix;   // counter-clockwise for a right-hand thread
  std::int64_t turns;  // the whole turns up from the bottom
};

core::Point3 OnHelix(const Climb& climb, double angle, double z) {
  return core::PathPoint(climb.job, core::CosDeg(angle), core::SinDeg(angle), climb.pathRadius, 0,
                         z);
}

// From over the hole centre down to the bottom and onto the helix at `startAngle`, radially or
// by the lead-in arc; returns where the tool stands on the helix.
core::Point3 EnterAtBottom(const Climb& climb, double startAngle, core::ToolMoves& moves) {
  const double bottomZ = climb.figures.bottomZ;
  moves.Comment({"Rapid to Hole Centre"});
  moves.Rapid(core::AxisTarget::XY(climb.job.CX, climb.job.CY));
  const core::Point3 contact = OnHelix(climb, startAngle, bottomZ);
  if (core::UsesLeadArcs(climb.job)) {
    // The lead-in rises with the groove onto the helix, from below the thread bottom.
    const core::LeadArc lead{core::CosDeg(startAngle), core::SinDeg(startAngle), climb.leadRadius,
                             climb.leadRadius,         climb.helix.rotation,     true};
    const double freeZ = core::LeadArcFreeEnd(climb.job, lead, core::LeadWay::In, contact).z;
    core::CommentToolBottom(moves, (Real(freeZ) - climb.job.toolL1).Stored());
    moves.Comment({"Feed to Bottom of Hole"});
    moves.ApproachCut(core::SideOfCut(climb.helix.rotation, true));
    moves.Feed(core::AxisTarget::Z(freeZ));
    return core::AppendLeadArc(moves, climb.job, lead, core::LeadWay::In,
                               "Quarter-circle lead-in onto the thread", contact);
  }
  moves.Comment({"Feed to Bottom of Hole"});
  moves.ApproachCut(core::SideOfCut(climb.helix.rotation, true));
  moves.Feed(core::AxisTarget::Z(bottomZ));
  core::FeedRadially(moves, contact);
  return contact;
}

// The whole turns up from `tool`, then the final arc to the clearance height at `endAngle`;
// returns where the tool stands.
core::Point3 ClimbToTop(const Climb& climb, core::Point3 tool, double endAngle,
                        core::ToolMoves& moves) {
  const double bottomZ = climb.figures.bottomZ;
  for (std::int64_t j = 1; j <= climb.turns; ++j) {
    tool.z = (Real(bottomZ) + Real(static_cast<long double>(j)) * climb.job.P).Stored();
    core::AppendHelixArc(moves, climb.helix, tool);
  }
  // A whole number of turns already ends at the top, on the same X and Y (and when it only
  // misses it by a rounding, the arc is left out after its comment).
  if (climb.figures.topZ == tool.z) return tool;
  tool = OnHelix(climb, endAngle, climb.figures.topZ);
  moves.Comment({"Final arc to Clearance Height"});
  core::AppendHelixArc(moves, climb.helix, tool);
  return tool;
}

void ClimbOneStart(const Climb& climb, std::int32_t k, core::ToolMoves& moves) {
  const Real shift = Real(k) * climb.figures.spacing;
  moves.BeginThreadStart(k + 1);
  moves.Comment({"Thread Start ", core::CommentPart::Whole(k + 1)});
  const core::Point3 contact =
      EnterAtBottom(climb, (Real(climb.figures.bottomAngle) + shift).Stored(), moves);
  const double endAngle = (Real(climb.figures.topAngle) + shift).Stored();
  const core::Point3 top = ClimbToTop(climb, contact, endAngle, moves);
  if (core::UsesLeadArcs(climb.job)) {
    const core::LeadArc lead{core::CosDeg(endAngle), core::SinDeg(endAngle), climb.leadRadius,
                             -climb.leadRadius,      climb.helix.rotation,   true};
    static_cast<void>(core::AppendLeadArc(moves, climb.job, lead, core::LeadWay::Out,
                                          "Quarter-circle lead-out off the thread", top));
  }
  moves.EndArcRun();
  // The move away is the rapid back over the centre, at the clearance height.
  moves.LeaveCut();
  if (moves.PastLongestListing()) core::RefuseLongListing();
}

}  // namespace

void AppendClimbPath(const core::ThreadJob& job, double pathRadius, core::ToolMoves& moves) {
  if (core::IsMultiTooth(job)) {
    AppendMultiToothPath(job, pathRadius, true, moves);
    return;
  }
  const ClimbFigures figures = ClimbFiguresOf(job);
  const double wholeTurns = core::Trunc(figures.climbTurns).Stored();
  // Every start writes at least its seven lines of plunge and feed-out, and all its turns.
  if (job.N > 0 &&
      (wholeTurns > static_cast<double>(core::kMaxListingLines) ||
       static_cast<std::size_t>(job.N) > core::kMaxListingLines / core::kLeastLinesPerClimbStart)) {
    core::RefuseLongListing();
  }
  // No complete turn when the climb is less than one lead (or the pitch is negative); without
  // a start the count, however large, is never used.
  const Climb climb{job,
                    figures,
                    pathRadius,
                    (Real(pathRadius) / 2).Stored(),
                    core::HelixOf(job, core::Rotation::CounterClockwise),
                    job.N > 0 && wholeTurns > 0 ? static_cast<std::int64_t>(wholeTurns) : 0};
  for (std::int32_t k = 0; k < job.N; ++k) ClimbOneStart(climb, k, moves);
  moves.BeginThreadStart(0);
  moves.Comment({"Move to Thread Centre to Finish"});
  moves.Rapid(core::AxisTarget::XY(job.CX, job.CY));
}

}  // namespace vane::internal
