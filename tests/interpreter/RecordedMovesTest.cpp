// The moves recorded beside the listing are the moves the machine makes: LinuxCNC's
// interpreter reports the same ones for every centre mode it accepts, and for the others a
// reading of the text by the mode's own rule gives them.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CanonicalMoves.h"
#include "Rs274.h"
#include "TestJobs.h"
#include "core/path/ToolMove.h"

namespace vane::testing {
namespace {

using core::MoveKind;
using core::ToolMove;

constexpr double kTolerance = 1e-4;  // mm; the interpreter reports four decimals

const char* MotionWord(MoveKind kind, bool clockwise) {
  switch (kind) {
    case MoveKind::Rapid:
      return "G0 ";
    case MoveKind::Feed:
      return "G1 ";
    default:
      return clockwise ? "G2 " : "G3 ";
  }
}

// Every move names its own line, and every motion line has its move.
void ExpectMovesOnTheirLines(const core::ProgramListing& listing) {
  const auto& moves = listing.Moves();
  EXPECT_EQ(moves.size(), MotionLines(listing.Lines()).size());
  for (std::size_t i = 0; i < moves.size(); ++i) {
    SCOPED_TRACE("move " + std::to_string(i));
    ASSERT_LT(moves[i].line, listing.Count());
    if (i > 0) EXPECT_GT(moves[i].line, moves[i - 1].line);
    EXPECT_TRUE(
        listing.Lines()[moves[i].line].starts_with(MotionWord(moves[i].kind, moves[i].clockwise)))
        << listing.Lines()[moves[i].line];
  }
}

class MovesAgainstInterpreter : public ::testing::TestWithParam<JobRow> {};

TEST_P(MovesAgainstInterpreter, EqualItsCanonicalMovesInOrder) {
  const core::ProgramListing listing = Generate(GetParam());
  ExpectMovesOnTheirLines(listing);
  const Interpretation result = Interpret(listing.CrLfText());
  ASSERT_EQ(result.complaints, "");
  const auto& moves = listing.Moves();
  const auto& canonical = result.trace.moves;
  ASSERT_EQ(moves.size(), canonical.size());
  for (std::size_t i = 0; i < moves.size(); ++i) {
    SCOPED_TRACE("move " + std::to_string(i) + ": " + listing.Lines()[moves[i].line]);
    const ToolMove& m = moves[i];
    const CanonicalMove& c = canonical[i];
    const auto expectedKind = m.kind == MoveKind::Rapid  ? CanonicalMove::Kind::Traverse
                              : m.kind == MoveKind::Feed ? CanonicalMove::Kind::Feed
                                                         : CanonicalMove::Kind::Arc;
    EXPECT_EQ(c.kind, expectedKind);
    EXPECT_NEAR(m.end.x, c.x, kTolerance);
    EXPECT_NEAR(m.end.y, c.y, kTolerance);
    EXPECT_NEAR(m.end.z, c.z, kTolerance);
    // The interpreter starts at its origin; the recorded start counts only once known.
    if (m.startKnown) {
      EXPECT_NEAR(m.start.x, c.startX, kTolerance);
      EXPECT_NEAR(m.start.y, c.startY, kTolerance);
      EXPECT_NEAR(m.start.z, c.startZ, kTolerance);
    }
    EXPECT_NEAR(m.feed, c.feed, kTolerance);
    if (c.kind == CanonicalMove::Kind::Arc) {
      EXPECT_NEAR(m.centre.x, c.centreX, kTolerance);
      EXPECT_NEAR(m.centre.y, c.centreY, kTolerance);
      EXPECT_EQ(m.clockwise ? -1 : 1, c.rotation);
    }
  }
}

// clang-format off
const JobRow kInterpretedJobs[] = {
    // name, path, toolD, D, P, N, L, G, toolL1, CX, CY, CZ, SA, F, centre type, G90.1/G91.1
    {"hole absolute", JobPath::Conventional, 6, 12, 1.5, 1, 3, 2, 2, 50, 20, 10, 45, 250, 0, true},
    {"hole C-P1 with G91.1", JobPath::Conventional, 6, 12, 1.5, 1, 3, 2, 2, 50, 20, 10, 45, 250, 1, true},
    {"hole three starts C-P1", JobPath::Conventional, 6, 16, 1.25, 3, 10.7, 1.7, 2.2, -12.5, 7.25, -3, 17.3, 180, 1, false},
    {"hole partial arc only", JobPath::Conventional, 6, 30, 6, 1, 1, 0.5, 0.4, 0, 0, 0, 200, 100, 0, true},
    {"climb absolute", JobPath::Climb, 6, 12, 1.5, 1, 3, 2, 2, 50, 20, 10, 45, 250, 0, true},
    {"climb three starts C-P1", JobPath::Climb, 6, 14, 0.7, 3, 6.3, 1.3, 1.8, 5, -5, 2.5, 359.99, 120, 1, false},
    {"climb whole turns", JobPath::Climb, 6, 12, 1.75, 1, 3, 2, 2, 50, 20, 10, 45, 250, 0, true},
    {"stud two starts", JobPath::External, 6, 12, 1, 2, 2, 2, 2, 0, 0, 0, 30, 250, 0, true},
    {"stud three starts C-P1", JobPath::External, 6, 20, 2, 3, 9, 1.5, 2, 100, -40, 0, 271.3, 300, 1, false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Jobs, MovesAgainstInterpreter, ::testing::ValuesIn(kInterpretedJobs),
                         [](const auto& info) { return RowName(info.param.name); });

// --- Centre modes the interpreter reads otherwise -------------------------------------------

// The words of a line: letter -> value.
std::map<char, double> Words(const std::string& line) {
  std::map<char, double> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words[word[0]] = std::stod(word.substr(1));
  return words;
}

// Reads the motion lines as a control that takes I and J by `mode` would:
// 0 the centre itself, 1 centre - start, 2 start - centre, 3 centre - end, 4 end - centre;
// X, Y and Z are increments between G91 and G90.
std::vector<ToolMove> ReadByModeRule(const std::vector<std::string>& lines, int mode) {
  std::vector<ToolMove> moves;
  core::Point3 at;
  bool known[3] = {false, false, false};
  bool incremental = false;
  for (const auto& line : lines) {
    if (line == "G90") incremental = false;
    if (line == "G91") incremental = true;
    const bool rapid = line.starts_with("G0 ");
    const bool feed = line.starts_with("G1 ");
    const bool arc = line.starts_with("G2 ") || line.starts_with("G3 ");
    if (!rapid && !feed && !arc) continue;
    const auto words = Words(line);
    ToolMove move;
    move.kind = rapid ? MoveKind::Rapid : feed ? MoveKind::Feed : MoveKind::Arc;
    move.start = at;
    move.startKnown = known[0] && known[1] && known[2];
    double* axes[3] = {&at.x, &at.y, &at.z};
    const char letters[3] = {'X', 'Y', 'Z'};
    for (int a = 0; a < 3; ++a) {
      if (!words.contains(letters[a])) continue;
      *axes[a] = (incremental ? *axes[a] : 0) + words.at(letters[a]);
      known[a] = true;
    }
    move.end = at;
    if (arc) {
      const double i = words.at('I');
      const double j = words.at('J');
      const core::Point3& s = move.start;
      const core::Point3& e = move.end;
      const core::Point2 centres[] = {
          {i, j}, {s.x + i, s.y + j}, {s.x - i, s.y - j}, {e.x + i, e.y + j}, {e.x - i, e.y - j}};
      move.centre = centres[mode];
      move.clockwise = line.starts_with("G2 ");
    }
    moves.push_back(move);
  }
  return moves;
}

class MovesAgainstText : public ::testing::TestWithParam<JobRow> {};

TEST_P(MovesAgainstText, EqualAReadingByTheModesRule) {
  const core::ProgramListing listing = Generate(GetParam());
  ExpectMovesOnTheirLines(listing);
  const auto read = ReadByModeRule(listing.Lines(), GetParam().centreType);
  const auto& moves = listing.Moves();
  ASSERT_EQ(moves.size(), read.size());
  for (std::size_t i = 0; i < moves.size(); ++i) {
    SCOPED_TRACE("move " + std::to_string(i) + ": " + listing.Lines()[moves[i].line]);
    EXPECT_EQ(moves[i].kind, read[i].kind);
    EXPECT_EQ(moves[i].startKnown, read[i].startKnown);
    EXPECT_NEAR(moves[i].end.x, read[i].end.x, kTolerance);
    EXPECT_NEAR(moves[i].end.y, read[i].end.y, kTolerance);
    EXPECT_NEAR(moves[i].end.z, read[i].end.z, kTolerance);
    if (read[i].startKnown) {
      EXPECT_NEAR(moves[i].start.x, read[i].start.x, kTolerance);
      EXPECT_NEAR(moves[i].start.y, read[i].start.y, kTolerance);
      EXPECT_NEAR(moves[i].start.z, read[i].start.z, kTolerance);
    }
    if (read[i].kind == MoveKind::Arc) {
      EXPECT_NEAR(moves[i].centre.x, read[i].centre.x, kTolerance);
      EXPECT_NEAR(moves[i].centre.y, read[i].centre.y, kTolerance);
      EXPECT_EQ(moves[i].clockwise, read[i].clockwise);
    }
  }
}

// clang-format off
const JobRow kModeJobs[] = {
    // name, path, toolD, D, P, N, L, G, toolL1, CX, CY, CZ, SA, F, centre type, G90.1/G91.1
    {"hole absolute without G90.1", JobPath::Conventional, 6, 12, 1.5, 2, 3, 2, 2, 50, 20, 10, 45, 250, 0, false},
    {"hole P1-C", JobPath::Conventional, 6, 12, 1.5, 2, 3, 2, 2, 50, 20, 10, 45, 250, 2, true},
    {"hole C-P2", JobPath::Conventional, 6, 16, 1.25, 3, 10.7, 1.7, 2.2, -12.5, 7.25, -3, 17.3, 180, 3, false},
    {"hole P2-C", JobPath::Conventional, 6, 30, 6, 1, 1, 0.5, 0.4, 3, -4, 0, 200, 100, 4, true},
    {"climb P1-C", JobPath::Climb, 6, 14, 0.7, 3, 6.3, 1.3, 1.8, 5, -5, 2.5, 359.99, 120, 2, false},
    {"climb C-P2", JobPath::Climb, 6, 12, 1.5, 1, 3, 2, 2, 50, 20, 10, 45, 250, 3, true},
    {"climb P2-C", JobPath::Climb, 6, 12, 1.75, 2, 3, 2, 2, 50, 20, 10, 45, 250, 4, false},
    {"stud P1-C", JobPath::External, 6, 12, 1, 2, 2, 2, 2, 0, 0, 0, 30, 250, 2, true},
    {"stud C-P2", JobPath::External, 6, 20, 2, 3, 9, 1.5, 2, 100, -40, 0, 271.3, 300, 3, false},
    {"stud P2-C", JobPath::External, 10, 30, 3.5, 1, 12, 3, 3, -7, 2, 5, 123.4, 300, 4, true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Jobs, MovesAgainstText, ::testing::ValuesIn(kModeJobs),
                         [](const auto& info) { return RowName(info.param.name); });

}  // namespace
}  // namespace vane::testing
