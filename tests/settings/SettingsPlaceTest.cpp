// Where Data.ini lives, decided from the folders around the program.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/SettingsPlace.h"
#include "tests/settings/TempFolder.h"

namespace vane::core {
namespace {

using testing::TempFolder;
using testing::WriteBytes;
namespace fs = std::filesystem;

struct LayoutCase {
  const char* name;
  std::vector<std::string> folders;  // made below the temporary root
  std::vector<std::string> files;    // made below the temporary root, empty
  std::string program;               // the program's folder below the root
  std::string expected;              // "config/..." below the user's folder, else below the root
  bool perUser;
};

class SettingsPlaceLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SettingsPlaceLayout, DataIniLivesWhereTheLayoutSays) {
  const LayoutCase& c = GetParam();
  const TempFolder root;
  const fs::path config = root / "home" / ".config";  // not made: the window makes it at close
  for (const std::string& folder : c.folders) fs::create_directories(root / folder);
  for (const std::string& file : c.files) WriteBytes(root / file, "");
  const fs::path program = root / c.program;

  const SettingsPlace place = SettingsPlaceFor(program, config, "../share/vane");

  const fs::path expected = c.expected.starts_with("config/")
                                ? config / c.expected.substr(std::string("config/").size())
                                : root / c.expected;
  EXPECT_EQ(place.file, expected);
  EXPECT_EQ(place.perUser, c.perUser);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SettingsPlaceLayout,
    ::testing::Values(LayoutCase{"BuildFolder",
                                 {"build/bin", "build/tests"},
                                 {},
                                 "build/bin",
                                 "build/bin/Data.ini",
                                 false},
                      LayoutCase{"BuildFolderWithItsDataIni",
                                 {"build/bin"},
                                 {"build/bin/Data.ini"},
                                 "build/bin",
                                 "build/bin/Data.ini",
                                 false},
                      LayoutCase{"Installed",
                                 {"usr/bin", "usr/share/vane"},
                                 {},
                                 "usr/bin",
                                 "config/vane/Data.ini",
                                 true},
                      LayoutCase{"InstalledUnderAnyPrefix",
                                 {"tmp/x/opt/cnc/bin", "tmp/x/opt/cnc/share/vane"},
                                 {},
                                 "tmp/x/opt/cnc/bin",
                                 "config/vane/Data.ini",
                                 true},
                      LayoutCase{"PortableCopyOfAnInstall",
                                 {"usr/bin", "usr/share/vane"},
                                 {"usr/bin/Data.ini"},
                                 "usr/bin",
                                 "usr/bin/Data.ini",
                                 false},
                      LayoutCase{"ShareHoldsOtherProjectsOnly",
                                 {"usr/bin", "usr/share/other"},
                                 {},
                                 "usr/bin",
                                 "usr/bin/Data.ini",
                                 false},
                      LayoutCase{"ShareVaneIsAFileNotAFolder",
                                 {"usr/bin", "usr/share"},
                                 {"usr/share/vane"},
                                 "usr/bin",
                                 "usr/bin/Data.ini",
                                 false}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(SettingsPlace, InstalledWithoutAUserFolderKeepsDataIniBesideTheProgram) {
  const TempFolder root;
  fs::create_directories(root / "usr/bin");
  fs::create_directories(root / "usr/share/vane");
  const SettingsPlace place = SettingsPlaceFor(root / "usr/bin", {}, "../share/vane");
  EXPECT_EQ(place.file, root / "usr/bin/Data.ini");
  EXPECT_FALSE(place.perUser);
}

struct XdgCase {
  const char* name;
  const char* xdgConfigHome;
  const char* home;
  const char* expected;
};

class XdgConfigHomeRule : public ::testing::TestWithParam<XdgCase> {};

TEST_P(XdgConfigHomeRule, FollowsTheBaseDirectoryRule) {
  const XdgCase& c = GetParam();
  EXPECT_EQ(XdgConfigHome(c.xdgConfigHome, c.home), fs::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Environment, XdgConfigHomeRule,
    ::testing::Values(XdgCase{"XdgSet", "/x/cfg", "/home/a", "/x/cfg"},
                      XdgCase{"XdgUnset", nullptr, "/home/a", "/home/a/.config"},
                      XdgCase{"XdgEmpty", "", "/home/a", "/home/a/.config"},
                      XdgCase{"XdgRelativeIsIgnored", "cfg", "/home/a", "/home/a/.config"},
                      XdgCase{"XdgWithoutHome", "/x/cfg", nullptr, "/x/cfg"},
                      XdgCase{"NeitherSet", nullptr, nullptr, ""},
                      XdgCase{"HomeRelative", nullptr, "home", ""}),
    [](const ::testing::TestParamInfo<XdgCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane::core
