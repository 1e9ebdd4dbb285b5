// vane run as a script runs it: whole programs compared byte for byte (CR LF included) with
// listings worked out by hand for these jobs, selected lines of further jobs, and the exit
// statuses of failing jobs and wrong command lines.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "WorkedJobs.h"
#include "core/BuildConfig.h"
#include "tests/RowName.h"

namespace vane::testing {
namespace {

const std::vector<std::string> kConventionalCentreMinusStart = Join(
    {{"(Rapid to Thread 1 Start at clearance height)", "G0 X50.81848 Y16.94538",
      "(NOTE Bottom of tool feeds down to Z5.00000 It MUST be clear around thread)",
      "(Initial partial Arc)", "G91", "G91.1", "G2 X1.41766 Y5.29076 Z-1.00000 I-0.81848 J3.05462",
      "(Complete circles down to the bottom of the thread)"},
     Repeated(4, "G2 X0.00000 Y0.00000 Z-1.50000 I-2.23614 J-2.23614"),
     {"(Feed away from end of Thread 1 to thread centre)", "G90", "G90.1", "G1 X50.00000 Y20.00000",
      "(Rapid to Clearance Height)", "G0 Z14"}});

const std::vector<std::string> kClimbApproach{"(Thread Start 1)",
                                              "(Rapid to Hole Centre)",
                                              "G0 X50.00000 Y20.00000",
                                              "(Feed to Bottom of Hole)",
                                              "G1 Z7.00000",
                                              "(Feed radially to start of cut)",
                                              "G1 X52.23614 Y22.23614"};

const std::vector<std::string> kClimbAbsolute = Join(
    {kClimbApproach,
     {"G3 X52.23614 Y22.23614 Z8.50000 I50.00000 J20.00000",
      "G3 X52.23614 Y22.23614 Z10.00000 I50.00000 J20.00000",
      "G3 X52.23614 Y22.23614 Z11.50000 I50.00000 J20.00000",
      "G3 X52.23614 Y22.23614 Z13.00000 I50.00000 J20.00000", "(Final arc to Clearance Height)",
      "G3 X50.81848 Y16.94538 Z14.00000 I50.00000 J20.00000", "(Move to Thread Centre to Finish)",
      "G0 X50.00000 Y20.00000"}});

const std::vector<std::string> kClimbCentreMinusStart =
    Join({kClimbApproach,
          {"G91", "G91.1"},
          Repeated(4, "G3 X0.00000 Y0.00000 Z1.50000 I-2.23614 J-2.23614"),
          {"(Final arc to Clearance Height)", "G3 X-1.41766 Y-5.29076 Z1.00000 I-2.23614 J-2.23614",
           "G90", "G90.1", "(Move to Thread Centre to Finish)", "G0 X50.00000 Y20.00000"}});

struct ListingCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> expected;  // every line of the program
};

// The command with `options` put right after the program's name, before the job's own.
std::vector<std::string> Before(const std::vector<std::string>& options,
                                std::vector<std::string> command) {
  command.insert(command.begin() + 1, options.begin(), options.end());
  return command;
}

// Standard error without the job's warnings.
std::string WithoutWarnings(const std::string& err) {
  std::string kept;
  std::size_t start = 0;
  while (start < err.size()) {
    const std::size_t end = std::min(err.find('\n', start), err.size() - 1) + 1;
    const std::string line = err.substr(start, end - start);
    if (!line.starts_with("warning: ")) kept += line;
    start = end;
  }
  return kept;
}

std::vector<ListingCase> WholeProgramCases() {
  return {
      {"conventional, absolute centres", Command("internal", kBoreJob, {}),
       Join({WorkedHoleHead("G17 G21 G90"), kWorkedHolePath, kFooter})},
      {"conventional, C-P1 with G90.1",
       Command("internal", kBoreJob, {{"--centre-type", "1"}, {"--g901", "1"}}),
       Join({WorkedHoleHead("G17 G21 G90 G90.1"), kConventionalCentreMinusStart, kFooter})},
      {"climb, absolute centres", Command("internal", kBoreJob, {{"--climb", "1"}}),
       Join({WorkedHoleHead("G17 G21 G90"), kClimbAbsolute, kFooter})},
      {"climb, C-P1 with G90.1",
       Command("internal", kBoreJob, {{"--climb", "1"}, {"--centre-type", "1"}, {"--g901", "1"}}),
       Join({WorkedHoleHead("G17 G21 G90 G90.1"), kClimbCentreMinusStart, kFooter})},
      {"external, absolute centres", Command("external", kStudJob, {}), kStudAbsolute},
      {"external at 45 degrees, C-P1", Command("external", kStudJob, kStudAt45),
       kStudAt45CentreMinusStart},
      {"centre type 257 keeps its low byte, 1",
       Command("external", kStudJob,
               {{"--SA", "45"}, {"--G", "2.3"}, {"--L", "3"}, {"--centre-type", "257"}}),
       kStudAt45CentreMinusStart},
      {"centre type -255 keeps its low byte, 1",
       Command("external", kStudJob,
               {{"--SA", "45"}, {"--G", "2.3"}, {"--L", "3"}, {"--centre-type", "-255"}}),
       kStudAt45CentreMinusStart},
      // The separator is how field texts are read; the program is written with points.
      {"decimal comma",
       Command("internal", kBoreJob, {{"--P", "1,5"}, {"--decimal-separator", ","}}),
       Join({WorkedHoleHead("G17 G21 G90"), kWorkedHolePath, kFooter})},
      {"an option given twice takes the last",
       Before({"--P", "9", "--climb", "1"}, Command("internal", kBoreJob, {{"--climb", "0"}})),
       Join({WorkedHoleHead("G17 G21 G90"), kWorkedHolePath, kFooter})},
      {"-o - is standard output", Command("internal", kBoreJob, {{"-o", "-"}}),
       Join({WorkedHoleHead("G17 G21 G90"), kWorkedHolePath, kFooter})},
  };
}

class WholeProgram : public ::testing::TestWithParam<ListingCase> {};

TEST_P(WholeProgram, MatchesTheWorkedListing) {
  const ListingCase& c = GetParam();
  const ProcessResult run = RunVane(c.args);
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(WithoutWarnings(run.err), "");
  EXPECT_EQ(run.out, CrLf(c.expected));
}

INSTANTIATE_TEST_SUITE_P(VaneListing, WholeProgram, ::testing::ValuesIn(WholeProgramCases()),
                         tests::ByRowName{});

struct LinesCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> expected;  // lines the program holds, in this order
};

