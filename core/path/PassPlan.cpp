#include "core/path/PassPlan.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "core/job/JobErrors.h"
#include "core/path/ArcMove.h"
#include "core/path/StraightMove.h"
#include "core/text/NumberText.h"
#include "core/text/Real.h"

namespace vane::core {

int PassCount(const ThreadJob& job) {
  return std::clamp(job.Passes, 1, kMaxPasses) + (job.SpringPass ? 1 : 0);
}

std::vector<PassRadius> PassRadii(const ThreadJob& job, double firstTouch, double finalRadius) {
  const int passes = std::clamp(job.Passes, 1, kMaxPasses);
  std::vector<PassRadius> radii;
  const Real depth = Real(finalRadius) - firstTouch;
  for (int k = 1; k < passes; ++k) {
    const Real share = Real(k) / Real(passes);
    const Real part = job.EqualChipArea ? Sqrt(share) : share;
    radii.push_back({(Real(firstTouch) + depth * part).Stored(), false});
  }
  radii.push_back({finalRadius, false});
  if (job.SpringPass) radii.push_back({finalRadius, true});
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

void AppendPositionsAndPasses(const ThreadJob& job, const std::vector<PassRadius>& passes,
                              double clearance, const std::function<double(double)>& feedAt,
                              ProgramListing& listing,
                              const std::function<void(const ThreadJob&, double)>& cut) {
  const std::vector<Position> positions = AllPositions(job);
  const std::string count = IntegerText(static_cast<std::int32_t>(positions.size()));
  const std::string passCount = IntegerText(std::clamp(job.Passes, 1, kMaxPasses));
  const double retract = RetractZ(job, clearance);
  ThreadJob at = job;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const Position& p = positions[i];
    at.CX = p.x;
    at.CY = p.y;
    const std::string number = IntegerText(static_cast<std::int32_t>(i + 1));
    if (positions.size() > 1) {
      std::string line = "(Position ";
      line.append(number).append(" of ").append(count).append(" at");
      line.append(XYWords(p.x, p.y)).append(")");
      listing.Add(line);
    }
    if (i > 0) {
      if (retract != clearance) {
        listing.Add("(Rapid to Retract Height)");
        AppendRapid(listing, AxisTarget::Z(retract));
      }
      listing.Add("(Rapid over Position " + number + ")");
      AppendRapid(listing, AxisTarget::XY(p.x, p.y));
      if (retract != clearance) {
        listing.Add("(Rapid to Clearance Height)");
        AppendRapid(listing, AxisTarget::Z(clearance));
      }
    }
    for (std::size_t k = 0; k < passes.size(); ++k) {
      const PassRadius& pass = passes[k];
      if (passes.size() > 1) {
        const std::string radius = FixedText(pass.radius, 5);
        std::string line = pass.spring ? std::string("(Spring Pass: the last pass again")
                                       : "(Pass " + IntegerText(static_cast<std::int32_t>(k + 1));
        if (!pass.spring) line.append(" of ").append(passCount);
        line.append(", tool path radius ").append(radius).append("mm)");
        listing.Add(line);
        AppendFeedRate(listing, feedAt(pass.radius));
      }
      cut(at, pass.radius);
    }
  }
}

}  // namespace vane::core
