// Wear compensation through LinuxCNC's interpreter: every preset whose control compensates, and
// the program without a preset, has its program read without a complaint (no entry move, concave
// corner or gouge refused), and the value its header says to type for a size moves the cut by half
// of it on the radius. The interpreter reads its tool table's D as a diameter in inches; a control
// that reads a radius is played by a table diameter of twice the value.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "CanonicalMoves.h"
#include "Rs274.h"
#include "TestJobs.h"
#include "core/catalogue/ControllerPresets.h"
#include "core/listing/ProgramHead.h"
#include "core/listing/ProgramListing.h"
#include "core/listing/WearCompensation.h"
#include "core/model/ThreadJob.h"
#include "tests/RowName.h"
#include "tests/WorkedJobs.h"

namespace vane::testing {
namespace {

constexpr double kMillimetresPerInch = 25.4;
// Canonical calls carry four decimals; the arc's radius comes from two of them.
constexpr double kRadiusTolerance = 2e-4;

struct Case {
  const char* name;
  bool internal;
  core::ThreadJob job;
  const char* sideWord;  // G41 where the cutter climbs with M3, G42 where it cuts conventionally
};

core::ThreadJob Hole(bool climb) {
  core::ThreadJob job = WorkedHole();
  job.ClimbMill = climb;
  job.toolN = 4;
  return job;
}

core::ThreadJob Stud() {
  core::ThreadJob job = WorkedStud();
  job.toolN = 4;
  return job;
}

// The cases, each a change or two from the worked hole and stud.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  cases.push_back({"hole, climb", true, Hole(true), "G41"});
  cases.push_back({"hole, conventional", true, Hole(false), "G42"});
  core::ThreadJob job = Hole(true);
  job.Hand = core::ThreadDirection::LeftHand;
  cases.push_back({"left-hand hole, climb", true, job, "G41"});
  job = Hole(false);
  job.Hand = core::ThreadDirection::LeftHand;
  cases.push_back({"left-hand hole, conventional", true, job, "G42"});
  job = Hole(true);
  job.Passes = 3;
  job.SpringPass = true;
  job.ArcLeadIn = true;
  cases.push_back({"hole, climb, three passes, spring pass, lead arcs", true, job, "G41"});
  job = Hole(false);
  job.ArcLeadIn = true;
  job.Positions = {{80, 20}, {80, -15.5}};
  job.DRegister = 21;
  cases.push_back({"hole, conventional, lead arcs, three positions, D21", true, job, "G42"});
  job = Hole(true);
  job.L = 6;
  job.TeethRows = 3;
  job.ArcLeadIn = true;
  cases.push_back({"hole, climb, three rows of teeth, lead arcs", true, job, "G41"});
  job = Hole(false);
  job.L = 6;
  job.TeethRows = 3;
  cases.push_back({"hole, conventional, three rows of teeth", true, job, "G42"});
  cases.push_back({"stud", false, Stud(), "G41"});
  job = Stud();
  job.Hand = core::ThreadDirection::LeftHand;
  job.Passes = 2;
  cases.push_back({"left-hand stud, two passes", false, job, "G42"});
  job = Stud();
  job.ArcLeadIn = true;
  job.Positions = {{-30, 12}};
  cases.push_back({"stud, lead arcs, two positions", false, job, "G41"});
  job = Stud();
  job.TeethRows = 4;
  job.ArcLeadIn = true;
  cases.push_back({"stud, four rows of teeth, lead arcs", false, job, "G41"});
  return cases;
}

// The presets whose controls compensate, and the default program (none).
// A failing row is named by its case, not by the bytes of its job.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::vector<const core::ControllerPreset*> Compensating() {
  std::vector<const core::ControllerPreset*> presets{nullptr};
  for (const core::ControllerPreset& preset : core::ControllerPresets()) {
    if (preset.dialect.compensation != core::WearReading::None) presets.push_back(&preset);
  }
  return presets;
}

