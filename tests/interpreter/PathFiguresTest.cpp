// Cutting length, rapid length and cycle time, per job and per thread start, against the same
// figures worked out from LinuxCNC's canonical moves; and `vane --report` printing them.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "CanonicalMoves.h"
#include "Rs274.h"
#include "Subprocess.h"
#include "TestJobs.h"
#include "core/path/PathFigures.h"

namespace vane::testing {
namespace {

using Kind = CanonicalMove::Kind;

constexpr double kRelativeTolerance = 1e-4;  // 0.01 %

struct Figures {
  double cutting = 0, rapid = 0, seconds = 0;
};

// The length of a canonical move: a chord, or for an arc its helix, turning the way its
// rotation says; equal end points are a whole turn.
double CanonicalLength(const CanonicalMove& m) {
  const double dz = m.z - m.startZ;
  if (m.kind != Kind::Arc)
    return std::sqrt(std::pow(m.x - m.startX, 2) + std::pow(m.y - m.startY, 2) + dz * dz);
  const double a0 = std::atan2(m.startY - m.centreY, m.startX - m.centreX);
  const double a1 = std::atan2(m.y - m.centreY, m.x - m.centreX);
  const double turn = 2 * std::numbers::pi;
  double sweep = m.rotation < 0 ? a0 - a1 : a1 - a0;
  while (sweep <= 0) sweep += turn;
  while (sweep > turn) sweep -= turn;
  if (m.x == m.startX && m.y == m.startY) sweep = turn;
  sweep += (std::abs(m.rotation) - 1) * turn;
  return std::hypot(sweep * std::hypot(m.startX - m.centreX, m.startY - m.centreY), dz);
}

struct Expected {
  Figures job;
  std::vector<Figures> starts;
};

// From the interpreter's moves of `program`: each counts once the lines before it have named
// X, Y and Z; a move belongs to the start whose comment ("Rapid to Thread k Start ...",
// "Thread Start k") last came before its line, until "Move to Thread Centre to Finish".
Expected FromInterpreter(const std::string& program, int starts, double rapidRate) {
  const Interpretation result = Interpret(program);
  EXPECT_EQ(result.complaints, "");
  Expected expected;
  expected.starts.resize(static_cast<std::size_t>(starts));
  std::vector<std::string> motion;
  std::vector<int> startOfLine;
  int start = 0;
  std::istringstream lines(program);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    int k = 0;
    if (std::sscanf(line.c_str(), "(Rapid to Thread %d Start", &k) == 1 ||
        std::sscanf(line.c_str(), "(Thread Start %d)", &k) == 1) {
      start = k;
    }
    if (line == "(Move to Thread Centre to Finish)") start = 0;
    if (!MotionLines({line}).empty()) {
      motion.push_back(line);
      startOfLine.push_back(start);
    }
  }
  EXPECT_EQ(motion.size(), result.trace.moves.size());
  bool x = false, y = false, z = false;
  for (std::size_t i = 0; i < result.trace.moves.size() && i < motion.size(); ++i) {
    const bool counts = x && y && z;
    x = x || motion[i].find(" X") != std::string::npos;
    y = y || motion[i].find(" Y") != std::string::npos;
    z = z || motion[i].find(" Z") != std::string::npos;
    if (!counts) continue;
    const CanonicalMove& m = result.trace.moves[i];
    const double length = CanonicalLength(m);
    Figures part;
    if (m.kind == Kind::Traverse) {
      part.rapid = length;
      part.seconds = 60 * length / rapidRate;
    } else {
      part.cutting = length;
      part.seconds = 60 * length / m.feed;
    }
    for (Figures* sum :
         {&expected.job, startOfLine[i] > 0
                             ? &expected.starts[static_cast<std::size_t>(startOfLine[i] - 1)]
                             : nullptr}) {
      if (sum == nullptr) continue;
      sum->cutting += part.cutting;
      sum->rapid += part.rapid;
      sum->seconds += part.seconds;
    }
  }
  return expected;
}

void ExpectClose(double actual, double expected, double printedStep, const char* what) {
  EXPECT_NEAR(actual, expected, expected * kRelativeTolerance + printedStep / 2) << what;
}

class PathFiguresAgainstInterpreter : public ::testing::TestWithParam<JobRow> {};

TEST_P(PathFiguresAgainstInterpreter, PerJobAndPerStart) {
  const JobRow& row = GetParam();
  const double rapidRate = 3000;
  const core::ProgramListing listing = Generate(row);
  const Expected expected = FromInterpreter(listing.CrLfText(), row.N, rapidRate);
  const core::PathFigures figures = core::MeasurePath(listing.Moves(), rapidRate);
  ExpectClose(figures.job.cutting, expected.job.cutting, 0, "cutting length");
  ExpectClose(figures.job.rapid, expected.job.rapid, 0, "rapid length");
  ExpectClose(figures.job.seconds, expected.job.seconds, 0, "cycle time");
  ASSERT_EQ(figures.starts.size(), expected.starts.size());
  for (std::size_t k = 0; k < expected.starts.size(); ++k) {
    SCOPED_TRACE("start " + std::to_string(k + 1));
    ExpectClose(figures.starts[k].cutting, expected.starts[k].cutting, 0, "cutting length");
    ExpectClose(figures.starts[k].rapid, expected.starts[k].rapid, 0, "rapid length");
    ExpectClose(figures.starts[k].seconds, expected.starts[k].seconds, 0, "cycle time");
  }
}

// The command line of the same job.
std::vector<std::string> VaneArguments(const JobRow& row) {
  const auto text = [](double value) {
    std::ostringstream out;
    out.precision(17);
    out << value;
    return out.str();
  };
  return {VANE_BINARY,     row.path == JobPath::External ? "external" : "internal",
          "--toolD",       text(row.toolD),
          "--toolL",       "30",
          "--toolL1",      text(row.toolL1),
          "--CX",          text(row.CX),
          "--CY",          text(row.CY),
          "--CZ",          text(row.CZ),
          "--D",           text(row.D),
          "--F",           text(row.F),
          "--G",           text(row.G),
          "--L",           text(row.L),
          "--N",           std::to_string(row.N),
          "--P",           text(row.P),
          "--SA",          text(row.SA),
          "--centre-type", std::to_string(row.centreType),
          "--g901",        row.useG901 ? "1" : "0",
          "--footer",      "M2"};
}

TEST_P(PathFiguresAgainstInterpreter, VaneReportsThemAfterTheProgram) {
  const JobRow& row = GetParam();
  std::vector<std::string> args = VaneArguments(row);
  if (row.path == JobPath::Climb) args.insert(args.end(), {"--climb", "1"});
  if (row.path == JobPath::Conventional) args.insert(args.end(), {"--climb", "0"});
  args.insert(args.end(), {"--report", "--rapid-rate", "2500"});
  const ProcessResult run = RunProcess({args, {}, {"LC_ALL=C"}, std::chrono::seconds(60)});
  ASSERT_TRUE(run.exited);
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const Expected expected = FromInterpreter(run.out, row.N, 2500);

  // The report follows the job's warnings, if any.
  std::size_t report = 0;
  while (run.err.compare(report, 9, "warning: ") == 0) report = run.err.find('\n', report) + 1;
  double cutting = 0, rapid = 0, seconds = 0;
  char tail[64] = {};
  ASSERT_EQ(
      std::sscanf(run.err.c_str() + report,
                  "cutting length: %lf mm\nrapid length: %lf mm\ncycle time: %lf s at %63[^\n]",
                  &cutting, &rapid, &seconds, tail),
      4)
      << run.err;
  EXPECT_EQ(std::string(tail), "rapid rate 2500 mm/min");
  ExpectClose(cutting, expected.job.cutting, 0.001, "cutting length");
  ExpectClose(rapid, expected.job.rapid, 0.001, "rapid length");
  ExpectClose(seconds, expected.job.seconds, 0.1, "cycle time");
  // Exactly three lines, each with three decimals or one for the time.
  std::istringstream lines(run.err.substr(report));
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].size() - all[0].find('.'), 7u) << all[0];  // ".123 mm"
  EXPECT_EQ(all[2].find(" s at"), all[2].find('.') + 2) << all[2];
}

