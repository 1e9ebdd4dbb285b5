// The Unified thread classes computed from the standard's formulas, against the limits of size
// the standard prints, and the look-ups the windows and vane make in the series.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/catalogue/UnifiedThreads.h"

namespace vane::core {
namespace {

// The limits of size of FED-STD-H28/2B's (and ASME B1.1-2003 Table 2's) standard series, as
// two public copies print them, in inches: the numbered sizes from efunda.com "Unified Screw
// Threads, Standard Series" (range "0-80 UNF to 1/4-56 UNS"), the 2 1/2 in rows from
// Machinery's Handbook, 27th ed., p. 1755 (the same table), and 1/4-20 UNC from both.
// External: allowance, major max, major min, pitch max, pitch min, UNR minor max (reference).
// Internal: minor min, minor max, pitch min, pitch max. 0 where the copy gives no figure.
struct LimitsRow {
  const char* designation;
  std::int8_t threadClass;
  bool internal;
  double values[6];
};

const LimitsRow kLimits[] = {
    // efunda.com, #0 to #3.
    {"#0-80 UNF", 2, false, {0.0005, 0.0595, 0.0563, 0.0514, 0.0496, 0.0446}},
    {"#0-80 UNF", 3, false, {0, 0.0600, 0.0568, 0.0519, 0.0506, 0.0451}},
    {"#0-80 UNF", 2, true, {0.0465, 0.0514, 0.0519, 0.0542}},
    {"#0-80 UNF", 3, true, {0.0465, 0.0514, 0.0519, 0.0536}},
    {"#1-64 UNC", 2, false, {0.0006, 0.0724, 0.0686, 0.0623, 0.0603, 0.0538}},
    {"#1-64 UNC", 3, false, {0, 0.0730, 0.0692, 0.0629, 0.0614, 0.0544}},
    {"#1-64 UNC", 2, true, {0.0561, 0.0623, 0.0629, 0.0655}},
    {"#1-64 UNC", 3, true, {0.0561, 0.0623, 0.0629, 0.0648}},
    {"#1-72 UNF", 2, false, {0.0006, 0.0724, 0.0689, 0.0634, 0.0615, 0.0559}},
    {"#1-72 UNF", 3, false, {0, 0.0730, 0.0695, 0.0640, 0.0626, 0.0565}},
    {"#1-72 UNF", 2, true, {0.0580, 0.0635, 0.0640, 0.0665}},
    {"#1-72 UNF", 3, true, {0.0580, 0.0635, 0.0640, 0.0659}},
    {"#2-56 UNC", 2, false, {0.0006, 0.0854, 0.0813, 0.0738, 0.0717, 0.0642}},
    {"#2-56 UNC", 3, false, {0, 0.0860, 0.0819, 0.0744, 0.0728, 0.0648}},
    {"#2-56 UNC", 2, true, {0.0667, 0.0737, 0.0744, 0.0772}},
    {"#2-56 UNC", 3, true, {0.0667, 0.0737, 0.0744, 0.0765}},
    {"#2-64 UNF", 2, false, {0.0006, 0.0854, 0.0816, 0.0753, 0.0733, 0.0668}},
    {"#2-64 UNF", 3, false, {0, 0.0860, 0.0822, 0.0759, 0.0744, 0.0674}},
    {"#2-64 UNF", 2, true, {0.0691, 0.0753, 0.0759, 0.0786}},
    {"#2-64 UNF", 3, true, {0.0691, 0.0753, 0.0759, 0.0779}},
    {"#3-48 UNC", 2, false, {0.0007, 0.0983, 0.0938, 0.0848, 0.0825, 0.0734}},
    {"#3-48 UNC", 2, true, {0.0764, 0.0845, 0.0855, 0.0885}},
    // 1/4-20 UNC: efunda.com and the machiningdoctor.com 1/4-20 page (1A).
    {"1/4-20 UNC", 1, false, {0.0011, 0.2489, 0.2367, 0.2164, 0.2108, 0}},
    {"1/4-20 UNC", 2, false, {0.0011, 0.2489, 0.2408, 0.2164, 0.2127, 0}},
    {"1/4-20 UNC", 2, true, {0.196, 0.207, 0.2175, 0.2224}},
    // Extra-fine: Machinery's Handbook, "Table 3. External Inch Screw Thread Calculations for
    // 1/2-28 UNEF-2A", the worked example of the class formulas (a public copy at
    // online.flippingbook.com/view/954046886/624-627): major 0.4989 .. 0.4924, pitch 0.4757 ..
    // 0.4720, UNR minor 0.4564.
    {"1/2-28 UNEF", 2, false, {0.0011, 0.4989, 0.4924, 0.4757, 0.4720, 0.4564}},
    // Machinery's Handbook 27th ed. p. 1755: coarse, and the 6-, 8-, 12- and 16-UN series.
    {"2 1/2-4 UNC", 1, false, {0.0031, 2.4969, 2.4612, 2.3345, 2.3190, 2.1992}},
    {"2 1/2-4 UNC", 2, false, {0.0031, 2.4969, 2.4731, 2.3345, 2.3241, 2.1992}},
    {"2 1/2-4 UNC", 3, false, {0, 2.5000, 2.4762, 2.3376, 2.3298, 2.2023}},
    {"2 1/2-4 UNC", 1, true, {2.229, 2.267, 2.3376, 2.3578}},
    {"2 1/2-4 UNC", 2, true, {2.229, 2.267, 2.3376, 2.3511}},
    {"2 1/2-4 UNC", 3, true, {2.2290, 2.2594, 2.3376, 2.3477}},
    {"2 1/2-6 UN", 2, false, {0.0027, 2.4973, 2.4791, 2.3890, 2.3800, 2.2989}},
    {"2 1/2-6 UN", 3, false, {0, 2.5000, 2.4818, 2.3917, 2.3850, 2.3016}},
    {"2 1/2-6 UN", 2, true, {2.320, 2.350, 2.3917, 2.4033}},
    {"2 1/2-6 UN", 3, true, {2.3200, 2.3396, 2.3917, 2.4004}},
    {"2 1/2-8 UN", 2, false, {0.0024, 2.4976, 2.4826, 2.4164, 2.4082, 2.3488}},
    {"2 1/2-8 UN", 3, false, {0, 2.5000, 2.4850, 2.4188, 2.4127, 2.3512}},
    {"2 1/2-8 UN", 2, true, {2.365, 2.390, 2.4188, 2.4294}},
    {"2 1/2-8 UN", 3, true, {2.3650, 2.3797, 2.4188, 2.4268}},
    {"2 1/2-12 UN", 2, false, {0.0019, 2.4981, 2.4867, 2.4440, 2.4378, 2.3989}},
    {"2 1/2-12 UN", 3, false, {0, 2.5000, 2.4886, 2.4459, 2.4413, 2.4008}},
    {"2 1/2-12 UN", 2, true, {2.410, 2.428, 2.4459, 2.4540}},
    {"2 1/2-12 UN", 3, true, {2.4100, 2.4198, 2.4459, 2.4519}},
    {"2 1/2-16 UN", 2, false, {0.0017, 2.4983, 2.4889, 2.4577, 2.4522, 2.4238}},
    {"2 1/2-16 UN", 3, false, {0, 2.5000, 2.4906, 2.4594, 2.4553, 2.4255}},
    {"2 1/2-16 UN", 2, true, {2.432, 2.446, 2.4594, 2.4666}},
    {"2 1/2-16 UN", 3, true, {2.4320, 2.4408, 2.4594, 2.4648}},
};

// The printed figures are to 0.0001 in: the limits must be the same figures. The UNR minor
// diameter, a reference dimension, is printed from a form whose rounding the formulas do not
// reproduce everywhere: it is held to within one unit of the last place.
constexpr double kSame = 1e-9;
constexpr double kOneUnit = 1e-4 + 1e-9;

std::string Name(const LimitsRow& row) {
  std::string name;
  for (const char* c = row.designation; *c != 0; ++c)
    name += (std::isalnum(static_cast<unsigned char>(*c)) != 0) ? *c : '_';
  return name + "_" + std::to_string(row.threadClass) + (row.internal ? "B" : "A");
}

class PrintedLimits : public ::testing::TestWithParam<LimitsRow> {};

TEST_P(PrintedLimits, AreTheLimitsTheClassFormulasGive) {
  const LimitsRow& row = GetParam();
  const auto read = ReadUnifiedDesignation(row.designation);
  ASSERT_TRUE(read.has_value());
  const UnifiedSize& size = *read->size;
  const double* v = row.values;
  if (row.internal) {
    const InternalLimits limits = InternalLimitsOf(size.D, size.tpi, row.threadClass, size.series);
    EXPECT_NEAR(limits.minorMin, v[0], kSame);
    EXPECT_NEAR(limits.minorMax, v[1], kSame);
    EXPECT_NEAR(limits.pitchMin, v[2], kSame);
    EXPECT_NEAR(limits.pitchMax, v[3], kSame);
    EXPECT_EQ(limits.majorMin, size.D);
    return;
  }
  const ExternalLimits limits = ExternalLimitsOf(size.D, size.tpi, row.threadClass, size.series);
  EXPECT_NEAR(limits.allowance, v[0], kSame);
  EXPECT_NEAR(limits.majorMax, v[1], kSame);
  EXPECT_NEAR(limits.majorMin, v[2], kSame);
  EXPECT_NEAR(limits.pitchMax, v[3], kSame);
  EXPECT_NEAR(limits.pitchMin, v[4], kSame);
  if (v[5] != 0) EXPECT_NEAR(limits.unrMinorMax, v[5], kOneUnit);
}

INSTANTIATE_TEST_SUITE_P(FedStdH28, PrintedLimits, ::testing::ValuesIn(kLimits),
                         [](const auto& info) { return Name(info.param); });

// The minor diameters of 2B nuts of the numbered sizes, as the internal-thread chart "Internal
// Thread Dimensions for Unified UNC Screw Threads" (scribd 395466526) and B1.1 print them, to
// three places from #6; 1/4-20 beside them.
TEST(UnifiedLimits, NumberedNutsTakeTheFormulaWithinItsBounds) {
  struct Nut {
    const char* designation;
    double minorMin;
    double minorMax;
  };
  const Nut nuts[] = {{"#4-40", 0.0849, 0.0939}, {"#5-40", 0.0979, 0.1062},
                      {"#6-32", 0.104, 0.114},   {"#8-32", 0.130, 0.139},
                      {"#10-24", 0.145, 0.156},  {"1/4-20", 0.196, 0.207}};
  for (const Nut& nut : nuts) {
    SCOPED_TRACE(nut.designation);
    const UnifiedSize& size = *ReadUnifiedDesignation(nut.designation)->size;
    const InternalLimits limits = InternalLimitsOf(size.D, size.tpi, 2, size.series);
    EXPECT_NEAR(limits.minorMin, nut.minorMin, kSame);
    EXPECT_NEAR(limits.minorMax, nut.minorMax, kSame);
  }
}

// --- The series -----------------------------------------------------------------------------

TEST(UnifiedSeries, ListsTheStandardCombinationsFromNumberZeroToFourInches) {
  const auto sizes = UnifiedSizes();
  EXPECT_EQ(DesignationText(sizes.front()), "#0-80 UNF");
  EXPECT_EQ(DesignationText(sizes.back()), "4-16 UN");
  // A constant pitch that is a size's coarse, fine or extra-fine pitch keeps that series.
  const struct {
    const char* text;
    const char* designation;
  } rows[] = {{"1-8", "1-8 UNC"},          {"1 1/2-12", "1 1/2-12 UNF"}, {"1/4-32", "1/4-32 UNEF"},
              {"1 1/16-8", "1 1/16-8 UN"}, {"2-4.5", "2-4.5 UNC"},       {"3 7/8-4", "3 7/8-4 UN"},
              {"#6-32", "#6-32 UNC"},      {"7/16-32", "7/16-32 UN"},    {"4-40", "#4-40 UNC"},
              {"4-4", "4-4 UNC"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const auto read = ReadUnifiedDesignation(row.text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(DesignationText(*read->size), row.designation);
  }
  for (std::size_t i = 1; i < sizes.size(); ++i) {
    EXPECT_TRUE(sizes[i - 1].D < sizes[i].D ||
                (sizes[i - 1].D == sizes[i].D && sizes[i - 1].tpi < sizes[i].tpi));
  }
}

TEST(UnifiedDesignations, ReadAsPeopleWriteThem) {
  const struct {
    const char* text;
    const char* designation;
    std::int8_t threadClass;
    bool internal;
  } rows[] = {
      {"1/4-20 UNC-2B", "1/4-20 UNC", 2, true},
      {"1/4-20UNC-2B", "1/4-20 UNC", 2, true},
      {".250-20 UNC", "1/4-20 UNC", 0, false},
      {"#10-32 UNF", "#10-32 UNF", 0, false},
      {"10-32 unf", "#10-32 UNF", 0, false},
      {" 3/8 - 24  UNF - 2a ", "3/8-24 UNF", 2, false},
      {"1 1/2-12 UN-3A", "1 1/2-12 UNF", 3, false},
      {"1-1/2-6 UNC", "1 1/2-6 UNC", 0, false},
      {"1/4-20 UNRC-3A", "1/4-20 UNC", 3, false},
      {"0.25-28", "1/4-28 UNF", 0, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const auto read = ReadUnifiedDesignation(row.text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(DesignationText(*read->size), row.designation);
    EXPECT_EQ(read->threadClass, row.threadClass);
    EXPECT_EQ(read->internal, row.internal);
  }
  for (const char* unknown : {"1/4-21 UNC", "1/4-20 UNF", "1/4-20 UNC-4B", "M12", "", "1/4"}) {
    SCOPED_TRACE(unknown);
    EXPECT_FALSE(ReadUnifiedDesignation(unknown).has_value());
  }
}

TEST(UnifiedDesignations, AnUnknownOneFindsTheNearest) {
  std::vector<std::string> names;
  for (const UnifiedSize* size : NearestUnifiedSizes("1/4-21"))
    names.push_back(DesignationText(*size));
  EXPECT_EQ(names, (std::vector<std::string>{"1/4-20 UNC", "1/4-28 UNF", "1/4-32 UNEF"}));
  EXPECT_TRUE(NearestUnifiedSizes("M12").empty());
}

TEST(UnifiedDesignations, AreWrittenWithClassAndUnrForm) {
  const UnifiedSize& size = *ReadUnifiedDesignation("1/4-20")->size;
  EXPECT_EQ(DesignationText(size, 2, true), "1/4-20 UNC-2B");
  EXPECT_EQ(DesignationText(size, 3, false, true), "1/4-20 UNRC-3A");
  EXPECT_EQ(FindUnifiedSize(6.35, 1.27), &size);
  EXPECT_EQ(FindUnifiedSize(6.35, 1.25), nullptr);
}

TEST(UnifiedFilter, KeepsDesignationsSeriesAndClasses) {
  const UnifiedSize& quarter = *ReadUnifiedDesignation("1/4-20")->size;
  const UnifiedSize& fine = *ReadUnifiedDesignation("#10-32")->size;
  EXPECT_TRUE(UnifiedSizeMatches(quarter, "1/4"));
  EXPECT_TRUE(UnifiedSizeMatches(quarter, "1/4-20 unc"));
  EXPECT_TRUE(UnifiedSizeMatches(quarter, "unc"));
  EXPECT_TRUE(UnifiedSizeMatches(quarter, "2B"));
  EXPECT_FALSE(UnifiedSizeMatches(quarter, "unf"));
  EXPECT_TRUE(UnifiedSizeMatches(fine, "#10"));
  EXPECT_FALSE(UnifiedSizeMatches(fine, "1/4"));
  EXPECT_TRUE(UnifiedSizeMatches(quarter, ".250-20 UNC")) << "a whole designation, decimal";
  EXPECT_FALSE(UnifiedSizeMatches(fine, ".250-20 UNC"));
}

// The drills against the encyclopaedia's number and letter gauge table (#5 0.2055, #20 0.161)
// and the fractional and metric series (0.1 mm steps to 20 mm, 0.5 mm above).
TEST(TappingDrills, AreTheLargestStandardDrillWithinTheMinorLimits) {
  const struct {
    double minorMin, minorMax;
    const char* name;
    double D;
  } rows[] = {
      {0.196, 0.207, "#5", 0.2055},            // 1/4-20 UNC-2B
      {0.252, 0.265, "6.7 mm", 6.7 / 25.4},    // 5/16-18 UNC-2B
      {0.1300, 0.1390, "3.5 mm", 3.5 / 25.4},  // #8-32 UNC-2B
      {0.156, 0.164, "4.1 mm", 4.1 / 25.4},    // #10-32 UNF-2B
      {0.865, 0.890, "22.5 mm", 22.5 / 25.4},  // 1-8 UNC-2B
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto drill = TappingDrill(row.minorMin, row.minorMax);
    ASSERT_TRUE(drill.has_value());
    EXPECT_EQ(drill->name, row.name);
    EXPECT_DOUBLE_EQ(drill->D, row.D);
  }
  EXPECT_FALSE(TappingDrill(0.2060, 0.2061).has_value());
}

TEST(UnrRoot, IsAnEighthToASixthOfTheThreadHeight) {
  const RootRadius radius = UnrRootRadius(20);
  EXPECT_NEAR(radius.minimum, 0.0054, 0.00005);
  EXPECT_NEAR(radius.maximum, 0.0072, 0.00005);
}

}  // namespace
}  // namespace vane::core
