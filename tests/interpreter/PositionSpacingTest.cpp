// Positions that cut into each other, judged from what LinuxCNC's interpreter (rs274) makes of
// the program of both positions: every move while the cutter's bottom is below the work surface
// CZ, rapids included, traced point by point (arcs every quarter degree), each position's moves
// about its own axis (those before the rapid over the second position, and those after it). Two
// holes meet when the discs their cutters sweep overlap; a stud is cut when the cutter around the
// other comes within its major radius D/2 (lead-out, feed away and the rise from there
// included). The warning must say so exactly then, and each row's verdict is worked out by hand
// besides:
//   stud M12x1.75, TD 6.35, SA 272.87, arc lead-in: the whole lead-out ends √(10.925² +
//     3.07610²) = 11.34980 out along X, so the cutter's edge would reach 14.52480, 0.325 into a
//     stud 20.2 away (20.2 - 6); there the program takes the arc of three quarters of that
//     radius, 2.30708, which ends √(10.15598² + 2.30708²) = 10.41473 from the axis (and comes
//     no further out before), so the cutter's edge reaches 13.58973 and clears it; 20.53 apart
//     the whole one clears it; across X it circles at 7.84890: 17.02390, which no lead-out
//     helps;
//   stud M48, lead 20, four starts, TD 10, SA 300, arc lead-in, 76 apart: the whole lead-out of
//     start 4 would take the cutter 6.98 into the other stud's blank of radius 24; with the
//     lead-out the program takes it stays clear;
//   hole M10x1.5: the cutter sweeps D + H/4 = 10.32476, more than D;
//   hole M16, lead 2, two starts, TD 8: 16 + 0.866025404 × 2 / 8 = 16.21651;
//   stud M12x1, TD 6.35, three passes of equal depth: the first circles at 9.175 - 0.75777 / 3
//     = 8.92241, 18.09741 from the other axis; every pass feeds away to 10.175 along X: 19.35.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CanonicalMoves.h"
#include "Rs274.h"
#include "TestJobs.h"
#include "core/job/JobFields.h"
#include "core/job/JobWarnings.h"
#include "core/listing/ProgramListing.h"
#include "core/model/ThreadJob.h"
#include "external/ExternalProgram.h"
#include "internal/InternalProgram.h"
#include "tests/RowName.h"

