#include "core/ListingLimits.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vane::core {
namespace {

// Slack of the bound for the terms of the path radius that are not a multiple of D, toolD or P
// (half the fundamental deviation of an external fit is 0.0075 mm), and for the step grid on
// which the last circle stops.
constexpr long double kAcrossSlack = 0.02L;
constexpr long double kBelowSlack = 0.001L;

long double Magnitude(double value) { return std::fabs(static_cast<long double>(value)); }

}  // namespace

long double ListingLinesBound(const ThreadJob& job) {
  const long double pitch = job.P;
  const long double turns =
      std::max(0.0L, (static_cast<long double>(job.G) + job.L + job.toolL1) / pitch);
  const long double starts = std::max(0, job.N);
  const long double passes = std::clamp(job.Passes, 1, kMaxPasses) + (job.SpringPass ? 1 : 0);
  const long double positions = 1.0L + static_cast<long double>(job.Positions.size());
  const long double perStart =
      kMostLinesPerStart + turns + (job.ArcLeadIn ? kLeadLinesPerStart : 0);
  long double bound = kFixedLines + positions * passes * starts * perStart;
  if (passes > 1) bound += positions * passes * kLinesPerPass;
  if (positions > 1) bound += positions * kLinesPerPosition;
  return bound;
}

long double CoordinateBound(const ThreadJob& job) {
  const long double across =
      Magnitude(job.D) + 2 * Magnitude(job.toolD) + 2 * Magnitude(job.P) + kAcrossSlack;
  long double centre = std::max(Magnitude(job.CX), Magnitude(job.CY));
  for (const Position& p : job.Positions) {
    centre = std::max({centre, Magnitude(p.x), Magnitude(p.y)});
  }
  // The lead-out arc of a stud swings out by up to two pitches more than the feed-away point.
  const long double lead = job.ArcLeadIn ? 4 * Magnitude(job.P) : 0;
  const long double xy = centre + (across + lead) / 2;
  if (job.N <= 0) return std::max(across, xy);  // no start: no Z to five decimals

  const long double cz = job.CZ;
  const long double clearance = cz + job.G + job.toolL1;
  const long double threadBottom = cz - job.L;
  const long double toolBottom = threadBottom - job.toolL1;
  long double highest = std::max({clearance, threadBottom, toolBottom});
  // The rapids between positions rise to the retract height, over the thread's own extent.
  if (job.RetractHeight > highest) highest = job.RetractHeight;  // false for NaN
  const long double lowest =
      std::min({clearance, threadBottom, toolBottom}) - 2 * Magnitude(job.P) - kBelowSlack;
  return std::max({across, xy, std::fabs(highest), std::fabs(lowest), highest - lowest});
}

void RefuseNegativePitch() { throw JobRefused("The pitch P must not be negative"); }

void RefuseLongListing() {
  throw JobRefused("The program would be longer than " + std::to_string(kMaxListingLines) +
                   " lines: raise the pitch P, shorten the thread length L or lower the "
                   "number of starts N");
}

void RefusePitchLostInCoordinates() {
  throw JobRefused(
      "The coordinates are too large for the pitch P: lowering the cutter by one pitch would "
      "not move it; use smaller Z values (CZ, G, L) or a larger pitch P");
}

// The bound is written as kLargestCoordinate reads, whatever the decimal separator.
void RefuseLargeCoordinates() {
  throw JobRefused(
      "The coordinates are too large to be written to five decimals: 15 significant digits "
      "leave ten before the point, so every X, Y and Z (the centre CX, CY, CZ with the thread "
      "diameter D, the tool, the pitch P and the lengths G, L around it) must stay within "
      "9999999999.9999 mm of zero; move the centre nearer to zero or make the thread smaller");
}

}  // namespace vane::core
