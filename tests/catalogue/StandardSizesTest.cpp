// The ISO metric thread table checked against public copies of ISO 261/262 and shop tapping
// drill charts, and the look-ups the windows and vane make in it.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/catalogue/StandardSizes.h"
#include "core/text/NumberText.h"

namespace vane::core {
namespace {

std::string Name(const std::string& text) {
  std::string name;
  for (char c : text) name += (std::isalnum(static_cast<unsigned char>(c)) != 0) ? c : '_';
  return name;
}

std::vector<std::string> Designations(const std::vector<const StandardSize*>& sizes) {
  std::vector<std::string> names;
  for (const StandardSize* size : sizes) names.emplace_back(size->designation);
  return names;
}

// --- The rows against independent sources ---------------------------------------------------

struct DrillRow {
  const char* designation;
  double D;
  double pitch;
  bool coarse;
  double drill;
};

// Written from the tap drill charts of toolcroze.com (coarse, 75 % thread) and nightshade.net
// (fine), pitches from the ISO 262 table of the encyclopaedia article "ISO metric screw thread".
const DrillRow kDrillRows[] = {
    {"M3", 3, 0.5, true, 2.5},           {"M4", 4, 0.7, true, 3.3},
    {"M5", 5, 0.8, true, 4.2},           {"M6", 6, 1, true, 5},
    {"M8", 8, 1.25, true, 6.8},          {"M10", 10, 1.5, true, 8.5},
    {"M12", 12, 1.75, true, 10.2},       {"M16", 16, 2, true, 14},
    {"M20", 20, 2.5, true, 17.5},        {"M24", 24, 3, true, 21},
    {"M30", 30, 3.5, true, 26.5},        {"M8x1", 8, 1, false, 7},
    {"M10x1.25", 10, 1.25, false, 8.8},  {"M12x1.5", 12, 1.5, false, 10.5},
    {"M12x1.25", 12, 1.25, false, 10.8}, {"M16x1.5", 16, 1.5, false, 14.5},
};

class WellKnownRow : public ::testing::TestWithParam<DrillRow> {};

TEST_P(WellKnownRow, HasTheDiameterPitchAndTappingDrillOfTheCharts) {
  const DrillRow& row = GetParam();
  const StandardSize* size = FindStandardSize(row.designation);
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(size->designation, row.designation);
  EXPECT_DOUBLE_EQ(size->D, row.D);
  EXPECT_DOUBLE_EQ(size->pitch, row.pitch);
  EXPECT_EQ(size->coarse, row.coarse);
  EXPECT_DOUBLE_EQ(size->tappingDrill, row.drill);
}

INSTANTIATE_TEST_SUITE_P(Charts, WellKnownRow, ::testing::ValuesIn(kDrillRows),
                         [](const auto& info) { return Name(info.param.designation); });

struct Iso262Row {
  double D;
  double coarse;
  std::vector<double> fine;
};

// The ISO 262 selection, as the encyclopaedia article "ISO metric screw thread" reproduces it.
const Iso262Row kIso262[] = {
    {1, 0.25, {}},       {1.2, 0.25, {}}, {1.4, 0.3, {}},       {1.6, 0.35, {}},
    {1.8, 0.35, {}},     {2, 0.4, {}},    {2.5, 0.45, {}},      {3, 0.5, {}},
    {3.5, 0.6, {}},      {4, 0.7, {}},    {5, 0.8, {}},         {6, 1, {}},
    {7, 1, {}},          {8, 1.25, {1}},  {10, 1.5, {1.25, 1}}, {12, 1.75, {1.5, 1.25}},
    {14, 2, {1.5}},      {16, 2, {1.5}},  {18, 2.5, {2, 1.5}},  {20, 2.5, {2, 1.5}},
    {22, 2.5, {2, 1.5}}, {24, 3, {2}},    {27, 3, {2}},         {30, 3.5, {2}},
    {33, 3.5, {2}},      {36, 4, {3}},    {39, 4, {3}},         {42, 4.5, {3}},
    {45, 4.5, {3}},      {48, 5, {3}},    {52, 5, {4}},         {56, 5.5, {4}},
    {60, 5.5, {4}},      {64, 6, {4}},
};

const StandardSize* RowOf(double D, double pitch) {
  for (const StandardSize& size : StandardSizes()) {
    if (size.D == D && size.pitch == pitch) return &size;
  }
  return nullptr;
}

TEST(StandardSizeTable, HoldsEveryIso262SizeWithItsCoarsePitchMarked) {
  for (const Iso262Row& row : kIso262) {
    SCOPED_TRACE("M" + GeneralText(row.D));
    const StandardSize* coarse = RowOf(row.D, row.coarse);
    ASSERT_NE(coarse, nullptr);
    EXPECT_TRUE(coarse->coarse);
    for (double pitch : row.fine) {
      const StandardSize* fine = RowOf(row.D, pitch);
      ASSERT_NE(fine, nullptr) << "pitch " << pitch;
      EXPECT_FALSE(fine->coarse);
    }
  }
}

// ISO 261's sizes outside the ISO 262 selection: M1.1 of the second choice (sizes.com "Metric
// Screw Thread Series" and deepri.com "Metric (Coarse/Fine)") and the third choice (its
// diameters up to M25 from the "ISO 3rd pref." column of sizes.com, the rest from ISO 261's
// table); 0 where the diameter has no coarse pitch.
struct Iso261Row {
  double D;
  double coarse;
  std::vector<double> fine;
  bool thirdChoice;
};
const Iso261Row kIso261[] = {
    {1.1, 0.25, {0.2}, false},     {5.5, 0, {0.5}, true},         {9, 1.25, {1, 0.75}, true},
    {11, 1.5, {1, 0.75}, true},    {15, 0, {1.5, 1}, true},       {17, 0, {1.5, 1}, true},
    {25, 0, {2, 1.5, 1}, true},    {26, 0, {1.5}, true},          {28, 0, {2, 1.5, 1}, true},
    {32, 0, {2, 1.5}, true},       {35, 0, {1.5}, true},          {38, 0, {1.5}, true},
    {40, 0, {3, 2, 1.5}, true},    {50, 0, {3, 2, 1.5}, true},    {55, 0, {4, 3, 2, 1.5}, true},
    {58, 0, {4, 3, 2, 1.5}, true}, {62, 0, {4, 3, 2, 1.5}, true}, {65, 0, {4, 3, 2, 1.5}, true},
};

TEST(StandardSizeTable, HoldsTheOtherIso261SizesWithTheThirdChoiceMarked) {
  for (const Iso261Row& row : kIso261) {
    SCOPED_TRACE("M" + GeneralText(row.D));
    std::vector<double> pitches;
    for (const StandardSize& size : StandardSizes()) {
      if (size.D != row.D) continue;
      pitches.push_back(size.pitch);
      EXPECT_EQ(size.thirdChoice, row.thirdChoice) << size.designation;
      EXPECT_EQ(size.coarse, size.pitch == row.coarse) << size.designation;
    }
    std::vector<double> expected = row.fine;
    if (row.coarse > 0) expected.insert(expected.begin(), row.coarse);
    EXPECT_EQ(pitches, expected);
  }
  for (const Iso262Row& row : kIso262) {
    const StandardSize* coarse = RowOf(row.D, row.coarse);
    ASSERT_NE(coarse, nullptr);
    EXPECT_FALSE(coarse->thirdChoice) << coarse->designation << " is a first or second choice";
  }
}

// What a reader of the table relies on: M1 to M68, at most one coarse pitch per diameter, first
// and larger than every fine one (only a third choice may have none), the designation naming
// the row, one choice for all rows of a diameter, the drill between minor and major diameter
// (the minor diameter of the nut is D - 1.0825 P).
TEST(StandardSizeTable, RowsAreConsistent) {
  const auto sizes = StandardSizes();
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.front().designation, "M1");
  EXPECT_EQ(sizes.back().D, 68);
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const StandardSize& size = sizes[i];
    SCOPED_TRACE(std::string(size.designation));
    const bool newDiameter = i == 0 || sizes[i - 1].D < size.D;
    if (size.coarse) EXPECT_TRUE(newDiameter) << "coarse first, once per diameter";
    if (newDiameter && !size.coarse) EXPECT_TRUE(size.thirdChoice) << "no coarse pitch";
    if (!newDiameter) {
      EXPECT_FALSE(size.coarse);
      EXPECT_LT(size.pitch, sizes[i - 1].pitch) << "fine pitches from the largest down";
      EXPECT_EQ(size.thirdChoice, sizes[i - 1].thirdChoice);
    }
    const std::string written =
        "M" + GeneralText(size.D) + (size.coarse ? "" : "x" + GeneralText(size.pitch));
    EXPECT_EQ(size.designation, written);
    EXPECT_GT(size.tappingDrill, size.D - 1.0825 * size.pitch - 1e-9);
    EXPECT_LT(size.tappingDrill, size.D);
  }
}

