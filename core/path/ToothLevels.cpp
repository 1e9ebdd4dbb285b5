#include "core/path/ToothLevels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/model/JobErrors.h"
#include "core/model/JobLimits.h"
#include "core/path/HelixDescent.h"
#include "core/path/PassPlan.h"
#include "core/text/NumberText.h"

namespace vane::core {
namespace {

// A tooth pitch this close to the thread's pitch (relative) is the thread's: P / N of a typed
// lead rarely comes out as the typed tooth pitch to the last bit.
constexpr double kPitchMatch = 1e-9;

// The pitches the top level stands above the lowest one: none when the lowest level's teeth
// already reach CZ, else as few as bring its highest tooth to CZ at the turn's start. A
// rounding of L / p just past a whole number is not a pitch more.
long double TopLevelPitches(const ThreadJob& job) {
  const long double pitch = static_cast<long double>(job.P) / job.N;
  const long double rows = job.TeethRows;
  return std::max(0.0L, std::ceil(job.L / pitch - (rows - job.N + 1) - 1e-9L));
}

}  // namespace

double ToothPitchOf(const ThreadJob& job) {
  return job.ToothPitch != 0 ? job.ToothPitch : ThreadPitch(job);
}

void CheckTeeth(const ThreadJob& job) {
  if (!IsMultiTooth(job) || job.N == 0) return;
  const double thread = ThreadPitch(job);
  if (job.ToothPitch != 0 &&
      !(std::fabs(job.ToothPitch - thread) <= kPitchMatch * std::fabs(thread))) {
    RefuseToothPitchMismatch(job, thread);
  }
  if (job.N > 1 && job.TeethRows < job.N) RefuseTeethFewerThanStarts(job);
}

long double ToothLevelCount(const ThreadJob& job) {
  return 1 + std::ceil(TopLevelPitches(job) / (job.TeethRows - 1));
}

ToothLevels ToothLevelsOf(const ThreadJob& job) {
  ToothLevels levels;
  const long double count = ToothLevelCount(job);
  if (!(count <= static_cast<long double>(kMaxListingLines))) RefuseLongListing();
  const Real pitch = Real(job.P) / Real(job.N);
  levels.angle =
      (Real(IsMirrored(job) ? -job.SA : job.SA) - Real(360) * (Real(job.L) / job.P)).Stored();
  const double lowest = (Real(job.CZ) - job.L - Real(job.N - 1) * pitch).Stored();
  const auto top = static_cast<std::int64_t>(TopLevelPitches(job));
  const std::int64_t apart = job.TeethRows - 1;
  for (std::int64_t j = 0; j < static_cast<std::int64_t>(count); ++j) {
    const std::int64_t pitches = std::min(j * apart, top);
    levels.pitches.push_back(pitches);
    levels.bottoms.push_back(
        (Real(lowest) + Real(static_cast<long double>(pitches)) * pitch).Stored());
  }
  const double highest =
      (Real(levels.bottoms.back()) + Real(job.TeethRows - 1) * pitch + job.P).Stored();
  levels.reach = (Real(highest) - job.CZ).Stored();
  return levels;
}

void AppendFeedToFirstLevel(const ThreadJob& job, double pathRadius, double z,
                            std::string_view comment, ToolMoves& moves) {
  moves.Comment({comment});
  moves.FeedRate(job.F);
  moves.Feed(AxisTarget::Z(z));
  moves.Comment({"Back to the feed rate of the tool path radius"});
  moves.FeedRate(CentreFeed(job, pathRadius));
}

double TeethReach(const ThreadJob& job) {
  const double reach = ToothLevelsOf(job).reach;
  return UsesLeadArcs(job) ? (Real(reach) + Real(job.P) / 8).Stored() : reach;
}

bool LeadInFits(const ThreadJob& job, bool rising, const LevelTurn& turn) {
  return UsesLeadArcs(job) && (!rising || turn.leadBelow);
}

bool LeadOutFits(const ThreadJob& job, bool rising, const LevelTurn& turn) {
  return UsesLeadArcs(job) && (rising || turn.leadBelow);
}

void CommentLowestToolBottom(ToolMoves& moves, const ThreadJob& job, double lowestZ) {
  CommentToolBottom(moves, (Real(lowestZ) - job.toolL1).Stored());
}

std::string StraightLevelsNote(const ThreadJob& job, bool rising, bool leadFits) {
  if (!UsesLeadArcs(job) || job.N <= 0 || job.TeethRows < 2) return {};
  if (!leadFits) {
    return "Every level leaves radially: a lead-out arc about a stud this small beside its lead "
           "would leave the groove";
  }
  // Worked out from the pitches alone, as ToothLevelsOf places the levels, without listing them:
  // a job with more levels than any listing holds is refused, and says nothing.
  const long double count = ToothLevelCount(job);
  if (!(count <= static_cast<long double>(kMaxListingLines))) return {};
  const auto levels = static_cast<std::int64_t>(count);
  const auto top = static_cast<std::int64_t>(TopLevelPitches(job));
  const std::int64_t apart = job.TeethRows - 1;
  std::string named;
  int straight = 0;
  for (std::int64_t number = 1; number <= levels; ++number) {
    const std::int64_t level = rising ? number - 1 : levels - number;
    // See LevelTurn::leadBelow; a level above the lowest stands at least a row of teeth higher,
    // but the top one may stand lower.
    if (level != 0 && level != levels - 1) continue;
    if (8 * std::min(level * apart, top) >= job.N) continue;
    named += (straight == 0 ? "" : ", ") + std::to_string(number);
    ++straight;
  }
  if (straight == 0) return {};
  return std::string(straight == 1 ? "Level " : "Levels ") + named +
         (rising ? (straight == 1 ? " enters" : " enter") + std::string(" radially: a lead-in")
                 : (straight == 1 ? " leaves" : " leave") + std::string(" radially: a lead-out")) +
         " arc would take the lowest tooth below the lowest level";
}

void AppendToothLevels(const ThreadJob& job, double pathRadius, bool rising, const Helix& helix,
                       ToolMoves& moves, const std::function<void(const LevelTurn&)>& enter,
                       const std::function<void(const LevelTurn&)>& leave) {
  if (job.N <= 0) return;
  const ToothLevels levels = ToothLevelsOf(job);
  const Real c = CosDeg(levels.angle);
  const Real s = SinDeg(levels.angle);
  const int count = static_cast<int>(levels.bottoms.size());
  for (int i = 0; i < count; ++i) {
    const auto level = static_cast<std::size_t>(rising ? i : count - 1 - i);
    const double low = levels.bottoms[level];
    const double high = (Real(low) + job.P).Stored();
    LevelTurn turn{i + 1, count, PathPoint(job, c, s, pathRadius, 0, rising ? low : high),
                   PathPoint(job, c, s, pathRadius, 0, rising ? high : low), c, s,
                   // An eighth of a lead is N / 8 thread pitches.
                   8 * levels.pitches[level] >= job.N};
    moves.Comment({"Level ", CommentPart::Whole(turn.number), " of ", CommentPart::Whole(count)});
    enter(turn);
    moves.Comment({"One turn of the helix: every row of teeth cuts its groove"});
    AppendHelixArc(moves, helix, turn.end);
    leave(turn);
    if (moves.PastLongestListing()) RefuseLongListing();
  }
}

}  // namespace vane::core
