#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/BuildConfig.h"
#include "core/path/ArcMove.h"

namespace vane::core {
namespace {

using Lines = std::vector<std::string>;

std::string UnknownModeComment() {
  return "(Unknown Incremental Arc Definition Encountered. Please contact Technical Support at " +
         std::string(VANE_SUPPORT_URL) + ")";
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

TEST(ArcMove, WritesEveryCentreMode) {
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
    ProgramListing listing(MoveRecording::On);
    listing.Add("(before)");
    AppendArcMove(listing, job, "G2", row.start, row.end, {0, 0}, row.firstOfRun);
    Lines expected{"(before)"};
    expected.insert(expected.end(), row.expected.begin(), row.expected.end());
    EXPECT_EQ(listing.Lines(), expected);
  }
}

// An arc whose written end is its written start would be read as a full circle at constant Z:
// it is left out, with the G91 that would open its run; a circle that falls by the smallest
// written step, or ends a last digit away, is kept.
TEST(ArcMove, LeavesOutAFlatFullCircle) {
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
    ProgramListing listing(MoveRecording::On);
    EXPECT_EQ(AppendArcMove(listing, job, "G2", row.start, row.end, {0, 0}, row.firstOfRun),
              row.written);
    EXPECT_EQ(listing.Lines(), row.expected);
    EXPECT_EQ(listing.Moves().size(), row.written ? 1U : 0U);
  }
}

TEST(ArcMove, MotionWordLeadsTheLine) {
  ThreadJob job;
  job.CentreType = 2;
  job.UseG901 = false;
  ProgramListing listing(MoveRecording::On);
  AppendArcMove(listing, job, "G3", {50, 17, 7}, {52.5, 22, 8.5}, {50, 20}, false);
  EXPECT_EQ(listing.Lines(), Lines{"G3 X2.50000 Y5.00000 Z1.50000 I0.00000 J-3.00000"});
}

TEST(ArcMove, AbsoluteRestore) {
  struct Row {
    std::int8_t mode;
    bool useG901;
    Lines expected;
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
    ProgramListing listing(MoveRecording::On);
    AppendAbsoluteRestore(listing, job);
    EXPECT_EQ(listing.Lines(), row.expected);
  }
}

TEST(ArcMove, SupportAddressIsTheConfiguredOne) { EXPECT_EQ(SupportAddress(), VANE_SUPPORT_URL); }

}  // namespace
}  // namespace vane::core
