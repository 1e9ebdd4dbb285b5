// The first arc onto the helix, through LinuxCNC's interpreter: where the entry lies just below
// the top of the helix (within the 0.0001 mm the entry rule allows), the arc is a whole turn
// from the point it starts at, never a sliver with a plunge of a whole lead; and every start
// still ends exactly at the thread bottom, never below it. The tool comes to the entry from
// the clearance height, whose text the interpreter must read as a height.

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "CanonicalMoves.h"
#include "Rs274.h"
#include "Subprocess.h"
#include "tests/RowName.h"

namespace vane::testing {
namespace {

using Kind = CanonicalMove::Kind;

constexpr double kTolerance = 1e-4;  // mm; the interpreter reports four decimals

struct EntryRow {
  const char* name;
  const char* program;  // "internal" or "external"
  const char* G;
  const char* toolL1;
  bool wholeTurn;  // the first arc ends where it starts
};

// With P 1 the top of the helix lies G + TL1 above CZ and the entry is the first whole turn
// from the bottom at or above it. G 2.00004 and 2.00006 put the entry 0.00004 and 0.00006 (less
// and more than half a 0.0001 step) below the top; G 2.00011 puts it out of the rule's reach;
// G 0.3 with TL1 0.2 puts it at the top's angle plus half a turn: the long way round.
const std::vector<EntryRow> kRows{
    {"stud 0.4 step below the top", "external", "2.00004", "2", true},
    {"stud 0.6 step below the top", "external", "2.00006", "2", true},
    {"hole 0.6 step below the top", "internal", "2.00006", "2", true},
    {"stud beyond the rule", "external", "2.00011", "2", false},
    {"stud the long way round", "external", "0.3", "0.2", false},
};

ProcessRun Command(std::vector<std::string> argv) {
  ProcessRun run;
  run.argv = std::move(argv);
  return run;
}

std::string Program(const EntryRow& row) {
  std::vector<std::string> argv{
      VANE_BINARY,     row.program, "--G",     row.G, "--toolL1", row.toolL1, "--P",     "1",
      "--L",           "10",        "--toolL", "30",  "--D",      "12",       "--toolD", "6",
      "--N",           "1",         "--CZ",    "0",   "--SA",     "0",        "--g901",  "1",
      "--centre-type", "0"};
  // A hole is cut from the top down by conventional milling, as a stud is.
  if (std::string(row.program) == "internal") argv.insert(argv.end(), {"--climb", "0"});
  const ProcessResult run = RunProcess(Command(argv));
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  return run.out;
}

class EntryArcRow : public ::testing::TestWithParam<EntryRow> {};

TEST_P(EntryArcRow, JustBelowTheTopTheFirstArcIsAWholeTurnAndTheThreadEndsAtItsBottom) {
  const EntryRow& row = GetParam();
  const Interpretation run = Interpret(Program(row));
  EXPECT_EQ(run.complaints, "");
  std::vector<CanonicalMove> arcs;
  for (const CanonicalMove& move : run.trace.moves) {
    if (move.kind == Kind::Arc) arcs.push_back(move);
  }
  ASSERT_GE(arcs.size(), 2U);
  const CanonicalMove& first = arcs.front();
  const bool closed = std::hypot(first.x - first.startX, first.y - first.startY) < kTolerance;
  EXPECT_EQ(closed, row.wholeTurn);
  // The first arc descends by at most one lead whatever it sweeps.
  EXPECT_LE(first.startZ - first.z, 1 + kTolerance);
  for (const CanonicalMove& arc : arcs) EXPECT_GE(arc.z, -10 - kTolerance);
  EXPECT_NEAR(arcs.back().z, -10, kTolerance) << "the thread ends at CZ - L";
  // Every circle after the first goes down exactly one lead.
  for (std::size_t i = 1; i < arcs.size(); ++i) {
    EXPECT_NEAR(arcs[i].startZ - arcs[i].z, 1, kTolerance) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(EntryArc, EntryArcRow, ::testing::ValuesIn(kRows), tests::ByRowName{});

// A program written while the field texts are read with a decimal comma is written with points,
// and the interpreter takes it.
TEST(EntryArc, ProgramsOfCommaFieldsAreWrittenWithPointsAndAccepted) {
  const ProcessResult run =
      RunProcess(Command({VANE_BINARY, "external", "--decimal-separator", ",", "--P", "1,5", "--D",
                          "12,5", "--G", "2,25", "--L", "7,5", "--g901", "1"}));
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_FALSE(std::regex_search(run.out, std::regex("[0-9],[0-9]"))) << run.out;
  EXPECT_NE(run.out.find("(M12.5x1.5, 7.5 Long)"), std::string::npos);
  const Interpretation interpreted = Interpret(run.out);
  EXPECT_EQ(interpreted.complaints, "");
  EXPECT_TRUE(interpreted.trace.programEnded);
}

// A clearance height whose general form takes an exponent (CZ -1.1 + G 0.6 + TL1 0.5 is
// -1.1E-16; CZ 0.00001 with no gap is 1E-5) is written to five decimals, which the interpreter
// takes (it reads an E word as a command of its own), and the tool goes to that height. A
// retract height is written the same way.
struct HeightRow {
  const char* name;
  std::vector<std::string> options;
  const char* heightLine;  // the set-up's rapid, or the rapid to the retract height
  double height;           // where the first rapid takes the tool
};

const std::vector<HeightRow> kHeightRows{
    {"hole, conventional",
     {"internal", "--climb", "0", "--CZ", "-1.1", "--G", "0.6", "--toolL1", "0.5"},
     "G0 Z0.00000",
     0},
    {"hole, climb milled",
     {"internal", "--climb", "1", "--CZ", "-1.1", "--G", "0.6", "--toolL1", "0.5"},
     "G0 Z0.00000",
     0},
    {"stud", {"external", "--CZ", "-1.1", "--G", "0.6", "--toolL1", "0.5"}, "G0 Z0.00000", 0},
    {"stud a hundredth of a micrometre up",
     {"external", "--CZ", "0.00001", "--G", "0", "--toolL1", "0"},
     "G0 Z0.00001",
     0.00001},
    {"retract height of a hundredth of a micrometre",
     {"external", "--CZ", "-1.1", "--G", "0.6", "--toolL1", "0.5", "--at", "30,0",
      "--retract-height", "0.00001"},
     "G0 Z0.00001",
     0},
};

class HeightNearZero : public ::testing::TestWithParam<HeightRow> {};

TEST_P(HeightNearZero, IsWrittenWithoutAnExponentAndReached) {
  const HeightRow& row = GetParam();
  std::vector<std::string> argv{VANE_BINARY, "--P", "1", "--L", "5", "--g901", "1"};
  argv.insert(argv.begin() + 1, row.options.begin(), row.options.end());
  const ProcessResult run = RunProcess(Command(argv));
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_FALSE(std::regex_search(run.out, std::regex("\\b[XYZIJF]-?[0-9.]+E"))) << run.out;
  EXPECT_NE(run.out.find(std::string(row.heightLine) + "\r\n"), std::string::npos) << run.out;
  const Interpretation interpreted = Interpret(run.out);
  EXPECT_EQ(interpreted.complaints, "");
  EXPECT_TRUE(interpreted.trace.programEnded);
  ASSERT_FALSE(interpreted.trace.moves.empty());
  const CanonicalMove& first = interpreted.trace.moves.front();
  EXPECT_EQ(first.kind, Kind::Traverse);
  EXPECT_NEAR(first.z, row.height, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(EntryArc, HeightNearZero, ::testing::ValuesIn(kHeightRows),
                         tests::ByRowName{});

}  // namespace
}  // namespace vane::testing
