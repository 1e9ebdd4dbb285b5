// The warnings a job raises, as the window and vane show them: each row types some fields into
// a fresh window's job (the initial values) and expects exactly this set of codes. The borders
// are worked out by hand from the thread's geometry.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/job/JobFields.h"
#include "core/job/JobWarnings.h"
#include "core/model/ThreadJob.h"
#include "external/ExternalProgram.h"
#include "internal/InternalProgram.h"

namespace vane::core {
namespace {

enum class Program { Borevane, Studvane };

struct WarningRow {
  const char* name;
  Program program;
  std::vector<std::pair<Field, const char*>> typed;
  std::set<std::string_view> codes;
  bool useG901 = true;
  std::vector<Position> positions = {};  // after CX, CY
  bool leadArcs = false;
  std::int32_t passes = 1;
  std::int8_t centreType = 0;
  std::int32_t teethRows = 1;
};

std::vector<JobWarning> WarningsOf(const WarningRow& row) {
  const bool hole = row.program == Program::Borevane;
  ThreadJob job;
  job.UseG901 = row.useG901;
  job.Positions = row.positions;
  job.ArcLeadIn = row.leadArcs;
  job.Passes = row.passes;
  job.CentreType = row.centreType;
  job.TeethRows = row.teethRows;
  FieldTexts texts = TextsFromJob(job);
  for (const auto& [field, text] : row.typed) TextOf(texts, field) = text;
  JobReading reading;
  ReadJob(job, texts, hole ? kBorevane : kStudvane, {}, reading);
  std::optional<ThreadGeometry> geometry;
  if (job.N > 0 && job.P != 0) {
    geometry = hole ? internal::InternalGeometry(job) : external::ExternalGeometry(job);
  }
  return JobWarnings(job, reading, geometry, {});
}

// The initial job: TD 6.35, TD1 4, TL 12.5, TL1 1.5, D 12, P 1, N 1, G 2, L 10, F 100.
// Hole: the path radius is 6 - 3.175 + 0.866025404 / 8 = 2.9332531755 and the tapping hole's
// radius (12 - 1.08254) / 2 = 5.45873, so a neck of 2 x 2.5254768245 = 5.050953649 touches it.
// Stud: the path radius is 6 + 3.175 - 7 x 0.866025404 / 8 = 8.4172277715, 2.4172277715 outside
// the major radius 6, so a neck of 4.834455543 touches it; D 1 gives a minor diameter of
// 2 x (0.5 + 3.175 - 0.7577722285) - 6.35 = -0.515544457. Two starts of lead 3.5 cut an M12
// of pitch 1.75 on the radius 9.175 - 7 x 3.5 x 0.866025404 / 16 = 7.8489, clear of the major
// radius with a neck of 3.
// The stud M12x1.75 whose lead-out points along X (TD 6.35).
const std::vector<std::pair<Field, const char*>> kLeadOutJob{
    {Field::D, "12"},     {Field::P, "1.75"},   {Field::L, "10"},
    {Field::toolD1, "3"}, {Field::toolL, "20"}, {Field::SA, "272.87"}};

const std::vector<WarningRow> kRows{
    {"hole as it starts", Program::Borevane, {}, {}},
    {"stud as it starts", Program::Studvane, {}, {}},
    {"feed that is no number", Program::Studvane, {{Field::F, "abc"}}, {kTextDefault}},
    {"empty feed", Program::Studvane, {{Field::F, ""}}, {kTextDefault}},
    {"unit after the feed", Program::Studvane, {{Field::F, "100mm"}}, {kTextDropped}},
    {"start count that is no number", Program::Studvane, {{Field::N, "one"}}, {kTextDefault}},
    {"comma where a point is the separator",
     Program::Studvane,
     {{Field::P, "1,5"}},
     {kTextDropped, kNonStandardSize, kMinorDiameter, kNeckTouches}},
    {"cutter too big for the hole",
     Program::Borevane,
     {{Field::toolD, "12"}, {Field::D, "10"}, {Field::P, "1.5"}},
     {kDiameterRaised, kNonStandardSize}},
    {"thread longer than the tool", Program::Studvane, {{Field::L, "20"}}, {kLengthCut}},
    {"stud too small for the cutter",
     Program::Studvane,
     {{Field::D, "1"}},
     {kMinorDiameter, kNonStandardSize}},
    {"hole neck exactly touching",
     Program::Borevane,
     {{Field::toolD1, "5.050953649"}},
     {kNeckTouches}},
    {"hole neck clear by a micrometre and more",
     Program::Borevane,
     {{Field::toolD1, "5.05095"}},
     {}},
    {"stud neck exactly touching",
     Program::Studvane,
     {{Field::toolD1, "4.834455543"}},
     {kNeckTouches}},
    {"stud neck clear", Program::Studvane, {{Field::toolD1, "4.8344"}}, {}},
    {"neck as thick as the cutter",
     Program::Studvane,
     {{Field::toolD1, "6.35"}},
     {kNeckThick, kNeckTouches}},
    {"no clearance", Program::Studvane, {{Field::G, "0"}}, {kClearance}},
    {"smallest clearance", Program::Studvane, {{Field::G, "0.001"}}, {}},
    // The F word is F x path radius / (D / 2): the hole's 2.9332531755 / 6 passes 20000 from
    // F 40910.2 on; the stud's widest pass of two, (9.175 + 8.4172277715) / 2, from F 13642.4,
    // its single pass 8.4172277715 only from F 14256.4.
    {"hole feed word just below 20000", Program::Borevane, {{Field::F, "40910"}}, {}},
    {"hole feed word just above 20000", Program::Borevane, {{Field::F, "40911"}}, {kFeed}},
    {"stud feed word below 20000 in one pass", Program::Studvane, {{Field::F, "13650"}}, {}},
    {"stud feed word above 20000 on the first of two passes",
     Program::Studvane,
     {{Field::F, "13650"}},
     {kFeed},
     true,
     {},
     false,
     2},
    {"negative start count", Program::Studvane, {{Field::N, "-1"}}, {kStarts}},
    {"absolute centres without G90.1", Program::Borevane, {}, {kAbsoluteCentres}, false},
    {"pitch that is no ISO size", Program::Studvane, {{Field::P, "1.3"}}, {kNonStandardSize}},
    {"two starts of a standard pitch",
     Program::Studvane,
     {{Field::P, "3.5"}, {Field::N, "2"}, {Field::toolD1, "3"}},
     {}},
    // A multi-tooth cutter: its neck starts above its teeth, which sit on the tool's length.
    {"hole neck touching above nine pitches of teeth, the thread ten deep",
     Program::Borevane,
     {{Field::toolD1, "5.050953649"}},
     {kNeckTouches},
     true,
     {},
     false,
     1,
     0,
     10},
    {"hole neck touching above teeth that span the thread",
     Program::Borevane,
     {{Field::toolD1, "5.050953649"}},
     {},
     true,
     {},
     false,
     1,
     0,
     11},
    {"teeth longer than the tool", Program::Studvane, {}, {kTeethSpan}, true, {}, false, 1, 0, 20},
    // Lead arcs on every level but where one would take the lowest tooth below the lowest level:
    // the first level climbing up a hole, the last one going down it or round a stud.
    {"four rows climbing with lead arcs",
     Program::Borevane,
     {{Field::toolD1, "3"}},
     {kStraightLevels},
     true,
     {},
     true,
     1,
     0,
     4},
    {"four rows round a stud with lead arcs",
     Program::Studvane,
     {{Field::toolD1, "3"}},
     {kStraightLevels},
     true,
     {},
     true,
     1,
     0,
     4},
    {"four rows without lead arcs",
     Program::Borevane,
     {{Field::toolD1, "3"}},
     {},
     true,
     {},
     false,
     1,
     0,
     4},
    {"lowest of four starts' teeth below the tool's reach",
     Program::Studvane,
     {{Field::P, "7"}, {Field::N, "4"}, {Field::L, "12"}, {Field::toolD1, "3"}},
     {kTeethSpan},
     true,
     {},
     false,
     1,
     0,
     4},
};

// Positions that cut into each other. Holes: the cutter's edge sweeps the diameter 2 x 2.9332531755
// + 6.35 = 12.216506351 (D + H/4; 8.6383745 along X and Y), so two holes nearer than that lose the
// wall between them, whatever the passes or the lead arcs (both stay inside). Studs: the cutter's
// centre must stay 6 + 3.175 = 9.175 from another stud's axis. It circles at 8.4172277715 and feeds
// away to 6 + 3.175 + 1 = 10.175 at the angle it reached the bottom, 0 degrees: 17.5922277715 apart
// across that line, 19.35 along it. With the arc lead-in (M12x1.75, TD1 3, SA 272.87) the lead-out
// would end √(10.925² + 3.0761014²) = 11.3498029 out, at 180 degrees from the second stud when
// it stands at Y0: 20.5248029 apart along that line. Nearer than that the program leaves
// by the arc of three quarters of its radius, 2.3070761, which ends √(10.1559761² + 2.3070761²)
// = 10.4147 out: clear of a stud 20.52 away (10.4147 + 9.175 = 19.5897).
const std::vector<WarningRow> kPositionRows{
    {"holes just within D + H/4", Program::Borevane, {}, {kPositionsClose}, true, {{0, 12.2165}}},
    {"holes just beyond D + H/4", Program::Borevane, {}, {}, true, {{-12.2166, 0}}},
    {"holes nearer than D + H/4, not D",
     Program::Borevane,
     {{Field::D, "10"}, {Field::P, "1.5"}, {Field::L, "12"}, {Field::toolL, "15"}},
     {kPositionsClose},
     true,
     {{10.2, 0}}},
    {"holes twice as far as D + H/4", Program::Borevane, {}, {}, true, {{24.5, 0}, {-24.5, 0}}},
    {"holes in three passes with lead arcs, just within",
     Program::Borevane,
     {},
     {kPositionsClose},
     true,
     {{8.6383, 8.6383}},
     true,
     3},
    {"holes in three passes with lead arcs, just beyond",
     Program::Borevane,
     {},
     {},
     true,
     {{8.6384, 8.6384}},
     true,
     3},
    {"holes in an unknown centre mode (arcs written as comments)",
     Program::Borevane,
     {},
     {kPositionsClose},
     true,
     {{0, 12.2}},
     false,
     1,
     7},
    {"studs just within the circle", Program::Studvane, {}, {kPositionsClose}, true, {{0, 17.59}}},
    {"studs just beyond the circle", Program::Studvane, {}, {}, true, {{0, -17.595}}},
    {"studs within the feed away", Program::Studvane, {}, {kPositionsClose}, true, {{19.34, 0}}},
    {"studs beyond the feed away", Program::Studvane, {}, {}, true, {{-19.36, 0}}},
    {"stud within the whole lead-out, which a shorter one takes",
     Program::Studvane,
     kLeadOutJob,
     {},
     true,
     {{-20.52, 0}},
     true},
    {"stud lead-out beyond", Program::Studvane, kLeadOutJob, {}, true, {{-20.53, 0}}, true},
    {"the third position meets the first",
     Program::Studvane,
     {},
     {kPositionsClose},
     true,
     {{0, 40}, {19, 0.5}}},
};

// Letters, digits and underscores only, for the name of a parameterised row.
std::string RowName(const ::testing::TestParamInfo<WarningRow>& info) {
  std::string name;
  for (const char c : std::string_view(info.param.name)) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) name += c;
    if (c == ' ') name += '_';
  }
  return name + "_" + std::to_string(info.index);
}

