#include <cstddef>
#include <cstdint>
#include <string>

#include "core/job/JobErrors.h"
#include "core/job/ListingLimits.h"
#include "core/path/ArcMove.h"
#include "core/path/HelixDescent.h"
#include "core/path/LeadArc.h"
#include "core/path/StraightMove.h"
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

void AppendClimbPath(const core::ThreadJob& job, double pathRadius, core::ProgramListing& listing) {
  if (core::IsMultiTooth(job)) {
    AppendMultiToothPath(job, pathRadius, true, listing);
    return;
  }
  const ClimbFigures figures = ClimbFiguresOf(job);
  const double bottomZ = figures.bottomZ;
  const double climbTurns = figures.climbTurns;
  const double wholeTurns = core::Trunc(climbTurns).Stored();
  // Every start writes at least its seven lines of plunge and feed-out, and all its turns.
  if (job.N > 0 &&
      (wholeTurns > static_cast<double>(core::kMaxListingLines) ||
       static_cast<std::size_t>(job.N) > core::kMaxListingLines / core::kLeastLinesPerClimbStart)) {
    core::RefuseLongListing();
  }
  // A left-hand thread: counter-clockwise becomes clockwise.
  const bool mirrored = core::IsMirrored(job);
  const char* const motion = mirrored ? "G2" : "G3";
  const double bottomAngle = figures.bottomAngle;
  const double topAngle = figures.topAngle;
  const double topZ = figures.topZ;
  const double spacing = figures.spacing;

  const core::Point2 centre{job.CX, job.CY};
  // The lead arcs: quarter circles of half the path radius, inside the thread circle.
  const double leadRadius = (Real(pathRadius) / 2).Stored();
  const auto onHelix = [&](double angle, double z) {
    return core::Point3{
        (Real(job.CX) + Real(pathRadius) * core::CosDeg(angle)).Stored(),
        (Real(job.CY) + Real(pathRadius) * (mirrored ? -core::SinDeg(angle) : core::SinDeg(angle)))
            .Stored(),
        z};
  };
  const core::AxisTarget overCentre = core::AxisTarget::XY(job.CX, job.CY);
  // No complete turn when the climb is less than one lead (or the pitch is negative); without
  // a start the count, however large, is never used.
  const std::int64_t turns =
      job.N > 0 && wholeTurns > 0 ? static_cast<std::int64_t>(wholeTurns) : 0;

  for (std::int32_t k = 0; k < job.N; ++k) {
    const Real shift = Real(k) * spacing;
    listing.SetThreadStart(k + 1);
    listing.Add("(Thread Start " + core::IntegerText(k + 1) + ")");
    listing.Add("(Rapid to Hole Centre)");
    core::AppendRapid(listing, overCentre);
    listing.Add("(Feed to Bottom of Hole)");
    core::AppendFeed(listing, core::AxisTarget::Z(bottomZ));
    const double startAngle = (Real(bottomAngle) + shift).Stored();
    core::Point3 tool = onHelix(startAngle, bottomZ);
    bool wroteArc = false;
    if (job.ArcLeadIn) {
      // From the centre to a quarter circle of half the path radius that ends on the helix.
      const Real c = core::CosDeg(startAngle);
      const Real s = core::SinDeg(startAngle);
      const core::Point3 leadStart = core::PathPoint(job, c, s, leadRadius, leadRadius, bottomZ);
      listing.Add("(Feed to start of lead-in arc)");
      core::AppendFeed(listing, core::AxisTarget::XY(leadStart.x, leadStart.y));
      wroteArc = core::AppendLeadArc(listing, job, "(Quarter-circle lead-in onto the thread)",
                                     motion, leadStart, tool,
                                     core::PathPoint(job, c, s, leadRadius, 0, bottomZ), true);
    } else {
      listing.Add("(Feed radially to start of cut)");
      core::AppendFeed(listing, core::AxisTarget::XY(tool.x, tool.y));
    }

    for (std::int64_t j = 1; j <= turns; ++j) {
      const core::Point3 from = tool;
      tool.z = (Real(bottomZ) + Real(static_cast<long double>(j)) * job.P).Stored();
      wroteArc =
          core::AppendArcMove(listing, job, motion, from, tool, centre, !wroteArc) || wroteArc;
    }
    const core::Point3 from = tool;
    const double endAngle = (Real(topAngle) + shift).Stored();
    tool = onHelix(endAngle, topZ);
    // A whole number of turns already ends at the top, on the same X and Y (and when it only
    // misses it by a rounding, the arc is left out after its comment).
    if (topZ != from.z) {
      listing.Add("(Final arc to Clearance Height)");
      wroteArc =
          core::AppendArcMove(listing, job, motion, from, tool, centre, !wroteArc) || wroteArc;
    }
    if (job.ArcLeadIn) {
      const Real c = core::CosDeg(endAngle);
      const Real s = core::SinDeg(endAngle);
      const core::Point3 exit = tool;
      tool = core::PathPoint(job, c, s, leadRadius, -leadRadius, exit.z);
      wroteArc = core::AppendLeadArc(
                     listing, job, "(Quarter-circle lead-out off the thread)", motion, exit, tool,
                     core::PathPoint(job, c, s, leadRadius, 0, exit.z), !wroteArc) ||
                 wroteArc;
    }
    if (wroteArc) core::AppendAbsoluteRestore(listing, job);
    if (listing.Count() > core::kMaxListingLines) core::RefuseLongListing();
  }
  listing.SetThreadStart(0);
  listing.Add("(Move to Thread Centre to Finish)");
  core::AppendRapid(listing, overCentre);
}

}  // namespace vane::internal
