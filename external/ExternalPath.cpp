#include "core/path/HelixDescent.h"
#include "core/path/PassPlan.h"
#include "core/path/PathSteps.h"
#include "core/path/ToothLevels.h"
#include "core/text/NumberText.h"
#include "core/text/Real.h"
#include "external/ExternalProgram.h"

namespace vane::external {
namespace {

// Where the cutter stands off the thread: its nearest tip one lead clear of the nominal
// diameter.
double FeedAwayRadius(const core::ThreadJob& job) {
  return (core::Real(core::CutDiameter(job)) / 2 + core::Real(job.toolD) / 2 + job.P).Stored();
}

// The lead-out arc at the angle (c, s): the whole quarter circle about the feed-away point, or
// the smaller one `leadOut` says, beside the path; it turns against the helix.
core::LeadArc LeadOutArc(const LeadOut& leadOut, core::Real c, core::Real s, double pathRadius,
                         double feedAwayRadius, core::Rotation rotation) {
  if (leadOut.radius > 0) {
    return {c,        s,    (core::Real(pathRadius) + leadOut.radius).Stored(), leadOut.radius,
            rotation, false};
  }
  return {c,        s,    feedAwayRadius, (core::Real(feedAwayRadius) - pathRadius).Stored(),
          rotation, false};
}

// A multi-tooth cutter's levels, top-down, each entered from the feed-away radius, radially or
// with lead arcs by a lead-in arc that falls with the groove onto the helix, and left as the
// single-profile path leaves a start (the lowest level radially, where a lead-out would take the
// lowest tooth below it: see LevelTurn::leadBelow, and every level where the stud is small
// beside its lead: see MultiToothLeadOutsFit); the next level is reached by
// a feed along Z where the last one was left, outside the stud (one lead clear of the stud's
// largest diameter), the first by a feed down from the clearance height there, since a rapid
// below the work would trust a length of the cutter that the program does not know in full.
void AppendMultiToothPath(const core::ThreadJob& job, double pathRadius, double feedAwayRadius,
                          const LeadOut& leadOut, core::ToolMoves& moves) {
  using core::Real;
  if (job.N <= 0) return;
  const core::Helix helix = core::HelixOf(job, core::Rotation::Clockwise);
  const core::ToothLevels levels = core::ToothLevelsOf(job);
  const Real c = core::CosDeg(levels.angle);
  const Real s = core::SinDeg(levels.angle);
  const core::Point3 away = core::PathPoint(job, c, s, feedAwayRadius, 0, 0);
  moves.Comment({"Rapid to the feed-away point of the levels"});
  moves.Rapid(core::AxisTarget::XY(away.x, away.y));
  core::CommentLowestToolBottom(moves, job, levels.bottoms.front());
  const core::Rotation leadRotation = core::Opposite(helix.rotation);
  const core::LeadArc lead = LeadOutArc(leadOut, c, s, pathRadius, feedAwayRadius, leadRotation);
  // The lead-in: a quarter circle of half the path radius, which falls an eighth of a lead with
  // the groove onto the helix, as in a hole (see LeadArcRise).
  const double half = (Real(pathRadius) / 2).Stored();
  const core::LeadArc leadIn{c, s, (Real(pathRadius) + half).Stored(), -half, leadRotation, false};
  const bool leadFits = MultiToothLeadOutsFit(job);
  const auto enter = [&](const core::LevelTurn& turn) {
    const bool arc = core::LeadInFits(job, false, turn);
    const double z =
        arc ? core::LeadArcFreeEnd(job, leadIn, core::LeadWay::In, turn.start).z : turn.start.z;
    if (turn.number == 1) {
      core::AppendFeedToFirstLevel(
          job, pathRadius, z,
          "Feed down outside the stud from clearance height to the first level, at feed rate F",
          moves);
    } else {
      moves.Comment({"Feed to the level outside the stud"});
      moves.Feed(core::AxisTarget::Z(z));
    }
    moves.ApproachCut(core::SideOfCut(helix.rotation, false));
    if (!arc) {
      core::FeedRadially(moves, turn.start);
      return;
    }
    static_cast<void>(core::AppendLeadArc(
        moves, job, leadIn, core::LeadWay::In,
        "Quarter-circle lead-in onto the thread, falling with the helix", turn.start));
  };
  const auto leave = [&](const core::LevelTurn& turn) {
    moves.Comment({"Feed away from the thread"});
    // The move away: the straight feed, or the move to the next level after the lead-out arc.
    moves.LeaveCut();
    if (!leadOut.radial && leadFits && core::LeadOutFits(job, false, turn)) {
      static_cast<void>(
          core::AppendLeadArc(moves, job, lead, core::LeadWay::Out,
                              "Quarter-circle lead-out off the thread, with the helix", turn.end));
      moves.EndArcRun();
      return;
    }
    moves.Feed(core::AxisTarget::XY(away.x, away.y));
  };
  core::AppendToothLevels(job, pathRadius, false, helix, moves, enter, leave);
  moves.Comment({"Rapid to Clearance Height"});
  moves.Rapid(core::AxisTarget::Z(core::ClearanceHeight(job)));
}

}  // namespace

bool MultiToothLeadOutsFit(const core::ThreadJob& job) {
  const long double pathRadius = FinalPathRadius(job);
  const long double feedAwayRadius = static_cast<long double>(core::CutDiameter(job)) / 2 +
                                     static_cast<long double>(job.toolD) / 2 + job.P;
  const long double leadRadius = feedAwayRadius - pathRadius;
  // Outside a stud the lead arc falls P × leadRadius / (4 × pathRadius) (see LeadArcRise): no
  // more than the eighth of a lead leadBelow allows for while its radius is at most half the
  // path's, but about a stud that is small beside its lead it is more. Worked out in plain
  // arithmetic, so that a job the program refuses is only found not to fit.
  return 2 * leadRadius <= pathRadius;
}

// The descent is the one the internal conventional path uses; only the way out differs: the
// cutter feeds straight outwards at the angle where it entered, until its nearest tip stands
// one lead clear of the nominal diameter, then rises.
void AppendExternalPath(const core::ThreadJob& job, double pathRadius, core::ToolMoves& moves,
                        const LeadOut& leadOut) {
  using core::Real;
  const double clearanceHeight = core::ClearanceHeight(job);
  const double feedAwayRadius = FeedAwayRadius(job);
  if (core::IsMultiTooth(job)) {
    AppendMultiToothPath(job, pathRadius, feedAwayRadius, leadOut, moves);
    return;
  }
  // The lead-out turns outwards, against the helix.
  const core::Rotation turnOut =
      core::Opposite(core::HelixOf(job, core::Rotation::Clockwise).rotation);
  // A quarter circle about the feed-away point, falling with the groove; it ends further from
  // the thread than that point, so the cutter rises from there.
  const double leadRadius = (Real(feedAwayRadius) - pathRadius).Stored();
  const auto leadAt = [&](double angle, core::LeadWay way) {
    return core::LeadArc{core::Cos(angle), core::Sin(angle),
                         feedAwayRadius,   way == core::LeadWay::Out ? leadRadius : -leadRadius,
                         turnOut,          false};
  };
  const auto leadOutAt = [&](double angle) {
    return LeadOutArc(leadOut, core::Cos(angle), core::Sin(angle), pathRadius, feedAwayRadius,
                      turnOut);
  };
  const bool leadArcs = core::UsesLeadArcs(job);
  const bool leadOutArc = leadArcs && !leadOut.radial;
  const double below = leadOutArc ? core::LeadArcRise(job, leadOutAt(0)) : 0;
  // Where the control compensates the wear, each start comes from a point outside the stud at
  // the clearance height, on the line that touches the lead-in arc where it starts, so that
  // compensation comes on along the feed that runs on into the arc.
  core::DescentEnter enter;
  if (job.WearCompensation) {
    enter = [&](int, core::Point3 top, double angle) {
      const core::Point3 stand =
          core::PathPoint(job, core::Cos(angle), core::Sin(angle),
                          (Real(feedAwayRadius) + leadRadius).Stored(), -leadRadius, top.z);
      core::EnterDescentByLeadArc(
          moves, job, "Rapid outside the stud at clearance height", stand,
          leadAt(angle, core::LeadWay::In),
          core::SideOfCut(core::HelixOf(job, core::Rotation::Clockwise).rotation, false), top);
    };
  }
  core::AppendHelixDescent(
      job, pathRadius, false, below, moves, enter, [&](int start, const core::DescentEnd& end) {
        const Real c = core::Cos(end.entryAngle);
        moves.Comment({"Feed away from end of Thread ", core::CommentPart::Whole(start + 1)});
        // The move away: the straight feed outwards, or the rise after the lead-out arc.
        moves.LeaveCut();
        if (leadOutArc) {
          static_cast<void>(
              core::AppendLeadArc(moves, job, leadOutAt(end.entryAngle), core::LeadWay::Out,
                                  "Quarter-circle lead-out off the thread", end.tool));
          moves.EndArcRun();
        } else {
          const double x = (Real(job.CX) + Real(feedAwayRadius) * c).Stored();
          const double y =
              (Real(job.CY) + Real(feedAwayRadius) * core::MirroredSin(job, end.entryAngle))
                  .Stored();
          moves.Feed(core::AxisTarget::XY(x, y));
        }
        moves.Comment({"Rapid to Clearance Height"});
        moves.Rapid(core::AxisTarget::Z(clearanceHeight));
      });
}

}  // namespace vane::external
