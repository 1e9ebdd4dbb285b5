// --cutter: a thread mill of the library Cutters.ini beside the settings in use, as the
// window's Cutters dialog chooses it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "WorkedJobs.h"

namespace vane::testing {
namespace {

namespace fs = std::filesystem;

// The library of each row: an 8 mm cutter 20 long with ten rows 1 mm apart, and a 3 mm one.
constexpr const char* kLibrary =
    "[Vargus 10 rows]\r\nTD=8\r\nTD1=5\r\nTL=20\r\nTL1=0.75\r\nTeethRows=10\r\n"
    "ToothPitch=1\r\nToolNumber=7\r\n"
    "\r\n[Small]\r\nTD=3\r\nTD1=2\r\nTL=5\r\nTL1=0.3\r\n";

struct CutterCase {
  const char* name;
  std::vector<std::string> options;  // after "internal"; @ is the temporary folder
  const char* libraryFolder;         // where Cutters.ini is written, below the folder
  int exitStatus;
  std::vector<std::string> expected;  // lines of the program in order, or parts of the error
};

class VaneCutter : public ::testing::TestWithParam<CutterCase> {};

// An L of 15 with the stored TL of 30: a cutter with TL 5 cuts it to 5, one with TL 20 keeps
// it, which shows TL at work besides TD.
TEST_P(VaneCutter, TakesTheCutterOfTheLibraryBesideTheSettings) {
  const CutterCase& c = GetParam();
  const TemporaryFolder folder;
  fs::create_directories(folder.Path() / "job");
  WriteWholeFile(folder.Path() / "job/Data.ini",
                 "[Corvalin]\r\ntoolL=30\r\n[InternalThread]\r\nL=15\r\n");
  fs::create_directories(folder.Path() / c.libraryFolder);
  WriteWholeFile(folder.Path() / c.libraryFolder / "Cutters.ini", kLibrary);
  std::vector<std::string> args{"internal"};
  for (std::string option : c.options) {
    if (const auto at = option.find('@'); at != std::string::npos)
      option.replace(at, 1, folder.Path().string());
    args.push_back(option);
  }
  const ProcessResult run = RunVane(args);
  ASSERT_EQ(run.exitStatus, c.exitStatus) << run.err;
  if (c.exitStatus == 0) {
    EXPECT_TRUE(HasLinesInOrder(run.out, c.expected));
  } else {
    EXPECT_EQ(run.out, "");
    for (const std::string& part : c.expected)
      EXPECT_NE(run.err.find(part), std::string::npos) << run.err;
  }
  EXPECT_EQ(ReadWholeFile(folder.Path() / c.libraryFolder / "Cutters.ini"), kLibrary)
      << "read, never written";
}

INSTANTIATE_TEST_SUITE_P(
    Library, VaneCutter,
    ::testing::Values(CutterCase{"beside_the_settings_file",
                                 {"--settings", "@/job/Data.ini", "--cutter", "Vargus 10 rows"},
                                 "job",
                                 0,
                                 {"(Tool Dia 8mm)", "(M12x1, 15 Long)"}},
                      CutterCase{"name_in_any_case",
                                 {"--settings", "@/job/Data.ini", "--cutter", "small"},
                                 "job",
                                 0,
                                 {"(Tool Dia 3mm)", "(M12x1, 5 Long)"}},
                      CutterCase{
                          "a_field_option_wins",
                          {"--settings", "@/job/Data.ini", "--cutter", "Small", "--toolD", "4"},
                          "job",
                          0,
                          {"(Tool Dia 4mm)", "(M12x1, 5 Long)"}},
                      CutterCase{"unknown_name_names_the_nearest",
                                 {"--settings", "@/job/Data.ini", "--cutter", "Vargus 5 rows"},
                                 "job",
                                 2,
                                 {"no cutter named 'Vargus 5 rows'",
                                  "the nearest are Vargus 10 rows, Small", "Usage: vane"}},
                      CutterCase{"library_of_another_folder_is_not_read",
                                 {"--settings", "@/job/Data.ini", "--cutter", "Small"},
                                 "elsewhere",
                                 2,
                                 {"no cutter named 'Small'", "which holds no cutter"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Without --settings, the library is the one beside the Data.ini the windows beside vane use:
// here an installed layout, whose settings are in the user's configuration folder.
TEST(VaneCutterLibrary, WithoutASettingsFileTheUsersLibraryIsRead) {
  const TemporaryFolder root;
  fs::create_directories(root.Path() / "usr/bin");
  fs::create_directories(root.Path() / "usr/share/vane");
  fs::create_directories(root.Path() / "cfg/vane");
  fs::copy_file(VANE_BINARY, root.Path() / "usr/bin/vane");
  WriteWholeFile(root.Path() / "cfg/vane/Cutters.ini", std::string("stray line\r\n") + kLibrary);
  for (const std::vector<std::string>& extra :
       {std::vector<std::string>{}, std::vector<std::string>{"--user-settings"}}) {
    std::vector<std::string> args{(root.Path() / "usr/bin/vane").string(), "internal", "--cutter",
                                  "Vargus 10 rows"};
    args.insert(args.end(), extra.begin(), extra.end());
    const ProcessResult run =
        RunProcess({args, {}, {"LC_ALL=C", "XDG_CONFIG_HOME=" + (root.Path() / "cfg").string()}});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(HasLinesInOrder(run.out, {"(Tool Dia 8mm)"}));
    EXPECT_NE(run.err.find("note: line 1 of Cutters.ini was skipped: 'stray line'"),
              std::string::npos)
        << run.err;
  }
}

// A cutter of several rows is ground for one pitch: stored without it, it is refused by name
// until --tooth-pitch gives it, and a pitch that is not the thread's is refused as ever.
TEST(VaneCutterLibrary, ACutterOfRowsWithoutItsPitchIsToComplete) {
  const TemporaryFolder folder;
  const fs::path settings = folder.Path() / "Data.ini";
  WriteWholeFile(settings, "[InternalThread]\r\nD=12\r\nP=1.75\r\n");
  WriteWholeFile(folder.Path() / "Cutters.ini",
                 "[Ground]\r\nTD=8\r\nTD1=5\r\nTL=20\r\nTL1=0.75\r\nTeethRows=10\r\n");
  const std::vector<std::string> base{"internal", "--settings", settings.string(), "--cutter",
                                      "Ground"};
  const ProcessResult refused = RunVane(base);
  EXPECT_EQ(refused.exitStatus, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find("the cutter 'Ground' has 10 rows of teeth but no tooth pitch"),
            std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("--tooth-pitch"), std::string::npos) << refused.err;

  std::vector<std::string> given = base;
  given.insert(given.end(), {"--tooth-pitch", "1.75"});
  const ProcessResult run = RunVane(given);
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_TRUE(HasLinesInOrder(run.out, {"(Tool Dia 8mm)"}));

  given.back() = "1.5";
  const ProcessResult other = RunVane(given);
  EXPECT_NE(other.exitStatus, 0);
  EXPECT_NE(other.err.find("has a tooth pitch of 1.5mm, but the thread's pitch"), std::string::npos)
      << other.err;
}

}  // namespace
}  // namespace vane::testing