std::vector<LinesCase> FurtherJobCases() {
  const Options plainHole{{"--D", "12"}, {"--SA", "0"}, {"--CX", "0"},
                          {"--CY", "0"}, {"--CZ", "0"}, {"--L", "10"}};
  const auto hole = [&](Options changes) {
    Options all = plainHole;
    all.insert(all.end(), changes.begin(), changes.end());
    return Command("internal", kBoreJob, all);
  };
  const auto stud = [](const Options& changes) { return Command("external", kStudJob, changes); };
  return {
      {"stud close fit",
       stud({{"--fit", "1"}}),
       {"(Thread Fit Specified: Close Fit - 4h)",
        "(Shank diameter prior to threading: 11.889mm - 12.000mm)",
        "(Minor Diameter = 10.48446mm )", "F137.37"}},
      {"stud medium fit",
       stud({{"--fit", "2"}}),
       {"(Thread Fit Specified: Medium Fit - 6g)",
        "(Shank diameter prior to threading: 11.797mm - 11.974mm)",
        "(Minor Diameter = 10.45846mm )", "F137.15"}},
      {"stud free fit",
       stud({{"--fit", "3"}}),
       {"(Thread Fit Specified: Free Fit - 8g)",
        "(Shank diameter prior to threading: 11.691mm - 11.974mm)",
        "(Minor Diameter = 10.45846mm )", "F137.15"}},
      {"stud M20x2 free fit",
       stud({{"--D", "20"}, {"--P", "2"}, {"--fit", "3"}}),
       {"(Shank diameter prior to threading: 19.509mm - 19.963mm)"}},
      {"stud two starts",
       stud({{"--N", "2"}}),
       {"(External Thread, 2 Start)", "(Minor Diameter = 11.24223mm )", "F143.69"}},
      {"stud two starts at 30 degrees",
       stud({{"--N", "2"}, {"--SA", "30"}, {"--L", "2"}}),
       {"(Rapid to Thread 1 Start at clearance height)", "G0 X7.46610 Y4.31056",
        "G1 X8.66025 Y5.00000", "(Rapid to Thread 2 Start at clearance height)",
        "G0 X-7.46610 Y-4.31056", "G1 X-8.66025 Y-5.00000"}},
      {"stud without G90.1", stud({{"--g901", "0"}}), {"G17 G21 G90"}},
      // A multi-start thread's ISO 965 sizes take its pitch, lead / starts: 12 - 1.08254 x 1.5
      // = 10.376, plus 0.23 x 1.5^0.7 = 0.305 for 6H; for the stud, pitch 1 as in "stud
      // medium fit".
      {"hole of lead 3 in two starts is sized for pitch 1.5",
       hole({{"--P", "3"}, {"--N", "2"}, {"--fit", "2"}}),
       {"(Tapping hole diameter for full engagement: 10.38mm - 10.68mm)"}},
      {"stud of lead 2 in two starts is sized for pitch 1",
       stud({{"--P", "2"}, {"--N", "2"}, {"--fit", "2"}}),
       {"(Shank diameter prior to threading: 11.797mm - 11.974mm)"}},
      {"negative start angle is brought round",
       stud({{"--SA", "-30"}}),
       {"(Centre X0, Y0, Z0, Start Angle 330deg.)"}},
      {"two turns of start angle",
       stud({{"--SA", "720"}}),
       {"(Centre X0, Y0, Z0, Start Angle 0deg.)"}},
      {"start angle below 360 stays as typed",
       stud({{"--SA", "359.50"}}),
       {"(Centre X0, Y0, Z0, Start Angle 359.50deg.)"}},
      {"thread longer than the tool", stud({{"--L", "20"}}), {"(M12x1, 12 Long)"}},
      {"tool diameter echoed as typed", stud({{"--toolD", "6.00"}}), {"(Tool Dia 6.00mm)"}},
      {"empty tool diameter reads and is echoed as 6",
       stud({{"--toolD", ""}}),
       {"(Tool Dia 6mm)", "(Minor Diameter = 10.48446mm )"}},
      {"header kept with its blanks",
       stud({{"--header", "  G54 T1  "}}),
       {"(Header)", "  G54 T1  ", "(External Thread, 1 Start)"}},
      {"hole M12x1.5 on the origin",
       hole({}),
       {"(Tapping hole diameter for full engagement: 10.38mm)", "G0 Z4",
        "(Outer Tooltip traces arc dia 12.32476mm to create Metric threadform)", "F52.71"}},
      {"hole M12x1.5 medium fit",
       hole({{"--fit", "2"}}),
       {"(Thread Fit Specified: Medium Fit - 6H)",
        "(Tapping hole diameter for full engagement: 10.38mm - 10.68mm)"}},
      {"hole M12x1.75 close fit",
       hole({{"--P", "1.75"}, {"--fit", "1"}}),
       {"(Thread Fit Specified: Close Fit - 5H)",
        "(Tapping hole diameter for full engagement: 10.11mm - 10.38mm)"}},
      {"hole M12x1.75 medium fit",
       hole({{"--P", "1.75"}, {"--fit", "2"}}),
       {"(Tapping hole diameter for full engagement: 10.11mm - 10.45mm)"}},
      {"hole M12x1.75 free fit",
       hole({{"--P", "1.75"}, {"--fit", "3"}}),
       {"(Thread Fit Specified: Free Fit - 7H)",
        "(Tapping hole diameter for full engagement: 10.11mm - 10.53mm)"}},
      // A size correction moves the cut, never the hole to drill or the blank to turn.
      {"hole M12x1.5 medium fit corrected keeps its tapping hole",
       hole({{"--fit", "2"}, {"--size-correction", "0.2"}}),
       {"(Size corrected by +0.200mm on diameter)",
        "(Tapping hole diameter for full engagement: 10.38mm - 10.68mm)"}},
      {"stud of lead 2 in two starts, medium fit, corrected keeps its shank",
       stud({{"--P", "2"}, {"--N", "2"}, {"--fit", "2"}, {"--size-correction", "-0.2"}}),
       {"(Size corrected by -0.200mm on diameter)",
        "(Shank diameter prior to threading: 11.797mm - 11.974mm)"}},
      {"stud exact size corrected keeps its shank",
       stud({{"--size-correction", "0.1"}}),
       {"(Shank diameter prior to threading: 12.000mm)"}},
      {"hole M6x0.8 free fit, fine pitch",
       hole({{"--D", "6"}, {"--P", "0.8"}, {"--toolD", "4"}, {"--fit", "3"}}),
       {"(Tapping hole diameter for full engagement: 5.13mm - 5.39mm)"}},
      {"hole too small for the cutter is widened",
       hole({{"--D", "7"}, {"--P", "1"}}),
       {"(M7.515544457x1, 10 Long)"}},
      {"two starts need less room",
       hole({{"--D", "7"}, {"--P", "1"}, {"--N", "2"}}),
       {"(Internal Thread, 2 Start)", "(M7x1, 10 Long)"}},
      {"climb with two starts",
       Command("internal", kBoreJob, {{"--climb", "1"}, {"--N", "2"}}),
       {"F51.35", "(Thread Start 1)", "G1 X52.17873 Y22.17873", "(Thread Start 2)",
        "G1 X47.82127 Y17.82127", "(Move to Thread Centre to Finish)"}},
  };
}

