#include "external/ExternalProgram.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/ThreadStandards.h"
#include "core/listing/CutterSweep.h"
#include "core/listing/MoveWriter.h"
#include "core/listing/ProgramHead.h"
#include "core/listing/UnifiedHead.h"
#include "core/model/JobErrors.h"
#include "core/path/HelixDescent.h"
#include "core/path/PassPlan.h"
#include "core/path/PathSteps.h"
#include "core/path/ToothLevels.h"
#include "core/text/NumberText.h"
#include "core/text/Real.h"

namespace vane::external {
namespace {

using core::Real;
constexpr auto Fixed = core::CommentPart::Fixed;
using core::ThreadFit;

// Tolerance position g for the medium and free fits, h (no deviation) otherwise (mm).
double FundamentalDeviation(const core::ThreadJob& job) {
  if (job.Fit != ThreadFit::Medium && job.Fit != ThreadFit::Free) return 0;
  return (-(Real(11) * core::ThreadPitch(job) + 15) * 0.001L).Stored();
}

// Grade-6 tolerance of the major diameter, 180·P^(2/3) − 3.15·P^(−1/2) micrometres, in mm.
// A pitch between starts that rounded to 0 divides by zero.
double GradeSixTolerance(double pitch) {
  return core::Named(core::JobError::PitchBetweenStartsZero, [&] {
    const Real twoThirdsPower = core::Pow(Real(pitch) * pitch, Real(1) / 3);
    return ((Real(180) * twoThirdsPower - Real(3.15L) / core::Sqrt(pitch)) * 0.001L).Stored();
  });
}

// The diameter to turn the shank to: "11.797mm - 11.974mm" for a fit, "12.000mm" without one.
// A size correction moves the cut's pitch diameter, not the blank to turn.
void CommentShankRange(const core::ThreadJob& job, double tolerance, core::ToolMoves& moves) {
  constexpr std::string_view kTitle = "Shank diameter prior to threading: ";
  const long double gradeFactor = core::FitRowOf(job.Fit).boltGradeFactor;
  if (gradeFactor == 0) {
    moves.Comment({kTitle, Fixed(job.D, 3), "mm"});
    return;
  }
  const double shankMaximum = (Real(job.D) + FundamentalDeviation(job)).Stored();
  const double shankMinimum = (Real(shankMaximum) - Real(gradeFactor) * tolerance).Stored();
  moves.Comment({kTitle, Fixed(shankMinimum, 3), "mm - ", Fixed(shankMaximum, 3), "mm"});
}

// The cutter tips reach 7/8 of the thread form's height (for the pitch between starts) inside
// the shank maximum.
double PathRadius(const core::ThreadJob& job, double shankMaximum) {
  const core::ThreadForm& form = core::FormOf(job);
  return core::Named(core::JobError::StartsZero, [&] {
    return ((Real(shankMaximum) * 0.5L + Real(job.toolD) * 0.5L) -
            Real(form.boltRootEighths) * job.P * form.heightPerPitch /
                (Real(form.heightEighths) * job.N))
        .Stored();
  });
}

// The largest diameter of the shank: D and the fundamental deviation of a metric fit, the
// major diameter's maximum of a Unified class.
double ShankMaximum(const core::ThreadJob& job, const std::optional<core::UnifiedCut>& unified) {
  if (unified && unified->bolt) {
    return (Real(unified->bolt->majorMax * core::kMillimetresPerInch) + job.SizeCorrection)
        .Stored();
  }
  if (unified) return core::CutDiameter(job);
  return (Real(core::CutDiameter(job)) + FundamentalDeviation(job)).Stored();
}

// The diameter the path is placed from as if it were the shank's: a Unified class puts the
// pitch diameter in the middle of its band, D moved by the distance from the basic one.
double PathShank(const core::ThreadJob& job, const std::optional<core::UnifiedCut>& unified,
                 double shankMaximum) {
  return unified ? (Real(core::CutDiameter(job)) + unified->pitchShift).Stored() : shankMaximum;
}

// The sweep of one position's program with the lead-out `leadOut` (below).
core::CutterSweep SweepWithLeadOut(const core::ThreadJob& job, const LeadOut& leadOut);

// The cutter's tip first touches the shank at its largest diameter.
double FirstTouch(const core::ThreadJob& job, double shankMaximum) {
  return (Real(shankMaximum) / 2 + Real(job.toolD) / 2).Stored();
}

}  // namespace

double FinalPathRadius(const core::ThreadJob& job) {
  const std::optional<core::UnifiedCut> unified = core::UnifiedCutOf(job, false);
  return PathRadius(job, PathShank(job, unified, ShankMaximum(job, unified)));
}

core::ThreadGeometry ExternalGeometry(const core::ThreadJob& job) {
  core::ThreadGeometry geometry;
  geometry.internal = false;
  const std::optional<core::UnifiedCut> unified = core::UnifiedCutOf(job, false);
  const double shankMaximum = ShankMaximum(job, unified);
  geometry.pathRadius = PathRadius(job, PathShank(job, unified, shankMaximum));
  geometry.crestRadius = (Real(shankMaximum) / 2).Stored();
  geometry.minorDiameter = (Real(2) * geometry.pathRadius - job.toolD).Stored();
  geometry.largestFeed = core::LargestFeedWord(
      job, core::PassRadii(job, FirstTouch(job, shankMaximum), geometry.pathRadius));
  if (core::IsMultiTooth(job) && job.N > 0) {
    geometry.straightLevels = core::StraightLevelsNote(job, false, MultiToothLeadOutsFit(job));
  }
  if (!job.Positions.empty()) geometry.sweep = SweepWithLeadOut(job, LeadOutOf(job));
  return geometry;
}

namespace {

// The whole program, its starts leaving the thread by `leadOut`.
void GenerateWithLeadOut(const core::ThreadJob& job, core::ProgramListing& listing,
                         const LeadOut& leadOut) {
  if (job.P == 0) {
    listing.Clear();
    return;
  }
  // Every value the arithmetic can fail on, in the order the program needs it, before the
  // listing is touched: a job that fails writes nothing.
  const std::optional<core::UnifiedCut> unified = core::UnifiedCutOf(job, false);
  const double shankMaximum = ShankMaximum(job, unified);
  const double tolerance = GradeSixTolerance(core::ThreadPitch(job));
  const double clearance = core::ClearanceHeight(job);
  const double pathRadius = PathRadius(job, PathShank(job, unified, shankMaximum));
  const auto feedAt = [&](double radius) { return core::CentreFeed(job, radius); };
  const std::vector<core::PassRadius> passes =
      core::PassRadii(job, FirstTouch(job, shankMaximum), pathRadius);
  for (const core::PassRadius& pass : passes) static_cast<void>(feedAt(pass.radius));
  core::CheckTeeth(job);
  if (core::IsMultiTooth(job)) {
    if (job.N > 0) static_cast<void>(core::ToothLevelsOf(job));
  } else {
    static_cast<void>(core::DescentAnglesOf(job));  // the path's, the same at every pass
  }

  listing.Clear();
  core::MoveWriter moves(listing, job);
  if (!core::AppendUnifiedTitle(job, false, moves)) {
    core::AppendProgramTitle(job, core::ThreadKind::External, core::ClassRowOf(job).head.external,
                             moves);
    CommentShankRange(job, tolerance, moves);
  }
  if (core::IsMultiTooth(job) && job.N > 0) {
    const std::string note = core::StraightLevelsNote(job, false, MultiToothLeadOutsFit(job));
    if (!note.empty()) moves.Comment({std::string_view(note)});
  }
  if (leadOut.radial || leadOut.radius > 0)
    core::CommentShorterLeadOut(leadOut.radial, leadOut.radius, moves);
  core::AppendProgramSetUp(job, moves);

  const double minorDiameter = (Real(2) * pathRadius - job.toolD).Stored();
  moves.Comment({"Minor Diameter = ", Fixed(minorDiameter, 5), "mm "});
  moves.Comment({"Set Feed Rate. Surface feed rate = ", Fixed(job.F, 2), "mm/min"});
  moves.Comment({"The tool is at a greater radius, so moves faster"});
  // The programmed feed scales with the path radius, so every pass has its own.
  if (!core::EachPassCommented(job)) moves.FeedRate(feedAt(pathRadius));

  core::AppendPositionsAndPasses(job, passes, clearance, feedAt, moves,
                                 [&](const core::ThreadJob& at, double radius) {
                                   AppendExternalPath(at, radius, moves, leadOut);
                                 });

  core::AppendProgramFooter(job, moves);
}

// The sweep of one position's program with the lead-out `leadOut`.
core::CutterSweep SweepWithLeadOut(const core::ThreadJob& job, const LeadOut& leadOut) {
  return core::SweepOfOnePosition(job, [&](const core::ThreadJob& one, core::ProgramListing& to) {
    GenerateWithLeadOut(one, to, leadOut);
  });
}

}  // namespace

LeadOut LeadOutOf(const core::ThreadJob& job) {
  if (job.Positions.empty() || job.P == 0 || !core::UsesLeadArcs(job)) return {};
  const std::vector<core::Position> all = core::AllPositions(job);
  const std::optional<core::UnifiedCut> unified = core::UnifiedCutOf(job, false);
  const double crestRadius = (Real(ShankMaximum(job, unified)) / 2).Stored();
  const long double cutter = std::fabs(static_cast<long double>(job.toolD)) / 2;
  const auto clear = [&](const LeadOut& leadOut) {
    const core::CutterSweep sweep = SweepWithLeadOut(job, leadOut);
    return !sweep.inWork ||
           !core::FirstStudClash(sweep, all, static_cast<double>(crestRadius + cutter));
  };
  if (clear({})) return {};
  // Smaller quarter circles beside the path, three, two and one quarter of the whole one's
  // radius, while the cutter rising from the arc's end keeps its nearest tip a quarter of a
  // lead clear of the shank's largest diameter; then the straight feed out, which stands a
  // whole lead clear.
  const long double pathRadius = FinalPathRadius(job);
  const long double whole = static_cast<long double>(core::CutDiameter(job)) / 2 + cutter +
                            std::fabs(static_cast<long double>(job.P)) - pathRadius;
  for (int quarters = 3; quarters >= 1; --quarters) {
    const long double radius = whole * quarters / 4;
    const long double end = std::hypot(pathRadius + radius, radius);
    if (end - cutter < crestRadius + std::fabs(static_cast<long double>(job.P)) / 4) break;
    const LeadOut smaller{static_cast<double>(radius), false};
    if (clear(smaller)) return smaller;
  }
  if (clear({0, true})) return {0, true};
  return {};
}

void GenerateExternalProgram(const core::ThreadJob& job, core::ProgramListing& listing) {
  GenerateWithLeadOut(job, listing, LeadOutOf(job));
}

}  // namespace vane::external
