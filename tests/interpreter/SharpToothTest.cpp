// Lead arcs stay in the groove: every tooth of the cutter, modelled as a sharp 60° profile
// (see SharpTooth.h), is held against the finished thread form along every move, as LinuxCNC's
// interpreter (rs274) runs the program, for a table of jobs with lead arcs; the same model runs
// over random jobs with lead arcs through the moves recorded beside the listing (which the
// interpreter tests show are the machine's). The header's "(Teeth reach ...mm above CZ)" and
// "(NOTE Bottom of tool feeds down to Z...)" must be true of those moves: the highest tooth
// while the cutter is in the work, and the lowest the tool's bottom goes, said wherever a path
// goes below the thread bottom. Every level of a
// multi-tooth cutter has its lead arcs, or the header says which levels go without and why.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Rs274.h"
#include "SharpTooth.h"
#include "core/job/ListingLimits.h"
#include "core/listing/ProgramListing.h"
#include "core/model/ThreadJob.h"
#include "external/ExternalProgram.h"
#include "internal/InternalProgram.h"
#include "tests/RowName.h"

namespace vane::testing {
namespace {

constexpr double kFormTolerance = 1e-3;         // mm beyond the finished form
constexpr double kLineTolerance = 1e-5;         // the header's five decimals
constexpr double kInterpreterTolerance = 1e-4;  // the interpreter reports four decimals

enum class Path { Conventional, Climb, External };

struct LeadCase {
  const char* name;
  Path path;
  double D, P;
  std::int32_t N, rows;
  double toolD, L;
  std::int32_t passes = 1;
  bool leftHand = false;
  bool spring = false;
  std::vector<core::Position> more = {};
};

void PrintTo(const LeadCase& c, std::ostream* out) { *out << c.name; }

core::ThreadJob JobOf(const LeadCase& c) {
  core::ThreadJob job;
  job.toolD = c.toolD;
  job.toolD1 = c.toolD * 0.6;
  job.toolL = 60;
  job.toolL1 = 1;
  job.CX = 10;
  job.CY = -5;
  job.CZ = 3;
  job.D = c.D;
  job.P = c.P;
  job.N = c.N;
  job.L = c.L;
  job.G = 2;
  job.F = 250;
  job.SA = 30;
  job.TeethRows = c.rows;
  job.ClimbMill = c.path == Path::Climb;
  job.Passes = c.passes;
  job.SpringPass = c.spring;
  job.Positions = c.more;
  job.Hand = c.leftHand ? core::ThreadDirection::LeftHand : core::ThreadDirection::RightHand;
  job.ArcLeadIn = true;
  return job;
}

void GenerateInto(const core::ThreadJob& job, bool internal, core::ProgramListing& listing) {
  if (internal) {
    internal::GenerateInternalProgram(job, listing);
  } else {
    external::GenerateExternalProgram(job, listing);
  }
}

// The model's findings against the tolerance, and the two header lines against them: the
// tool's bottom goes down to the lowest NOTE line (each pass has its own) and no lower, and no
// tooth in the work at the feed rate goes above the reach, which the teeth do reach on an arc.
void ExpectTeethInTheirGrooves(const core::ThreadJob& job, const std::vector<std::string>& lines,
                               const ToothFindings& found, double lineTolerance) {
  EXPECT_GT(found.samples, 1000);
  EXPECT_LE(found.worst, kFormTolerance) << "a tooth tip beyond the finished form, " << found.where;
  const std::vector<double> bottoms = NumbersAfter(lines, "(NOTE Bottom of tool feeds down to Z");
  // A path that goes below the thread bottom says how deep.
  if (found.lowest < job.CZ - job.L - lineTolerance) EXPECT_FALSE(bottoms.empty());
  if (!bottoms.empty()) {
    EXPECT_NEAR(found.lowest - job.toolL1, *std::min_element(bottoms.begin(), bottoms.end()),
                lineTolerance);
  }
  const std::vector<double> reach = NumbersAfter(lines, "(Teeth reach ");
  if (job.TeethRows > 1) {
    ASSERT_EQ(reach.size(), 1U);
    EXPECT_LE(found.highest - job.CZ, reach.front() + lineTolerance);
    EXPECT_GE(found.highestArc - job.CZ, reach.front() - lineTolerance);
  }
}

// Every level of a multi-tooth cutter is entered by a lead-in arc and left by a lead-out arc,
// or the header names it among those entered or left radially:
//   "(Level 1 enters radially: ...)", "(Levels 3, 4 leave radially: ...)",
//   "(Every level leaves radially: ...)"
void ExpectEveryLevelHasItsLeadArcsOrIsNamed(const std::vector<std::string>& lines) {
  const std::regex noteForm(
      R"(^\((Level|Levels|Every level) ([0-9, ]*?) ?(enter|leave)s? radially: .+\)$)");
  bool every = false;
  std::string way;
  std::vector<int> named;
  for (const std::string& line : lines) {
    std::smatch match;
    if (!std::regex_match(line, match, noteForm)) continue;
    every = match[1] == "Every level";
    way = match[3];
    std::istringstream numbers(std::regex_replace(match[2].str(), std::regex(","), " "));
    for (int n = 0; numbers >> n;) named.push_back(n);
  }
  const auto isNamed = [&](int level, const std::string& side) {
    return way == side && (every || std::find(named.begin(), named.end(), level) != named.end());
  };
  const std::regex levelLine(R"(^\(Level ([0-9]+) of [0-9]+\)$)");
  int level = 0;
  int levels = 0;
  bool leadIn = false;
  bool leadOut = false;
  bool turned = false;
  const auto check = [&] {
    if (level == 0) return;
    EXPECT_TRUE(leadIn || isNamed(level, "enter")) << "level " << level << " enters straight";
    EXPECT_TRUE(leadOut || isNamed(level, "leave")) << "level " << level << " leaves straight";
  };
  for (const std::string& line : lines) {
    if (std::smatch match; std::regex_match(line, match, levelLine)) {
      check();
      level = std::stoi(match[1].str());
      ++levels;
      leadIn = leadOut = turned = false;
    }
    if (line.rfind("(One turn of the helix", 0) == 0) turned = true;
    if (line.rfind("(Quarter-circle lead-in", 0) == 0 && !turned) leadIn = true;
    if (line.rfind("(Quarter-circle lead-out", 0) == 0 && turned) leadOut = true;
  }
  check();
  EXPECT_GT(levels, 0);
}

class SharpTeeth : public ::testing::TestWithParam<LeadCase> {};

TEST_P(SharpTeeth, StayWithinTheFinishedFormAlongEveryMove) {
  const LeadCase& c = GetParam();
  const core::ThreadJob job = JobOf(c);
  const bool internal = c.path != Path::External;
  core::ProgramListing listing;
  GenerateInto(job, internal, listing);
  const Interpretation result = Interpret(listing.CrLfText());
  ASSERT_EQ(result.complaints, "");
  ExpectTeethInTheirGrooves(job, listing.Lines(),
                            RunSharpTeeth(job, internal, ModelMovesOf(result.trace)),
                            kInterpreterTolerance);
  if (job.TeethRows > 1) ExpectEveryLevelHasItsLeadArcsOrIsNamed(listing.Lines());
}

// Single-profile and multi-tooth cutters of 1 to 12 rows, 1 to 4 starts, inside a hole (climb
// and conventional) and outside a stud, right and left hand, with passes and positions.
INSTANTIATE_TEST_SUITE_P(
    LeadArcs, SharpTeeth,
    ::testing::Values(
        LeadCase{"M10Climb", Path::Climb, 10, 1.5, 1, 1, 6.35, 12},
        LeadCase{"M10Conventional", Path::Conventional, 10, 1.5, 1, 1, 6.35, 12},
        LeadCase{"M24TwoStartsClimbPasses", Path::Climb, 24, 6, 2, 1, 14, 20, 3},
        LeadCase{"M10FourStartsFourRowsClimb", Path::Climb, 10, 6, 4, 4, 6.35, 12},
        LeadCase{"M48FourStartsTwelveRowsClimb", Path::Climb, 48, 20, 4, 12, 30, 40},
        LeadCase{"M16ThreeStartsSixRowsConventional", Path::Conventional, 16, 4.5, 3, 6, 10, 15},
        LeadCase{"M20TwelveRowsConventionalLeft", Path::Conventional, 20, 2.5, 1, 12, 12, 30, 2,
                 true},
        LeadCase{"M12ThreeRowsClimbLeftPositions",
                 Path::Climb,
                 12,
                 1.75,
                 1,
                 3,
                 7,
                 14,
                 1,
                 true,
                 false,
                 {{40, -5}}},
        LeadCase{"M10External", Path::External, 10, 1.5, 1, 1, 6.35, 12},
        LeadCase{"M30TwoStartsExternalLeftSpring", Path::External, 30, 7, 2, 1, 12, 18, 2, true,
                 true},
        LeadCase{"M16FourStartsFourRowsExternal", Path::External, 16, 6, 4, 4, 10, 16},
        LeadCase{"M24TenRowsExternalPasses", Path::External, 24, 3, 1, 10, 16, 25, 3}),
    tests::ByRowName());

// Random jobs with lead arcs, the same model over the recorded moves.
TEST(SharpTeethRandom, StayWithinTheFinishedFormOnRandomLeadArcJobs) {
  std::mt19937 random(20261218);
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  const auto whole = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  int generated = 0;
  for (int trial = 0; trial < 400; ++trial) {
    core::ThreadJob job;
    const int path = whole(0, 2);
    const bool internal = path != 2;
    job.ClimbMill = path == 1;
    job.D = uniform(6, 60);
    job.N = whole(1, 4);
    const double pitch = uniform(0.5, std::min(4.0, job.D / 8));
    job.P = pitch * job.N;
    job.TeethRows = whole(0, 2) == 0 ? 1 : whole(std::max(2, job.N), 12);
    const double minor = job.D - 1.0825 * pitch;
    job.toolD = internal ? uniform(0.35, 0.7) * minor : uniform(4, 25);
    job.toolD1 = job.toolD * 0.6;
    job.toolL = 80;
    job.toolL1 = uniform(0, 2);
    job.L = uniform(2, 3 * job.D);
    job.G = uniform(0.5, 5);
    job.CX = uniform(-50, 50);
    job.CY = uniform(-50, 50);
    job.CZ = uniform(-10, 10);
    job.SA = uniform(-360, 360);
    job.F = 200;
    job.Passes = whole(1, 3);
    job.SpringPass = whole(0, 1) == 1;
    job.Hand =
        whole(0, 1) == 1 ? core::ThreadDirection::LeftHand : core::ThreadDirection::RightHand;
    job.ArcLeadIn = true;
    core::ProgramListing listing(core::MoveRecording::On);
    try {
      GenerateInto(job, internal, listing);
    } catch (const core::JobRefused&) {
      continue;
    }
    ++generated;
    SCOPED_TRACE("trial " + std::to_string(trial) + (internal ? " internal" : " external") +
                 (job.ClimbMill ? " climb" : "") + " D" + std::to_string(job.D) + " P" +
                 std::to_string(job.P) + " N" + std::to_string(job.N) + " rows " +
                 std::to_string(job.TeethRows) + " toolD " + std::to_string(job.toolD));
    ExpectTeethInTheirGrooves(job, listing.Lines(),
                              RunSharpTeeth(job, internal, ModelMovesOf(listing.Moves())),
                              kLineTolerance);
    if (HasFailure()) return;
  }
  EXPECT_GT(generated, 300);
}

}  // namespace
}  // namespace vane::testing
