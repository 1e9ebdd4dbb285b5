#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/BuildConfig.h"
#include "core/listing/MoveWriter.h"
#include "core/listing/ProgramDialect.h"
#include "core/listing/ProgramListing.h"
#include "core/model/ThreadJob.h"

namespace vane::core {
namespace {

using Lines = std::vector<std::string>;

std::string UnknownModeComment() {
  return "(Unknown Incremental Arc Definition Encountered. Please contact Technical Support at " +
         std::string(VANE_SUPPORT_URL) + ")";
}

// What the writer adds for one clockwise arc about the origin from `start` to `end`: its lines
// and how many arc moves it recorded. Within a run, an arc from one lead above `start` comes
// first, so that the run is open (its lines are not counted).
struct ArcResult {
  Lines lines;
  std::size_t arcs = 0;
};
ArcResult OneArc(const ThreadJob& job, Point3 start, Point3 end, bool withinRun,
                 Rotation rotation = Rotation::Clockwise) {
  ProgramListing listing(MoveRecording::On);
  MoveWriter moves(listing, job);
  moves.Feed({true, true, true, start.x, start.y, withinRun ? start.z + 1 : start.z});
  if (withinRun) moves.Arc(start, {0, 0}, Rotation::Clockwise);
  const std::size_t before = listing.Count();
  const std::size_t movesBefore = listing.Moves().size();
  moves.Arc(end, {0, 0}, rotation);
  ArcResult result;
  for (std::size_t i = before; i < listing.Count(); ++i) result.lines.emplace_back(listing.Line(i));
  result.arcs = listing.Moves().size() - movesBefore;
  return result;
}

struct ArcRow {
  const char* name;
  std::int8_t mode;
  bool useG901;
  bool firstOfRun;
  Point3 start;
  Point3 end;
  Lines expected;
};

TEST(MoveWriter, WritesEveryCentreMode) {
  // The quarter turn from (5.5, 0, 3.5) to (0, 5.5, 3.25) about the origin.
  const Point3 s{5.5, 0, 3.5};
  const Point3 e{0, 5.5, 3.25};
  // clang-format off
  const std::vector<ArcRow> rows = {
      {"absolute", 0, true, true, s, e, {"G2 X0.00000 Y5.50000 Z3.25000 I0.00000 J0.00000"}},
      {"C-P1", 1, true, true, s, e,
       {"G91", "G91.1", "G2 X-5.50000 Y5.50000 Z-0.25000 I-5.50000 J0.00000"}},
      {"P1-C", 2, true, true, s, e,
       {"G91", "G91.1", "G2 X-5.50000 Y5.50000 Z-0.25000 I5.50000 J0.00000"}},
      {"C-P2", 3, true, true, s, e,
       {"G91", "G91.1", "G2 X-5.50000 Y5.50000 Z-0.25000 I0.00000 J-5.50000"}},
      {"P2-C", 4, true, true, s, e,
       {"G91", "G91.1", "G2 X-5.50000 Y5.50000 Z-0.25000 I0.00000 J5.50000"}},
      {"C-P1 within a run", 1, true, false, s, e,
       {"G2 X-5.50000 Y5.50000 Z-0.25000 I-5.50000 J0.00000"}},
      {"P2-C without G91.1", 4, false, true, s, e,
       {"G91", "G2 X-5.50000 Y5.50000 Z-0.25000 I0.00000 J5.50000"}},
      {"absolute, no G91.1", 0, false, true, s, e,
       {"G2 X0.00000 Y5.50000 Z3.25000 I0.00000 J0.00000"}},
      {"complete circle C-P1", 1, false, false, {3, 0, 2}, {3, 0, 1},
       {"G2 X0.00000 Y0.00000 Z-1.00000 I-3.00000 J0.00000"}},
      {"complete circle C-P2", 3, false, false, {3, 4, 2}, {3, 4, 1},
       {"G2 X0.00000 Y0.00000 Z-1.00000 I-3.00000 J-4.00000"}},
      {"complete circle absolute", 0, false, false, {3, 0, 2}, {3, 0, 1},
       {"G2 X3.00000 Y0.00000 Z1.00000 I0.00000 J0.00000"}},
      {"tiny negative difference", 1, false, false, {1.000004, 0, 0.5}, {1, 0, 0},
       {"G2 X0.00000 Y0.00000 Z-0.50000 I-1.00000 J0.00000"}},
      {"mode 5", 5, true, true, s, e, {UnknownModeComment()}},
      {"mode -1 within a run", -1, true, false, s, e, {UnknownModeComment()}},
  };
  // clang-format on
  for (const ArcRow& row : rows) {
    SCOPED_TRACE(row.name);
    ThreadJob job;
    job.CentreType = row.mode;
    job.UseG901 = row.useG901;
    EXPECT_EQ(OneArc(job, row.start, row.end, !row.firstOfRun).lines, row.expected);
  }
}

// An arc whose written end is its written start would be read as a full circle at constant Z:
// it is left out, with the G91 that would open its run; a circle that falls by the smallest
// written step, or ends a last digit away, is kept.
TEST(MoveWriter, LeavesOutAFlatFullCircle) {
  struct FlatRow {
    const char* name;
    std::int8_t mode;
    bool firstOfRun;
    Point3 start;
    Point3 end;
    bool written;
    Lines expected;
  };
  // clang-format off
  const std::vector<FlatRow> rows = {
      {"absolute, the same point", 0, true, {-0.744, 0.35829, 1}, {-0.744, 0.35829, 1}, false, {}},
      {"absolute, a rounding apart", 0, false, {-0.744, 0.358294, 1.0000000001},
       {-0.7440000002, 0.358286, 0.999999999}, false, {}},
      {"C-P1 first of run: no G91 either", 1, true, {1.000004, 0, 0}, {1, 0, 0}, false, {}},
      {"P2-C within a run", 4, false, {3, 4, 2.0000001}, {3, 4, 2}, false, {}},
      {"absolute, Z one step lower", 0, false, {3, 0, 2}, {3, 0, 1.99999}, true,
       {"G2 X3.00000 Y0.00000 Z1.99999 I0.00000 J0.00000"}},
      {"absolute, X a last digit away", 0, false, {3, 0, 2}, {3.000006, 0, 2}, true,
       {"G2 X3.00001 Y0.00000 Z2.00000 I0.00000 J0.00000"}},
      {"C-P2 first of run, Z one step lower", 3, true, {3, 4, 2}, {3, 4, 1.99999}, true,
       {"G91", "G2 X0.00000 Y0.00000 Z-0.00001 I-3.00000 J-4.00000"}},
  };
  // clang-format on
  for (const FlatRow& row : rows) {
    SCOPED_TRACE(row.name);
    ThreadJob job;
    job.CentreType = row.mode;
    job.UseG901 = false;
    const ArcResult result = OneArc(job, row.start, row.end, !row.firstOfRun);
    EXPECT_EQ(result.lines, row.expected);
    EXPECT_EQ(result.arcs, row.written ? 1U : 0U);
  }
}

TEST(MoveWriter, TheRotationGivesTheMotionWord) {
  ThreadJob job;
  job.CentreType = 2;
  job.UseG901 = false;
  ProgramListing listing(MoveRecording::On);
  MoveWriter moves(listing, job);
  moves.Rapid({true, true, true, 50, 17, 7});
  moves.Arc({52.5, 22, 8.5}, {50, 20}, Rotation::CounterClockwise);
  moves.Arc({50, 17, 10}, {50, 20}, Rotation::Clockwise);
  EXPECT_EQ(listing.Lines(), (Lines{"G0 X50.00000 Y17.00000 Z7", "G91",
                                    "G3 X2.50000 Y5.00000 Z1.50000 I0.00000 J-3.00000",
                                    "G2 X-2.50000 Y-5.00000 Z1.50000 I2.50000 J2.00000"}));
  ASSERT_EQ(listing.Moves().size(), 3U);
  EXPECT_FALSE(listing.Moves()[1].clockwise);
  EXPECT_TRUE(listing.Moves()[2].clockwise);
}

// The run of arcs ends where the path says, or at the latest before the next straight move:
// a G1 or G0 is never written while G91 is in force.
TEST(MoveWriter, EndsTheRunOfArcsInEveryMode) {
  struct Row {
    std::int8_t mode;
    bool useG901;
    Lines restore;
  };
  // clang-format off
  const std::vector<Row> rows = {
      {0, true, {}},           {0, false, {}},          {1, true, {"G90", "G90.1"}},
      {3, false, {"G90"}},     {4, true, {"G90", "G90.1"}},
      {5, true, {"G90", "G90.1"}},  // unknown modes are restored too
      {-1, false, {"G90"}},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "mode " << int{row.mode} << " G90.1 " << row.useG901);
    ThreadJob job;
    job.CentreType = row.mode;
    job.UseG901 = row.useG901;
    for (const bool byThePath : {true, false}) {
      ProgramListing listing;
      MoveWriter moves(listing, job);
      moves.Rapid({true, true, true, 3, 0, 2});
      moves.Arc({3, 0, 1}, {0, 0}, Rotation::Clockwise);
      const std::size_t afterArc = listing.Count();
      if (byThePath) moves.EndArcRun();
      moves.Comment({"away"});
      moves.Feed(AxisTarget::XY(0, 0));
      moves.EndArcRun();  // nothing more: no arc since the restore
      Lines tail;
      for (std::size_t i = afterArc; i < listing.Count(); ++i) tail.emplace_back(listing.Line(i));
      Lines expected;
      if (byThePath) expected = row.restore;
      expected.emplace_back("(away)");
      if (!byThePath) expected.insert(expected.end(), row.restore.begin(), row.restore.end());
      expected.emplace_back("G1 X0.00000 Y0.00000");
      EXPECT_EQ(tail, expected) << (byThePath ? "ended by the path" : "ended by the feed");
    }
  }
}

TEST(MoveWriter, TheLengthOffsetGoesOnTheNextRapidOnly) {
  ProgramListing listing;
  MoveWriter moves(listing, ThreadJob{});
  moves.StartLengthOffset(3);
  moves.Rapid(AxisTarget::Z(5));
  moves.Rapid(AxisTarget::Z(4));
  EXPECT_EQ(listing.Lines(), (Lines{"G0 G43 H3 Z5", "G0 Z4"}));
}

// A helix of several turns on a control without a word for them: a line a turn, Z shared out.
TEST(MoveWriter, WritesTheWholeTurnsOfAHelixALineEach) {
  ThreadJob job;
  job.CentreType = 0;
  ProgramListing listing(MoveRecording::On);
  MoveWriter moves(listing, job);
  moves.Rapid({true, true, true, 3, 0, 3});
  moves.Arc({0, 3, 0}, {0, 0}, Rotation::Clockwise, 3);
  EXPECT_EQ(listing.Lines(),
            (Lines{"G0 X3.00000 Y0.00000 Z3", "G2 X3.00000 Y0.00000 Z2.00000 I0.00000 J0.00000",
                   "G2 X3.00000 Y0.00000 Z1.00000 I0.00000 J0.00000",
                   "G2 X0.00000 Y3.00000 Z0.00000 I0.00000 J0.00000"}));
  EXPECT_EQ(listing.Moves().size(), 4U);
}

// What is recorded for the preview comes from the same call as the line: a rapid records the
// axes it names, an arc its end and centre as the control reads them.
TEST(MoveWriter, RecordsEachMoveFromItsOwnCall) {
  ThreadJob job;
  job.CentreType = 1;
  job.UseG901 = false;
  job.Decimals = 3;
  ProgramListing listing(MoveRecording::On);
  listing.SetDialect(DialectOf(job));
  MoveWriter moves(listing, job);
  moves.Rapid(AxisTarget::XY(1.00004, 0));
  moves.Feed(AxisTarget::Z(-2));
  moves.Arc({0, 1.00004, -2.5}, {0.00004, 0}, Rotation::CounterClockwise);
  ASSERT_EQ(listing.Moves().size(), 3U);
  EXPECT_EQ(listing.Moves()[0].end.x, 1.00004);
  EXPECT_EQ(listing.Moves()[1].start.x, 1.00004);
  EXPECT_EQ(listing.Moves()[1].end.z, -2);
  EXPECT_EQ(listing.Moves()[2].end.y, 1);
  EXPECT_EQ(listing.Moves()[2].centre.x, 0);
  EXPECT_EQ(listing.Line(2), "G91");
  EXPECT_EQ(listing.Line(3), "G3 X-1.000 Y1.000 Z-0.500 I-1.000 J0.000");
}

// The set-up words in the default program and on GRBL, which has neither a tool changer nor mist.
TEST(MoveWriter, SaysTheSetUpInTheControlsWords) {
  struct Row {
    const char* controller;
    bool toolEnd;  // a tool call with the offsets measured to the end of the tool
    Lines expected;
  };
  const std::vector<Row> rows = {
      {"", false, {"T7 M6", "S1200 M3", "M7", "M8", "M9", "M5"}},
      {"grbl",
       true,
       {"(Before the start: load tool 7 and set Z zero with the end of the tool)", "S1200 M3", "M8",
        "M8", "M9", "M5"}},
      {"grbl",
       false,
       {"(Before the start: load tool 7 and set Z zero with its cutting point)", "S1200 M3", "M8",
        "M8", "M9", "M5"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.controller) + (row.toolEnd ? ", tool end" : ""));
    ThreadJob job;
    job.Controller = row.controller;
    job.ToolCall = row.toolEnd;
    job.OffsetToCuttingPoint = false;
    ProgramListing listing;
    listing.SetDialect(DialectOf(job));
    MoveWriter moves(listing, job);
    moves.ChangeTool(7);
    moves.Spindle(1200);
    moves.Coolant(CoolantFlow::Mist);
    moves.Coolant(CoolantFlow::Flood);
    moves.Coolant(CoolantFlow::Off);
    moves.Spindle(0);
    EXPECT_EQ(listing.Lines(), row.expected);
  }
}

TEST(MoveWriter, SupportAddressIsTheConfiguredOne) {
  EXPECT_EQ(SupportAddress(), VANE_SUPPORT_URL);
}

}  // namespace
}  // namespace vane::core
