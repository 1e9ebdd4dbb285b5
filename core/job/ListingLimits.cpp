#include "core/job/ListingLimits.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/catalogue/ThreadStandards.h"
#include "core/listing/CutterSweep.h"
#include "core/listing/ProgramDialect.h"
#include "core/listing/ProgramHead.h"
#include "core/listing/WearCompensation.h"
#include "core/model/JobErrors.h"
#include "core/path/PathSteps.h"
#include "core/path/ToothLevels.h"
#include "core/text/NumberText.h"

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
  const long double lead = (UsesLeadArcs(job) ? kLeadLinesPerStart : 0) +
                           (job.WearCompensation ? kWearEntryLinesPerStart : 0);
  // A multi-tooth cutter cuts every start at once, one turn per level.
  const bool levels = IsMultiTooth(job) && starts > 0;
  const long double units = levels ? ToothLevelCount(job) : starts;
  const long double perUnit = kMostLinesPerStart + (levels ? 1 + kMoreLinesPerLevel : turns) + lead;
  const bool dialect = !job.Controller.empty() || job.ToolCall || job.SpindleSpeed != 0 ||
                       job.Coolant != 0 || job.SafeStart || job.WorkOffset != 0 || job.EndRetract ||
                       job.Decimals != 0;
  const long double fixed =
      kMostTitleLines + kPlainSetUpLines + kPlainFooterLines + kPathFixedLines;
  long double bound = fixed + (levels ? kMultiToothTitleLines : 0) +
                      (dialect ? kDialectLines : 0.0L) +
                      (job.WearCompensation ? kWearCompensationNoteLines : 0) +
                      positions * passes * units * perUnit;
  bound += StandardOf(job).moreHeadLines;
  if (passes > 1) bound += positions * passes * kLinesPerPass;
  if (positions > 1) bound += positions * kLinesPerPosition;
  // Studs whose lead-outs would reach one another say how they leave instead.
  if (positions > 1 && UsesLeadArcs(job)) bound += kShorterLeadOutLines;
  return bound;
}

long double CoordinateBound(const ThreadJob& job) {
  // How far the job's class may move the pitch diameter from the basic one.
  const ThreadStandard& standard = StandardOf(job);
  const long double unified =
      standard.classShiftPerDiameter * Magnitude(job.D) + standard.classShiftSlack;
  const long double across =
      Magnitude(job.D) + 2 * Magnitude(job.toolD) + 2 * Magnitude(job.P) + kAcrossSlack + unified;
  long double centre = std::max(Magnitude(job.CX), Magnitude(job.CY));
  for (const Position& p : job.Positions) {
    centre = std::max({centre, Magnitude(p.x), Magnitude(p.y)});
  }
  // The lead-out arc of a stud swings out by up to two pitches more than the feed-away point;
  // with wear compensation a start is entered from beyond its lead-in arc, a pitch or so further.
  const long double lead = job.WearCompensation ? 6 * Magnitude(job.P)
                           : job.ArcLeadIn      ? 4 * Magnitude(job.P)
                                                : 0;
  const long double xy = centre + (across + lead) / 2;
  const long double cz = job.CZ;
  const long double clearance = cz + job.G + job.toolL1;
  // The rapids between positions rise to the retract height, over the thread's own extent.
  // Where Z is the end of the tool, the cutting point rises TL1 above the height typed.
  const long double retract = ZIsToolEnd(job) ? job.RetractHeight + Magnitude(job.toolL1)
                                              : static_cast<long double>(job.RetractHeight);
  if (job.N <= 0) {
    // No start: the only Z is the clearance height, which the plain program writes in general
    // form; a dialect's decimals write it fixed, so it counts there.
    if (DialectOf(job).decimals == 0) return std::max(across, xy);
    long double bound = std::max({across, xy, std::fabs(clearance)});
    if (std::fabs(retract) > bound) bound = std::fabs(retract);  // false for NaN
    return bound;
  }

  const long double threadBottom = cz - job.L;
  const long double toolBottom = threadBottom - job.toolL1;
  long double highest = std::max({clearance, threadBottom, toolBottom});
  if (retract > highest) highest = retract;  // false for NaN
  // A multi-tooth cutter: the lowest tooth goes up to a lead below the thread bottom (the
  // starts but one; a pitch more is kept as margin), and the teeth reach their span and a lead
  // above the top level.
  if (IsMultiTooth(job)) {
    highest =
        std::max(highest, cz + (static_cast<long double>(job.TeethRows) + 1) * Magnitude(job.P));
  }
  const long double below = IsMultiTooth(job) ? 3 * Magnitude(job.P) : 2 * Magnitude(job.P);
  const long double lowest = std::min({clearance, threadBottom, toolBottom}) - below - kBelowSlack;
  return std::max({across, xy, std::fabs(highest), std::fabs(lowest), highest - lowest});
}

}  // namespace vane::core
