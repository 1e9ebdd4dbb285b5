// --size and --controller: a standard thread named by its designation, a controller by its
// name, as the window's size dialog and controller menu set them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorkedJobs.h"

namespace vane::testing {
namespace {

// A stud whose stored thread is M20x2.5 with three starts: every line below that names
// another thread or one start shows the size at work.
constexpr const char* kStoredStud = "[ExternalThread]\r\nD=20\r\nP=2.5\r\nN=3\r\n";

struct SizeCase {
  const char* name;
  std::vector<std::string> options;
  std::vector<std::string> expected;  // lines of the program, in order
};

class VaneSize : public ::testing::TestWithParam<SizeCase> {};

// The minor diameters are D - 7/4 x 0.866025404 x P, worked by hand.
TEST_P(VaneSize, WritesDiameterPitchAndOneStart) {
  const TemporaryFolder folder;
  WriteWholeFile(folder.Path() / "Data.ini", kStoredStud);
  std::vector<std::string> args{"external", "--settings", (folder.Path() / "Data.ini").string()};
  args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
  const ProcessResult run = RunVane(args);
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_TRUE(HasLinesInOrder(run.out, GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Designations, VaneSize,
    ::testing::Values(
        SizeCase{"fine",
                 {"--size", "M12x1.25"},
                 {"(External Thread, 1 Start)", "(M12x1.25, 10 Long)",
                  "(Minor Diameter = 10.10557mm )"}},
        SizeCase{
            "coarse_by_default",
            {"--size", "M12"},
            {"(External Thread, 1 Start)", "(M12x1.75, 10 Long)", "(Minor Diameter = 9.34780mm )"}},
        SizeCase{"capital_X", {"--size", "M20X1.5"}, {"(M20x1.5, 10 Long)"}},
        SizeCase{"fraction_of_a_millimetre", {"--size", "M1.6"}, {"(M1.6x0.35, 10 Long)"}},
        SizeCase{"largest", {"--size", "M68x1.5"}, {"(M68x1.5, 10 Long)"}},
        SizeCase{"fields_read_with_a_comma_program_with_points",
                 {"--size", "M12x1.25", "--decimal-separator", ","},
                 {"(M12x1.25, 10 Long)", "(Minor Diameter = 10.10557mm )"}},
        SizeCase{"field_option_given_as_well",
                 {"--size", "M12", "--N", "2"},
                 {"(External Thread, 2 Start)", "(M12x1.75, 10 Long)"}},
        // FED-STD-H28/2B 1/4-20 UNC-2A: pitch 0.2127 - 0.2164, major 0.2408 -
        // 0.2489 in; times 25.4 by hand, the middle 0.21455 in.
        SizeCase{"unified_with_class",
                 {"--size", "1/4-20 UNC-2A"},
                 {"(External Thread, 1 Start)", "(1/4-20 UNRC-2A, 10 Long)",
                  "(Thread Fit Specified: Class 2A)",
                  "(Pitch diameter 0.2127 - 0.2164 in, 5.4026 - 5.4966 mm; cut to "
                  "0.21455 in, 5.4496 mm)",
                  "(Major diameter 0.2408 - 0.2489 in, 6.1163 - 6.3221 mm: turn the "
                  "shank to it)",
                  "(UNR root radius 0.0054 - 0.0072 in, 0.1375 - 0.1833 mm: the "
                  "cutter tip must give it)"}},
        SizeCase{
            "unified_written_together", {"--size", "1/4-20UNC-2A"}, {"(1/4-20 UNRC-2A, 10 Long)"}},
        SizeCase{"unified_decimal_size_fit_given",
                 {"--size", ".250-20 UNC", "--fit", "2"},
                 {"(1/4-20 UNRC-2A, 10 Long)"}},
        SizeCase{"unified_numbered_without_class",
                 {"--size", "#10-32 unf"},
                 {"(#10-32 UNRF, 10 Long)", "(Thread Fit Specified: Machine to Size - basic)"}},
        SizeCase{"unified_fit_option_wins",
                 {"--size", "1/4-20 UNC-2A", "--fit", "3"},
                 {"(1/4-20 UNRC-3A, 10 Long)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The third choice of ISO 261 is as standard as the first: --strict writes it without a
// warning, whether named by --size or typed as D and P.
TEST(VaneSize, ThirdChoiceSizesPassStrict) {
  const std::vector<std::vector<std::string>> runs{
      {"internal", "--strict", "--size", "M24x1.5"},
      {"internal", "--strict", "--size", "M25x1.5"},
      {"internal", "--strict", "--D", "25", "--P", "1.5"},
      {"internal", "--strict", "--size", "M9"},
      {"internal", "--strict", "--size", "M40x1.5"},
      {"external", "--strict", "--size", "M17x1"},
  };
  for (const auto& args : runs) {
    SCOPED_TRACE(args[3]);
    const ProcessResult run = RunVane(args);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out, "");
  }
}

TEST(VaneSize, UnknownSizeIsAUsageErrorNamingTheNearest) {
  struct Row {
    const char* size;
    const char* named;  // what standard error holds
  };
  const Row rows[] = {
      {"M13", "unknown thread size 'M13'; the nearest are M11, M12, M14"},
      {"M12x1.3", "unknown thread size 'M12x1.3'; the nearest are M12x1.5, M12x1.25, M12x1"},
      {"M100", "the nearest are M60, M64, M68"},
      {"quarter", "sizes are written as M12 (coarse pitch) or M12x1.25, or as Unified threads"},
      {"1/4-21 UNC", "the nearest are 1/4-20 UNC, 1/4-28 UNF, 1/4-32 UNEF"},
      {"1/4-20 UNF-2B", "the nearest are 1/4-20 UNC, 1/4-28 UNF, 1/4-32 UNEF"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.size);
    const ProcessResult run = RunVane({"internal", "--size", row.size});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(row.named), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Usage: vane internal"), std::string::npos);
  }
}

// A nut of a Unified size names its minor diameter and the largest standard drill within it
// (#5, 0.2055 in, in the number drill table), by --size or by D, P in threads per inch and the
// standard; it is a standard thread, so --strict writes it.
TEST(VaneSize, UnifiedNutNamesItsTappingDrill) {
  const std::vector<std::vector<std::string>> runs{
      {"internal", "--strict", "--size", "1/4-20 UNC-2B", "--toolD", "4", "--toolD1", "2"},
      {"internal", "--strict", "--standard", "unified", "--fit", "2", "--D", "6.35", "--P", "20tpi",
       "--N", "1", "--toolD", "4", "--toolD1", "2"},
  };
  for (const auto& args : runs) {
    const ProcessResult run = RunVane(args);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(HasLinesInOrder(
        run.out, {"(1/4-20 UNC-2B, 10 Long)", "(Thread Fit Specified: Class 2B)",
                  "(Pitch diameter 0.2175 - 0.2224 in, 5.5245 - 5.6490 mm; cut to 0.21995 in, "
                  "5.5867 mm)",
                  "(Minor diameter 0.1960 - 0.2070 in, 4.9784 - 5.2578 mm)",
                  "(Tapping drill #5: 0.2055 in, 5.2197 mm)"}))
        << run.out;
  }
}

// The bore job of the worked listings without its arc options.
std::vector<std::string> BoreWith(const Options& changes) {
  Options job;
  for (const auto& option : kBoreJob) {
    if (option.first != "--centre-type" && option.first != "--g901") job.push_back(option);
  }
  return Command("internal", job, changes);
}

TEST(VaneController, SetsCentreModeAndG901Together) {
  struct Row {
    const char* name;
    Options options;
    std::vector<std::string> expected;
    std::vector<std::string> absent;
  };
  // Absolute centres are the thread axis (50, 20); C-P1 centres lie 2.23614 from the cutter in
  // X and Y (the worked listings of this job).
  const Row rows[] = {
      {"linuxcnc",
       {{"--controller", "linuxcnc"}},
       {"G17 G21 G90 G90.1", "G2 X52.23614 Y22.23614 Z11.50000 I50.00000 J20.00000"},
       {"G91"}},
      {"capitals", {{"--controller", "LinuxCNC"}}, {"G17 G21 G90 G90.1"}, {"G91"}},
      {"grbl",
       {{"--controller", "grbl"}},
       {"G17 G21 G90", "G91", "G2 X0.000 Y0.000 Z-1.500 I-2.236 J-2.236", "G90"},
       {"G90.1", "G91.1"}},
      {"mach4 with incremental centres",
       {{"--controller", "mach4"}, {"--centre-type", "1"}},
       {"G17 G21 G90 G90.1", "G91", "G91.1", "G2 X0.0000 Y0.0000 Z-1.5000 I-2.2361 J-2.2361"},
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProcessResult run = RunVane(BoreWith(row.options));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(HasLinesInOrder(run.out, row.expected));
    for (const std::string& line : row.absent)
      EXPECT_EQ(run.out.find("\n" + line + "\r\n"), std::string::npos) << line;
  }
  const ProcessResult unknown = RunVane(BoreWith({{"--controller", "heidenhain"}}));
  EXPECT_EQ(unknown.exitStatus, 2);
  EXPECT_NE(unknown.err.find("unknown controller 'heidenhain'; one of linuxcnc, mach3, mach4, "
                             "grbl, fanuc, haas, sinumerik, centroid"),
            std::string::npos)
      << unknown.err;
}

// Each Machine Set-up option writes its words, in the program's dialect, and only then.
TEST(VaneMachineSetUp, EachOptionWritesItsWords) {
  struct Row {
    const char* name;
    Options options;
    std::vector<std::string> expected;  // lines, in order
  };
  const Row rows[] = {
      // Z is the end of the tool, TL1 2 below the cutting point: the clearance height is Z12.
      {"tool call",
       {{"--tool-call", "1"}, {"--toolN", "4"}},
       {"(Z is the end of the tool, the cutting point is TL1 2mm above it)", "T4 M6", "G91 G28 Z0",
        "G90", "G0 X50.00000 Y20.00000", "G0 G43 H4 Z12",
        "G2 X52.23614 Y22.23614 Z9.50000 I50.00000 J20.00000"}},
      {"tool call, offsets measured to the cutting point",
       {{"--tool-call", "1"}, {"--toolN", "4"}, {"--length-point", "cutting"}},
       {"(Z is the cutting point, the end of the tool is TL1 2mm below it)", "T4 M6",
        "G0 G43 H4 Z14"}},
      {"GRBL on a machine that homes",
       {{"--controller", "grbl"},
        {"--tool-call", "1"},
        {"--toolN", "4"},
        {"--end-retract", "1"},
        {"--machine-homes", "1"},
        {"--machine-retract", "-5"}},
       {"(Before the start: load tool 4 and set Z zero with the end of the tool)", "G53 G0 Z-5.000",
        "G0 X50.000 Y20.000", "G0 Z12.000", "G53 G0 Z-5.000", "G49", "M2"}},
      {"GRBL on a machine that does not home",
       {{"--controller", "grbl"},
        {"--tool-call", "1"},
        {"--toolN", "4"},
        {"--end-retract", "1"},
        {"--retract-height", "30"}},
       {"(Before the start: load tool 4 and set Z zero with the end of the tool)", "G0 Z30.000",
        "G0 X50.000 Y20.000", "G0 Z12.000", "G0 Z30.000", "G49", "M2"}},
      {"spindle", {{"--spindle-speed", "1500"}}, {"S1500 M3", "G0 Z14", "M5", "M2"}},
      {"flood", {{"--coolant", "flood"}}, {"M8", "G0 Z14", "M9", "M2"}},
      {"mist", {{"--coolant", "mist"}}, {"M7", "M9"}},
      {"safe start and offset",
       {{"--safe-start", "1"}, {"--work-offset", "G56"}},
       {"G17 G21 G90 G94 G90.1", "G40 G49 G80 G56", "G0 Z14"}},
      {"fanuc's safe start: G21 alone after the O-number",
       {{"--controller", "fanuc"}, {"--safe-start", "1"}},
       {"%", "O0001", "G21", "(INTERNAL THREAD, 1 START)", "G17 G90 G94", "G40 G49 G80"}},
      {"offset alone", {{"--work-offset", "G59"}}, {"G59", "G0 Z14"}},
      {"end retract", {{"--end-retract", "1"}}, {"G91 G28 Z0", "G90", "G49", "M2"}},
      {"decimals without a controller",
       {{"--decimals", "3"}},
       {"G0 Z14.000", "G2 X52.236 Y22.236 Z11.500 I50.000 J20.000"}},
      {"fanuc with its own number and least increment",
       {{"--controller", "fanuc"}, {"--program-number", "77"}, {"--decimals", "4"}},
       {"%", "O0077", "G0 Z14.0000", "M30", "%"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProcessResult run = RunVane(BoreWith(row.options));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(HasLinesInOrder(run.out, row.expected)) << run.out;
  }
  // None of them given: none of their words.
  const ProcessResult plain = RunVane(BoreWith({}));
  for (const char* word : {"M3", "M5", "M6", "M7", "M8", "M9", "G28", "G43", "G49", "G54"})
    EXPECT_EQ(plain.out.find(word), std::string::npos) << word;

  const ProcessResult noTool = RunVane(BoreWith({{"--tool-call", "1"}, {"--toolN", "0"}}));
  EXPECT_EQ(noTool.exitStatus, 1);
  EXPECT_EQ(noTool.out, "");
  EXPECT_NE(noTool.err.find("Tool Number is 0: the tool call of Machine Set-up needs a tool "
                            "number of 1 or more"),
            std::string::npos)
      << noTool.err;
}

// A hand change of the arc pair that the control runs keeps the dialect and is warned about;
// one it cannot run is refused, naming the mode and the controller, and writes nothing.
TEST(VaneMachineSetUp, HandChangedArcPairIsWarnedAboutOrRefused) {
  const ProcessResult run = RunVane(BoreWith({{"--controller", "mach3"}, {"--centre-type", "1"}}));
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.err.find("warning: Mach3 expects Absolute with G90.1, but the job has C-P1 "
                         "with G90.1"),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(HasLinesInOrder(run.out, {"G17 G21 G90 G90.1", "G0 Z14.0000", "G91", "G91.1",
                                        "G2 X0.0000 Y0.0000 Z-1.5000 I-2.2361 J-2.2361", "M30"}));
  const ProcessResult own = RunVane(BoreWith({{"--controller", "fanuc"}}));
  EXPECT_EQ(own.err.find("expects"), std::string::npos) << own.err;

  const ProcessResult absolute =
      RunVane(BoreWith({{"--controller", "fanuc"}, {"--centre-type", "0"}, {"--g901", "0"}}));
  EXPECT_EQ(absolute.exitStatus, 1);
  EXPECT_EQ(absolute.out, "");
  EXPECT_NE(absolute.err.find("Fanuc reads I and J only as incremental from the start point "
                              "(C-P1): the Absolute centre mode would cut wrong arcs; choose C-P1 "
                              "or No preset"),
            std::string::npos)
      << absolute.err;
  const ProcessResult g901 = RunVane(BoreWith({{"--controller", "grbl"}, {"--g901", "1"}}));
  EXPECT_EQ(g901.exitStatus, 1);
  EXPECT_NE(g901.err.find("GRBL does not read G90.1 and G91.1"), std::string::npos) << g901.err;
  const ProcessResult wear =
      RunVane(BoreWith({{"--controller", "grbl"}, {"--toolN", "3"}, {"--compensation", "wear"}}));
  EXPECT_EQ(wear.exitStatus, 1);
  EXPECT_EQ(wear.out, "");
  EXPECT_NE(wear.err.find("GRBL has no cutter radius compensation (G41, G42): turn Wear "
                          "Compensation off in Machine Set-up, and correct the size with a size "
                          "correction"),
            std::string::npos)
      << wear.err;
  // Two refusals at once: GRBL's missing compensation, which no register cures, comes first.
  const ProcessResult both =
      RunVane(BoreWith({{"--controller", "grbl"}, {"--toolN", "0"}, {"--compensation", "wear"}}));
  EXPECT_EQ(both.exitStatus, 1);
  EXPECT_TRUE(both.err.starts_with("GRBL has no cutter radius compensation")) << both.err;
  // Wear compensation reads a register: with Tool Number 0 and none of its own there is none.
  const ProcessResult noRegister =
      RunVane(BoreWith({{"--controller", "fanuc"}, {"--toolN", "0"}, {"--compensation", "wear"}}));
  EXPECT_EQ(noRegister.exitStatus, 1);
  EXPECT_NE(noRegister.err.find("the register is 0"), std::string::npos) << noRegister.err;
  const ProcessResult ownRegister = RunVane(BoreWith({{"--controller", "fanuc"},
                                                      {"--toolN", "0"},
                                                      {"--compensation", "wear"},
                                                      {"--d-register", "7"}}));
  EXPECT_EQ(ownRegister.exitStatus, 0) << ownRegister.err;
  EXPECT_NE(ownRegister.out.find(" D7 X"), std::string::npos);
}

// A size chosen by name stays that size: a cutter too large for it is refused with the largest
// that fits (D - 1.515544457 x P / N, by hand: M10 7.7266, 1/4-20 UNC 6.35 - 1.92474 = 4.4252);
// a diameter typed after it is raised as ever.
TEST(VaneSize, ACutterTooLargeForTheSizeIsRefused) {
  const ProcessResult unified = RunVane({"internal", "--size", "1/4-20 UNC-2B"});
  EXPECT_EQ(unified.exitStatus, 1);
  EXPECT_EQ(unified.out, "");
  EXPECT_EQ(unified.err,
            "The cutter (Tool Diameter TD 6.35) is too large for 1/4-20 UNC: it does not fit in "
            "the hole with the thread's depth around it; put in a cutter of at most 4.4252 mm, or "
            "type the diameter D to have it raised.\n");
  const ProcessResult metric = RunVane({"internal", "--size", "M10x1.5", "--toolD", "8"});
  EXPECT_EQ(metric.exitStatus, 1);
  EXPECT_NE(metric.err.find("too large for M10: "), std::string::npos) << metric.err;
  EXPECT_NE(metric.err.find("at most 7.7266 mm"), std::string::npos) << metric.err;
  const ProcessResult fits = RunVane({"internal", "--size", "M10x1.5", "--toolD", "7.7266"});
  EXPECT_EQ(fits.exitStatus, 0) << fits.err;
  const ProcessResult typed =
      RunVane({"internal", "--size", "M10x1.5", "--toolD", "8", "--D", "10"});
  EXPECT_EQ(typed.exitStatus, 0) << typed.err;
  EXPECT_NE(typed.err.find("Diameter D was raised from 10 to 10.2733166855"), std::string::npos)
      << typed.err;
}

// Decimals whose rounding puts an arc's end off its start's radius refuse the job before a line
// is written, naming the least increment: the tangential lead arcs of an M10 hole at 1 decimal.
TEST(VaneMachineSetUp, CoarseDecimalsThatBreakAnArcRefuseTheJob) {
  const ProcessResult run = RunVane(
      {"internal", "--toolD", "6.35", "--size", "M10", "--arc-lead-in", "1", "--decimals", "1"});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("Written to 1 decimals (Least Increment in Machine Set-up), an arc "
                         "starts"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("which a control (by GRBL's rule) refuses"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace vane::testing