namespace vane::testing {
namespace {

using Kind = CanonicalMove::Kind;

constexpr double kPi = 3.14159265358979323846;

struct SpacingRow {
  JobRow job;  // CX, CY, CZ 0
  std::int32_t passes;
  bool leadArcs;
  bool leftHand;
  core::Position second;
  bool meet;
};

// clang-format off
const JobRow kLeadOutStud{"stud M12x1.75 whose lead-out points along X", JobPath::External, 6.35,
                          12, 1.75, 1, 10, 2, 1.5, 0, 0, 0, 272.87, 100, 0, true};
const JobRow kHole{"hole M10x1.5", JobPath::Climb, 6.35, 10, 1.5, 1, 12, 2, 1.5, 0, 0, 0, 0, 100,
                   0, true};
const JobRow kTwoStartHole{"hole M16, lead 2, two starts", JobPath::Climb, 8, 16, 2, 2, 8, 2, 1.5,
                           0, 0, 0, 30, 100, 1, true};
const JobRow kFourStartStud{"stud M48, lead 20, four starts", JobPath::External, 10, 48, 20, 4,
                            10, 2, 2, 0, 0, 0, 300, 100, 0, true};
const JobRow kStud{"stud M12x1", JobPath::External, 6.35, 12, 1, 1, 10, 2, 1.5, 0, 0, 0, 0, 100,
                   0, true};

const std::vector<SpacingRow> kRows{
    // job, passes, lead arcs, left hand, second position, meet
    {kLeadOutStud, 1, true, false, {-20.2, 0}, false},
    {kLeadOutStud, 1, true, false, {-20.53, 0}, false},
    {kLeadOutStud, 1, true, false, {0, 16.95}, true},
    {kLeadOutStud, 1, true, false, {0, -18}, false},
    {kHole, 1, false, false, {10.2, 0}, true},
    {kHole, 1, false, false, {0, 10.33}, false},
    {kFourStartStud, 1, true, false, {76, 0}, false},
    {kTwoStartHole, 2, true, true, {0, 16.2}, true},
    {kTwoStartHole, 2, true, true, {-16.23, 0}, false},
    {kStud, 3, false, false, {0, 18.05}, true},
    {kStud, 3, false, false, {0, -18.15}, false},
    {kStud, 1, false, true, {-19.3, 0}, true},
    {kStud, 1, false, true, {19.4, 0}, false},
};
// clang-format on

core::ThreadJob JobOf(const SpacingRow& row) {
  core::ThreadJob job = JobOf(row.job);
  job.Passes = row.passes;
  job.ArcLeadIn = row.leadArcs;
  job.Hand = row.leftHand ? core::ThreadDirection::LeftHand : core::ThreadDirection::RightHand;
  return job;
}

struct Point {
  double x, y;
};

// The cutter centre's path while its bottom is below the surface, point by point, over the
// moves [first, last) of the trace.
std::vector<Point> PathInTheWork(const CanonicalTrace& trace, const core::ThreadJob& job,
                                 std::size_t first, std::size_t last) {
  std::vector<Point> points;
  for (std::size_t i = first; i < last; ++i) {
    const CanonicalMove& m = trace.moves[i];
    if (std::min(m.startZ, m.z) - job.toolL1 >= job.CZ) continue;
    if (m.kind != Kind::Arc) {
      for (int k = 0; k <= 200; ++k) {
        const double t = k / 200.0;
        points.push_back({m.startX + t * (m.x - m.startX), m.startY + t * (m.y - m.startY)});
      }
      continue;
    }
    const double radius = std::hypot(m.startX - m.centreX, m.startY - m.centreY);
    const double from = std::atan2(m.startY - m.centreY, m.startX - m.centreX);
    const double to = std::atan2(m.y - m.centreY, m.x - m.centreX);
    double sweep = std::fmod((to - from) * m.rotation + 4 * kPi, 2 * kPi);
    if (std::hypot(m.x - m.startX, m.y - m.startY) < 1e-4) sweep = 2 * kPi;
    for (double a = 0; a <= sweep; a += kPi / 720) {
      const double angle = from + a * m.rotation;
      points.push_back(
          {m.centreX + radius * std::cos(angle), m.centreY + radius * std::sin(angle)});
    }
  }
  return points;
}

// `first` and `second`: the moves about the first position's axis (the origin) and about the
// second's, each taken about its own axis.
bool CutIntoEachOther(const std::vector<Point>& first, const std::vector<Point>& second,
                      const SpacingRow& row) {
  const double cutter = row.job.toolD / 2;
  const core::Position v = row.second;
  if (row.job.path != JobPath::External) {
    double reach = 0;
    for (const Point& p : first) reach = std::max(reach, std::hypot(p.x, p.y));
    return std::hypot(v.x, v.y) < 2 * (reach + cutter);
  }
  double nearest = 1e9;
  for (const Point& p : first) nearest = std::min(nearest, std::hypot(p.x - v.x, p.y - v.y));
  for (const Point& p : second) nearest = std::min(nearest, std::hypot(p.x + v.x, p.y + v.y));
  return nearest < row.job.D / 2 + cutter;
}

// The first move of the second position: the rapid over its axis.
std::size_t SecondPositionStart(const CanonicalTrace& trace, core::Position second) {
  for (std::size_t i = 1; i < trace.moves.size(); ++i) {
    const CanonicalMove& m = trace.moves[i];
    if (m.kind == Kind::Traverse && std::hypot(m.x - second.x, m.y - second.y) < 1e-4 &&
        std::hypot(m.startX - second.x, m.startY - second.y) > 1e-4)
      return i;
  }
  return trace.moves.size();
}

// A row is named by its place, its job and whether the threads meet: 4_hole_M10x1_5_meet.
std::string SpacingName(const ::testing::TestParamInfo<SpacingRow>& info) {
  return std::to_string(info.index) + "_" + tests::RowName(info.param.job.name) +
         (info.param.meet ? "_meet" : "_apart");
}

class SecondPosition : public ::testing::TestWithParam<SpacingRow> {};

TEST_P(SecondPosition, WarnsExactlyWhenTheCutterReachesTheOtherThread) {
  const SpacingRow& row = GetParam();
  const bool stud = row.job.path == JobPath::External;
  core::ThreadJob job = JobOf(row);
  job.Positions = {row.second};
  core::ProgramListing both;
  if (stud) {
    external::GenerateExternalProgram(job, both);
  } else {
    internal::GenerateInternalProgram(job, both);
  }
  const Interpretation run = Interpret(both.CrLfText());
  EXPECT_EQ(run.complaints, "");
  const std::size_t split = SecondPositionStart(run.trace, row.second);
  ASSERT_LT(split, run.trace.moves.size());
  // The first move leaves the point the interpreter starts from, which the program never set.
  const std::vector<Point> first = PathInTheWork(run.trace, job, 1, split);
  std::vector<Point> second = PathInTheWork(run.trace, job, split, run.trace.moves.size());
  for (Point& p : second) p = {p.x - row.second.x, p.y - row.second.y};
  ASSERT_GT(first.size(), 1000U);
  ASSERT_GT(second.size(), 1000U);
  EXPECT_EQ(CutIntoEachOther(first, second, row), row.meet) << "the interpreter's path";

  const core::ThreadGeometry geometry =
      stud ? external::ExternalGeometry(job) : internal::InternalGeometry(job);
  bool warned = false;
  for (const core::JobWarning& warning : core::JobWarnings(job, {}, geometry, {})) {
    warned = warned || warning.code == core::kPositionsClose;
  }
  EXPECT_EQ(warned, row.meet);
}

INSTANTIATE_TEST_SUITE_P(PositionSpacing, SecondPosition, ::testing::ValuesIn(kRows), SpacingName);

// The four-start stud 76 apart: its whole lead-out, as one position's program writes it, takes
// the cutter 6.98 into the other stud's blank (29 = 24 + 5 from its axis), found by the
// interpreter; the program of both positions says it leaves by a shorter lead-out instead.
TEST(ShorterLeadOut, TheWholeOneWouldReachTheOtherStudAndTheHeadSaysWhichIsWritten) {
  core::ThreadJob job = JobOf(kFourStartStud);
  job.ArcLeadIn = true;
  core::ProgramListing one;
  external::GenerateExternalProgram(job, one);
  const Interpretation run = Interpret(one.CrLfText());
  EXPECT_EQ(run.complaints, "");
  double nearest = 1e9;
  for (const Point& p : PathInTheWork(run.trace, job, 1, run.trace.moves.size()))
    nearest = std::min(nearest, std::hypot(p.x - 76, p.y));
  EXPECT_NEAR(29 - nearest, 6.98, 0.01);

  job.Positions = {{76, 0}};
  core::ProgramListing both;
  external::GenerateExternalProgram(job, both);
  std::size_t said = 0;
  for (const std::string& line : both.Lines()) {
    said += line.starts_with("(Lead-out arcs of radius ") ||
            line == "(Lead-outs feed straight out: a lead-out arc would reach another stud)";
  }
  EXPECT_EQ(said, 1U);
}

}  // namespace
}  // namespace vane::testing