class EachJob : public ::testing::TestWithParam<WarningRow> {};

TEST_P(EachJob, RaisesExactlyItsCodes) {
  const WarningRow& row = GetParam();
  std::set<std::string_view> codes;
  const std::vector<JobWarning> warnings = WarningsOf(row);
  for (const JobWarning& warning : warnings) {
    codes.insert(warning.code);
    EXPECT_FALSE(warning.message.empty());
  }
  EXPECT_EQ(codes.size(), warnings.size()) << "one warning per code";
  EXPECT_EQ(codes, row.codes) << (warnings.empty() ? "" : warnings.front().message);
}

INSTANTIATE_TEST_SUITE_P(JobWarnings, EachJob, ::testing::ValuesIn(kRows), RowName);

class PositionsThatCutIntoEachOther : public ::testing::TestWithParam<WarningRow> {};

TEST_P(PositionsThatCutIntoEachOther, RaiseExactlyTheirCodes) {
  const WarningRow& row = GetParam();
  std::set<std::string_view> codes;
  const std::vector<JobWarning> warnings = WarningsOf(row);
  for (const JobWarning& warning : warnings) codes.insert(warning.code);
  EXPECT_EQ(codes, row.codes) << (warnings.empty() ? "" : warnings.front().message);
}

INSTANTIATE_TEST_SUITE_P(JobWarnings, PositionsThatCutIntoEachOther,
                         ::testing::ValuesIn(kPositionRows), RowName);