class FurtherJob : public ::testing::TestWithParam<LinesCase> {};

TEST_P(FurtherJob, HasTheSelectedLines) {
  const ProcessResult run = RunVane(GetParam().args);
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_TRUE(HasLinesInOrder(run.out, GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(VaneListing, FurtherJob, ::testing::ValuesIn(FurtherJobCases()),
                         tests::ByRowName{});

TEST(VaneListing, UnknownCentreModeWritesTheCommentInPlaceOfEveryArc) {
  const ProcessResult run = RunVane(Command("external", kStudJob, {{"--centre-type", "261"}}));
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const std::string comment =
      std::string(
          "(Unknown Incremental Arc Definition Encountered. Please contact Technical "
          "Support at ") +
      VANE_SUPPORT_URL + ")";
  // One partial arc and thirteen whole turns, as in the absolute program of this stud.
  std::vector<std::string> arcs{"(Initial partial Arc)", comment,
                                "(Complete circles down to the bottom of the thread)"};
  const auto turns = Repeated(13, comment);
  arcs.insert(arcs.end(), turns.begin(), turns.end());
  arcs.insert(arcs.end(),
              {"(Feed away from end of Thread 1)", "G90", "G90.1", "G1 X10.00000 Y0.00000"});
  EXPECT_TRUE(HasLinesInOrder(run.out, arcs));
  EXPECT_EQ(run.out.find("G91"), std::string::npos);
  EXPECT_EQ(run.out.find("G2 "), std::string::npos);
}

struct CommandCase {
  const char* name;
  std::vector<std::string> args;
};

std::vector<CommandCase> PitchZeroCases() {
  return {
      {"hole of pitch 0 with a header",
       Command("internal", kBoreJob, {{"--P", "0"}, {"--header", "G54"}})},
      {"hole of empty pitch", Command("internal", kBoreJob, {{"--P", ""}})},  // Borevane's is 0
      {"stud of pitch 0", Command("external", kStudJob, {{"--P", "0"}})},
  };
}

class PitchZero : public ::testing::TestWithParam<CommandCase> {};

TEST_P(PitchZero, WritesNoProgramAndSaysWhy) {
  const ProcessResult run = RunVane(GetParam().args);
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(WithoutWarnings(run.err), "No program: the pitch P is 0.\n");
}

INSTANTIATE_TEST_SUITE_P(VaneListing, PitchZero, ::testing::ValuesIn(PitchZeroCases()),
                         tests::ByRowName{});

// Studvane reads an empty pitch as 1: its program is written, echoing the pitch used.
TEST(VaneListing, StudvanesEmptyPitchIsOne) {
  const ProcessResult stud = RunVane(Command("external", kStudJob, {{"--P", ""}}));
  EXPECT_TRUE(HasLinesInOrder(
      stud.out, {"(M12x1, 10 Long)", "G2 X8.24223 Y0.00000 Z3.00000 I0.00000 J0.00000",
                 "G2 X8.24223 Y0.00000 Z-10.00000 I0.00000 J0.00000"}));
}

// A field text not read whole is echoed in the header as the value used, with a point, and
// its warning still goes to standard error.
struct EchoCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> header;
  const char* warning;
};

std::vector<EchoCase> EchoCases() {
  const auto hole = [](const Options& changes) { return Command("internal", kBoreJob, changes); };
  const auto stud = [](const Options& changes) { return Command("external", kStudJob, changes); };
  return {
      {"TD 6,35 under a point reads 635",
       stud({{"--toolD", "6,35"}, {"--decimal-separator", "."}}),
       {"(Tool Dia 635mm)"},
       "warning: The text of Tool Diameter TD was read as 635: the characters \",\" were left out"},
      {"TD 6.35 under a comma is the empty-field 6",
       hole({{"--toolD", "6.35"}, {"--P", "1,5"}, {"--decimal-separator", ","}}),
       {"(Tool Dia 6mm)", "(M12x1.5, 3 Long)"},
       "warning: The text of Tool Diameter TD is not a number: 6 is used"},
      {"D 10.5 under a comma is the empty-field 12",
       hole({{"--D", "10.5"}, {"--P", "1,5"}, {"--decimal-separator", ","}}),
       {"(M12x1.5, 3 Long)"},
       "warning: The text of Diameter D is not a number: 12 is used"},
      {"empty D in Borevane",
       hole({{"--D", ""}}),
       {"(M12x1.5, 3 Long)"},
       "warning: Diameter D is empty: 12 is used"},
      {"empty centre X and an angle in words",
       hole({{"--CX", ""}, {"--SA", "north"}}),
       {"(Centre X0, Y20, Z10, Start Angle 0deg.)"},
       "warning: The text of Start Angle SA is not a number: 0 is used"},
      {"length with its unit",
       stud({{"--L", "8mm"}}),
       {"(M12x1, 8 Long)"},
       "warning: The text of Length of Thread L was read as 8: the characters \"mm\" were left "
       "out"},
      {"tiny centre Z with a unit",
       stud({{"--CZ", "1e-5 mm"}}),
       {"(Centre X0, Y0, Z1E-5, Start Angle 0deg.)", "G0 Z4.00001"},
       "warning: The text of Centre Z CZ was read as 1E-5"},
  };
}

class TextNotReadWhole : public ::testing::TestWithParam<EchoCase> {};

TEST_P(TextNotReadWhole, IsEchoedAsTheValueUsed) {
  const EchoCase& row = GetParam();
  const ProcessResult run = RunVane(row.args);
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_TRUE(HasLinesInOrder(run.out, row.header)) << run.out.substr(0, 400);
  EXPECT_NE(run.err.find(row.warning), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(VaneListing, TextNotReadWhole, ::testing::ValuesIn(EchoCases()),
                         tests::ByRowName{});

struct StatusCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string errorStart;  // what standard error begins with
};

std::vector<StatusCase> StatusCases() {
  const std::string usage = "vane: ";
  return {
      {"hole with no starts", Command("internal", kBoreJob, {{"--N", "0"}}), 1,
       "Number of Starts N is 0: there is no thread to cut (floating point division by zero)\n"},
      {"hole with no starts and no pitch",
       Command("internal", kBoreJob, {{"--N", "0"}, {"--P", "0"}}), 1,
       "Number of Starts N is 0: there is no thread to cut (invalid floating point operation)\n"},
      {"stud with no starts", Command("external", kStudJob, {{"--N", "0"}}), 1,
       "Number of Starts N is 0: there is no thread to cut (floating point division by zero)\n"},
      // Inputs that would crash the tool or cut nothing: refused, named, no program.
      {"stud of no diameter", Command("external", kStudJob, {{"--D", "0"}}), 1,
       "Diameter D is 0: the path is placed from the thread's diameter, so the cutter would run "
       "across the part; type the thread's diameter.\n"},
      {"hole of a negative diameter, no longer raised",
       Command("internal", kBoreJob, {{"--D", "-12"}}), 1, "Diameter D is -12: the path is placed"},
      {"clearance into the work", Command("internal", kBoreJob, {{"--G", "-2"}}), 1,
       "Gap/Clearance G is -2: the rapids to the clearance height would go 2 mm into the work; "
       "type a gap of 0 or more.\n"},
      {"cutter of a negative diameter", Command("internal", kBoreJob, {{"--toolD", "-6"}}), 1,
       "Tool Diameter TD is -6: the path is placed by the cutter's radius"},
      {"negative feed", Command("external", kStudJob, {{"--F", "-100"}}), 1,
       "Feed Rate F is -100: the program would write a feed no control can cut at"},
      {"negative thread length", Command("internal", kBoreJob, {{"--L", "-5"}}), 1,
       "Length of Thread L is -5: the program would plunge and cut no thread"},
      {"negative tool length", Command("external", kStudJob, {{"--toolL", "-3"}}), 1,
       "Tool Length TL is -3: the thread can be no longer than the tool"},
      {"tool end above its point", Command("internal", kBoreJob, {{"--toolL1", "-3"}}), 1,
       "Length below point TL1 is -3: the clearance height CZ + G + TL1 would stand 3 mm below "
       "the gap G"},
      {"negative pitch", Command("internal", kBoreJob, {{"--P", "-1.5"}}), 1,
       "The pitch P must not be negative.\n"},
      {"listing too long", Command("external", kStudJob, {{"--P", "1e-6"}}), 1,
       "The program would be longer than 1000000 lines: raise the pitch P, shorten the thread "
       "length L or lower the number of starts N.\n"},
      {"no program named", {}, 2, usage},
      {"unknown program", {"threads"}, 2, usage},
      {"climb milling of a stud", Command("external", kStudJob, {{"--climb", "1"}}), 2, usage},
      {"fit out of range", Command("internal", kBoreJob, {{"--fit", "4"}}), 2, usage},
      {"G90.1 switch not 0 or 1", Command("internal", kBoreJob, {{"--g901", "2"}}), 2, usage},
      {"hand not 0 or 1", Command("external", kStudJob, {{"--hand", "-1"}}), 2, usage},
      {"warnings with --strict",
       Before({"--strict"}, Command("internal", kBoreJob, {{"--G", "0"}})), 3,
       "warning: The clearance G is 0"},
      // The feed word of the worked hole is F x 3.16237976325 / 6: 527063293.875 for F 1e9.
      {"a feed word above 20000 with --strict",
       Before({"--strict"}, Command("internal", kBoreJob, {{"--F", "1e9"}})), 3,
       "warning: The program writes a feed of F527063293.8"},
      {"centre type not a number", Command("external", kStudJob, {{"--centre-type", "one"}}), 2,
       usage},
      {"centre type beyond an integer",
       Command("external", kStudJob, {{"--centre-type", "4294967297"}}), 2, usage},
      {"two-character separator", Command("internal", kBoreJob, {{"--decimal-separator", ".,"}}), 2,
       usage},
      {"digit as separator", Command("internal", kBoreJob, {{"--decimal-separator", "5"}}), 2,
       usage},
      {"unknown option", Command("internal", kBoreJob, {{"--Q", "1"}}), 2, usage},
      {"option without its value", {"internal", "--D"}, 2, usage},
      {"settings file that does not exist",
       Command("internal", kBoreJob, {{"--settings", "/nonexistent/Data.ini"}}), 2, usage},
      {"stray argument", {"internal", "Data.ini"}, 2, usage},
      {"line break in a field", Command("external", kStudJob, {{"--header", "G54\nT1"}}), 2, usage},
      {"empty output file name", Command("external", kStudJob, {{"-o", ""}}), 2, usage},
  };
}

class JobOrUsageError : public ::testing::TestWithParam<StatusCase> {};

TEST_P(JobOrUsageError, EndsWithItsStatusAndMessage) {
  const StatusCase& c = GetParam();
  const ProcessResult run = RunVane(c.args);
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitStatus, c.status);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.substr(0, c.errorStart.size()), c.errorStart);
  EXPECT_FALSE(run.err.empty());
  if (c.status == 2) EXPECT_NE(run.err.find("Usage: vane internal"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(VaneStatus, JobOrUsageError, ::testing::ValuesIn(StatusCases()),
                         tests::ByRowName{});

// Left-hand threads, worked out by hand. The hole (R 3.16238 about X50 Y20, bottom Z7, SA 45)
// milled conventionally climbs clockwise: from 45 degrees at the bottom, up (2 + 3 + 2) / 1.5 =
// 4 2/3 turns, the last arc ending at 45 - 4 2/3 × 360 = 165 degrees (X46.94538 Y20.81848) at the
// clearance height Z14; it passes 45 degrees at the top of the work, Z10, two turns up. Climb
// milled it goes down counter-clockwise instead, as the stud does: the stud (R 8.24223, SA 90,
// clearance 4.25) starts 4.25 clockwise turns above 90 degrees, at 0 degrees, and ends ten
// turns below the top at 90 degrees.
struct HandCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> lines;
};

std::vector<HandCase> LeftHandCases() {
  return {
      {"hole, conventional: clockwise from the bottom up",
       Command("internal", kBoreJob, {{"--hand", "1"}}),
       {"(Internal Thread, 1 Start)", "(Left Hand Thread)",
        "(Conventional milling: clockwise G2 from the bottom up)", "(Tool Dia 6mm)", "F52.71",
        "G1 Z7.00000", "G1 X52.23614 Y22.23614",
        "G2 X52.23614 Y22.23614 Z8.50000 I50.00000 J20.00000",
        "G2 X52.23614 Y22.23614 Z13.00000 I50.00000 J20.00000", "(Final arc to Clearance Height)",
        "G2 X46.94538 Y20.81848 Z14.00000 I50.00000 J20.00000", "(Move to Thread Centre to Finish)",
        "G0 X50.00000 Y20.00000", "(Footer)"}},
      {"hole, climb milled: counter-clockwise from the top down",
       Command("internal", kBoreJob, {{"--hand", "1"}, {"--climb", "1"}}),
       {"(Internal Thread, 1 Start)", "(Left Hand Thread)",
        "(Climb milling: counter-clockwise G3 from the top down)",
        "G3 X52.23614 Y22.23614 Z8.50000 I50.00000 J20.00000",
        "G3 X52.23614 Y22.23614 Z7.00000 I50.00000 J20.00000",
        "(Feed away from end of Thread 1 to thread centre)", "G1 X50.00000 Y20.00000"}},
      {"stud: counter-clockwise from the top down",
       Command("external", kStudJob, {{"--hand", "1"}, {"--SA", "90"}, {"--G", "2.25"}}),
       {"(External Thread, 1 Start)", "(Left Hand Thread)",
        "(Counter-clockwise G3 from the top down, the mirror of the right-hand path: this is "
        "conventional milling)",
        "G0 Z4.25", "G0 X8.24223 Y0.00000", "G3 X0.00000 Y8.24223 Z-10.00000 I0.00000 J0.00000",
        "G1 X0.00000 Y10.00000", "G0 Z4.25"}},
  };
}

class LeftHandThread : public ::testing::TestWithParam<HandCase> {};

TEST_P(LeftHandThread, FollowsTheWorkedPath) {
  const HandCase& c = GetParam();
  const ProcessResult run = RunVane(c.args);
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_TRUE(HasLinesInOrder(run.out, c.lines));
  EXPECT_EQ(run.out.find("G2 ") == std::string::npos, c.lines[2].find("G3") != std::string::npos)
      << "one turning direction";
}

INSTANTIATE_TEST_SUITE_P(VaneListing, LeftHandThread, ::testing::ValuesIn(LeftHandCases()),
                         tests::ByRowName{});

TEST(VaneListing, ARightHandThreadIsNotNamed) {
  const ProcessResult right = RunVane(Command("internal", kBoreJob, {{"--hand", "0"}}));
  EXPECT_EQ(right.out.find("Hand"), std::string::npos) << "a right-hand thread is not named";
}

// The cycle time --report estimates, in seconds.
double CycleSeconds(const std::string& report) {
  const std::string key = "cycle time: ";
  const std::size_t at = report.find(key);
  return at == std::string::npos ? -1 : std::stod(report.substr(at + key.size()));
}

// A ten-row cutter cuts the M10 x 1.5 hole, 12 deep, in one turn where a single-profile cutter
// climbs ten and more; its rows are given, kept in range, and refused when they cannot cut.
TEST(VaneListing, MultiToothCutterCutsInAFractionOfTheTime) {
  const std::vector<std::string> job{"internal", "--D", "10",      "--P", "1.5",
                                     "--L",      "12",  "--toolL", "20",  "--report"};
  const ProcessResult single = RunVane(job);
  std::vector<std::string> teeth = job;
  teeth.insert(teeth.end(), {"--teeth-rows", "10", "--tooth-pitch", "1.5"});
  const ProcessResult multi = RunVane(teeth);
  ASSERT_EQ(single.exitStatus, 0) << single.err;
  ASSERT_EQ(multi.exitStatus, 0) << multi.err;
  const double before = CycleSeconds(single.err);
  const double after = CycleSeconds(multi.err);
  EXPECT_GT(after, 0) << multi.err;
  EXPECT_LT(after, before / 5) << single.err << multi.err;

  const ProcessResult listing = RunVane(
      {"internal", "--D", "10", "--P", "1.5", "--L", "12", "--toolL", "20", "--teeth-rows", "10"});
  EXPECT_NE(listing.out.find("(Multi-tooth cutter, 10 rows at pitch 1.5mm)"), std::string::npos);
  EXPECT_NE(listing.out.find("(Teeth reach 3mm above CZ)"), std::string::npos);
  EXPECT_NE(listing.out.find("(NOTE Bottom of tool feeds down to Z-13.50000"), std::string::npos);

  for (const char* rows : {"0", "101", "two"}) {
    EXPECT_EQ(RunVane({"internal", "--teeth-rows", rows}).exitStatus, 2) << rows;
  }
  const ProcessResult refused =
      RunVane({"external", "--P", "1.25", "--teeth-rows", "4", "--tooth-pitch", "1.5"});
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_NE(refused.err.find("has a tooth pitch of 1.5mm, but the thread's pitch (the lead P / N) "
                             "is 1.25mm"),
            std::string::npos)
      << refused.err;
}

TEST(VaneStatus, HelpAndVersionGoToStandardOutput) {
  const ProcessResult help = RunVane({"--help"});
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_NE(help.out.find("internal"), std::string::npos);
  EXPECT_NE(help.out.find("external"), std::string::npos);

  const ProcessResult internalHelp = RunVane({"internal", "-h"});
  EXPECT_EQ(internalHelp.exitStatus, 0);
  EXPECT_NE(internalHelp.out.find("--climb"), std::string::npos);
  EXPECT_NE(internalHelp.out.find("--decimal-separator"), std::string::npos);

  const ProcessResult externalHelp = RunVane({"external", "--help"});
  EXPECT_EQ(externalHelp.exitStatus, 0);
  EXPECT_EQ(externalHelp.out.find("--climb"), std::string::npos);

  const ProcessResult version = RunVane({"--version"});
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.out, "vane 1.0.0\n");
}

// Hostile numbers end in a program or a message, quickly, never in a crash or a hang, and no
// written number is an infinity or a NaN. The statuses are those of the conventional and the
// climb path of the hole job, and of the stud job: 0 a program, 1 a message.
struct ExtremeRow {
  Options input;
  std::array<int, 3> status;  // of the conventional and climb hole and of the stud
};

std::vector<ExtremeRow> ExtremeRows() {
  const std::string longText(100000, 'G');
  return {
      {{{"--N", "2000000000"}}, {1, 1, 1}},
      {{{"--N", "2147483647"}}, {1, 1, 1}},
      {{{"--N", "-3"}}, {0, 0, 0}},
      // 14 mm at 0.00001 mm a turn: too many turns for a listing, but no start to write them
      {{{"--N", "-5"}, {"--P", "0.00001"}, {"--L", "10"}}, {0, 0, 0}},
      {{{"--P", "1e-12"}}, {1, 1, 1}},
      {{{"--P", "1e-300"}}, {1, 1, 1}},
      {{{"--P", "5e-324"}}, {1, 1, 1}},
      // coordinates this large cannot be written to five decimals
      {{{"--P", "1e308"}}, {1, 1, 1}},
      {{{"--SA", "1e300"}}, {0, 0, 0}},
      {{{"--SA", "-1e300"}}, {0, 0, 0}},
      {{{"--SA", "5e-324"}}, {0, 0, 0}},
      {{{"--SA", "-1e18"}}, {0, 0, 0}},
      {{{"--D", "1e308"}}, {1, 1, 1}},
      // a diameter of 0 and a negative length are refused by name, never raised or cut
      {{{"--D", "0"}}, {1, 1, 1}},
      {{{"--CX", "1e300"}}, {1, 1, 1}},
      {{{"--CZ", "1e300"}}, {1, 1, 1}},
      {{{"--L", "-5"}}, {1, 1, 1}},
      {{{"--L", "-50"}}, {1, 1, 1}},
      {{{"--G", "1e308"}}, {1, 1, 1}},
      {{{"--G", "-1e300"}}, {1, 1, 1}},
      {{{"--toolD", "1e-300"}}, {0, 0, 0}},
      // the hole takes the cutter's size: its path radius stays small, but not the diameter
      // its tip traces
      {{{"--toolD", "1e308"}}, {1, 1, 1}},
      {{{"--toolD", "-1e308"}}, {1, 1, 1}},
      {{{"--F", "1e308"}}, {0, 0, 0}},
      // the stud's cutter centre lies outside D/2, so its feed is larger than F
      {{{"--F", "1.7e308"}}, {0, 0, 1}},
      {{{"--centre-type", "-128"}}, {0, 0, 0}},
      {{{"--centre-type", "127"}}, {0, 0, 0}},
      {{{"--header", longText}, {"--footer", longText}}, {0, 0, 0}},
  };
}

struct ExtremeProgram {
  const char* name;  // of the row
  const char* program;
  const Options& job;
  Options choice;
};

const ExtremeProgram& ExtremeProgramAt(std::size_t p) {
  static const std::array<ExtremeProgram, 3> programs{
      {{"hole_conventional", "internal", kBoreJob, {{"--climb", "0"}}},
       {"hole_climb", "internal", kBoreJob, {{"--climb", "1"}}},
       {"stud", "external", kStudJob, {}}}};
  return programs.at(p);
}

// Each row of inputs in each of the three programs.
class ExtremeInput : public ::testing::TestWithParam<std::tuple<ExtremeRow, std::size_t>> {};

TEST_P(ExtremeInput, EndsWithAProgramOrAMessage) {
  const auto& [row, p] = GetParam();
  const ExtremeProgram& program = ExtremeProgramAt(p);
  Options changes = program.choice;
  changes.insert(changes.end(), row.input.begin(), row.input.end());
  const ProcessResult run = RunVane(Command(program.program, program.job, changes));
  ASSERT_TRUE(run.exited) << "signal " << run.signal << (run.timedOut ? ", timed out" : "");
  EXPECT_EQ(run.exitStatus, row.status.at(p)) << run.err;
  if (run.exitStatus == 0) {
    EXPECT_TRUE(run.out.ends_with("\r\n"));
    EXPECT_EQ(WithoutWarnings(run.err), "");
    for (const char* word : {"INF", "NAN", "inf", "nan", "Inf", "NaN"}) {
      EXPECT_EQ(run.out.find(word), std::string::npos) << word;
    }
  } else {
    EXPECT_EQ(run.out, "");
    // A sentence: a full stop, or the bracketed arithmetic fault of a named error.
    EXPECT_TRUE((run.err.ends_with(".\n") || run.err.ends_with(")\n")) &&
                WithoutWarnings(run.err).size() > 2)
        << run.err;
  }
}

// Named by program, row number and first input: stud_8_SA_1e300 (a minus sign is left out).
std::string ExtremeInputName(const ::testing::TestParamInfo<ExtremeInput::ParamType>& info) {
  const ExtremeRow& row = std::get<0>(info.param);
  const std::string& option = row.input.front().first;
  const std::string& value = row.input.front().second;
  return std::string(ExtremeProgramAt(std::get<1>(info.param)).name) + "_" +
         std::to_string(info.index / 3) + "_" + tests::RowName(option + " " + value.substr(0, 20));
}

INSTANTIATE_TEST_SUITE_P(VaneStatus, ExtremeInput,
                         ::testing::Combine(::testing::ValuesIn(ExtremeRows()),
                                            ::testing::Range<std::size_t>(0, 3)),
                         ExtremeInputName);

}  // namespace
}  // namespace vane::testing