std::vector<std::string> LinesOf(const Case& c, const core::ThreadJob& job) {
  core::ProgramListing listing;
  if (c.internal) {
    internal::GenerateInternalProgram(job, listing);
  } else {
    external::GenerateExternalProgram(job, listing);
  }
  return listing.Lines();
}

// Tool `tool` of the interpreter's table with a diameter of `millimetres`.
std::string ToolTable(std::int32_t tool, double millimetres) {
  char line[96];
  std::snprintf(line, sizeof line, "T%d P%d D%.17g ;\n", tool, tool,
                millimetres / kMillimetresPerInch);
  return line;
}

// The arcs about a thread centre, in order, and whether each is entered by a straight feed.
struct HelixArc {
  CanonicalMove arc;
  bool afterFeed;
};
std::vector<HelixArc> HelixArcs(const CanonicalTrace& trace, const core::ThreadJob& job) {
  std::vector<core::Position> centres{{job.CX, job.CY}};
  centres.insert(centres.end(), job.Positions.begin(), job.Positions.end());
  std::vector<HelixArc> arcs;
  for (std::size_t i = 0; i < trace.moves.size(); ++i) {
    const CanonicalMove& arc = trace.moves[i];
    if (arc.kind != CanonicalMove::Kind::Arc) continue;
    for (const core::Position& centre : centres) {
      if (std::hypot(arc.centreX - centre.x, arc.centreY - centre.y) < 1e-3) {
        arcs.push_back({arc, i > 0 && trace.moves[i - 1].kind == CanonicalMove::Kind::Feed});
      }
    }
  }
  return arcs;
}

// The radii of the arcs about a thread centre (the helix and its circles; lead arcs and the
// corner arcs compensation adds turn about other points), in order.
std::vector<double> HelixRadii(const CanonicalTrace& trace, const core::ThreadJob& job) {
  std::vector<double> radii;
  for (const HelixArc& helix : HelixArcs(trace, job)) {
    radii.push_back(std::hypot(helix.arc.x - helix.arc.centreX, helix.arc.y - helix.arc.centreY));
  }
  return radii;
}

std::size_t Count(const std::vector<std::string>& lines, const std::string& word) {
  std::size_t count = 0;
  for (const std::string& line : lines) {
    if (line.find(word) != std::string::npos) ++count;
  }
  return count;
}

// One test case a row, so that each stays well inside the watchdog's minute on a busy machine.
class EveryPresetThatCompensates : public ::testing::TestWithParam<Case> {};

