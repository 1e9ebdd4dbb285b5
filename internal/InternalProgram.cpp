#include "internal/InternalProgram.h"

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
#include "core/path/ToothLevels.h"
#include "core/text/NumberText.h"
#include "core/text/Real.h"

namespace vane::internal {
namespace {

using core::Real;
constexpr auto Fixed = core::CommentPart::Fixed;

// The drill size for a full thread: the basic minor diameter, and for a chosen fit the
// largest minor diameter that fit allows (ISO 965-1, grade 6 scaled by the fit's grade). A
// size correction moves the cut's pitch diameter, not the hole to drill.
void CommentTappingHole(const core::ThreadJob& job, core::ToolMoves& moves) {
  const double threadPitch = core::ThreadPitch(job);
  const Real pitch(threadPitch);
  const double basicMinor =
      (Real(job.D) - Real(core::FormOf(job).tappingMinorPerPitch) * pitch).Stored();
  const double tolerance =
      (threadPitch < 0.9 ? Real(0.433L) * pitch - Real(0.19L) * core::Pow(pitch, 1.22L)
                         : Real(0.23L) * core::Pow(pitch, 0.7L))
          .Stored();
  const auto factor = static_cast<double>(core::FitRowOf(job.Fit).nutGradeFactor);
  constexpr std::string_view kTitle = "Tapping hole diameter for full engagement: ";
  if (factor == 0) {
    moves.Comment({kTitle, Fixed(basicMinor, 2), "mm"});
    return;
  }
  moves.Comment({kTitle, Fixed(basicMinor, 2), "mm - ",
                 Fixed((Real(basicMinor) + Real(factor) * tolerance).Stored(), 2), "mm"});
}

// The cutter centre runs inside the thread diameter; its tips reach the nut's root, 1/8 H
// (for the pitch between starts) beyond the major diameter. A Unified class moves them out by
// half the distance from the basic pitch diameter to the middle of the class's band.
double PathRadius(const core::ThreadJob& job) {
  const core::ThreadForm& form = core::FormOf(job);
  const double radius = core::Named(core::JobError::StartsZero, [&] {
    return (Real(core::CutDiameter(job)) / 2 - Real(job.toolD) / 2 +
            Real(form.nutRootEighths) * form.heightPerPitch * job.P /
                (Real(form.heightEighths) * Real(job.N)))
        .Stored();
  });
  if (const auto unified = core::UnifiedCutOf(job, true))
    return (Real(radius) + Real(unified->pitchShift) / 2).Stored();
  return radius;
}

// Where the cutter's tip first touches the work: on the tapping hole at its basic minor
// diameter, D - the form's tapping minor per pitch × the pitch between starts.
double FirstTouchRadius(const core::ThreadJob& job) {
  return ((Real(core::CutDiameter(job)) -
           Real(core::FormOf(job).tappingMinorPerPitch) * core::StartPitch(job)) /
              2 -
          Real(job.toolD) / 2)
      .Stored();
}

// Climb milling goes round counter-clockwise in either hand: bottom-up for a right-hand
// thread, top-down for a left one.
bool ClimbsUp(const core::ThreadJob& job) { return job.ClimbMill != core::IsMirrored(job); }

}  // namespace

core::ThreadGeometry InternalGeometry(const core::ThreadJob& job) {
  core::ThreadGeometry geometry;
  geometry.internal = true;
  geometry.pathRadius = PathRadius(job);
  geometry.crestRadius = ((Real(core::CutDiameter(job)) -
                           Real(core::FormOf(job).tappingMinorPerPitch) * core::ThreadPitch(job)) /
                          2)
                             .Stored();
  geometry.minorDiameter = 2 * geometry.crestRadius;
  geometry.largestFeed =
      core::LargestFeedWord(job, core::PassRadii(job, FirstTouchRadius(job), geometry.pathRadius));
  if (core::IsMultiTooth(job) && job.N > 0)
    geometry.straightLevels = core::StraightLevelsNote(job, ClimbsUp(job), true);
  if (!job.Positions.empty())
    geometry.sweep = core::SweepOfOnePosition(job, GenerateInternalProgram);
  return geometry;
}

void GenerateInternalProgram(const core::ThreadJob& job, core::ProgramListing& listing) {
  if (job.P == 0) {
    listing.Clear();
    return;
  }
  // Every value the arithmetic can fail on, in the order the program needs it, before the
  // listing is touched: a job that fails writes nothing.
  const double clearance = core::ClearanceHeight(job);
  const double pathRadius = PathRadius(job);
  const auto feedAt = [&](double radius) { return core::CentreFeed(job, radius); };
  const std::vector<core::PassRadius> passes =
      core::PassRadii(job, FirstTouchRadius(job), pathRadius);
  for (const core::PassRadius& pass : passes) static_cast<void>(feedAt(pass.radius));
  // The path's own figures are the same at every position and pass.
  const bool climbPath = ClimbsUp(job);
  core::CheckTeeth(job);
  if (core::IsMultiTooth(job)) {
    if (job.N > 0) static_cast<void>(core::ToothLevelsOf(job));
  } else if (climbPath) {
    static_cast<void>(ClimbFiguresOf(job));
  } else {
    static_cast<void>(core::DescentAnglesOf(job));
  }

  listing.Clear();
  core::MoveWriter moves(listing, job);
  const bool unified = core::AppendUnifiedTitle(job, true, moves);
  if (!unified) {
    core::AppendProgramTitle(job, core::ThreadKind::Internal, core::ClassRowOf(job).head.internal,
                             moves);
    CommentTappingHole(job, moves);
  }
  if (core::IsMultiTooth(job) && job.N > 0) {
    const std::string note = core::StraightLevelsNote(job, climbPath, true);
    if (!note.empty()) moves.Comment({std::string_view(note)});
  }
  core::AppendProgramSetUp(job, moves);

  const double traced = (Real(pathRadius) * 2 + job.toolD).Stored();
  moves.Comment({"Outer Tooltip traces arc dia ", Fixed(traced, 5), "mm to create ",
                 unified ? "Unified" : "Metric", " threadform"});
  moves.Comment({"Set Feed Rate. Surface feed rate = ", Fixed(job.F, 2), "mm/min"});
  moves.Comment({"The tool is at a smaller radius, so moves more slowly"});
  // The programmed feed scales with the path radius, so every pass has its own.
  if (!core::EachPassCommented(job)) moves.FeedRate(feedAt(pathRadius));

  core::AppendPositionsAndPasses(job, passes, clearance, feedAt, moves,
                                 [&](const core::ThreadJob& at, double radius) {
                                   if (climbPath) {
                                     AppendClimbPath(at, radius, moves);
                                   } else {
                                     AppendConventionalPath(at, radius, moves);
                                   }
                                 });
  core::AppendProgramFooter(job, moves);
}

}  // namespace vane::internal
