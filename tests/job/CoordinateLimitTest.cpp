#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "core/job/JobFields.h"
#include "core/job/ListingLimits.h"
#include "core/job/Recalculation.h"
#include "core/listing/ProgramListing.h"
#include "external/ExternalProgram.h"
#include "internal/InternalProgram.h"
#include "tests/job/FakeFields.h"

namespace vane::core {
namespace {

using testing::FakeFields;

// A job of the initial values (a 12 x 1 thread, 10 long, 6.35 mm cutter with toolL1 1.5, gap 2,
// one start) with one field typed. Every written number must keep five exact decimals, that is
// stay below 10^10 mm; the refusal takes the bound 9999999999.9999 on these sums (by hand):
//   X, Y:  |CX| or |CY| + (D + 2 toolD + 2 P + 0.02) / 2  = |CX| + 13.36
//   across: D + 2 toolD + 2 P + 0.02                       = D + 14.72
//   Z top: CZ + G + toolL1                                 = CZ + 3.5
//   Z low: CZ - L - toolL1 - 2 P - 0.001                   = CZ - 13.501
// Every option that moves the tool counts: a further position as CX does; the arc lead-in adds
// 2 P to X and Y (|CX| + 15.36); a retract height raises the top without hiding the thread's
// own extent; the passes and the left hand move the tool within the same bound.
// The options that move the tool, set before the fields are typed.
struct MovingOptions {
  double retractHeight = std::numeric_limits<double>::quiet_NaN();
  std::vector<Position> positions;
  std::int32_t passes = 1;  // equal chip area and a spring pass when more than one
  bool leadArcs = false;
  bool leftHand = false;
};

struct BorderRow {
  const char* name;
  bool studvane;
  bool climb;
  std::int8_t centreType;
  Field field;
  const char* text;
  bool accepted;
  MovingOptions options = {};
};

class CoordinateLimit : public ::testing::TestWithParam<BorderRow> {};

const std::vector<BorderRow> kBorders{
    {"CentreXJustBelow", false, true, 0, Field::CX, "9999999986.63", true},
    {"CentreXJustAbove", false, true, 0, Field::CX, "9999999986.65", false},
    {"CentreXOfTheFaultyArcs", false, true, 0, Field::CX, "1e13", false},
    {"CentreYNegativeJustBelow", true, false, 1, Field::CY, "-9999999986.63", true},
    {"CentreYNegativeJustAbove", true, false, 1, Field::CY, "-9999999986.65", false},
    {"TopZJustBelow", false, false, 2, Field::CZ, "9999999996.49", true},
    {"TopZJustAbove", false, false, 2, Field::CZ, "9999999996.51", false},
    {"LowZJustBelow", true, false, 4, Field::CZ, "-9999999986.49", true},
    {"LowZJustAbove", true, false, 4, Field::CZ, "-9999999986.51", false},
    {"StudDiameterJustBelow", true, false, 3, Field::D, "9999999985.27", true},
    {"StudDiameterJustAbove", true, false, 3, Field::D, "9999999985.29", false},
    {"HoleDiameterJustBelow", false, true, 0, Field::D, "9999999985.27", true},
    {"HoleDiameterJustAbove", false, true, 0, Field::D, "9999999985.29", false},
};

const std::vector<BorderRow> kOptionBorders{
    {"RetractHeightTopZJustBelow",
     true,
     false,
     2,
     Field::CZ,
     "9999999996.49",
     true,
     {.retractHeight = 30}},
    {"RetractHeightTopZJustAbove",
     true,
     false,
     2,
     Field::CZ,
     "9999999996.51",
     false,
     {.retractHeight = 30}},
    {"PositionJustBelow",
     false,
     true,
     0,
     Field::CX,
     "0",
     true,
     {.positions = {{0, 0}, {9999999986.63, 0}}}},
    {"PositionJustAbove",
     false,
     true,
     0,
     Field::CX,
     "0",
     false,
     {.positions = {{9999999986.65, 0}}}},
    {"StudPositionJustBelow",
     true,
     false,
     4,
     Field::CY,
     "0",
     true,
     {.positions = {{5, -9999999986.63}}}},
    {"StudPositionJustAbove",
     true,
     false,
     4,
     Field::CY,
     "0",
     false,
     {.positions = {{5, -9999999986.65}}}},
    {"StudPassesDiameterJustBelow", true, false, 1, Field::D, "9999999985.27", true, {.passes = 3}},
    {"StudPassesDiameterJustAbove",
     true,
     false,
     1,
     Field::D,
     "9999999985.29",
     false,
     {.passes = 3}},
    {"HolePassesCentreJustBelow",
     false,
     false,
     3,
     Field::CX,
     "-9999999986.63",
     true,
     {.passes = 3}},
    {"StudLeadArcsCentreJustBelow",
     true,
     false,
     0,
     Field::CX,
     "9999999984.63",
     true,
     {.leadArcs = true}},
    {"StudLeadArcsCentreJustAbove",
     true,
     false,
     0,
     Field::CX,
     "9999999984.65",
     false,
     {.leadArcs = true}},
    {"HoleLeadArcsCentreJustBelow",
     false,
     true,
     2,
     Field::CY,
     "-9999999984.63",
     true,
     {.leadArcs = true, .leftHand = true}},
    {"HoleLeadArcsCentreJustAbove",
     false,
     true,
     2,
     Field::CY,
     "-9999999984.65",
     false,
     {.leadArcs = true, .leftHand = true}},
};

// The radius an arc line gives, by its centre mode: the end's distance from the centre in the
// absolute mode, the length of the I J vector in the incremental ones.
double ArcRadius(std::int8_t mode, double x, double y, double i, double j) {
  return mode == 0 ? std::hypot(x - i, y - j) : std::hypot(i, j);
}

TEST_P(CoordinateLimit, WritesExactlyBelowTheBoundAndRefusesAbove) {
  const BorderRow& row = GetParam();
  ThreadJob job;
  job.ClimbMill = row.climb;
  job.CentreType = row.centreType;
  job.RetractHeight = row.options.retractHeight;
  job.Positions = row.options.positions;
  job.Passes = row.options.passes;
  job.EqualChipArea = job.SpringPass = row.options.passes > 1;
  job.ArcLeadIn = row.options.leadArcs;
  if (row.options.leftHand) job.Hand = ThreadDirection::LeftHand;
  FakeFields fields;
  fields.texts = TextsFromJob(job);
  fields.Type(row.field, row.text);
  JobReading reading;
  ProgramListing listing;
  const Generator generate =
      row.studvane ? external::GenerateExternalProgram : internal::GenerateInternalProgram;
  const ProgramTraits& traits = row.studvane ? kStudvane : kBorevane;

  if (!row.accepted) {
    try {
      Recalculate(job, fields.texts, traits, {}, generate, listing, reading);
      FAIL() << "no refusal";
    } catch (const JobRefused& error) {
      EXPECT_NE(std::string(error.what()).find("five decimals"), std::string::npos);
      EXPECT_NE(std::string(error.what()).find("9999999999.9999 mm"), std::string::npos);
    }
    EXPECT_EQ(listing.Revision(), 0U);
    return;
  }

  Recalculate(job, fields.texts, traits, {}, generate, listing, reading);
  // Every X, Y, Z, I and J of a motion line (but the rapid's general-form Z) shows all its
  // digits: ten at most before the point, five after.
  const std::regex word(" ([XYZIJ])(-?)([0-9]*)\\.([0-9]*)");
  const std::regex arc("G[23] X(\\S+) Y(\\S+) Z\\S+ I(\\S+) J(\\S+)");
  std::vector<double> radii;
  for (const std::string& line : listing.Lines()) {
    if (!line.starts_with("G0 X") && !line.starts_with("G1 ") && !line.starts_with("G2 ") &&
        !line.starts_with("G3 ")) {
      continue;
    }
    for (auto it = std::sregex_iterator(line.begin(), line.end(), word);
         it != std::sregex_iterator(); ++it) {
      const std::string whole = (*it)[3];
      const std::string decimals = (*it)[4];
      EXPECT_TRUE(!whole.empty() && whole.size() <= 10 && decimals.size() == 5) << line;
    }
    std::smatch parts;
    if (std::regex_match(line, parts, arc)) {
      radii.push_back(ArcRadius(row.centreType, std::stod(parts[1]), std::stod(parts[2]),
                                std::stod(parts[3]), std::stod(parts[4])));
    }
  }
  // Every arc of the job runs on one circle about the thread axis (passes and lead arcs on
  // circles of their own): its radius holds to what five decimals allow. A thread of negative
  // length climbs less than a turn.
  if (job.L < 0) return;
  ASSERT_GT(radii.size(), 5U);
  if (job.Passes > 1 || job.ArcLeadIn) return;
  for (const double radius : radii) EXPECT_NEAR(radius, radii.front(), 2e-5);
}

INSTANTIATE_TEST_SUITE_P(Borders, CoordinateLimit, ::testing::ValuesIn(kBorders),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(OptionBorders, CoordinateLimit, ::testing::ValuesIn(kOptionBorders),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane::core
