// Unified jobs run through LinuxCNC's interpreter (rs274): the pitch diameter their cutter of
// the basic 60° form cuts, read from the arcs the interpreter reports, is the one the header
// states, in the middle of the class's band. A cutter's tips trace the nut's root 1/8 H beyond
// the major diameter and the bolt's 7/8 H inside it, so the pitch diameter is the traced
// diameter less H in a hole and more H on a stud (H = 0.866025404 × the pitch).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <regex>
#include <string>

#include "CanonicalMoves.h"
#include "Rs274.h"
#include "core/job/JobFields.h"
#include "core/listing/ProgramListing.h"
#include "core/model/ThreadJob.h"
#include "external/ExternalProgram.h"
#include "internal/InternalProgram.h"

namespace vane::testing {
namespace {

constexpr double kTolerance = 1e-3;  // mm: the interpreter reports four decimals

struct UnifiedCase {
  const char* name;
  bool internal;
  bool climb;
  double D;             // mm
  const char* P;        // as typed
  core::ThreadFit fit;  // the class
  std::int32_t passes;
};

void PrintTo(const UnifiedCase& c, std::ostream* out) { *out << c.name; }

const UnifiedCase kCases[] = {
    {"QuarterTwentyUnc2B", true, false, 6.35, "20tpi", core::ThreadFit::Medium, 1},
    {"QuarterTwentyUnc2BClimb", true, true, 6.35, "20tpi", core::ThreadFit::Medium, 1},
    {"NumberTenThirtyTwoUnf1B", true, false, 4.826, "32 TPI", core::ThreadFit::Close, 1},
    {"HalfThirteenUnc2BTwoPasses", true, false, 12.7, "13tpi", core::ThreadFit::Medium, 2},
    {"QuarterTwentyUnrc2A", false, false, 6.35, "20tpi", core::ThreadFit::Medium, 1},
    {"ThreeEighthsTwentyFourUnrf3A", false, false, 9.525, "24tpi", core::ThreadFit::Free, 1},
};

struct StatedBand {
  double low, high, cut;  // mm
};

// "(Pitch diameter 0.2175 - 0.2224 in, 5.5245 - 5.6490 mm; cut to 0.21995 in, 5.5867 mm)"
StatedBand BandOf(const std::string& program) {
  static const std::regex line(
      R"(\(Pitch diameter [0-9.]+ - [0-9.]+ in, ([0-9.]+) - ([0-9.]+) mm; cut to [0-9.]+ in, ([0-9.]+) mm\))");
  std::smatch match;
  if (!std::regex_search(program, match, line)) return {0, 0, 0};
  return {std::stod(match[1]), std::stod(match[2]), std::stod(match[3])};
}

class UnifiedCut : public ::testing::TestWithParam<UnifiedCase> {};

TEST_P(UnifiedCut, CutsThePitchDiameterItsHeaderStates) {
  const UnifiedCase& c = GetParam();
  core::ThreadJob job;
  job.Standard = core::ThreadStandardId::Unified;
  job.Fit = c.fit;
  job.toolD = c.internal ? 4 : 6;
  job.toolD1 = 3;
  job.toolL = 30;
  job.D = c.D;
  job.P = core::PitchFromThreadsPerInch(c.P).value();
  job.N = 1;
  job.L = 10;
  job.Passes = c.passes;
  job.ClimbMill = c.climb;
  job.LText = "10";
  core::ProgramListing listing(core::MoveRecording::On);
  if (c.internal) {
    internal::GenerateInternalProgram(job, listing);
  } else {
    external::GenerateExternalProgram(job, listing);
  }
  const std::string program = listing.CrLfText();
  const StatedBand band = BandOf(program);
  ASSERT_GT(band.high, band.low) << program;
  // The cut is the middle of the band the header states.
  EXPECT_NEAR(band.cut, (band.low + band.high) / 2, 1e-4);

  const Interpretation result = Interpret(program);
  ASSERT_EQ(result.complaints, "");
  double outermost = 0;
  double innermost = 1e9;
  for (const CanonicalMove& arc : Arcs(result.trace)) {
    if (std::hypot(arc.centreX, arc.centreY) > 1e-9) continue;  // lead arcs
    const double r = std::hypot(arc.x, arc.y);
    outermost = std::max(outermost, r);
    innermost = std::min(innermost, r);
  }
  const double H = 0.866025404 * job.P;
  const double cut = c.internal ? 2 * outermost + job.toolD - H : 2 * innermost - job.toolD + H;
  EXPECT_NEAR(cut, band.cut, kTolerance);
  EXPECT_GT(cut, band.low);
  EXPECT_LT(cut, band.high);
}

INSTANTIATE_TEST_SUITE_P(Classes, UnifiedCut, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane::testing
