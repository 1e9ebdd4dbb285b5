// Jobs whose number of turns comes out a whole number plus a rounding error, through LinuxCNC's
// interpreter: no arc ends where it starts (a controller cuts that as a full circle at constant
// Z, in the air), the comment of the left-out arc stays, the helix still runs from the thread
// bottom to the clearance height, and a left-hand program stays the mirror image of the
// right-hand one (Y mirrored in the line Y = CY = 0, the start angle negated, the turns
// reversed; a hole's climb milling becomes conventional milling).
// Each job was found by running random jobs and looking for such an arc in the listing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

constexpr double kTolerance = 2e-4;  // mm; the interpreter reports four decimals

struct FlatRow {
  const char* name;
  std::vector<std::string> args;  // after the program's name; the hand is added
  bool leftHand;
  const char* comment;  // the comment of the arc that came out flat
  double bottom;        // CZ - L
  double clearance;     // CZ + G + TL1
};

const std::vector<FlatRow> kRows{
    {"hole climb milled, final arc",
     {"internal", "--D", "4", "--P", "0.7", "--L", "9.5", "--G", "1", "--toolL1", "0", "--toolD",
      "2.5", "--toolD1", "1.8", "--toolL", "15"},
     false,
     "(Final arc to Clearance Height)",
     -9.5,
     1},
    {"left-hand stud, initial arc, C-P1",
     {"external", "--D",     "3",        "--P",  "1.5",     "--L",           "18.5",
      "--G",      "1",       "--toolL1", "0",    "--toolD", "1.7",           "--toolD1",
      "1.2",      "--toolL", "40",       "--SA", "272.87",  "--centre-type", "1"},
     true,
     "(Initial partial Arc)",
     -18.5,
     1},
    {"left-hand stud, three starts, initial arcs",
     {"external", "--D",      "24",  "--P",     "2.5",  "--L",           "8", "--G",
      "0.5",      "--toolL1", "1.5", "--toolD", "12.8", "--toolD1",      "9", "--toolL",
      "40",       "--N",      "3",   "--SA",    "700",  "--centre-type", "0"},
     true,
     "(Initial partial Arc)",
     -8,
     2},
    {"left-hand hole conventional milled, two starts, P2-C",
     {"internal",      "--D",     "24",       "--P", "0.35",    "--L",  "18.5",
      "--G",           "1",       "--toolL1", "1.5", "--toolD", "10.6", "--toolD1",
      "7.4",           "--toolL", "40",       "--N", "2",       "--SA", "90",
      "--centre-type", "4",       "--climb",  "0"},
     true,
     "(Final arc to Clearance Height)",
     -18.5,
     2.5},
    {"left-hand hole climb milled, two starts, initial arcs",
     {"internal",      "--D",     "30",       "--P", "3",       "--L",  "21.5",
      "--G",           "2",       "--toolL1", "0.5", "--toolD", "12",   "--toolD1",
      "8.4",           "--toolL", "40",       "--N", "2",       "--SA", "300",
      "--centre-type", "0",       "--climb",  "1"},
     true,
     "(Initial partial Arc)",
     -21.5,
     2.5},
    {"hole climb milled, three starts, two passes, C-P1",
     {"internal",      "--D",     "30",       "--P", "0.35",     "--L",  "7",
      "--G",           "3",       "--toolL1", "0.5", "--toolD",  "16.4", "--toolD1",
      "11.5",          "--toolL", "40",       "--N", "3",        "--SA", "30",
      "--centre-type", "1",       "--climb",  "1",   "--passes", "2"},
     false,
     "(Final arc to Clearance Height)",
     -7,
     3.5},
};

std::string Listing(std::vector<std::string> args, bool leftHand) {
  args.insert(args.begin(), VANE_BINARY);
  args.insert(args.end(), {"--hand", leftHand ? "1" : "0"});
  ProcessRun run;
  run.argv = std::move(args);
  const ProcessResult result = RunProcess(run);
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  return result.out;
}