// --- Look-ups -------------------------------------------------------------------------------

struct FindRow {
  const char* name;
  const char* text;
  const char* found;  // nullptr: none
};

class FindingASize : public ::testing::TestWithParam<FindRow> {};

TEST_P(FindingASize, NamesTheRowOrNone) {
  const FindRow& row = GetParam();
  const StandardSize* size = FindStandardSize(row.text);
  if (row.found == nullptr) {
    EXPECT_EQ(size, nullptr) << size->designation;
  } else {
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->designation, row.found);
  }
}

const FindRow kFindRows[] = {
    {"fine", "M12x1.25", "M12x1.25"},
    {"coarse by diameter alone", "M12", "M12"},
    {"coarse with its pitch written", "M12x1.75", "M12"},
    {"capital X", "M12X1.25", "M12x1.25"},
    {"multiplication sign",
     "M12\xC3\x97"
     "1.25",
     "M12x1.25"},
    {"blanks and lower case", " m 12 x 1.25 ", "M12x1.25"},
    {"fraction of a millimetre", "M1.6", "M1.6"},
    {"trailing zero", "M8x1.0", "M8x1"},
    {"largest", "M68x1.5", "M68x1.5"},
    {"third choice", "M25x1.5", "M25x1.5"},
    {"third choice with a coarse pitch", "M9", "M9"},
    {"third choice without a coarse pitch", "M25", nullptr},
    {"pitch not in the table", "M12x1.3", nullptr},
    {"diameter not in the table", "M13", nullptr},
    {"beyond the table", "M80", nullptr},
    {"no letter M", "12x1.25", nullptr},
    {"no pitch after x", "M12x", nullptr},
    {"words", "quarter inch", nullptr},
    {"empty", "", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Designations, FindingASize, ::testing::ValuesIn(kFindRows),
                         [](const auto& info) { return Name(info.param.name); });

TEST(StandardSizeLookUp, NearestSizesOfAnUnknownDesignation) {
  struct Row {
    const char* text;
    std::vector<std::string> nearest;
  };
  const Row rows[] = {
      {"M13", {"M11", "M12", "M14"}},  // 12 and 14 one away, then 11 (a third choice)
      {"M12x1.3", {"M12x1.5", "M12x1.25", "M12x1"}},
      {"M13x1.5", {"M12", "M12x1.5", "M14x1.5"}},  // M12 (1.75) and M12x1.25 tie: table order
      {"M0.5", {"M1", "M1.1", "M1.2"}},
      {"M100", {"M60", "M64", "M68"}},
      {"thread", {}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Designations(NearestStandardSizes(row.text)), row.nearest) << row.text;
  }
}

TEST(StandardSizeLookUp, FilterKeepsTheRowsThatStartLikeIt) {
  struct Row {
    const char* filter;
    std::vector<std::string> kept;
  };
  const Row rows[] = {
      {"M12", {"M12", "M12x1.5", "M12x1.25", "M12x1"}},
      {"m12x1.7", {"M12"}},
      {"M12 x 1.2", {"M12x1.25"}},
      {"M6", {"M6",    "M6x0.75", "M60", "M60x4", "M60x3", "M60x2", "M60x1.5", "M62x4", "M62x3",
              "M62x2", "M62x1.5", "M64", "M64x4", "M64x3", "M64x2", "M64x1.5", "M65x4", "M65x3",
              "M65x2", "M65x1.5", "M68", "M68x4", "M68x3", "M68x2", "M68x1.5"}},
      {"M99", {}},
  };
  for (const Row& row : rows) {
    std::vector<const StandardSize*> kept;
    for (const StandardSize& size : StandardSizes()) {
      if (StandardSizeMatches(size, row.filter)) kept.push_back(&size);
    }
    EXPECT_EQ(Designations(kept), row.kept) << row.filter;
  }
  std::size_t all = 0;
  for (const StandardSize& size : StandardSizes()) all += StandardSizeMatches(size, "") ? 1 : 0;
  EXPECT_EQ(all, StandardSizes().size());
}

// --- The note for a thread outside the table ----------------------------------------------------

struct NoteRow {
  const char* name;
  double D, lead;
  std::int32_t starts;
  std::optional<std::string> note;
};

class NonStandardThread : public ::testing::TestWithParam<NoteRow> {};

TEST_P(NonStandardThread, IsNotedAndAStandardOneIsNot) {
  const NoteRow& row = GetParam();
  EXPECT_EQ(NonStandardThreadNote(row.D, row.lead, row.starts), row.note);
}

const NoteRow kNoteRows[] = {
    {"M12 coarse", 12, 1.75, 1, std::nullopt},
    {"M12 fine", 12, 1.25, 1, std::nullopt},
    {"two starts of the coarse pitch", 12, 3.5, 2, std::nullopt},
    {"within a millionth", 12, 1.2500009, 1, std::nullopt},
    {"second choice M1.1", 1.1, 0.2, 1, std::nullopt},
    {"third choice M25 fine", 25, 1.5, 1, std::nullopt},
    {"third choice M9 coarse", 9, 1.25, 1, std::nullopt},
    {"odd pitch", 12, 1.3, 1, "M12 with pitch 1.3 is not a standard ISO metric thread"},
    {"beyond a millionth", 12, 1.250002, 1,
     "M12 with pitch 1.250002 is not a standard ISO metric thread"},
    {"lead of two starts read as one", 12, 3.5, 1,
     "M12 with pitch 3.5 is not a standard ISO metric thread"},
    {"odd diameter", 12.5, 1.5, 1, "M12.5 with pitch 1.5 is not a standard ISO metric thread"},
    {"three starts", 10, 1, 3,
     "M10 with pitch 0.333333333333333 is not a standard ISO metric "
     "thread"},
    {"no starts", 12, 1.3, 0, std::nullopt},
    {"no pitch", 12, 0, 1, std::nullopt},
    {"negative pitch", 12, -1.75, 1, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Jobs, NonStandardThread, ::testing::ValuesIn(kNoteRows),
                         [](const auto& info) { return Name(info.param.name); });

}  // namespace
}  // namespace vane::core
