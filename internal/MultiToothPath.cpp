#include <string>

#include "core/path/ArcMove.h"
#include "core/path/HelixDescent.h"
#include "core/path/LeadArc.h"
#include "core/path/StraightMove.h"
#include "core/path/ToothLevels.h"
#include "core/text/Real.h"
#include "internal/InternalProgram.h"

namespace vane::internal {

// Every level enters from the hole centre and leaves back to it, so the next level is reached
// by a feed along the axis, clear of the thread. The first level too is reached by a feed down
// the axis, from the clearance height (see AppendFeedToFirstLevel): the cutter is narrower than
// the tapping hole (the diameter rule of the reading sees to it), but a rapid below the work
// would trust a length of the cutter that the program does not know in full. The climb path enters
// with its lead-in arc, which rises a quarter lead onto the helix; both paths leave with a lead-out
// arc that carries on a quarter lead with the helix. An arc that would take the lowest tooth below
// the lowest level gives way to the radial feed (see LevelTurn::leadBelow).
void AppendMultiToothPath(const core::ThreadJob& job, double pathRadius, bool rising,
                          core::ProgramListing& listing) {
  using core::Real;
  if (job.N <= 0) return;
  const bool mirrored = core::IsMirrored(job);
  // The climb path turns counter-clockwise (right hand), the conventional one clockwise.
  const char* const motion = rising != mirrored ? "G3" : "G2";
  const double leadRadius = (Real(pathRadius) / 2).Stored();
  const double quarter = core::QuarterLead(job);
  const bool leadIn = job.ArcLeadIn && rising;

  listing.Add("(Rapid to Hole Centre)");
  core::AppendRapid(listing, core::AxisTarget::XY(job.CX, job.CY));
  listing.Add(core::ToolBottomNote(job, core::ToothLevelsOf(job).bottoms.front()));
  const auto toLevel = [&](const core::LevelTurn& turn, double z) {
    if (turn.number == 1) {
      core::AppendFeedToFirstLevel(
          job, pathRadius, z,
          "(Feed down the hole centre from clearance height to the first level, at feed rate F)",
          listing);
      return;
    }
    listing.Add("(Feed to the level at the hole centre)");
    core::AppendFeed(listing, core::AxisTarget::Z(z));
  };
  const auto enter = [&](const core::LevelTurn& turn) {
    if (!leadIn || !turn.leadBelow) {
      toLevel(turn, turn.start.z);
      listing.Add("(Feed radially to start of cut)");
      core::AppendFeed(listing, core::AxisTarget::XY(turn.start.x, turn.start.y));
      return false;
    }
    const double z = (Real(turn.start.z) - quarter).Stored();
    const core::Point3 leadStart =
        core::PathPoint(job, turn.cosA, turn.sinA, leadRadius, leadRadius, z);
    toLevel(turn, z);
    listing.Add("(Feed to start of lead-in arc)");
    core::AppendFeed(listing, core::AxisTarget::XY(leadStart.x, leadStart.y));
    return core::AppendLeadArc(
        listing, job, "(Quarter-circle lead-in onto the thread, rising with the helix)", motion,
        leadStart, turn.start, core::PathPoint(job, turn.cosA, turn.sinA, leadRadius, 0, z), true);
  };
  const auto leave = [&](const core::LevelTurn& turn, bool arcWritten) {
    if (job.ArcLeadIn && (rising || turn.leadBelow)) {
      const double z = (rising ? Real(turn.end.z) + quarter : Real(turn.end.z) - quarter).Stored();
      arcWritten = core::AppendLeadArc(
                       listing, job, "(Quarter-circle lead-out off the thread, with the helix)",
                       motion, turn.end,
                       core::PathPoint(job, turn.cosA, turn.sinA, leadRadius,
                                       rising ? -leadRadius : leadRadius, z),
                       core::PathPoint(job, turn.cosA, turn.sinA, leadRadius, 0, z), !arcWritten) ||
                   arcWritten;
    }
    listing.Add("(Feed away from the thread to the hole centre)");
    if (arcWritten) core::AppendAbsoluteRestore(listing, job);
    core::AppendFeed(listing, core::AxisTarget::XY(job.CX, job.CY));
  };
  core::AppendToothLevels(job, pathRadius, rising, motion, listing, enter, leave);
  listing.Add("(Rapid to Clearance Height)");
  core::AppendRapid(listing, core::AxisTarget::Z(core::ClearanceHeight(job)));
}

}  // namespace vane::internal
