#include "core/path/HelixDescent.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/job/JobErrors.h"
#include "core/job/ListingLimits.h"
#include "core/path/StraightMove.h"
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

void AppendHelixDescent(const ThreadJob& job, double pathRadius, ProgramListing& listing,
                        const std::function<void(int start, const DescentEnd& end)>& finish) {
  const Real twoPi = Real(kPi) * 2;
  const double clearance = ClearanceHeight(job);
  const bool mirrored = IsMirrored(job);
  const DescentAngles angles = DescentAnglesOf(job);
  const double topAngle = angles.top;
  const double bottomAngle = angles.bottom;
  const double spacing = angles.spacing;
  // No start is written: the turns of the entry angle could still outnumber any listing.
  if (job.N < 0) return;

  // The entry angle differs from the bottom angle by whole turns.
  double entryAngle = bottomAngle;
  for (std::size_t turns = 0; entryAngle < topAngle; ++turns) {
    if (turns == kMaxListingLines) RefuseLongListing();
    entryAngle = (Real(entryAngle) + twoPi).Stored();
  }
  if (Real(entryAngle) > twoPi) entryAngle = (Real(entryAngle) - twoPi).Stored();

  const double bottomZ = ThreadBottomZ(job);
  const double dropThreshold = (Real(clearance) - 0.0001L).Stored();
  const Point2 centre{job.CX, job.CY};
  const auto onHelix = [&](double angle, double z) {
    return Point3{(Real(job.CX) + Real(pathRadius) * Cos(angle)).Stored(),
                  (Real(job.CY) + Real(pathRadius) * MirroredSin(job, angle)).Stored(), z};
  };
  const char* const motion = mirrored ? "G3" : "G2";
  const std::string toolBottomNote = "(NOTE Bottom of tool feeds down to Z" +
                                     FixedText((Real(job.CZ) - job.L - job.toolL1).Stored(), 5) +
                                     " It MUST be clear around thread)";
  const Real gridBottom = GridStep(bottomZ);
  if (job.N > 0 &&
      static_cast<std::size_t>(job.N) > kMaxListingLines / kLeastLinesPerDescentStart) {
    RefuseLongListing();
  }

  for (std::int32_t k = 0; k < job.N; ++k) {
    const Real shift = Real(k) * spacing;
    const double top = (Real(topAngle) + shift).Stored();
    Point3 tool = onHelix(top, clearance);
    listing.SetThreadStart(k + 1);
    listing.Add("(Rapid to Thread " + IntegerText(k + 1) + " Start at clearance height)");
    AppendRapid(listing, AxisTarget::XY(tool.x, tool.y));

    const Point3 arcStart = tool;
    const double entry = (Real(entryAngle) + shift).Stored();
    double entryZ = (Real(clearance) + (Real(entry) - top) * job.P / twoPi).Stored();
    // An entry at or barely below the top angle: the partial arc runs the long way round.
    const bool longWayRound = entryZ >= dropThreshold;
    if (longWayRound) entryZ = (Real(entryZ) - job.P).Stored();
    // Just below the top angle the long way round would be a sliver of an arc with a plunge of
    // a whole lead: the arc becomes a whole turn, back to the X and Y it started from.
    const bool sliver = longWayRound && entry < top;
    const double arrival = sliver ? top : entry;
    tool = sliver ? Point3{arcStart.x, arcStart.y, entryZ} : onHelix(entry, entryZ);
    listing.Add(toolBottomNote);
    listing.Add("(Initial partial Arc)");
    bool arcWritten = AppendArcMove(listing, job, motion, arcStart, tool, centre, true);

    listing.Add("(Complete circles down to the bottom of the thread)");
    for (std::size_t circles = 0; gridBottom < GridStep(tool.z); ++circles) {
      const Point3 from = tool;
      tool.z = (Real(tool.z) - job.P).Stored();
      // A circle that does not descend (a negative pitch, or one lost in a huge Z) never ends.
      if (circles == kMaxListingLines || !(tool.z < from.z)) RefuseLongListing();
      arcWritten =
          AppendArcMove(listing, job, motion, from, tool, centre, !arcWritten) || arcWritten;
    }
    finish(k, DescentEnd{tool, arrival, arcWritten});
    if (listing.Count() > kMaxListingLines) RefuseLongListing();
  }
}

}  // namespace vane::core
