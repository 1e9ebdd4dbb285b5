#include "core/path/HelixDescent.h"
#include "core/path/PathSteps.h"
#include "core/path/ToothLevels.h"
#include "core/text/Real.h"
#include "internal/InternalProgram.h"

namespace vane::internal {

// Every level enters from the hole centre and leaves back to it, so the next level is reached
// by a feed along the axis, clear of the thread. The first level too is reached by a feed down
// the axis, from the clearance height (see AppendFeedToFirstLevel): the cutter is narrower than
// the tapping hole (the diameter rule of the reading sees to it), but a rapid below the work
// would trust a length of the cutter that the program does not know in full. With lead arcs
// (UsesLeadArcs) each level is entered by a lead-in arc that follows the groove onto the helix,
// from an eighth of a lead below on the rising path and above on the descending one, and left by
// a lead-out arc that carries on an eighth of a lead with the helix (see AppendLeadArc). An arc
// that would take the lowest tooth below the lowest level gives way to the radial feed (see
// LevelTurn::leadBelow).
void AppendMultiToothPath(const core::ThreadJob& job, double pathRadius, bool rising,
                          core::ToolMoves& moves) {
  using core::Real;
  if (job.N <= 0) return;
  // The climb path turns counter-clockwise (right hand), the conventional one clockwise.
  const core::Helix helix =
      core::HelixOf(job, rising ? core::Rotation::CounterClockwise : core::Rotation::Clockwise);
  const double leadRadius = (Real(pathRadius) / 2).Stored();

  moves.Comment({"Rapid to Hole Centre"});
  moves.Rapid(core::AxisTarget::XY(job.CX, job.CY));
  core::CommentLowestToolBottom(moves, job, core::ToothLevelsOf(job).bottoms.front());
  const auto toLevel = [&](const core::LevelTurn& turn, double z) {
    if (turn.number == 1) {
      core::AppendFeedToFirstLevel(
          job, pathRadius, z,
          "Feed down the hole centre from clearance height to the first level, at feed rate F",
          moves);
      return;
    }
    moves.Comment({"Feed to the level at the hole centre"});
    moves.Feed(core::AxisTarget::Z(z));
  };
  const core::CutterSide side = core::SideOfCut(helix.rotation, true);
  const auto enter = [&](const core::LevelTurn& turn) {
    moves.ApproachCut(side);
    if (!core::LeadInFits(job, rising, turn)) {
      toLevel(turn, turn.start.z);
      core::FeedRadially(moves, turn.start);
      return;
    }
    const core::LeadArc lead{turn.cosA,      turn.sinA,
                             leadRadius,     rising ? leadRadius : -leadRadius,
                             helix.rotation, rising};
    toLevel(turn, core::LeadArcFreeEnd(job, lead, core::LeadWay::In, turn.start).z);
    static_cast<void>(core::AppendLeadArc(
        moves, job, lead, core::LeadWay::In,
        rising ? "Quarter-circle lead-in onto the thread, rising with the helix"
               : "Quarter-circle lead-in onto the thread, falling with the helix",
        turn.start));
  };
  const auto leave = [&](const core::LevelTurn& turn) {
    if (core::LeadOutFits(job, rising, turn)) {
      const core::LeadArc lead{turn.cosA,      turn.sinA,
                               leadRadius,     rising ? -leadRadius : leadRadius,
                               helix.rotation, rising};
      static_cast<void>(
          core::AppendLeadArc(moves, job, lead, core::LeadWay::Out,
                              "Quarter-circle lead-out off the thread, with the helix", turn.end));
    }
    moves.Comment({"Feed away from the thread to the hole centre"});
    moves.LeaveCut();
    moves.Feed(core::AxisTarget::XY(job.CX, job.CY));
  };
  core::AppendToothLevels(job, pathRadius, rising, helix, moves, enter, leave);
  moves.Comment({"Rapid to Clearance Height"});
  moves.Rapid(core::AxisTarget::Z(core::ClearanceHeight(job)));
}

}  // namespace vane::internal
