// Every preset's program through LinuxCNC's interpreter, on a machine whose tool lengths are
// measured to the end of the tool (tool 3: 12.7 mm) and whose work zero lies 200 mm below the
// top of Z: the end of the tool and the cutting point go where the listing says, with a tool
// call and without one; and after the tool call the tool goes over the first position before
// any Z move below the retract height, with the spindle started there and the length offset
// taken on the way down.
//
// Each dialect is read as LinuxCNC reads it: its "%" and O-number lines left out, "; ..."
// comments in brackets. Where the control has no length offset word (GRBL), the operator sets
// Z zero with the point the program names, so Z is that point.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Rs274.h"
#include "TestJobs.h"
#include "core/catalogue/ControllerPresets.h"
#include "core/listing/ProgramListing.h"
#include "core/model/ThreadJob.h"

namespace vane::testing {
namespace {

constexpr const char* kToolTable = "T3 P5 Z0.5 D0.25 ;\n";  // inches: 12.7 mm
constexpr double kToolLength = 12.7;
constexpr double kTopOfZ = 200;  // the work offset G54 Z-200: machine Z0 is Z200 of the work

enum class ZPoint { NoToolCall, ToolEnd, CuttingPoint };

struct Case {
  const char* name;
  bool external;
  bool climb;
  double retractHeight;  // NaN: the clearance height
};

const Case kCases[] = {
    {"hole, retract at the clearance height", false, false,
     std::numeric_limits<double>::quiet_NaN()},
    {"hole, climb milling, retract height 25", false, true, 25},
    {"stud, retract height 25", true, false, 25},
};

core::ThreadJob JobOf(const Case& c, const core::ControllerPreset& preset, ZPoint point) {
  core::ThreadJob job;
  job.toolD = 6.35;
  job.toolD1 = 4;
  job.toolL = 20;
  job.toolL1 = 1.5;
  job.toolN = 3;
  job.D = c.external ? 12 : 10;
  job.P = 1.5;
  job.L = 9;
  job.G = 2;
  job.CX = 20;
  job.CY = 10;
  job.CZ = -1;
  job.F = 200;
  job.RetractHeight = c.retractHeight;
  job.ClimbMill = c.climb;
  core::ApplyPreset(job, preset);
  job.Footer = "";
  job.WorkOffset = 1;
  job.SafeStart = true;
  job.SpindleSpeed = 2000;
  job.Coolant = 1;
  job.EndRetract = true;
  job.ToolCall = point != ZPoint::NoToolCall;
  job.OffsetToCuttingPoint = point == ZPoint::CuttingPoint;
  return job;
}

std::vector<std::string> LinesOf(const Case& c, const core::ThreadJob& job) {
  core::ProgramListing listing;
  if (c.external) {
    external::GenerateExternalProgram(job, listing);
  } else {
    internal::GenerateInternalProgram(job, listing);
  }
  return listing.Lines();
}

// The program as LinuxCNC reads it, after the work offset that puts the top of Z 200 above.
std::string ForLinuxCnc(const std::vector<std::string>& lines) {
  return "G10 L2 P1 Z-" + std::to_string(kTopOfZ) + "\r\n" + AsLinuxCncReadsIt(lines);
}

// The numbers inside the brackets of a canonical call, whatever parts them.
std::vector<double> Numbers(const std::string& call) {
  std::vector<double> numbers;
  std::string list = call.substr(call.find('(') + 1);
  std::replace(list.begin(), list.end(), ',', ' ');
  std::stringstream in(list);
  for (double value = 0; in >> value;) numbers.push_back(value);
  return numbers;
}

// A move's end with the Z of the point that the machine's tool length is measured to.
struct Move {
  double x, y, measuredZ;
  std::size_t call;  // index among the calls
};

struct CallTrace {
  std::vector<std::string> calls;
  std::vector<Move> moves;  // after the tool change (every move without a tool call)
  std::size_t change = 0;   // index of the tool change call
};

// The moves of a run. After a tool change the controlled point is the spindle's gauge line
// less the active length offset, so the measured point lies 12.7 less the offset below it.
// Without length offsets (a manual change, or no tool call) Z is the point itself.
CallTrace Trace(const std::string& output, bool offsets, bool toolCall) {
  CallTrace run;
  std::stringstream lines(output);
  for (std::string line; std::getline(lines, line);) run.calls.push_back(line);
  double offset = 0;
  bool changed = !toolCall;
  for (std::size_t i = 0; i < run.calls.size(); ++i) {
    const std::string& call = run.calls[i];
    if (call.find("CHANGE_TOOL(") != std::string::npos ||
        call.find("PROGRAM_STOP(") != std::string::npos) {
      changed = true;
      run.change = i;
    } else if (call.find("USE_TOOL_LENGTH_OFFSET(") != std::string::npos) {
      offset = Numbers(call)[2];
    } else if (changed && (call.find("STRAIGHT_") != std::string::npos ||
                           call.find("ARC_FEED(") != std::string::npos)) {
      const std::vector<double> n = Numbers(call);
      const bool arc = call.find("ARC_FEED(") != std::string::npos;
      const double x = n[0];
      const double y = n[1];
      const double z = arc ? n[5] : n[2];
      const double below = offsets ? kToolLength - offset : 0;
      run.moves.push_back({x, y, z - below, i});
    }
  }
  return run;
}

// The number in the "(NOTE Bottom of tool feeds down to Z..." line (the descent's, which the
// climb path has not), in any comment form.
std::optional<double> BottomOfToolNote(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    std::string upper = line;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
      return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    });
    const std::size_t at = upper.find("BOTTOM OF TOOL FEEDS DOWN TO Z");
    if (at != std::string::npos) return std::stod(line.substr(at + 30));
  }
  return std::nullopt;
}

