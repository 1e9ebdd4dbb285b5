// The warnings a job raises, as the window and vane show them: each row types some fields into
// a fresh window's job (the initial values) and expects exactly this set of codes. The borders
// are worked out by hand from the thread's geometry.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/JobFields.h"
#include "core/JobWarnings.h"
#include "core/ThreadJob.h"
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
};

std::vector<JobWarning> WarningsOf(const WarningRow& row) {
  const bool hole = row.program == Program::Borevane;
  ThreadJob job;
  job.UseG901 = row.useG901;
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
    {"rapid below the top of the part", Program::Studvane, {{Field::G, "-1"}}, {kClearance}},
    {"no length", Program::Studvane, {{Field::L, "0"}}, {kLength}},
    {"negative length", Program::Studvane, {{Field::L, "-2"}}, {kLength}},
    {"no feed", Program::Borevane, {{Field::F, "0"}}, {kFeed}},
    {"negative start count", Program::Studvane, {{Field::N, "-1"}}, {kStarts}},
    {"absolute centres without G90.1", Program::Borevane, {}, {kAbsoluteCentres}, false},
    {"pitch that is no ISO size", Program::Studvane, {{Field::P, "1.3"}}, {kNonStandardSize}},
    {"two starts of a standard pitch",
     Program::Studvane,
     {{Field::P, "3.5"}, {Field::N, "2"}, {Field::toolD1, "3"}},
     {}},
};

TEST(JobWarnings, EachJobRaisesExactlyItsCodes) {
  for (const WarningRow& row : kRows) {
    SCOPED_TRACE(row.name);
    std::set<std::string_view> codes;
    const std::vector<JobWarning> warnings = WarningsOf(row);
    for (const JobWarning& warning : warnings) {
      codes.insert(warning.code);
      EXPECT_FALSE(warning.message.empty());
    }
    EXPECT_EQ(codes.size(), warnings.size()) << "one warning per code";
    EXPECT_EQ(codes, row.codes) << (warnings.empty() ? "" : warnings.front().message);
  }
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
}

}  // namespace
}  // namespace vane::core
