// The rules of the path figures that the interpreter comparison does not reach: the sweep of an
// arc, a helix's length, where counting starts, a feed before any F, and the rapid rate.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/listing/PathReport.h"
#include "core/path/PathFigures.h"

namespace vane::core {
namespace {

constexpr double kPi = std::numbers::pi;

ToolMove Arc(Point3 start, Point3 end, bool clockwise) {
  ToolMove move;
  move.kind = MoveKind::Arc;
  move.start = start;
  move.end = end;
  move.clockwise = clockwise;
  move.startKnown = true;
  move.feed = 60;
  return move;
}

struct SweepRow {
  const char* name;
  ToolMove arc;
  double sweep;
};

TEST(PathFigures, ArcSweepTurnsTheWayTheArcGoes) {
  const std::vector<SweepRow> rows = {
      {"clockwise three quarters", Arc({5, 0, 0}, {0, 5, 0}, true), 1.5 * kPi},
      {"counter-clockwise quarter", Arc({5, 0, 0}, {0, 5, 0}, false), 0.5 * kPi},
      {"whole turn", Arc({5, 0, 2}, {5, 0, 1}, true), 2 * kPi},
      {"half turn through the negative axis", Arc({-5, 0, 0}, {5, 0, 0}, false), kPi},
  };
  for (const auto& row : rows) EXPECT_NEAR(ArcSweep(row.arc), row.sweep, 1e-12) << row.name;
  // A whole turn of radius 1 falling 1: the helix's length.
  EXPECT_NEAR(MoveLength(Arc({1, 0, 1}, {1, 0, 0}, true)), std::sqrt(4 * kPi * kPi + 1), 1e-12);
}

TEST(PathFigures, CountFromTheFirstKnownPointAtTheFeedInForce) {
  ToolMove up;  // where the machine stood is unknown: not counted
  up.kind = MoveKind::Rapid;
  up.end = {0, 0, 10};
  ToolMove over;  // Z known, X and Y not yet: not counted either
  over.kind = MoveKind::Rapid;
  over.start = {0, 0, 10};
  over.end = {30, 40, 10};
  ToolMove down;  // 10 mm at the rapid rate
  down.kind = MoveKind::Rapid;
  down.start = over.end;
  down.end = {30, 40, 0};
  down.startKnown = true;
  down.threadStart = 2;
  ToolMove cut = Arc({30, 40, 0}, {30, 40, -1}, false);  // a whole turn about the origin
  cut.threadStart = 2;
  ToolMove unfed = cut;  // no F in force: length, but no time
  unfed.feed = 0;
  unfed.threadStart = 0;

  const PathFigures figures = MeasurePath({up, over, down, cut, unfed}, 600);
  const double turn = std::sqrt(std::pow(2 * kPi * 50, 2) + 1);
  EXPECT_NEAR(figures.job.rapid, 10, 1e-12);
  EXPECT_NEAR(figures.job.cutting, 2 * turn, 1e-9);
  EXPECT_NEAR(figures.job.seconds, 10.0 / 600 * 60 + turn / 60 * 60, 1e-9);
  ASSERT_EQ(figures.starts.size(), 2u);  // start 1 made no move
  EXPECT_EQ(figures.starts[0].cutting, 0);
  EXPECT_NEAR(figures.starts[1].cutting, turn, 1e-9);
  EXPECT_NEAR(figures.starts[1].rapid, 10, 1e-12);

  PathFigures retimed = figures;
  RetimeRapids(retimed, 1200);
  EXPECT_NEAR(retimed.job.seconds, 10.0 / 1200 * 60 + turn, 1e-9);
  EXPECT_NEAR(retimed.starts[1].seconds, 10.0 / 1200 * 60 + turn, 1e-9);
}

TEST(PathFigures, ReportHasTheThreeLinesOfTheCommandLine) {
  PathLengths figures;
  figures.cutting = 123.4564;
  figures.rapid = 45.678;
  figures.seconds = 83.44;
  EXPECT_EQ(PathReport(figures, 5000),
            "cutting length: 123.456 mm\nrapid length: 45.678 mm\n"
            "cycle time: 83.4 s at rapid rate 5000 mm/min\n");
}

}  // namespace
}  // namespace vane::core
