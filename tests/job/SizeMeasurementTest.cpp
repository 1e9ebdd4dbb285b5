// From a measurement to a correction: three-wire figures against published worked examples, the
// target in the middle of the fit's band, the go / no-go step, and corrections that add up.

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>

#include "core/job/SizeMeasurement.h"
#include "core/listing/ProgramListing.h"
#include "external/ExternalProgram.h"
#include "internal/InternalProgram.h"

namespace vane::core {
namespace {

struct WireRow {
  const char* name;
  double pitch;
  double bestWire;
  double pitchDiameter;
  double overWires;  // over best wires, at that pitch diameter
};

// Worked examples:
//   metric rows: "Metric Thread Measurement Over Wires", example data table (best wire, basic
//   pitch diameter, target over wires),
//   https://codingace.net/general/free_metric_thread_measurement_over_wires.html 1/4-20 UNC 2A, in
//   inches: pitch diameter 0.2127 .. 0.2164 over 0.0289 wires gives 0.2560 .. 0.2597,
//   https://machinecalcs.com/guides/three-wire-thread-measurement
const WireRow kWireRows[] = {
    {"M8x1_25", 1.25, 0.721688, 7.188101, 8.270633},
    {"M10x1_5", 1.5, 0.866025, 9.025721, 10.324760},
    {"M12x1_75", 1.75, 1.010363, 10.863342, 12.378887},
};

class PublishedWires : public ::testing::TestWithParam<WireRow> {};

TEST_P(PublishedWires, BestWireAndPitchDiameterAgree) {
  const WireRow& row = GetParam();
  const ThreeWireSizes wires = WiresFor(kIsoUnifiedForm, row.pitch);
  EXPECT_NEAR(wires.best, row.bestWire, 1e-5);
  EXPECT_TRUE(wires.Holds(row.bestWire));
  EXPECT_NEAR(ThreeWirePitchDiameter(kIsoUnifiedForm, row.overWires, row.bestWire, row.pitch),
              row.pitchDiameter, 1e-5);
  EXPECT_NEAR(OverWiresFor(kIsoUnifiedForm, row.pitchDiameter, row.bestWire, row.pitch),
              row.overWires, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, PublishedWires, ::testing::ValuesIn(kWireRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThreeWire, TheInchWorkedExampleAgreesInItsOwnUnits) {
  const double pitch = 1.0 / 20;  // inches
  EXPECT_NEAR(ThreeWirePitchDiameter(kIsoUnifiedForm, 0.2560, 0.0289, pitch), 0.2127, 1e-4);
  EXPECT_NEAR(ThreeWirePitchDiameter(kIsoUnifiedForm, 0.2597, 0.0289, pitch), 0.2164, 1e-4);
}

TEST(ThreeWire, WiresOutsideTheRangeAreSaid) {
  const ThreeWireSizes wires = WiresFor(kIsoUnifiedForm, 2);
  EXPECT_FALSE(wires.Holds(0.9));   // below 0.505 × 2 = 1.01: it sinks below the flanks
  EXPECT_TRUE(wires.Holds(1.155));  // the best wire
  EXPECT_FALSE(wires.Holds(2.1));   // above 1.01 × 2 = 2.02: it stands on the crests
}

TEST(SizeReading, TheTargetIsTheMiddleOfTheFitsBand) {
  ThreadJob job;
  job.D = 12;
  job.P = 1.75;
  job.Fit = ThreadFit::Medium;
  // M12x1.75: 6H 10.863 .. 11.063, 6g 10.679 .. 10.829 (ISO 965-1 limits).
  const std::optional<ClassBand> nut = TargetBandOf(job, true);
  ASSERT_TRUE(nut);
  const SizeReading hole = ReadingOf(*nut, 10.940);
  EXPECT_NEAR(hole.target, 10.963, 0.0005);
  EXPECT_DOUBLE_EQ(hole.difference, 0.023);
  const std::optional<ClassBand> bolt = TargetBandOf(job, false);
  ASSERT_TRUE(bolt);
  const SizeReading stud = ReadingOf(*bolt, 10.790);
  EXPECT_NEAR(stud.target, 10.754, 0.0005);
  EXPECT_DOUBLE_EQ(stud.difference, -0.036);
  EXPECT_DOUBLE_EQ(GoStepOf(*nut), 0.05);  // a quarter of the 0.200 band
}

// The middle of the pitch-diameter band that a program's header states, read from its text: a
// metric "(Pitch Diameter 6H: 10.863mm - 11.063mm)" (or, for the exact size, "... 6H band
// 10.863mm - 11.063mm"), a Unified "... cut to 0.21995 in, 5.5867 mm)" or "(Pitch diameter
// basic 0.2175 in, 5.5245 mm)". None when no line says it.
std::optional<double> HeaderMiddle(const ThreadJob& job, bool internal) {
  ProgramListing listing;
  (internal ? internal::GenerateInternalProgram : external::GenerateExternalProgram)(job, listing);
  const std::regex metric(R"(^\(Pitch Diameter .*?([0-9.]+)mm - ([0-9.]+)mm)");
  const std::regex inch(R"(^\(Pitch diameter .*(?:cut to|basic) [0-9.]+ in, ([0-9.]+) mm\)$)");
  for (const std::string& line : listing.Lines()) {
    std::smatch match;
    if (std::regex_search(line, match, metric))
      return (std::stod(match[1].str()) + std::stod(match[2].str())) / 2;
    if (std::regex_search(line, match, inch)) return std::stod(match[1].str());
  }
  return std::nullopt;
}

// The Size Correction dialog aims where the program cuts: for every standard, every class (the
// basic size too) and both programs, the target is the middle of the band the header states.
// Before, a Unified job was aimed at ISO 965's band of its fit's number.
TEST(SizeTarget, EveryClassOfEveryStandardAimsAtTheBandItsHeaderStates) {
  for (const ThreadStandard& standard : ThreadStandards()) {
    for (const int threadClass : {0, 1, 2, 3}) {
      for (const bool internal : {true, false}) {
        ThreadJob job;
        job.Standard = standard.id;
        job.Fit = static_cast<ThreadFit>(threadClass);
        job.toolD = 6;
        // 1/2-13 UNC, M12x1.75.
        job.D = standard.unit == kInch ? 12.7 : 12;
        job.P = standard.unit == kInch ? 25.4 / 13 : 1.75;
        const std::string name = std::string(standard.name) + ", class " +
                                 std::to_string(threadClass) + (internal ? ", hole" : ", stud");
        const std::optional<double> stated = HeaderMiddle(job, internal);
        const std::optional<ClassBand> band = TargetBandOf(job, internal);
        ASSERT_TRUE(stated && band) << name;
        // The header writes mm to three decimals (metric) or four (inch).
        EXPECT_NEAR(band->Middle(), *stated, standard.unit == kInch ? 5e-5 : 5e-4) << name;
        // A part cut to that middle needs no correction.
        EXPECT_DOUBLE_EQ(ReadingOf(*band, band->Middle()).difference, 0) << name;
      }
    }
  }
}

// ASME B1.1's limits of 1/4-20 UNC, in inches: 3A 0.2147 .. 0.2175, 2B 0.2175 .. 0.2224.
TEST(SizeTarget, AUnifiedStudAndHoleAimAtTheMiddleOfTheirClass) {
  ThreadJob job;
  job.Standard = ThreadStandardId::Unified;
  job.D = 6.35;
  job.P = 1.27;
  job.Fit = static_cast<ThreadFit>(3);
  const std::optional<ClassBand> stud = TargetBandOf(job, false);
  ASSERT_TRUE(stud);
  EXPECT_EQ(stud->name, "3A");
  EXPECT_NEAR(stud->Middle(), 0.2161 * 25.4, 1e-9);  // 5.4889 mm, not 8g's 5.4021
  job.Fit = static_cast<ThreadFit>(2);
  const std::optional<ClassBand> hole = TargetBandOf(job, true);
  ASSERT_TRUE(hole);
  EXPECT_EQ(hole->name, "2B");
  EXPECT_NEAR(hole->Middle(), 0.21995 * 25.4, 1e-9);
  EXPECT_NEAR(GoStepOf(*hole), 0.031, 1e-12);  // a quarter of 0.0049 in, 0.12446 mm
}

TEST(SizeReading, CorrectionsAddUpWithinTheBound) {
  EXPECT_EQ(AddedCorrection(0.02, 0.023), std::optional<double>(0.043));
  EXPECT_EQ(AddedCorrection(0.02, -0.02), std::optional<double>(0.0));
  EXPECT_EQ(AddedCorrection(0.99, 0.02), std::nullopt);
}

// With wear compensation the dialog offers the value to type at the control in that control's
// terms; without it, or on a control that has none, the correction goes into the program.
TEST(SizeReading, WithWearCompensationTheControlsValueIsOffered) {
  ThreadJob fanuc;
  fanuc.Controller = "fanuc";
  fanuc.toolN = 3;
  EXPECT_EQ(WearOffsetText(fanuc, true, 0.02), std::nullopt);
  fanuc.WearCompensation = true;
  EXPECT_EQ(WearOffsetText(fanuc, true, 0.02), "-0.010 in the wear of offset D3, as a radius");
  EXPECT_EQ(WearOffsetText(fanuc, false, 0.02).value_or("").substr(0, 6), "+0.010");
  ThreadJob linuxcnc = fanuc;
  linuxcnc.Controller = "linuxcnc";
  EXPECT_EQ(WearOffsetText(linuxcnc, true, 0.02).value_or("").substr(0, 8), "-0.02000");
  ThreadJob grbl = fanuc;
  grbl.Controller = "grbl";
  EXPECT_EQ(WearOffsetText(grbl, true, 0.02), std::nullopt);
}

}  // namespace
}  // namespace vane::core