// A line of the listing, in whatever comment form and case the dialect gave it, reads `text`.
bool Says(const std::vector<std::string>& lines, std::string text) {
  const auto plain = [](std::string line) {
    std::string out;
    for (const char c : line) {
      if (c == '(' || c == ')' || c == ';') continue;
      const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (upper == ' ' && (out.empty() || out.back() == ' ')) continue;
      out += upper;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  };
  text = plain(text);
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return plain(line) == text; });
}

class ToolEnd : public ::testing::TestWithParam<const core::ControllerPreset*> {};

TEST_P(ToolEnd, EndAndCuttingPointGoWhereTheListingSays) {
  const core::ControllerPreset& preset = *GetParam();
  const double increment = std::pow(10.0, -preset.dialect.decimals) / 2 + 1e-9;
  for (const Case& c : kCases) {
    for (const ZPoint point : {ZPoint::NoToolCall, ZPoint::ToolEnd, ZPoint::CuttingPoint}) {
      SCOPED_TRACE(std::string(c.name) + (point == ZPoint::NoToolCall ? ", no tool call"
                                          : point == ZPoint::ToolEnd  ? ", Z the tool's end"
                                                                      : ", Z the cutting point"));
      const core::ThreadJob job = JobOf(c, preset, point);
      const std::vector<std::string> lines = LinesOf(c, job);
      const std::string program = ForLinuxCnc(lines);
      const Interpretation result = Interpret(program, kToolTable);
      ASSERT_EQ(result.complaints, "") << program;

      // Which point Z is, said at the head, and how far the other lies.
      EXPECT_EQ(Says(lines, "(Z is the end of the tool, the cutting point is TL1 1.5mm above it)"),
                point == ZPoint::ToolEnd);
      EXPECT_EQ(Says(lines, "(Z is the cutting point, the end of the tool is TL1 1.5mm below it)"),
                point == ZPoint::CuttingPoint);

      // The tool table's lengths are measured to the end of the tool, or in the last case to
      // the cutting point; without a tool call Z is the cutting point's.
      const bool offsets = point != ZPoint::NoToolCall && preset.dialect.lengthOffsetWord;
      // A control without a tool changer has its tool, and its Z zero, before the start.
      const CallTrace run = Trace(result.output, offsets,
                                  point != ZPoint::NoToolCall && preset.dialect.toolChangeWord);
      ASSERT_FALSE(run.moves.empty());
      const double endToCutting = point == ZPoint::ToolEnd ? job.toolL1 : 0;
      double lowestCut = 1e300;
      for (const Move& move : run.moves)
        lowestCut = std::min(lowestCut, move.measuredZ + endToCutting);
      // The thread's bottom is where the cutting point goes deepest, and the note's Z is where
      // the end of the tool does.
      EXPECT_NEAR(lowestCut, job.CZ - job.L, increment);
      const std::optional<double> note = BottomOfToolNote(lines);
      ASSERT_EQ(note.has_value(), !c.climb);
      if (note) EXPECT_NEAR(*note, lowestCut - job.toolL1, increment);
    }
  }
}

