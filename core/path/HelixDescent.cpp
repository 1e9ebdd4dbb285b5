#include "core/path/HelixDescent.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/model/JobErrors.h"
#include "core/model/JobLimits.h"
#include "core/path/PathSteps.h"
#include "core/text/NumberText.h"
#include "core/text/Real.h"

namespace vane::core {
namespace {

// Both generators take pi to fifteen significant digits in their radian arithmetic.
constexpr long double kPi = 3.14159265358979L;

// Z on the grid of 0.0001 steps, to the nearest step: a Z that misses the bottom by a
// rounding error of either sign lands on the bottom's step.
Real GridStep(double z) { return Round(Real(z) * 10000); }

}  // namespace

double ClearanceHeight(const ThreadJob& job) {
  return Named(JobError::ClearanceTooHigh,
               [&] { return (Real(job.CZ) + job.G + job.toolL1).Stored(); });
}

double ThreadBottomZ(const ThreadJob& job) {
  return Named(JobError::ThreadBottomTooFar, [&] { return (Real(job.CZ) - job.L).Stored(); });
}

bool IsMirrored(const ThreadJob& job) { return job.Hand == ThreadDirection::LeftHand; }

Real MirroredSin(const ThreadJob& job, double radians) {
  const Real sine = Sin(radians);
  return IsMirrored(job) ? -sine : sine;
}

DescentAngles DescentAnglesOf(const ThreadJob& job) {
  const Real pi(kPi);
  const Real twoPi = pi * 2;
  // A left-hand thread is the mirror image: the start angle mirrored here, Y and the turning
  // direction in the descent.
  const Real startAngle = Real(IsMirrored(job) ? -job.SA : job.SA) * pi * (Real(1) / 180);
  DescentAngles angles{};
  Named(JobError::TurnsTooMany, [&] {
    angles.top = (startAngle + twoPi * (Real(job.toolL1) + job.G) / job.P).Stored();
    angles.bottom = (startAngle - twoPi * job.L / job.P).Stored();
  });
  angles.spacing = Named(JobError::StartsZero, [&] { return (twoPi / Real(job.N)).Stored(); });
  return angles;
}

namespace {

// The angle where the first start's partial arc meets the helix: the bottom angle moved by
// whole turns to lie at or above the top angle, then one turn back when it passes a turn.
double EntryAngle(const DescentAngles& angles) {
  const Real twoPi = Real(kPi) * 2;
  double entryAngle = angles.bottom;
  for (std::size_t turns = 0; entryAngle < angles.top; ++turns) {
    if (turns == kMaxListingLines) RefuseLongListing();
    entryAngle = (Real(entryAngle) + twoPi).Stored();
  }
  if (Real(entryAngle) > twoPi) entryAngle = (Real(entryAngle) - twoPi).Stored();
  return entryAngle;
}

// One start's descent: what the start shares with the others, and where it turns.
struct Descent {
  const ThreadJob& job;
  double pathRadius;
  double clearance;
  double below;  // how far the way away goes below the thread bottom
  Helix helix;
  double dropThreshold;  // an entry this high runs the long way round
  Real gridBottom;       // the thread bottom on the grid of 0.0001 steps
  CutterSide side;       // of the cut, in a hole or around a stud
  const DescentEnter& enter;
};

Point3 OnHelix(const Descent& descent, double angle, double z) {
  const ThreadJob& job = descent.job;
  return {(Real(job.CX) + Real(descent.pathRadius) * Cos(angle)).Stored(),
          (Real(job.CY) + Real(descent.pathRadius) * MirroredSin(job, angle)).Stored(), z};
}

// The rapid over the start, the partial arc onto the helix and the complete circles down to the
// thread bottom, for the start whose top angle is `top` and entry angle `entry`.
DescentEnd DescendOneStart(const Descent& descent, std::int32_t start, double top, double entry,
                           ToolMoves& moves) {
  const ThreadJob& job = descent.job;
  const Real twoPi = Real(kPi) * 2;
  Point3 tool = OnHelix(descent, top, descent.clearance);
  moves.BeginThreadStart(start);
  if (descent.enter) {
    descent.enter(start, tool, top);
  } else {
    moves.Comment({"Rapid to Thread ", CommentPart::Whole(start), " Start at clearance height"});
    moves.ApproachCut(descent.side);
    moves.Rapid(AxisTarget::XY(tool.x, tool.y));
  }

  const Point3 arcStart = tool;
  double entryZ = (Real(descent.clearance) + (Real(entry) - top) * job.P / twoPi).Stored();
  // An entry at or barely below the top angle: the partial arc runs the long way round.
  const bool longWayRound = entryZ >= descent.dropThreshold;
  if (longWayRound) entryZ = (Real(entryZ) - job.P).Stored();
  // Just below the top angle the long way round would be a sliver of an arc with a plunge of
  // a whole lead: the arc becomes a whole turn, back to the X and Y it started from.
  const bool sliver = longWayRound && entry < top;
  tool = sliver ? Point3{arcStart.x, arcStart.y, entryZ} : OnHelix(descent, entry, entryZ);
  CommentToolBottom(moves, (Real(job.CZ) - job.L - descent.below - job.toolL1).Stored());
  moves.Comment({"Initial partial Arc"});
  AppendHelixArc(moves, descent.helix, tool);

  moves.Comment({"Complete circles down to the bottom of the thread"});
  for (std::size_t circles = 0; descent.gridBottom < GridStep(tool.z); ++circles) {
    const double from = tool.z;
    tool.z = (Real(tool.z) - job.P).Stored();
    // A circle that does not descend (a negative pitch, or one lost in a huge Z) never ends.
    if (circles == kMaxListingLines || !(tool.z < from)) RefuseLongListing();
    AppendHelixArc(moves, descent.helix, tool);
  }
  return {tool, sliver ? top : entry};
}

}  // namespace

void CommentToolBottom(ToolMoves& moves, double toolBottomZ) {
  moves.Comment({"NOTE Bottom of tool feeds down to Z", CommentPart::Fixed(toolBottomZ, 5),
                 " It MUST be clear around thread"});
}

void EnterDescentByLeadArc(ToolMoves& moves, const ThreadJob& job, std::string_view comment,
                           Point3 stand, const LeadArc& lead, CutterSide side, Point3 top) {
  moves.Comment({comment});
  moves.Rapid(AxisTarget::XY(stand.x, stand.y));
  moves.ApproachCut(side);
  static_cast<void>(
      AppendLeadArc(moves, job, lead, LeadWay::In, "Quarter-circle lead-in onto the thread", top));
}

void AppendHelixDescent(const ThreadJob& job, double pathRadius, bool inHole, double below,
                        ToolMoves& moves, const DescentEnter& enter,
                        const std::function<void(int start, const DescentEnd& end)>& finish) {
  const double clearance = ClearanceHeight(job);
  const DescentAngles angles = DescentAnglesOf(job);
  // No start is written: the turns of the entry angle could still outnumber any listing.
  if (job.N < 0) return;
  const double entryAngle = EntryAngle(angles);
  const Descent descent{job,
                        pathRadius,
                        clearance,
                        below,
                        HelixOf(job, Rotation::Clockwise),
                        (Real(clearance) - 0.0001L).Stored(),
                        GridStep(ThreadBottomZ(job)),
                        SideOfCut(HelixOf(job, Rotation::Clockwise).rotation, inHole),
                        enter};
  if (job.N > 0 &&
      static_cast<std::size_t>(job.N) > kMaxListingLines / kLeastLinesPerDescentStart) {
    RefuseLongListing();
  }
  for (std::int32_t k = 0; k < job.N; ++k) {
    const Real shift = Real(k) * angles.spacing;
    const double top = (Real(angles.top) + shift).Stored();
    const double entry = (Real(entryAngle) + shift).Stored();
    finish(k, DescendOneStart(descent, k + 1, top, entry, moves));
    if (moves.PastLongestListing()) RefuseLongListing();
  }
}

}  // namespace vane::core
