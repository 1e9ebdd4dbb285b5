#include <string>

#include "core/path/ArcMove.h"
#include "core/path/HelixDescent.h"
#include "core/path/LeadArc.h"
#include "core/path/StraightMove.h"
#include "core/path/ToothLevels.h"
#include "core/text/NumberText.h"
#include "core/text/Real.h"
#include "external/ExternalProgram.h"

namespace vane::external {
namespace {

// A multi-tooth cutter's levels, top-down, each entered radially from the feed-away radius and
// left as the single-profile path leaves a start (the lowest level radially, where a lead-out
// would take the lowest tooth below it: see LevelTurn::leadBelow); the next level is reached by
// a feed along Z where the last one was left, outside the stud (one lead clear of the stud's
// largest diameter), the first by a feed down from the clearance height there, since a rapid
// below the work would trust a length of the cutter that the program does not know in full.
void AppendMultiToothPath(const core::ThreadJob& job, double pathRadius, double feedAwayRadius,
                          core::ProgramListing& listing) {
  using core::Real;
  if (job.N <= 0) return;
  const bool mirrored = core::IsMirrored(job);
  const char* const motion = mirrored ? "G3" : "G2";
  const double quarter = core::QuarterLead(job);
  const core::ToothLevels levels = core::ToothLevelsOf(job);
  const Real c = core::CosDeg(levels.angle);
  const Real s = core::SinDeg(levels.angle);
  const core::Point3 away = core::PathPoint(job, c, s, feedAwayRadius, 0, 0);
  listing.Add("(Rapid to the feed-away point of the levels)");
  core::AppendRapid(listing, core::AxisTarget::XY(away.x, away.y));
  listing.Add(core::ToolBottomNote(job, levels.bottoms.front()));
  const auto enter = [&](const core::LevelTurn& turn) {
    if (turn.number == 1) {
      core::AppendFeedToFirstLevel(
          job, pathRadius, turn.start.z,
          "(Feed down outside the stud from clearance height to the first level, at feed rate F)",
          listing);
    } else {
      listing.Add("(Feed to the level outside the stud)");
      core::AppendFeed(listing, core::AxisTarget::Z(turn.start.z));
    }
    listing.Add("(Feed radially to start of cut)");
    core::AppendFeed(listing, core::AxisTarget::XY(turn.start.x, turn.start.y));
    return false;
  };
  const auto leave = [&](const core::LevelTurn& turn, bool arcWritten) {
    listing.Add("(Feed away from the thread)");
    if (job.ArcLeadIn && turn.leadBelow) {
      const double leadRadius = (Real(feedAwayRadius) - pathRadius).Stored();
      const double z = (Real(turn.end.z) - quarter).Stored();
      arcWritten = core::AppendLeadArc(
                       listing, job, "(Quarter-circle lead-out off the thread, with the helix)",
                       mirrored ? "G2" : "G3", turn.end,
                       core::PathPoint(job, c, s, feedAwayRadius, leadRadius, z),
                       core::PathPoint(job, c, s, feedAwayRadius, 0, z), !arcWritten) ||
                   arcWritten;
      if (arcWritten) core::AppendAbsoluteRestore(listing, job);
      return;
    }
    if (arcWritten) core::AppendAbsoluteRestore(listing, job);
    core::AppendFeed(listing, core::AxisTarget::XY(away.x, away.y));
  };
  core::AppendToothLevels(job, pathRadius, false, motion, listing, enter, leave);
  listing.Add("(Rapid to Clearance Height)");
  core::AppendRapid(listing, core::AxisTarget::Z(core::ClearanceHeight(job)));
}

}  // namespace

// The descent is the one the internal conventional path uses; only the way out differs: the
// cutter feeds straight outwards at the angle where it entered, until its nearest tip stands
// one lead clear of the nominal diameter, then rises.
void AppendExternalPath(const core::ThreadJob& job, double pathRadius,
                        core::ProgramListing& listing) {
  using core::Real;
  const double clearanceHeight = core::ClearanceHeight(job);
  const double feedAwayRadius = (Real(job.D) / 2 + Real(job.toolD) / 2 + job.P).Stored();
  if (core::IsMultiTooth(job)) {
    AppendMultiToothPath(job, pathRadius, feedAwayRadius, listing);
    return;
  }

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