TEST_P(EveryPresetThatCompensates, RunsAndTheHeadersValueMovesTheCut) {
  const Case& c = GetParam();
  for (const core::ControllerPreset* preset : Compensating()) {
    SCOPED_TRACE(std::string(c.name) + ", " +
                 (preset != nullptr ? std::string(preset->caption) : "no preset"));
    core::ThreadJob job = c.job;
    if (preset != nullptr) {
      core::ApplyPreset(job, *preset);
    } else {
      job.CentreType = 0;  // absolute centres with G90.1, as LinuxCNC reads them
      job.UseG901 = true;
    }
    job.WearCompensation = true;
    const std::vector<std::string> lines = LinesOf(c, job);
    const std::int32_t reg = core::CompensationRegister(job);

    // Every cut is entered with the side's word and left with G40, pass by pass.
    const std::vector<std::string> moves = MotionLines(lines);
    const std::string on = std::string(c.sideWord) + " D" + std::to_string(reg) + " ";
    const std::size_t entries = Count(moves, on);
    EXPECT_GT(entries, 0U) << on;
    EXPECT_EQ(Count(moves, " G41 ") + Count(moves, " G42 "), entries);
    EXPECT_EQ(Count(moves, " G40"), entries);

    const std::string program = AsLinuxCncReadsIt(lines);
    const Interpretation nominal = Interpret(program, ToolTable(reg, 0));
    ASSERT_EQ(nominal.complaints, "");
    const std::vector<double> radii = HelixRadii(nominal.trace, job);
    ASSERT_FALSE(radii.empty());

    const core::ThreadKind kind =
        c.internal ? core::ThreadKind::Internal : core::ThreadKind::External;
    for (const double change : {0.05, -0.05}) {
      SCOPED_TRACE("thread larger by " + std::to_string(change));
      const core::WearEntry entry = core::WearEntryFor(job, kind, change);
      const double tableDiameter =
          entry.reading == core::WearReading::Diameter ? entry.value : 2 * entry.value;
      EXPECT_NEAR(std::fabs(tableDiameter), 0.05, 1e-12);
      const Interpretation worn = Interpret(program, ToolTable(reg, tableDiameter));
      ASSERT_EQ(worn.complaints, "");
      EXPECT_TRUE(worn.trace.programEnded);
      const std::vector<double> wornRadii = HelixRadii(worn.trace, job);
      ASSERT_EQ(wornRadii.size(), radii.size());
      // A larger hole and a larger stud both put the cutter's centre further out.
      for (std::size_t i = 0; i < radii.size(); ++i)
        EXPECT_NEAR(wornRadii[i] - radii[i], change / 2, kRadiusTolerance) << "arc " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(WearCompensation, EveryPresetThatCompensates, ::testing::ValuesIn(Cases()),
                         tests::ByRowName{});

// The jobs whose cuts the interpreter found entered off their groove, or refused, when
// compensation came on from wherever the spindle stood or straight onto the helix.
std::vector<Case> EntryCases() {
  std::vector<Case> cases = Cases();
  core::ThreadJob job = Hole(false);  // M12 two starts, a lead of 3.5, a cutter of 7.16
  job.D = 12;
  job.N = 2;
  job.P = 3.5;
  job.toolD = 7.16;
  job.toolL1 = 1.19;
  job.CX = 29.046;
  job.CY = 5.773;
  job.SA = -45;
  job.L = 10;
  job.toolN = 3;
  cases.push_back({"two-start hole, conventional, away from the origin", true, job, "G42"});
  job.ClimbMill = true;
  cases.push_back({"two-start hole, climb, away from the origin", true, job, "G41"});
  job = Stud();  // M24x2 three starts, four passes and a spring pass, a cutter of 20
  job.D = 24;
  job.N = 3;
  job.P = 6;
  job.toolD = 20;
  job.toolL = 11;
  job.toolL1 = 0.79;
  job.CX = -33.86;
  job.CY = -47.734;
  job.L = 2;
  job.F = 60;
  job.SA = -45;
  job.Fit = core::ThreadFit::Close;
  job.Passes = 4;
  job.SpringPass = true;
  job.toolN = 3;
  cases.push_back({"three-start stud, four passes and a spring pass", false, job, "G41"});
  job = Hole(false);
  job.N = 2;
  job.P = 3;
  job.L = 9;
  job.TeethRows = 4;
  cases.push_back({"two-start hole, conventional, four rows of teeth", true, job, "G42"});
  job.ClimbMill = true;
  cases.push_back({"two-start hole, climb, four rows of teeth", true, job, "G41"});
  job = Stud();
  job.N = 2;
  job.P = 2;
  job.TeethRows = 5;
  job.Hand = core::ThreadDirection::LeftHand;
  cases.push_back({"left-hand two-start stud, five rows of teeth", false, job, "G42"});
  return cases;
}

constexpr double kPi = 3.14159265358979323846;

// How far `x, y, z` lies from the groove the nominal arc `a` cuts, moved out from its axis by
// `by`, near the arc's end (`atEnd`) or its start: the distance from that radius, and the height
// of the groove at the point's own angle (the arc's slope carried on from the end it is near).
double OffGroove(const CanonicalMove& a, bool atEnd, double x, double y, double z, double by) {
  const auto angle = [&](double px, double py) {
    return std::atan2(py - a.centreY, px - a.centreX);
  };
  const double from = angle(a.startX, a.startY);
  double sweep = a.rotation * (angle(a.x, a.y) - from);
  while (sweep <= 1e-9) sweep += 2 * kPi;
  const double slope = (a.z - a.startZ) / sweep;
  const double nearAngle = atEnd ? angle(a.x, a.y) : from;
  const double nearZ = atEnd ? a.z : a.startZ;
  const double turned = std::remainder(a.rotation * (angle(x, y) - nearAngle), 2 * kPi);
  const double radius = std::hypot(a.x - a.centreX, a.y - a.centreY) + by;
  return std::hypot(std::hypot(x - a.centreX, y - a.centreY) - radius,
                    z - (nearZ + turned * slope));
}

// Every cut is entered and left on moves the program sets: whatever point the spindle starts
// from, the interpreter reads the program without a complaint, and with a wear in the table
// every arc of the helix, from the first of every start, level and pass, starts and ends on the
// nominal groove moved out by half the change of diameter, at the groove's height for its angle
// (a helix entered straight would start rotated along it, at the height of the angle it should
// have started at). The one straight entry left, the lowest level of a multi-tooth cutter
// climbing up a hole, whose lead-in would take the lowest tooth below it, is named in the
// header; there only the arc's end is held to the groove.
class EveryCut : public ::testing::TestWithParam<Case> {};

TEST_P(EveryCut, StartsOnItsGrooveWhereverTheSpindleStood) {
  constexpr double kOnGroove = 0.002;
  const Case& c = GetParam();
  core::ThreadJob job = c.job;
  job.CentreType = 0;
  job.UseG901 = true;
  job.WearCompensation = true;
  const std::int32_t reg = core::CompensationRegister(job);
  const std::vector<std::string> lines = LinesOf(c, job);
  const bool entersStraight = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find(" enters radially: ") != std::string::npos;
  });
  const std::string program = AsLinuxCncReadsIt(lines);
  // The machine's origin, and a point well out on the other side of the thread.
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{job.CX - 60, job.CY + 45}}) {
    SCOPED_TRACE(std::string(c.name) + ", spindle at X" + std::to_string(x) + " Y" +
                 std::to_string(y));
    char from[80];
    std::snprintf(from, sizeof from, "G21 G90 G0 X%.4f Y%.4f\r\n", x, y);
    const Interpretation nominal = Interpret(from + program, ToolTable(reg, 0));
    ASSERT_EQ(nominal.complaints, "");
    const std::vector<HelixArc> arcs = HelixArcs(nominal.trace, job);
    ASSERT_FALSE(arcs.empty());
    if (!entersStraight) {
      EXPECT_TRUE(std::none_of(arcs.begin(), arcs.end(), [](const HelixArc& a) {
        return a.afterFeed;
      })) << "a helix entered by a straight feed";
    }
    for (const double change : {0.05, -0.05}) {
      SCOPED_TRACE("thread larger by " + std::to_string(change));
      const core::WearEntry entry = core::WearEntryFor(
          job, c.internal ? core::ThreadKind::Internal : core::ThreadKind::External, change);
      const double tableDiameter =
          entry.reading == core::WearReading::Diameter ? entry.value : 2 * entry.value;
      const Interpretation worn = Interpret(from + program, ToolTable(reg, tableDiameter));
      ASSERT_EQ(worn.complaints, "");
      const std::vector<HelixArc> wornArcs = HelixArcs(worn.trace, job);
      ASSERT_EQ(wornArcs.size(), arcs.size());
      for (std::size_t i = 0; i < arcs.size(); ++i) {
        const CanonicalMove& a = arcs[i].arc;
        const CanonicalMove& w = wornArcs[i].arc;
        if (!arcs[i].afterFeed) {
          EXPECT_LT(OffGroove(a, false, w.startX, w.startY, w.startZ, change / 2), kOnGroove)
              << "start of arc " << i;
        }
        EXPECT_LT(OffGroove(a, true, w.x, w.y, w.z, change / 2), kOnGroove) << "end of arc " << i;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(WearCompensation, EveryCut, ::testing::ValuesIn(EntryCases()),
                         tests::ByRowName{});

// With the option off no compensation word is written, whatever the path.
TEST(WearCompensation, OffWritesNoCompensationWord) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> lines = LinesOf(c, c.job);
    for (const char* word : {"G40", "G41", "G42"}) EXPECT_EQ(Count(lines, word), 0U) << word;
  }
}

}  // namespace
}  // namespace vane::testing