// clang-format off
const JobRow kFigureJobs[] = {
    // name, path, toolD, D, P, N, L, G, toolL1, CX, CY, CZ, SA, F, centre type, G90.1/G91.1
    {"conventional three starts", JobPath::Conventional, 6, 16, 1.25, 3, 10.7, 1.7, 2.2, -12.5, 7.25, -3, 17.3, 180, 0, true},
    {"conventional two starts C-P1", JobPath::Conventional, 4, 6, 0.35, 2, 5, 1, 1.1, 3, 4, 0, 333.3, 90, 1, true},
    {"climb three starts", JobPath::Climb, 6, 14, 0.7, 3, 6.3, 1.3, 1.8, 5, -5, 2.5, 359.99, 120, 1, false},
    {"climb two starts whole turns", JobPath::Climb, 6, 12, 1.75, 2, 3, 2, 2, 50, 20, 10, 45, 250, 0, true},
    {"external three starts", JobPath::External, 6, 20, 2, 3, 9, 1.5, 2, 100, -40, 0, 271.3, 300, 1, false},
    {"external four starts", JobPath::External, 10, 30, 3.5, 4, 12, 3, 3, -7, 2, 5, 123.4, 300, 0, true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Jobs, PathFiguresAgainstInterpreter, ::testing::ValuesIn(kFigureJobs),
                         [](const auto& info) { return RowName(info.param.name); });

}  // namespace
}  // namespace vane::testing