// After the tool change: X, Y of the first position before any Z move below the retract height
// (at least the clearance height), the spindle after X, Y, and the length offset on the way down.
TEST_P(ToolEnd, AfterTheToolChangeTheToolComesOverThePositionFirst) {
  const core::ControllerPreset& preset = *GetParam();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const core::ThreadJob job = JobOf(c, preset, ZPoint::ToolEnd);
    const Interpretation result = Interpret(ForLinuxCnc(LinesOf(c, job)), kToolTable);
    ASSERT_EQ(result.complaints, "");
    const CallTrace run =
        Trace(result.output, preset.dialect.lengthOffsetWord, preset.dialect.toolChangeWord);
    // The Z words give the end of the tool; the retract height is at least the clearance one.
    const double clearance = job.CZ + job.G;
    const double retract = std::isnan(job.RetractHeight) ? clearance : job.RetractHeight;
    const auto over = std::find_if(run.moves.begin(), run.moves.end(), [&](const Move& m) {
      return std::fabs(m.x - job.CX) < 1e-9 && std::fabs(m.y - job.CY) < 1e-9;
    });
    ASSERT_NE(over, run.moves.end());
    for (auto move = run.moves.begin(); move <= over; ++move) {
      EXPECT_GE(move->measuredZ, retract - 1e-9) << run.calls[move->call];
    }
    ASSERT_NE(over + 1, run.moves.end());
    // Down to the retract height first, unless the tool came over the position at that height.
    EXPECT_TRUE(std::fabs(over->measuredZ - retract) < 1e-9 ||
                std::fabs((over + 1)->measuredZ - retract) < 1e-9)
        << run.calls[(over + 1)->call];
    const auto callAt = [&](const char* name) {
      for (std::size_t i = run.change; i < run.calls.size(); ++i)
        if (run.calls[i].find(name) != std::string::npos) return i;
      return run.calls.size();
    };
    EXPECT_GT(callAt("START_SPINDLE_CLOCKWISE("), over->call);
    EXPECT_LT(callAt("START_SPINDLE_CLOCKWISE("), (over + 1)->call);
    if (preset.dialect.lengthOffsetWord) {
      EXPECT_GT(callAt("USE_TOOL_LENGTH_OFFSET(0.0000 0.0000 12.7000"), over->call);
      EXPECT_LT(callAt("USE_TOOL_LENGTH_OFFSET(0.0000 0.0000 12.7000"), (over + 1)->call);
    }
  }
}

std::vector<const core::ControllerPreset*> AllPresets() {
  std::vector<const core::ControllerPreset*> presets;
  for (const core::ControllerPreset& preset : core::ControllerPresets()) presets.push_back(&preset);
  return presets;
}

INSTANTIATE_TEST_SUITE_P(EveryPreset, ToolEnd, ::testing::ValuesIn(AllPresets()),
                         [](const ::testing::TestParamInfo<const core::ControllerPreset*>& info) {
                           return RowName(info.param->key);
                         });

}  // namespace
}  // namespace vane::testing
