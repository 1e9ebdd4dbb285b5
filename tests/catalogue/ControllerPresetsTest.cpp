// The controller presets: each row cites its manual, vane finds them by key, and the menu
// marks every preset whose pair the job holds.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "core/catalogue/ControllerPresets.h"

namespace vane::core {
namespace {

std::vector<std::string> Keys(const std::vector<const ControllerPreset*>& presets) {
  std::vector<std::string> keys;
  for (const ControllerPreset* preset : presets) keys.emplace_back(preset->key);
  return keys;
}

// The pairs as the manuals describe the controllers: LinuxCNC, Mach3 and Mach4 take G90.1 and
// absolute centres; GRBL rejects G90.1; Fanuc, Haas, Sinumerik's ISO dialect and Centroid read
// I and J from the arc's start (C-P1) and know no G90.1.
TEST(ControllerPresets, EachControllerHasItsPairAndCitesItsManual) {
  struct Row {
    const char* key;
    const char* caption;
    int centreType;
    bool useG901;
  };
  const Row rows[] = {
      {"linuxcnc", "LinuxCNC", 0, true},
      {"mach3", "Mach3", 0, true},
      {"mach4", "Mach4", 0, true},
      {"grbl", "GRBL", 1, false},
      {"fanuc", "Fanuc", 1, false},
      {"haas", "Haas", 1, false},
      {"sinumerik", "Siemens Sinumerik (ISO dialect)", 1, false},
      {"centroid", "Centroid", 1, false},
  };
  ASSERT_EQ(ControllerPresets().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const ControllerPreset& preset = ControllerPresets()[i];
    SCOPED_TRACE(rows[i].key);
    EXPECT_EQ(preset.key, rows[i].key);
    EXPECT_EQ(preset.caption, rows[i].caption);
    EXPECT_EQ(preset.centreType, rows[i].centreType);
    EXPECT_EQ(preset.useG901, rows[i].useG901);
    EXPECT_GT(preset.passage.size(), 30u) << "the section and what it says";
    std::string manual(preset.manual);
    for (char& c : manual) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(manual.find(preset.key), std::string::npos)
        << "the controller's own manual: " << preset.manual;
  }
}

TEST(ControllerPresets, FoundByKeyWithoutRegardToCase) {
  ASSERT_NE(FindControllerPreset("linuxcnc"), nullptr);
  EXPECT_EQ(FindControllerPreset("linuxcnc")->caption, "LinuxCNC");
  ASSERT_NE(FindControllerPreset("GRBL"), nullptr);
  EXPECT_EQ(FindControllerPreset("GRBL")->key, "grbl");
  EXPECT_EQ(FindControllerPreset("linux"), nullptr);
  EXPECT_EQ(FindControllerPreset(""), nullptr);
}

TEST(ControllerPresets, MatchingListsEveryPresetOfThePair) {
  EXPECT_EQ(Keys(PresetsMatching(0, true)),
            (std::vector<std::string>{"linuxcnc", "mach3", "mach4"}));
  EXPECT_EQ(Keys(PresetsMatching(1, false)),
            (std::vector<std::string>{"grbl", "fanuc", "haas", "sinumerik", "centroid"}));
  EXPECT_TRUE(PresetsMatching(0, false).empty()) << "absolute centres need G90.1";
  EXPECT_TRUE(PresetsMatching(1, true).empty());
  EXPECT_TRUE(PresetsMatching(3, false).empty());
  EXPECT_TRUE(PresetsMatching(-1, true).empty());
}

}  // namespace
}  // namespace vane::core