// The same job cut by the other hand: the start angle negated, a hole's milling direction
// swapped (climb milling is the default).
std::vector<std::string> OtherHand(std::vector<std::string> args) {
  bool angle = false;
  bool climb = false;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--SA") {
      args[i + 1] = "-" + args[i + 1];
      angle = true;
    } else if (args[i] == "--climb") {
      args[i + 1] = args[i + 1] == "1" ? "0" : "1";
      climb = true;
    }
  }
  if (!angle) args.insert(args.end(), {"--SA", "-0"});
  if (args[0] == "internal" && !climb) args.insert(args.end(), {"--climb", "0"});
  return args;
}

class FlatCircleRow : public ::testing::TestWithParam<FlatRow> {};

TEST_P(FlatCircleRow, NoArcEndsWhereItStarts) {
  const FlatRow& row = GetParam();
  const std::string program = Listing(row.args, row.leftHand);
  const Interpretation run = Interpret(program);
  EXPECT_EQ(run.complaints, "");
  EXPECT_TRUE(run.trace.programEnded);

  double lowest = 1e9;
  double highest = -1e9;
  std::size_t arcs = 0;
  for (const CanonicalMove& move : run.trace.moves) {
    if (move.kind != Kind::Arc) continue;
    ++arcs;
    const bool samePoint = std::abs(move.x - move.startX) < kTolerance &&
                           std::abs(move.y - move.startY) < kTolerance &&
                           std::abs(move.z - move.startZ) < kTolerance;
    EXPECT_FALSE(samePoint) << "a flat full circle at X" << move.x << " Y" << move.y << " Z"
                            << move.z;
    lowest = std::min({lowest, move.z, move.startZ});
    highest = std::max({highest, move.z, move.startZ});
  }
  EXPECT_GT(arcs, 10U);
  EXPECT_NEAR(lowest, row.bottom, kTolerance);
  EXPECT_NEAR(highest, row.clearance, kTolerance);

  // The comment stays; the arc after it is gone (nor does a G91 open a run for it).
  std::size_t comments = 0;
  for (std::size_t at = program.find(row.comment); at != std::string::npos;
       at = program.find(row.comment, at + 1)) {
    ++comments;
    const std::size_t next = program.find("\r\n", at) + 2;
    for (const char* word : {"G2 ", "G3 ", "G91"}) {
      EXPECT_NE(program.compare(next, std::string(word).size(), word), 0) << program.substr(at, 80);
    }
  }
  EXPECT_GT(comments, 0U);
}

INSTANTIATE_TEST_SUITE_P(FlatCircle, FlatCircleRow, ::testing::ValuesIn(kRows), tests::ByRowName{});

class FlatCircleMirror : public ::testing::TestWithParam<FlatRow> {};

TEST_P(FlatCircleMirror, LeftHandStaysTheMirrorOfRightHand) {
  const FlatRow& row = GetParam();
  const Interpretation run = Interpret(Listing(row.args, row.leftHand));
  const Interpretation mirror = Interpret(Listing(OtherHand(row.args), !row.leftHand));
  ASSERT_EQ(run.trace.moves.size(), mirror.trace.moves.size());
  for (std::size_t i = 0; i < run.trace.moves.size(); ++i) {
    const CanonicalMove& a = run.trace.moves[i];
    const CanonicalMove& b = mirror.trace.moves[i];
    SCOPED_TRACE("move " + std::to_string(i));
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_NEAR(a.x, b.x, kTolerance);
    EXPECT_NEAR(a.y, -b.y, kTolerance);
    EXPECT_NEAR(a.z, b.z, kTolerance);
    if (a.kind == Kind::Arc) {
      EXPECT_NEAR(a.centreX, b.centreX, kTolerance);
      EXPECT_NEAR(a.centreY, -b.centreY, kTolerance);
      EXPECT_EQ(a.rotation, -b.rotation);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FlatCircle, FlatCircleMirror, ::testing::ValuesIn(kRows),
                         tests::ByRowName{});

}  // namespace
}  // namespace vane::testing
