#include "core/path/PassPlan.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/model/JobErrors.h"
#include "core/path/ToothLevels.h"
#include "core/text/Real.h"

namespace vane::core {

int PassCount(const ThreadJob& job) {
  return std::clamp(job.Passes, 1, kMaxPasses) + (job.SpringPass ? 1 : 0);
}

bool EachPassCommented(const ThreadJob& job) { return PassCount(job) > 1; }

double CutDiameter(const ThreadJob& job) {
  if (job.SizeCorrection == 0) return job.D;
  return (Real(job.D) + job.SizeCorrection).Stored();
}

std::vector<PassRadius> PassRadii(const ThreadJob& job, double firstTouch, double finalRadius) {
  const int passes = std::clamp(job.Passes, 1, kMaxPasses);
  std::vector<PassRadius> radii;
  const Real depth = Real(finalRadius) - firstTouch;
  for (int k = 1; k < passes && !job.FinishOnly; ++k) {
    const Real share = Real(k) / Real(passes);
    const Real part = job.EqualChipArea ? Sqrt(share) : share;
    radii.push_back({(Real(firstTouch) + depth * part).Stored(), false, k});
  }
  radii.push_back({finalRadius, false, passes});
  if (job.SpringPass) radii.push_back({finalRadius, true, 0});
  return radii;
}

std::vector<Position> AllPositions(const ThreadJob& job) {
  std::vector<Position> all{{job.CX, job.CY}};
  all.insert(all.end(), job.Positions.begin(), job.Positions.end());
  return all;
}

double RetractZ(const ThreadJob& job, double clearance) {
  if (std::isnan(job.RetractHeight)) return clearance;
  // The height typed is the Z the program writes, of the point its Z words give.
  const double height =
      ZIsToolEnd(job) ? (Real(job.RetractHeight) + job.toolL1).Stored() : job.RetractHeight;
  return height < clearance ? clearance : height;
}

double StartPitch(const ThreadJob& job) { return (Real(job.P) / Real(job.N)).Stored(); }

double CentreFeed(const ThreadJob& job, double radius) {
  return Named(job.D == 0 ? JobError::FeedDiameterZero : JobError::FeedTooLarge,
               [&] { return (Real(job.F) * 2 * radius / job.D).Stored(); });
}

double LargestFeedWord(const ThreadJob& job, const std::vector<PassRadius>& passes) {
  double largest = IsMultiTooth(job) ? job.F : 0;
  for (const PassRadius& pass : passes) largest = std::max(largest, CentreFeed(job, pass.radius));
  return largest;
}

namespace {

// The rapids from where the last position ended, at the clearance height, over position
// `number` at `p`, by way of the retract height when it is higher.
void MoveToPosition(ToolMoves& moves, std::int32_t number, Position p, double retract,
                    double clearance) {
  if (retract != clearance) {
    moves.Comment({"Rapid to Retract Height"});
    moves.Rapid(AxisTarget::Z(retract));
  }
  moves.Comment({"Rapid over Position ", CommentPart::Whole(number)});
  moves.Rapid(AxisTarget::XY(p.x, p.y));
  if (retract != clearance) {
    moves.Comment({"Rapid to Clearance Height"});
    moves.Rapid(AxisTarget::Z(clearance));
  }
}

void CommentPass(ToolMoves& moves, const PassRadius& pass, std::int32_t count) {
  const CommentPart radius = CommentPart::Fixed(pass.radius, 5);
  if (pass.spring) {
    moves.Comment({"Spring Pass: the last pass again, tool path radius ", radius, "mm"});
  } else {
    moves.Comment({"Pass ", CommentPart::Whole(pass.number), " of ", CommentPart::Whole(count),
                   ", tool path radius ", radius, "mm"});
  }
}

}  // namespace

void AppendPositionsAndPasses(const ThreadJob& job, const std::vector<PassRadius>& passes,
                              double clearance, const std::function<double(double)>& feedAt,
                              ToolMoves& moves,
                              const std::function<void(const ThreadJob&, double)>& cut) {
  const std::vector<Position> positions = AllPositions(job);
  const auto count = static_cast<std::int32_t>(positions.size());
  const std::int32_t passCount = std::clamp(job.Passes, 1, kMaxPasses);
  const double retract = RetractZ(job, clearance);
  ThreadJob at = job;
  for (std::int32_t i = 0; i < count; ++i) {
    const Position& p = positions[static_cast<std::size_t>(i)];
    at.CX = p.x;
    at.CY = p.y;
    if (count > 1) {
      moves.Comment({"Position ", CommentPart::Whole(i + 1), " of ", CommentPart::Whole(count),
                     " at X", CommentPart::Fixed(p.x, 5), " Y", CommentPart::Fixed(p.y, 5)});
    }
    if (i > 0) MoveToPosition(moves, i + 1, p, retract, clearance);
    for (const PassRadius& pass : passes) {
      if (EachPassCommented(job)) {
        CommentPass(moves, pass, passCount);
        moves.FeedRate(feedAt(pass.radius));
      }
      cut(at, pass.radius);
    }
  }
}

}  // namespace vane::core