// The sweep that the spacing of positions is judged by runs the job with absolute arc centres:
// a job of an unknown centre mode writes no arc of its own, and two decimals would leave the
// sweep's arcs off their radii, which must not refuse the job's own program.
TEST(JobWarnings, TheSweepOfPositionsIsNotRefusedForItsOwnWords) {
  ThreadJob job;
  job.D = 12;
  job.P = 5;
  job.L = 0.5;
  job.CX = 4;
  job.CentreType = 19;
  job.Decimals = 2;
  job.Positions = {{1, 510}};
  const ThreadGeometry geometry = external::ExternalGeometry(job);
  EXPECT_TRUE(geometry.sweep.inWork);
  EXPECT_GT(geometry.sweep.reach, 0);
}

TEST(JobWarnings, MessagesNameTheFieldTheTextAndTheValue) {
  const WarningRow feed{"", Program::Studvane, {{Field::F, "abc"}}, {}};
  const std::vector<JobWarning> warnings = WarningsOf(feed);
  ASSERT_EQ(warnings.size(), 1U);
  EXPECT_EQ(warnings[0].field, Field::F);
  EXPECT_EQ(warnings[0].message, "The text of Feed Rate F is not a number: 100 is used");

  const WarningRow comma{"", Program::Studvane, {{Field::F, "1,5"}}, {}};
  EXPECT_EQ(WarningsOf(comma).at(0).message,
            "The text of Feed Rate F was read as 15: the characters \",\" were left out");

  const WarningRow raised{
      "", Program::Borevane, {{Field::toolD, "12"}, {Field::D, "10"}, {Field::P, "1.5"}}, {}};
  EXPECT_EQ(WarningsOf(raised).at(0).message,
            "Diameter D was raised from 10 to 14.2733166855: the cutter (TD 12) does not fit the "
            "diameter typed at this pitch");

  const WarningRow holes{"", Program::Borevane, {}, {}, true, {{0, 40}, {10, 40}}};
  EXPECT_EQ(WarningsOf(holes).at(0).message,
            "Positions 2 and 3 are 10 mm apart, less than 12.21651 (the diameter the cutter "
            "sweeps in each hole): their threads meet");
  // The feed away ends 10.175 out along X, 9.165 from the second stud's axis: 0.01 into it.
  const WarningRow studs{"", Program::Studvane, {}, {}, true, {{19.34, 0}}};
  EXPECT_EQ(WarningsOf(studs).at(0).message,
            "Positions 1 and 2 are 19.34 mm apart: the cutter at position 1 cuts 0.01 mm into "
            "the thread at position 2 (studs 19.35 mm apart or more are clear in every "
            "direction)");
}

}  // namespace
}  // namespace vane::core
