#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/model/ThreadJob.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "core/text/NumberText.h"
#include "tests/FreshSettings.h"
#include "tests/RowName.h"
#include "tests/settings/TempFolder.h"

namespace vane::core {
namespace {

using testing::kFreshBorevane;
using testing::kFreshStudvane;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

/// Every stored field of the job, compared one by one so that a failure names the field.
void ExpectStoredFieldsEqual(const ThreadJob& actual, const ThreadJob& expected, const char* row) {
  EXPECT_EQ(actual.toolD, expected.toolD) << row;
  EXPECT_EQ(actual.toolD1, expected.toolD1) << row;
  EXPECT_EQ(actual.toolL, expected.toolL) << row;
  EXPECT_EQ(actual.toolL1, expected.toolL1) << row;
  EXPECT_EQ(actual.toolN, expected.toolN) << row;
  EXPECT_EQ(actual.UseG901, expected.UseG901) << row;
  EXPECT_EQ(actual.F, expected.F) << row;
  EXPECT_EQ(actual.CX, expected.CX) << row;
  EXPECT_EQ(actual.CY, expected.CY) << row;
  EXPECT_EQ(actual.CZ, expected.CZ) << row;
  EXPECT_EQ(actual.SA, expected.SA) << row;
  EXPECT_EQ(actual.N, expected.N) << row;
  EXPECT_EQ(actual.D, expected.D) << row;
  EXPECT_EQ(actual.G, expected.G) << row;
  EXPECT_EQ(actual.L, expected.L) << row;
  EXPECT_EQ(actual.P, expected.P) << row;
  EXPECT_EQ(actual.CentreType, expected.CentreType) << row;
  EXPECT_EQ(actual.ClimbMill, expected.ClimbMill) << row;
  EXPECT_EQ(actual.Header, expected.Header) << row;
  EXPECT_EQ(actual.Footer, expected.Footer) << row;
}

/// A job whose every stored field differs from the initial values.
ThreadJob ChangedJob() {
  ThreadJob job;
  job.toolD = 8;
  job.toolD1 = 5.5;
  job.toolL = 30;
  job.toolL1 = 2.25;
  job.toolN = 7;
  job.UseG901 = false;
  job.F = 250;
  job.CX = -10.5;
  job.CY = 20;
  job.CZ = -1;
  job.SA = 90;
  job.N = 3;
  job.D = 24;
  job.G = 1.5;
  job.L = 18;
  job.P = 2;
  job.CentreType = 3;
  job.ClimbMill = false;
  job.Header = "T1 M6";
  job.Footer = "M30";
  return job;
}

TEST(SettingsTest, WithoutAFileTheJobStartsWithItsInitialValues) {
  const TempFolder folder;
  ThreadJob job = ChangedJob();
  LoadSettings(job, folder / "Data.ini", kBorevane);
  ThreadJob expected;
  expected.toolD = 6.35;
  expected.toolD1 = 4;
  expected.toolL = 12.5;
  expected.toolL1 = 1.5;
  expected.toolN = 0;
  expected.UseG901 = true;
  expected.F = 100;
  expected.CX = expected.CY = expected.CZ = expected.SA = 0;
  expected.N = 1;
  expected.D = 12;
  expected.G = 2;
  expected.L = 10;
  expected.P = 1;
  expected.CentreType = 0;
  expected.ClimbMill = true;
  expected.Header = "";
  expected.Footer = "M2";
  ExpectStoredFieldsEqual(job, expected, "no file");
}

struct FreshRow {
  const ProgramTraits* traits;
  const std::string* bytes;
};

std::string TraitsName(const ::testing::TestParamInfo<FreshRow>& info) {
  return std::string(info.param.traits->name);
}

class FreshFile : public ::testing::TestWithParam<FreshRow> {};

TEST_P(FreshFile, HoldsEveryKeyInOrder) {
  const TempFolder folder;
  SaveSettings(ThreadJob{}, folder / "Data.ini", *GetParam().traits);
  EXPECT_EQ(ReadBytes(folder / "Data.ini"), *GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(SettingsTest, FreshFile,
                         ::testing::Values(FreshRow{&kBorevane, &kFreshBorevane},
                                           FreshRow{&kStudvane, &kFreshStudvane}),
                         TraitsName);

struct LoadRow {
  const char* name;
  const ProgramTraits* traits;
  std::string file;
  void (*expect)(ThreadJob&);  // turns a job of initial values into the expected job
};

TEST(SettingsTest, ReadsEachKeyByItsOwnRules) {
  const std::vector<LoadRow> rows = {
      // The length as typed: the reading of the fields cuts it to TL, with its warning.
      {"stored L above toolL stays as typed", &kBorevane,
       "[Corvalin]\r\ntoolL=12.5\r\n[InternalThread]\r\nL=20\r\n", [](ThreadJob& j) { j.L = 20; }},
      {"stored L above the default toolL stays", &kStudvane, "[ExternalThread]\r\nL=20\r\n",
       [](ThreadJob& j) { j.L = 20; }},
      {"L equal to toolL stays", &kBorevane, "[Corvalin]\r\ntoolL=8\r\n[InternalThread]\r\nL=8\r\n",
       [](ThreadJob& j) {
         j.toolL = 8;
         j.L = 8;
       }},
      {"L compared with the stored toolL", &kBorevane,
       "[Corvalin]\r\ntoolL=30\r\n[InternalThread]\r\nL=20\r\n",
       [](ThreadJob& j) {
         j.toolL = 30;
         j.L = 20;
       }},
      {"default L kept beside a short stored toolL", &kBorevane, "[Corvalin]\r\ntoolL=4\r\n",
       [](ThreadJob& j) { j.toolL = 4; }},
      {"toolD=abc", &kBorevane, "[Corvalin]\r\ntoolD=abc\r\n", [](ThreadJob&) {}},
      {"toolD=7mm has no filtered second reading", &kBorevane, "[Corvalin]\r\ntoolD=7mm\r\n",
       [](ThreadJob&) {}},
      {"toolD empty", &kBorevane, "[Corvalin]\r\ntoolD=\r\n", [](ThreadJob&) {}},
      {"toolD beyond a double", &kBorevane, "[Corvalin]\r\ntoolD=1e400\r\n", [](ThreadJob&) {}},
      {"reals with blanks, exponent and quotes", &kBorevane,
       "[Corvalin]\r\ntoolD = 7.5 \r\ntoolD1=1e1\r\ntoolL1=\"0.5\"\r\n",
       [](ThreadJob& j) {
         j.toolD = 7.5;
         j.toolD1 = 10;
         j.toolL1 = 0.5;
       }},
      {"N=0x2", &kBorevane, "[InternalThread]\r\nN=0x2\r\n", [](ThreadJob& j) { j.N = 2; }},
      {"N=2.5", &kBorevane, "[InternalThread]\r\nN=2.5\r\n", [](ThreadJob&) {}},
      {"N=$1F and toolN=-3", &kBorevane, "[Corvalin]\r\ntoolN=-3\r\n[InternalThread]\r\nN=$1F\r\n",
       [](ThreadJob& j) {
         j.N = 31;
         j.toolN = -3;
       }},
      {"N beyond 32 bits", &kBorevane, "[InternalThread]\r\nN=2147483648\r\n", [](ThreadJob&) {}},
      {"ClimbMill=5", &kBorevane, "[InternalThread]\r\nClimbMill=5\r\n", [](ThreadJob&) {}},
      {"ClimbMill=0", &kBorevane, "[InternalThread]\r\nClimbMill=0\r\n",
       [](ThreadJob& j) { j.ClimbMill = false; }},
      {"ClimbMill not read by Studvane", &kStudvane, "[ExternalThread]\r\nClimbMill=0\r\n",
       [](ThreadJob&) {}},
      {"Use G90.1=no", &kBorevane, "[Corvalin]\r\nUse G90.1=no\r\n", [](ThreadJob&) {}},
      {"Use G90.1=0", &kBorevane, "[Corvalin]\r\nUse G90.1=0\r\n",
       [](ThreadJob& j) { j.UseG901 = false; }},
      {"CentreType=7", &kBorevane, "[InternalThread]\r\nCentreType=7\r\n",
       [](ThreadJob& j) { j.CentreType = 7; }},
      {"CentreType=300", &kBorevane, "[InternalThread]\r\nCentreType=300\r\n",
       [](ThreadJob& j) { j.CentreType = 44; }},
      {"CentreType=200", &kStudvane, "[ExternalThread]\r\nCentreType=200\r\n",
       [](ThreadJob& j) { j.CentreType = -56; }},
      {"CentreType=0xFFFFFFFF", &kBorevane, "[InternalThread]\r\nCentreType=0xFFFFFFFF\r\n",
       [](ThreadJob& j) { j.CentreType = -1; }},
      {"other program's section ignored", &kBorevane, "[ExternalThread]\r\nD=20\r\nP=3\r\n",
       [](ThreadJob&) {}},
      {"Studvane reads its own section", &kStudvane,
       "[InternalThread]\r\nD=20\r\n[ExternalThread]\r\nD=30\r\nP=1.5\r\n",
       [](ThreadJob& j) {
         j.D = 30;
         j.P = 1.5;
       }},
      {"names in another case", &kBorevane,
       "[CORVALIN]\r\nTOOLD=7\r\n[internalthread]\r\nsa=45\r\n",
       [](ThreadJob& j) {
         j.toolD = 7;
         j.SA = 45;
       }},
      {"header blanks kept by quotes, empty footer", &kBorevane,
       "[GCode]\r\nHeader=\"  G0  \"\r\nFooter=\r\n",
       [](ThreadJob& j) {
         j.Header = "  G0  ";
         j.Footer = "";
       }},
      {"3000-character header read back cut", &kBorevane,
       "[GCode]\r\nHeader=" + std::string(3000, 'h') + "\r\n",
       [](ThreadJob& j) { j.Header = std::string(2047, 'h'); }},
      {"LF line ends, byte-order mark, no final line end", &kBorevane,
       "\xEF\xBB\xBF[Corvalin]\ntoolD=3\n[GCode]\nFooter=M30",
       [](ThreadJob& j) {
         j.toolD = 3;
         j.Footer = "M30";
       }},
      {"binary garbage", &kBorevane, std::string("\0\xff\xfe[\r\n=\n\n\x01[]=\r", 14),
       [](ThreadJob&) {}},
  };
  for (const LoadRow& row : rows) {
    const TempFolder folder;
    WriteBytes(folder / "Data.ini", row.file);
    ThreadJob job = ChangedJob();
    LoadSettings(job, folder / "Data.ini", *row.traits);
    ThreadJob expected;
    if (!row.traits->hasClimbMill) expected.ClimbMill = ChangedJob().ClimbMill;
    row.expect(expected);
    ExpectStoredFieldsEqual(job, expected, row.name);
  }
}

TEST(SettingsTest, AChangedJobComesBackFromTheFile) {
  for (const ProgramTraits* traits : {&kBorevane, &kStudvane}) {
    const TempFolder folder;
    SaveSettings(ChangedJob(), folder / "Data.ini", *traits);
    ThreadJob job;
    LoadSettings(job, folder / "Data.ini", *traits);
    ThreadJob expected = ChangedJob();
    if (!traits->hasClimbMill) expected.ClimbMill = true;
    ExpectStoredFieldsEqual(job, expected, traits->name.data());
  }
}

// A Unified job keeps its standard beside its class (the fit), and its pitch as threads per
// inch so that 13 threads per inch comes back as 25.4 / 13 to the last bit; a metric job's
// file has neither the standard nor a pitch in threads per inch.
TEST(SettingsTest, AUnifiedJobKeepsItsStandardClassAndThreadsPerInch) {
  const TempFolder folder;
  ThreadJob unified;
  unified.Standard = ThreadStandardId::Unified;
  unified.Fit = ThreadFit::Medium;
  unified.D = 12.7;
  unified.P = 25.4 / 13;
  SaveSettings(unified, folder / "Data.ini", kBorevane);
  const std::string bytes = ReadBytes(folder / "Data.ini");
  EXPECT_NE(bytes.find("\r\nP=13tpi\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("\r\nFit=2\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("\r\nStandard=1\r\n"), std::string::npos) << bytes;
  ThreadJob job;
  LoadSettings(job, folder / "Data.ini", kBorevane);
  EXPECT_EQ(job.Standard, ThreadStandardId::Unified);
  EXPECT_EQ(job.Fit, ThreadFit::Medium);
  EXPECT_EQ(job.P, 25.4 / 13);

  ThreadJob metric = unified;
  metric.Standard = ThreadStandardId::IsoMetric;
  SaveSettings(metric, folder / "Metric.ini", kBorevane);
  const std::string metricBytes = ReadBytes(folder / "Metric.ini");
  EXPECT_EQ(metricBytes.find("Standard="), std::string::npos) << metricBytes;
  EXPECT_EQ(metricBytes.find("tpi"), std::string::npos) << metricBytes;
}

// A re-cut is never kept: a file of an earlier version that holds Finish Pass Only on reads
// as off and says it was on; the next store takes the key out and keeps every other byte, and
// a job stored with the re-cut on adds nothing.
TEST(SettingsTest, FinishPassOnlyIsNeverKept) {
  const std::string others = "[Corvalin]\r\ntoolD=8\r\n[ExternalThread]\r\nFinishOnly=1\r\n";
  struct Row {
    const char* name;
    std::string own;
    bool wasKept;
  };
  for (const Row& row : {Row{"on", "FinishOnly=1\r\n", true}, Row{"off", "FinishOnly=0\r\n", false},
                         Row{"unreadable", "FinishOnly=yes\r\n", false}, Row{"none", "", false}}) {
    const IniFile before(others + "[InternalThread]\r\nD=10\r\n" + row.own + "P=1.5\r\n");
    ThreadJob job;
    job.FinishOnly = true;
    LoadSettings(job, before, kBorevane);
    EXPECT_FALSE(job.FinishOnly) << row.name;
    EXPECT_EQ(FinishOnlyWasKept(before, kBorevane), row.wasKept) << row.name;
    EXPECT_TRUE(FinishOnlyWasKept(before, kStudvane)) << row.name;  // each reads its own

    job.FinishOnly = true;
    IniFile after = before;
    StoreSettings(job, after, kBorevane);
    EXPECT_EQ(after.Value("InternalThread", "FinishOnly"), std::nullopt) << row.name;
    EXPECT_EQ(after.Value("ExternalThread", "FinishOnly"), "1") << row.name;  // not ours
    EXPECT_FALSE(FinishOnlyWasKept(after, kBorevane)) << row.name;
  }
}

// A size chosen by name is kept in the program's own section while it is set, and comes back;
// once D, P or N is typed it is cleared, and the key goes with it: the file is then byte for
// byte what it was before the size was chosen.
TEST(SettingsTest, ASizeChosenByNameIsKeptOnlyWhileSet) {
  const IniFile before("[InternalThread]\r\nD=10\r\nP=1.5\r\n");
  ThreadJob job;
  LoadSettings(job, before, kBorevane);
  IniFile plain = before;
  StoreSettings(job, plain, kBorevane);

  job.SizeDesignation = "M10";
  IniFile chosen = plain;
  StoreSettings(job, chosen, kBorevane);
  EXPECT_EQ(chosen.Value("InternalThread", "Size"), "M10");
  EXPECT_EQ(chosen.Value("ExternalThread", "Size"), std::nullopt);
  ThreadJob read;
  LoadSettings(read, chosen, kBorevane);
  EXPECT_EQ(read.SizeDesignation, "M10");

  job.SizeDesignation.clear();
  IniFile cleared = chosen;
  StoreSettings(job, cleared, kBorevane);
  EXPECT_EQ(cleared.Value("InternalThread", "Size"), std::nullopt);
  EXPECT_EQ(cleared.Text(), plain.Text());
}

TEST(SettingsTest, LoadThenSaveNormalisesStoredValues) {
  const TempFolder folder;
  const auto path = folder / "Data.ini";
  WriteBytes(path,
             "[Corvalin]\r\ntoolL=12.5\r\n[InternalThread]\r\nL=20\r\nClimbMill=5\r\nN=0x2\r\n"
             "CentreType=300\r\n[GCode]\r\nHeader=" +
                 std::string(3000, 'h') + "\r\n");
  ThreadJob job;
  LoadSettings(job, path, kBorevane);
  SaveSettings(job, path, kBorevane);
  EXPECT_EQ(ReadBytes(path),
            "[Corvalin]\r\ntoolL=12.5\r\ntoolD=6.35\r\ntoolD1=4\r\ntoolL1=1.5\r\ntoolN=0\r\n"
            "Use G90.1=1\r\n"
            "[InternalThread]\r\nL=20\r\nClimbMill=1\r\nN=2\r\nCentreType=44\r\nF=100\r\nCX=0\r\n"
            "CY=0\r\nCZ=0\r\nSA=0\r\nD=12\r\nG=2\r\nP=1\r\n"
            "[GCode]\r\nHeader=" +
                std::string(2047, 'h') + "\r\nFooter=M2\r\n");
}

TEST(SettingsTest, ALongHeaderIsStoredWhole) {
  const TempFolder folder;
  ThreadJob job;
  job.Header = std::string(3000, 'h');
  SaveSettings(job, folder / "Data.ini", kBorevane);
  const std::string bytes = ReadBytes(folder / "Data.ini");
  EXPECT_NE(bytes.find("\r\nHeader=" + std::string(3000, 'h') + "\r\nFooter=M2\r\n"),
            std::string::npos);
}

TEST(SettingsTest, LinesThatAreNotOursSurviveASave) {
  const TempFolder folder;
  const auto path = folder / "Data.ini";
  WriteBytes(path,
             "\xEF\xBB\xBF; written by hand\n"
             "[Machine]\n"
             "Name = Mill 1\n"
             "\n"
             "[corvalin]\n"
             "  ToolD = 5 ; old cutter\n"
             "Extra=keep me\n"
             "\n"
             "; thread data follow\n"
             "[InternalThread]\n"
             "P=1.25\n"
             "\n"
             "[Trailer]\n"
             "x=1");
  ThreadJob job;
  job.toolD = 6;
  job.P = 1.5;
  SaveSettings(job, path, kBorevane);
  EXPECT_EQ(ReadBytes(path),
            "\xEF\xBB\xBF; written by hand\n"
            "[Machine]\n"
            "Name = Mill 1\n"
            "\n"
            "[corvalin]\n"
            "  ToolD =6\n"
            "Extra=keep me\n"
            "toolD1=4\ntoolL=12.5\ntoolL1=1.5\ntoolN=0\nUse G90.1=1\n"
            "\n"
            "; thread data follow\n"
            "[InternalThread]\n"
            "P=1.5\n"
            "F=100\nCX=0\nCY=0\nCZ=0\nSA=0\nN=1\nD=12\nG=2\nL=10\nCentreType=0\nClimbMill=1\n"
            "\n"
            "[Trailer]\n"
            "x=1\n"
            "\n"
            "[GCode]\nHeader=\nFooter=M2\n");
}

TEST(SettingsTest, TwoProgramsShareTheFileAndTheLastOneDecidesTheSharedKeys) {
  const TempFolder folder;
  const auto path = folder / "Data.ini";
  ThreadJob bore;
  bore.Header = "(bore)";
  bore.D = 16;
  ThreadJob stud;
  LoadSettings(stud, path, kStudvane);  // started before Borevane closes
  SaveSettings(bore, path, kBorevane);
  stud.Header = "(stud)";
  stud.toolD = 8;
  stud.D = 20;
  SaveSettings(stud, path, kStudvane);
  EXPECT_EQ(ReadBytes(path),
            "[Corvalin]\r\ntoolD=8\r\ntoolD1=4\r\ntoolL=12.5\r\ntoolL1=1.5\r\ntoolN=0\r\n"
            "Use G90.1=1\r\n"
            "\r\n"
            "[InternalThread]\r\nF=100\r\nCX=0\r\nCY=0\r\nCZ=0\r\nSA=0\r\nN=1\r\nD=16\r\nG=2\r\n"
            "L=10\r\nP=1\r\nCentreType=0\r\nClimbMill=1\r\n"
            "\r\n"
            "[GCode]\r\nHeader=(stud)\r\nFooter=M2\r\n"
            "\r\n"
            "[ExternalThread]\r\nF=100\r\nCX=0\r\nCY=0\r\nCZ=0\r\nSA=0\r\nN=1\r\nD=20\r\nG=2\r\n"
            "L=10\r\nP=1\r\nCentreType=0\r\n");
}

struct FailedSaveRow {
  const char* name;
  const char* path;  // in a folder holding a folder "Data.ini" and a file "plain"
};

class FailedSave : public ::testing::TestWithParam<FailedSaveRow> {};

TEST_P(FailedSave, NamesTheFileAndChangesNothing) {
  const TempFolder folder;
  std::filesystem::create_directory(folder / "Data.ini");
  WriteBytes(folder / "plain", "x");
  const std::filesystem::path path = folder.Path() / GetParam().path;
  try {
    SaveSettings(ChangedJob(), path, kBorevane);
    ADD_FAILURE() << path << ": no error";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + path.string());
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder / "Data.ini"));
  EXPECT_EQ(ReadBytes(folder / "plain"), "x");
}

INSTANTIATE_TEST_SUITE_P(
    SettingsTest, FailedSave,
    ::testing::Values(FailedSaveRow{"a folder stands where the file should", "Data.ini"},
                      FailedSaveRow{"the parent is a regular file", "plain/Data.ini"}),
    tests::ByRowName{});

// A Data.ini written under a locale with a decimal comma, and one written with points, give
// the same job; every file is written with points, whatever the locale.
TEST(SettingsTest, RealsAreReadWithAPointOrACommaAndWrittenWithAPoint) {
  const TempFolder folder;
  const auto path = folder / "Data.ini";
  ThreadJob withComma;
  WriteBytes(path,
             "[Corvalin]\r\ntoolD=7,5\r\ntoolD1=4,5\r\n[InternalThread]\r\nF=150\r\nP=1,5\r\n");
  LoadSettings(withComma, path, kBorevane);
  ThreadJob withPoint;
  WriteBytes(path,
             "[Corvalin]\r\ntoolD=7.5\r\ntoolD1=4.5\r\n[InternalThread]\r\nF=150\r\nP=1.5\r\n");
  LoadSettings(withPoint, path, kBorevane);
  for (const ThreadJob* job : {&withComma, &withPoint}) {
    EXPECT_EQ(job->toolD, 7.5);
    EXPECT_EQ(job->toolD1, 4.5);
    EXPECT_EQ(job->F, 150);
    EXPECT_EQ(job->P, 1.5);
  }
  WriteBytes(path, "[InternalThread]\r\nP=1,5mm\r\nD=1.2,5\r\n");  // never half a number
  ThreadJob unreadable;
  LoadSettings(unreadable, path, kBorevane);
  EXPECT_EQ(unreadable.P, ThreadJob{}.P);
  EXPECT_EQ(unreadable.D, ThreadJob{}.D);

  SaveSettings(withComma, path, kBorevane);
  const std::string bytes = ReadBytes(path);
  EXPECT_NE(bytes.find("\r\ntoolD=7.5\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\ntoolL=12.5\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\nP=1.5\r\n"), std::string::npos);
}

}  // namespace
}  // namespace vane::core
