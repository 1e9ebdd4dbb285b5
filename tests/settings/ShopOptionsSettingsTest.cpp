// The options of radial passes, positions, the arc lead-in, the fit and the hand in Data.ini, and
// the cutter's rows of teeth: new keys in the program's own section (the teeth in the tool's,
// shared by both programs), written only once they differ from their initial
// values, so that a user who never sets them keeps the file byte for byte and an old file
// gives today's job.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/job/JobFields.h"
#include "core/model/Overloaded.h"
#include "core/model/ThreadJob.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "tests/RowName.h"
#include "tests/settings/TempFolder.h"

namespace vane::core {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// A file as today's programs write it: none of the new keys.
const std::string kOldFile =
    "[Corvalin]\r\ntoolD=6\r\ntoolD1=4\r\ntoolL=20\r\ntoolL1=1.5\r\ntoolN=3\r\nUse G90.1=1\r\n"
    "\r\n"
    "[InternalThread]\r\nF=150\r\nCX=5\r\nCY=6\r\nCZ=0\r\nSA=0\r\nN=1\r\nD=16\r\nG=2\r\nL=10\r\n"
    "P=1.5\r\nCentreType=1\r\nClimbMill=0\r\n"
    "\r\n"
    "[GCode]\r\nHeader=\r\nFooter=M2\r\n";

bool StoredFor(const JobFieldRow& row, const ProgramTraits& traits) {
  return row.section != StoreSection::None && (!row.climbMillOnly || traits.hasClimbMill);
}

// Every member Data.ini keeps for the program reads back as `expected` holds it.
void ExpectStoredMembers(const ThreadJob& got, const ThreadJob& expected,
                         const ProgramTraits& traits, const std::string& context) {
  for (const JobFieldRow& row : kJobFields) {
    if (!StoredFor(row, traits)) continue;
    EXPECT_EQ(MemberText(row, got), MemberText(row, expected)) << context << ": " << row.member;
  }
  EXPECT_EQ(got.Positions, expected.Positions) << context;
}

// A value of the row's member other than the job's, in the option's range where it has one.
void SetOtherValue(const JobFieldRow& row, ThreadJob& job) {
  const bool ranged = row.optionMinimum <= row.optionMaximum;
  std::visit(Overloaded{
                 [&](double ThreadJob::*m) {
                   if (ranged) {  // a length with a range: the other end of it
                     job.*m = job.*m == row.optionMaximum ? row.optionMinimum : row.optionMaximum;
                   } else {
                     job.*m = std::isnan(job.*m) ? 25.5 : job.*m + 1.25;
                   }
                 },
                 [&](std::int32_t ThreadJob::*m) {
                   if (!ranged) {
                     job.*m += 1;
                   } else {
                     job.*m = job.*m == row.optionMaximum ? row.optionMinimum : row.optionMaximum;
                   }
                 },
                 [&](std::string ThreadJob::*m) { job.*m = job.*m == "haas" ? "fanuc" : "haas"; },
                 [&](bool ThreadJob::*m) { job.*m = !(job.*m); },
                 [&](std::int8_t ThreadJob::*m) { job.*m = static_cast<std::int8_t>(job.*m + 3); },
                 [&](ThreadFit ThreadJob::*m) {
                   job.*m = job.*m == ThreadFit::Medium ? ThreadFit::Free : ThreadFit::Medium;
                 },
                 [&](ThreadDirection ThreadJob::*m) {
                   job.*m = job.*m == ThreadDirection::LeftHand ? ThreadDirection::RightHand
                                                                : ThreadDirection::LeftHand;
                 },
                 [&](ThreadStandardId ThreadJob::*m) {
                   job.*m = job.*m == ThreadStandardId::Unified ? ThreadStandardId::IsoMetric
                                                                : ThreadStandardId::Unified;
                 },
             },
             row.value);
}

// Every member of the table, one at a time: set to another value it comes back, the others
// stay as they were, and set back to the initial value it reads back as that once more, even
// into a job that held the other value.
TEST(ShopOptionsSettings, EveryStoredMemberComesBackAndReturnsToItsInitialValue) {
  for (const ProgramTraits* traits : {&kBorevane, &kStudvane}) {
    for (const JobFieldRow& row : kJobFields) {
      if (!StoredFor(row, *traits)) continue;
      const std::string context = std::string(traits->name) + " " + std::string(row.member);
      const TempFolder folder;
      const auto path = folder / "Data.ini";
      WriteBytes(path, kOldFile);
      ThreadJob set;
      LoadSettings(set, path, *traits);
      const ThreadJob loaded = set;
      SetOtherValue(row, set);
      ASSERT_NE(MemberText(row, set), MemberText(row, loaded)) << context;
      SaveSettings(set, path, *traits);
      ThreadJob back;
      LoadSettings(back, path, *traits);
      ExpectStoredMembers(back, set, *traits, context);

      SaveSettings(loaded, path, *traits);
      LoadSettings(back, path, *traits);
      ExpectStoredMembers(back, loaded, *traits, context + " back");
    }
  }
}

class OldFile : public ::testing::TestWithParam<const ProgramTraits*> {};

TEST_P(OldFile, GivesTheInitialOptionsAndStaysByteForByte) {
  const ProgramTraits* traits = GetParam();
  const TempFolder folder;
  const auto path = folder / "Data.ini";
  WriteBytes(path, kOldFile);
  ThreadJob job;
  job.Passes = 4;  // whatever the job held before: the file's absence of a key decides
  job.SpringPass = true;
  job.Positions = {{1, 2}};
  job.Fit = ThreadFit::Free;
  job.Hand = ThreadDirection::LeftHand;
  job.TeethRows = 5;
  job.ToothPitch = 1.5;
  LoadSettings(job, path, *traits);
  EXPECT_EQ(job.TeethRows, 1);
  EXPECT_EQ(job.ToothPitch, 0);
  EXPECT_EQ(job.Fit, ThreadFit::ExactSize);
  EXPECT_EQ(job.Hand, ThreadDirection::RightHand);
  EXPECT_EQ(job.Passes, 1);
  EXPECT_FALSE(job.EqualChipArea);
  EXPECT_FALSE(job.SpringPass);
  EXPECT_TRUE(std::isnan(job.RetractHeight));
  EXPECT_FALSE(job.ArcLeadIn);
  EXPECT_TRUE(job.Positions.empty());
  if (traits == &kBorevane) {
    SaveSettings(job, path, *traits);
    EXPECT_EQ(ReadBytes(path), kOldFile) << "a user who never set them keeps the file";
  }
}

INSTANTIATE_TEST_SUITE_P(ShopOptionsSettings, OldFile, ::testing::Values(&kBorevane, &kStudvane),
                         [](const ::testing::TestParamInfo<const ProgramTraits*>& info) {
                           return std::string(info.param->name);
                         });

TEST(ShopOptionsSettings, SetOptionsComeBackAndFollowTheUserBackToTheDefaults) {
  const TempFolder folder;
  const auto path = folder / "Data.ini";
  WriteBytes(path, kOldFile);
  ThreadJob set;
  LoadSettings(set, path, kBorevane);
  set.Fit = ThreadFit::Medium;
  set.Hand = ThreadDirection::LeftHand;
  set.Passes = 3;
  set.EqualChipArea = true;
  set.SpringPass = true;
  set.RetractHeight = 25.5;
  set.ArcLeadIn = true;
  set.Positions = {{80, 20}, {-1.25, 1e-5}, {0, -300}};
  set.TeethRows = 10;
  set.ToothPitch = 1.5;
  SaveSettings(set, path, kBorevane);
  EXPECT_EQ(ReadBytes(path),
            "[Corvalin]\r\ntoolD=6\r\ntoolD1=4\r\ntoolL=20\r\ntoolL1=1.5\r\ntoolN=3\r\n"
            "Use G90.1=1\r\nTeethRows=10\r\nToothPitch=1.5\r\n"
            "\r\n"
            "[InternalThread]\r\nF=150\r\nCX=5\r\nCY=6\r\nCZ=0\r\nSA=0\r\nN=1\r\nD=16\r\nG=2\r\n"
            "L=10\r\nP=1.5\r\nCentreType=1\r\nClimbMill=0\r\nFit=2\r\nHand=1\r\nPasses=3\r\n"
            "PassRule=1\r\n"
            "SpringPass=1\r\nRetractHeight=25.5\r\nArcLeadIn=1\r\nPositions=3\r\n"
            "Position2=80,20\r\nPosition3=-1.25,1E-5\r\nPosition4=0,-300\r\n"
            "\r\n"
            "[GCode]\r\nHeader=\r\nFooter=M2\r\n");

  ThreadJob back;
  LoadSettings(back, path, kBorevane);
  ExpectStoredMembers(back, set, kBorevane, "set");
  ThreadJob other;
  LoadSettings(other, path, kStudvane);
  EXPECT_EQ(other.TeethRows, 10) << "the cutter is both programs'";
  EXPECT_EQ(other.Passes, 1) << "the keys are Borevane's own";
  EXPECT_EQ(other.Fit, ThreadFit::ExactSize);
  EXPECT_EQ(other.Hand, ThreadDirection::RightHand);

  // Fewer positions: the keys of those left out go.
  ThreadJob fewer = set;
  fewer.Positions = {{80, 20}};
  SaveSettings(fewer, path, kBorevane);
  EXPECT_NE(ReadBytes(path).find("ArcLeadIn=1\r\nPositions=1\r\nPosition2=80,20\r\n\r\n"),
            std::string::npos)
      << ReadBytes(path);

  // Back to the defaults: the keys stay and say so, and the job reads back as the initial one.
  ThreadJob initial;
  WriteBytes(folder / "old.ini", kOldFile);
  LoadSettings(initial, folder / "old.ini", kBorevane);
  SaveSettings(initial, path, kBorevane);
  EXPECT_NE(ReadBytes(path).find("Fit=0\r\nHand=0\r\nPasses=1\r\n"), std::string::npos);
  EXPECT_EQ(ReadBytes(path).find("Position"), std::string::npos) << "no positions, no keys";
  ThreadJob reset;
  reset.TeethRows = 3;
  reset.Positions = {{9, 9}};
  reset.Fit = ThreadFit::Free;
  LoadSettings(reset, path, kBorevane);
  ExpectStoredMembers(reset, initial, kBorevane, "reset");
}

// The chosen controller and the machine set-up are the machine's, kept beside the header and
// footer for both programs (the own section records the preset the program closed with). Each
// key is written once set, and reads back.
TEST(ShopOptionsSettings, ControllerAndMachineSetUpKeysComeBack) {
  const TempFolder folder;
  const auto path = folder / "Data.ini";
  WriteBytes(path, kOldFile);
  ThreadJob set;
  LoadSettings(set, path, kBorevane);
  set.Controller = "fanuc";
  set.ToolCall = true;
  set.SpindleSpeed = 1200;
  set.Coolant = 2;
  set.SafeStart = true;
  set.WorkOffset = 3;
  set.EndRetract = true;
  set.ProgramNumber = 77;
  set.Decimals = 4;
  set.OffsetToCuttingPoint = true;
  set.MachineHomes = true;
  set.MachineRetractZ = -2.5;
  SaveSettings(set, path, kBorevane);
  EXPECT_EQ(ReadBytes(path),
            "[Corvalin]\r\ntoolD=6\r\ntoolD1=4\r\ntoolL=20\r\ntoolL1=1.5\r\ntoolN=3\r\n"
            "Use G90.1=1\r\n"
            "\r\n"
            "[InternalThread]\r\nF=150\r\nCX=5\r\nCY=6\r\nCZ=0\r\nSA=0\r\nN=1\r\nD=16\r\nG=2\r\n"
            "L=10\r\nP=1.5\r\nCentreType=1\r\nClimbMill=0\r\nController=fanuc\r\n"
            "\r\n"
            "[GCode]\r\nHeader=\r\nFooter=M2\r\nController=fanuc\r\nToolCall=1\r\n"
            "SpindleSpeed=1200\r\nCoolant=2\r\n"
            "SafeStart=1\r\nWorkOffset=3\r\nEndRetract=1\r\nProgramNumber=77\r\nDecimals=4\r\n"
            "LengthOffsetPoint=1\r\nMachineHomes=1\r\nMachineRetractZ=-2.5\r\n");
  ThreadJob back;
  LoadSettings(back, path, kBorevane);
  EXPECT_EQ(back.Controller, "fanuc");
  EXPECT_TRUE(back.ToolCall);
  EXPECT_EQ(back.SpindleSpeed, 1200);
  EXPECT_EQ(back.Coolant, 2);
  EXPECT_TRUE(back.SafeStart);
  EXPECT_EQ(back.WorkOffset, 3);
  EXPECT_TRUE(back.EndRetract);
  EXPECT_EQ(back.ProgramNumber, 77);
  EXPECT_EQ(back.Decimals, 4);
  EXPECT_TRUE(back.OffsetToCuttingPoint);
  EXPECT_TRUE(back.MachineHomes);
  EXPECT_EQ(back.MachineRetractZ, -2.5);
  ThreadJob other;
  LoadSettings(other, path, kStudvane);
  EXPECT_EQ(other.Controller, "fanuc") << "one machine, one control";
  EXPECT_EQ(other.SpindleSpeed, 1200) << "the machine is both programs'";

  // Values no version writes read as the initial ones.
  WriteBytes(path,
             "[GCode]\r\nCoolant=7\r\nWorkOffset=-1\r\nDecimals=40\r\nProgramNumber=0\r\n"
             "MachineRetractZ=inf\r\n");
  ThreadJob odd;
  LoadSettings(odd, path, kBorevane);
  EXPECT_EQ(odd.Coolant, 0);
  EXPECT_EQ(odd.WorkOffset, 0);
  EXPECT_EQ(odd.Decimals, 0);
  EXPECT_EQ(odd.ProgramNumber, 1);
  EXPECT_EQ(odd.MachineRetractZ, -1);
}

// One machine, one control: the preset is written at close only where the run changed it (or
// where the file names none yet), so the program that closes last never undoes the other's
// choice, and a program whose last close had another preset is told so at start.
struct ControllerRow {
  const char* name;
  std::string atStart;  // Data.ini's keys when Borevane starts, then when it closes
  std::string atClose;
  std::string chosen;                       // the preset Borevane closes with
  std::string loaded;                       // the preset it starts with
  std::optional<std::string> before;        // the one it last closed with, where another is found
  std::optional<std::string> machine, own;  // [GCode]'s and [InternalThread]'s after the close
};

const std::string kOwnFanuc = "[InternalThread]\r\nController=fanuc\r\n";
const std::string kOwnHaas = "[InternalThread]\r\nController=haas\r\n";
const std::string kHaas = "[GCode]\r\nController=haas\r\n";
const std::string kGrbl = "[GCode]\r\nController=grbl\r\n";

const ControllerRow kControllerRows[]{
    {"never set", "", "", "", "", std::nullopt, std::nullopt, std::nullopt},
    {"kept in the own section by an earlier version", kOwnFanuc, kOwnFanuc, "fanuc", "fanuc",
     std::nullopt, "fanuc", "fanuc"},
    {"an earlier version's, the other program closed first with its own", kOwnFanuc,
     kOwnFanuc + kGrbl, "fanuc", "fanuc", std::nullopt, "grbl", "fanuc"},
    {"chosen by the other program since the last close", kOwnFanuc + kHaas, kOwnFanuc + kHaas,
     "haas", "haas", "fanuc", "haas", "haas"},
    {"the other chose one where this program never had one", kGrbl, kGrbl, "grbl", "grbl", "",
     "grbl", "grbl"},
    {"changed in this run", kOwnHaas + kHaas, kOwnHaas + kHaas, "linuxcnc", "haas", std::nullopt,
     "linuxcnc", "linuxcnc"},
    {"No preset chosen in this run", kOwnHaas + kHaas, kOwnHaas + kHaas, "", "haas", std::nullopt,
     "", ""},
    {"unchanged while the other program chose another", kOwnHaas + kHaas, kOwnHaas + kGrbl, "haas",
     "haas", std::nullopt, "grbl", "haas"},
    {"written by hand in capitals", kOwnHaas + "[GCode]\r\nController=HAAS\r\n",
     kOwnHaas + "[GCode]\r\nController=HAAS\r\n", "HAAS", "HAAS", std::nullopt, "HAAS", "HAAS"},
};

class ControllerPreset : public ::testing::TestWithParam<ControllerRow> {};

TEST_P(ControllerPreset, IsTheMachinesAndWrittenOnlyWhenChanged) {
  const ControllerRow& row = GetParam();
  ThreadJob job;
  const IniFile start(row.atStart);
  LoadSettings(job, start, kBorevane);
  EXPECT_EQ(job.Controller, row.loaded);
  EXPECT_EQ(ControllerBeforeChange(start, kBorevane), row.before);
  const std::string atStart = job.Controller;
  job.Controller = row.chosen;
  IniFile close(row.atClose);
  StoreSettings(job, close, kBorevane, atStart);
  EXPECT_EQ(close.Value("GCode", "Controller"), row.machine);
  EXPECT_EQ(close.Value("InternalThread", "Controller"), row.own);
  EXPECT_EQ(ControllerBeforeChange(close, kBorevane).has_value(), row.machine != row.own)
      << "the next start says so where the machine's preset is another";
}

INSTANTIATE_TEST_SUITE_P(ShopOptionsSettings, ControllerPreset,
                         ::testing::ValuesIn(kControllerRows), tests::ByRowName{});

struct OddValueRow {
  const char* name;
  std::string keys;
  int passes;
  std::vector<Position> positions;
  ThreadFit fit = ThreadFit::ExactSize;
  ThreadDirection hand = ThreadDirection::RightHand;
};

const OddValueRow kOddValueRows[]{
    {"passes beyond ten", "Passes=99\r\n", 10, {}},
    {"no pass", "Passes=0\r\n", 1, {}},
    {"a count larger than the positions stored", "Positions=3\r\nPosition2=1,2\r\n", 1, {{1, 2}}},
    {"an unreadable position is left out",
     "Positions=3\r\nPosition2=1;2\r\nPosition3=abc\r\nPosition4=5,6\r\n",
     1,
     {{1, 2}, {5, 6}}},
    {"a negative count", "Positions=-4\r\nPosition2=1,2\r\n", 1, {}},
    {"a fit written with blanks",
     "Fit = 3 \r\nHand=1\r\n",
     1,
     {},
     ThreadFit::Free,
     ThreadDirection::LeftHand},
    {"a fit and a hand beyond the choices", "Fit=4\r\nHand=2\r\n", 1, {}},
    {"a negative fit and hand", "Fit=-1\r\nHand=-1\r\n", 1, {}},
    {"an unreadable fit and hand", "Fit=medium\r\nHand=left\r\n", 1, {}},
};

class OddStoredValue : public ::testing::TestWithParam<OddValueRow> {};

TEST_P(OddStoredValue, GivesASafeOne) {
  const OddValueRow& row = GetParam();
  const TempFolder folder;
  const auto path = folder / "Data.ini";
  WriteBytes(path, "[InternalThread]\r\n" + row.keys);
  ThreadJob job;
  LoadSettings(job, path, kBorevane);
  EXPECT_EQ(job.Passes, row.passes);
  EXPECT_EQ(job.Positions, row.positions);
  EXPECT_EQ(job.Fit, row.fit);
  EXPECT_EQ(job.Hand, row.hand);
}

INSTANTIATE_TEST_SUITE_P(ShopOptionsSettings, OddStoredValue, ::testing::ValuesIn(kOddValueRows),
                         tests::ByRowName{});

struct OddTeethRow {
  const char* name;
  const char* keys;
  std::int32_t rows;
  double pitch;
};

const OddTeethRow kOddTeethRows[]{
    {"rows beyond a hundred, pitch with a comma", "TeethRows=500\r\nToothPitch=1,25\r\n", 100,
     1.25},
    {"no row, a negative pitch", "TeethRows=0\r\nToothPitch=-1\r\n", 1, 0},
    {"negative rows, pitch not a number", "TeethRows=-3\r\nToothPitch=nan\r\n", 1, 0},
    {"unreadable rows, pitch out of range", "TeethRows=four\r\nToothPitch=1e400\r\n", 1, 0},
};

class OddStoredTeeth : public ::testing::TestWithParam<OddTeethRow> {};

TEST_P(OddStoredTeeth, GiveSafeOnes) {
  const OddTeethRow& row = GetParam();
  const TempFolder folder;
  const auto path = folder / "Data.ini";
  WriteBytes(path, std::string("[Corvalin]\r\n") + row.keys);
  ThreadJob job;
  LoadSettings(job, path, kStudvane);
  EXPECT_EQ(job.TeethRows, row.rows);
  EXPECT_EQ(job.ToothPitch, row.pitch);
}

INSTANTIATE_TEST_SUITE_P(ShopOptionsSettings, OddStoredTeeth, ::testing::ValuesIn(kOddTeethRows),
                         tests::ByRowName{});

}  // namespace
}  // namespace vane::core
