// Every controller preset's program, over jobs whose heights are whole or tiny numbers and with
// every Machine Set-up field on, checked by a checker written from the control's documentation
// (the sources the preset table cites): the number rule of every axis, centre and feed word,
// the framing, the words the control rejects, the characters of comments and, for GRBL, the
// length of its line buffer. And the rounding of an incremental helix: its turns end where the
// rounded thread bottom is, not a rounding per turn away from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/catalogue/ControllerPresets.h"
#include "core/job/ListingLimits.h"
#include "core/job/Recalculation.h"
#include "core/listing/ProgramListing.h"
#include "core/model/ThreadJob.h"
#include "external/ExternalProgram.h"
#include "internal/InternalProgram.h"

namespace vane::testing {
namespace {

// What one control reads, from its documentation.
struct ControlRules {
  const char* key;
  int decimals;                     // least input increment as decimals (0.001 mm: 3)
  bool percentFrame;                // "%" first and last
  const char* programNumber;        // the O block after "%", or none
  const char* endWord;              // the last block (before "%")
  std::set<std::string> forbidden;  // words (letter and value, or a letter alone) never written
  bool semicolonComments;           // "; ..." instead of "(...)"
  bool capitalsOnly;                // comments in the ISO character set's capitals and signs
  std::string commentRejects;       // characters a comment must not hold besides the brackets
  int lineLimit;                    // counted characters (no blanks, no comments); 0: none
};

const std::vector<ControlRules>& Rules() {
  static const std::vector<ControlRules> rules{
      // LinuxCNC: numbers are doubles (five decimals kept); O words are subroutine labels; M2.
      {"linuxcnc", 5, false, nullptr, "M2", {"O", "%"}, false, false, "", 0},
      // Mach: four decimals; no O-number documented; M30.
      {"mach3", 4, false, nullptr, "M30", {"O", "%"}, false, false, "", 0},
      {"mach4", 4, false, nullptr, "M30", {"O", "%"}, false, false, "", 0},
      // GRBL gcode.c / protocol.c / serial.c.
      {"grbl",
       3,
       false,
       nullptr,
       "M2",
       // M0: the feed hold reads no line, so no tool can be touched off there (protocol.c).
       {"%", "O", "G90.1", "G91.1", "M6", "M0", "H", "G43", "M7"},
       false,
       false,
       "?!~",
       79},
      // Fanuc 0i-MF: decimal point programming, % end of record, O and four digits.
      {"fanuc", 3, true, "O0012", "M30", {"G90.1", "G91.1", "M7"}, false, true, "%;?!'()", 0},
      // Haas: Setting 162, % and O and five digits, M07 is shower coolant.
      {"haas", 3, true, "O00012", "M30", {"G90.1", "G91.1", "M7"}, false, true, "%;?!'()", 0},
      // Sinumerik ISO dialect: ';' comments, no % or O in the file.
      {"sinumerik",
       3,
       false,
       nullptr,
       "M30",
       {"G90.1", "G91.1", "M7", "O", "%"},
       true,
       false,
       "",
       0},
      {"centroid",
       3,
       false,
       nullptr,
       "M30",
       {"G90.1", "G91.1", "M7", "O", "%"},
       false,
       true,
       "%;?!'()",
       0},
  };
  return rules;
}

// Jobs whose heights are whole (CZ 0, G 2, TL1 3: clearance 5; a retract height of 25) or tiny.
struct JobCase {
  const char* name;
  bool external;
  bool climb;
  double CZ, G, toolL1, CX, CY, P, L;
  std::int32_t N;
  double retractHeight;  // NaN: the clearance height
  bool arcLeadIn;
  std::int32_t passes;
  std::vector<core::Position> positions;
};

const std::vector<JobCase>& Jobs() {
  static const std::vector<JobCase> jobs{
      {"whole heights, hole", false, false, 0, 2, 3, 0, 0, 1.5, 9, 1, NAN, false, 1, {}},
      {"whole heights, climb, retract 25, two positions",
       false,
       true,
       0,
       2,
       3,
       50,
       20,
       1,
       8,
       1,
       25,
       false,
       1,
       {{80, 20}}},
      {"tiny heights, stud, lead arcs",
       true,
       false,
       0.00001,
       0.00002,
       0.0000004,
       1e-5,
       -2e-6,
       1,
       6,
       2,
       NAN,
       true,
       2,
       {}},
      {"tiny centre, hole, lead arcs, passes",
       false,
       false,
       1e-7,
       1,
       1,
       -1e-6,
       3e-7,
       1.75,
       12,
       1,
       NAN,
       true,
       3,
       {}},
      {"stud, whole, three starts", true, false, -10, 5, 2, -100, 100, 3, 15, 3, 40, false, 1, {}},
  };
  return jobs;
}

core::ThreadJob JobFor(const JobCase& c, const core::ControllerPreset& preset) {
  core::ThreadJob job;
  job.toolD = 6;
  job.toolL = 30;
  job.toolL1 = c.toolL1;
  job.toolN = 3;
  job.D = 16;
  job.P = c.P;
  job.L = c.L;
  job.N = c.N;
  job.G = c.G;
  job.CX = c.CX;
  job.CY = c.CY;
  job.CZ = c.CZ;
  job.F = 150;
  job.ClimbMill = c.climb;
  job.RetractHeight = c.retractHeight;
  job.ArcLeadIn = c.arcLeadIn;
  job.Passes = c.passes;
  job.Positions = c.positions;
  // A header comment with characters some controls' comments cannot hold (none a control acts
  // on wherever it stands, which refuse the job), and a footer of the user's own.
  job.Header = "(Op's header: 100 done, yes & (more) [x])";
  job.Footer = "G4 P1";
  core::ApplyPreset(job, preset);
  job.ToolCall = true;
  job.SpindleSpeed = 1000;
  job.Coolant = 2;  // mist: written as flood where the control has none
  job.SafeStart = true;
  job.WorkOffset = 1;
  job.EndRetract = true;
  job.ProgramNumber = 12;
  return job;
}

// The comment of a line, and the line without it.
struct SplitLine {
  std::string code;
  std::optional<std::string> comment;
};

SplitLine Split(const std::string& line, bool semicolon) {
  if (semicolon) {
    const auto at = line.find(';');
    if (at == std::string::npos) return {line, std::nullopt};
    return {line.substr(0, at), line.substr(at + 1)};
  }
  const auto open = line.find('(');
  if (open == std::string::npos) return {line, std::nullopt};
  const auto close = line.rfind(')');
  if (close == std::string::npos || close < open) return {line, line.substr(open)};
  return {line.substr(0, open) + line.substr(close + 1), line.substr(open + 1, close - open - 1)};
}

// The words of a block: a letter and the text of its value.
std::vector<std::pair<char, std::string>> Words(const std::string& code) {
  std::vector<std::pair<char, std::string>> words;
  const std::regex word(R"(([A-Z%])([^A-Z\s%]*))");
  for (auto it = std::sregex_iterator(code.begin(), code.end(), word); it != std::sregex_iterator();
       ++it) {
    words.emplace_back((*it)[1].str()[0], (*it)[2].str());
  }
  return words;
}

void CheckProgram(const std::vector<std::string>& lines, const ControlRules& rules) {
  ASSERT_GE(lines.size(), 4u);
  // Framing.
  std::size_t last = lines.size() - 1;
  if (rules.percentFrame) {
    EXPECT_EQ(lines.front(), "%");
    EXPECT_EQ(lines.back(), "%");
    --last;
  }
  if (rules.programNumber != nullptr) EXPECT_EQ(lines[1], rules.programNumber);
  EXPECT_EQ(lines[last], rules.endWord) << "the program ends with the control's end word";
  EXPECT_EQ(lines[last - 1], "G4 P1") << "the user's footer before it";

  const std::regex lengthWord("-?[0-9]+\\.[0-9]{" + std::to_string(rules.decimals) + "}");
  const std::regex integerWord("[0-9]+");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + line);
    EXPECT_TRUE(std::ranges::none_of(line, [](char c) {
      const auto code = static_cast<unsigned char>(c);
      return (code < 0x20 && c != '\t') || code == 0x7F;
    })) << "a control byte";
    if (!rules.percentFrame) EXPECT_EQ(line.find('%'), std::string::npos);
    const SplitLine split = Split(line, rules.semicolonComments);
    if (!rules.semicolonComments) EXPECT_EQ(line.find(';'), std::string::npos);
    EXPECT_EQ(split.code.find_first_of("()"), std::string::npos) << "a comment in one piece";
    if (split.comment) {
      for (const char c : *split.comment) {
        const auto code = static_cast<unsigned char>(c);
        EXPECT_TRUE(code >= 0x20 && code < 0x7F) << "only printable ASCII in a comment";
        EXPECT_EQ(rules.commentRejects.find(c), std::string::npos) << "'" << c << "'";
        if (!rules.semicolonComments) EXPECT_TRUE(c != '(' && c != ')');
        if (rules.capitalsOnly) EXPECT_FALSE(std::islower(code)) << "capitals only";
      }
    }
    if (rules.lineLimit > 0) {
      int counted = 0;
      for (const char c : split.code)
        counted += std::isspace(static_cast<unsigned char>(c)) ? 0 : 1;
      EXPECT_LE(counted, rules.lineLimit);
    }
    for (const auto& [letter, value] : Words(split.code)) {
      const std::string word = std::string(1, letter) + value;
      EXPECT_FALSE(rules.forbidden.contains(word) || rules.forbidden.contains({letter}))
          << "forbidden word " << word;
      if (std::string("XYZIJKRF").find(letter) != std::string::npos) {
        EXPECT_TRUE(std::regex_match(value, lengthWord)) << letter << value;
      } else if (std::string("STHOMN").find(letter) != std::string::npos) {
        EXPECT_TRUE(std::regex_match(value, integerWord)) << letter << value;
      }
    }
  }
}

TEST(DialectCheck, EveryPresetWritesWhatItsControlReads) {
  for (const ControlRules& rules : Rules()) {
    const core::ControllerPreset* preset = core::FindControllerPreset(rules.key);
    ASSERT_NE(preset, nullptr) << rules.key;
    for (const JobCase& c : Jobs()) {
      SCOPED_TRACE(std::string(rules.key) + ", " + c.name);
      core::ProgramListing listing;
      const core::ThreadJob job = JobFor(c, *preset);
      if (c.external) {
        external::GenerateExternalProgram(job, listing);
      } else {
        internal::GenerateInternalProgram(job, listing);
      }
      CheckProgram(listing.Lines(), rules);
    }
  }
}

// The set-up words in each control's form, and only where it has them.
TEST(DialectCheck, SetUpWordsFollowTheControl) {
  struct Row {
    const char* key;
    std::vector<std::string> present;  // lines, in order
    std::vector<std::string> absent;
    const char* afterToolChange;  // the first line past the change and its comments
  };
  const Row rows[] = {
      // Z is the end of the tool: the clearance height 5 of the cutting point is Z2.
      {"linuxcnc",
       {"G17 G21 G90 G94 G90.1", "G40 G49 G80 G54", "T3 M6", "G53 G0 Z0.00000",
        "G0 X0.00000 Y0.00000", "S1000 M3", "M7", "G0 G43 H3 Z2.00000", "M5", "M9",
        "G53 G0 Z0.00000", "G49", "G91.1", "M2"},
       {"M30"},
       "G53 G0 Z0.00000"},
      // A machine that need not home: the retracts go to the retract height in work coordinates.
      // No tool changer, and no line read while M0 holds: the tool is set before the start.
      {"grbl",
       {"G17 G21 G90 G94", "G40 G49 G80 G54",
        "(Before the start: load tool 3 and set Z zero with the end of the tool)", "G0 Z2.000",
        "G0 X0.000 Y0.000", "S1000 M3", "M8", "M5", "M9", "G0 Z2.000", "G49", "M2"},
       {"T3 M6", "G53 G0 Z0.000", "M0"},
       "G0 Z2.000"},
      // G21 alone after the O-number; the tool change leaves Z where it was.
      {"fanuc",
       {"%", "O0012", "G21", "G17 G90 G94", "G40 G49 G80 G54", "T3 M6", "G91 G28 Z0.000", "G90",
        "G0 X0.000 Y0.000", "S1000 M3", "M8", "G0 G43 H3 Z2.000", "M5", "M9", "G91 G28 Z0.000",
        "G90", "G49", "M30", "%"},
       {"M2", "G17 G21 G90 G94"},
       "G91 G28 Z0.000"},
      // The tool change takes Z to machine zero: no retract between it and the first position.
      {"haas",
       {"%", "O00012", "G17 G21 G90 G94", "T3 M6", "G0 X0.000 Y0.000", "S1000 M3", "M8",
        "G0 G43 H3 Z2.000", "G91 G28 Z0.000", "G90", "G49", "M30", "%"},
       {"M2"},
       "G0 X0.000 Y0.000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    core::ProgramListing listing;
    internal::GenerateInternalProgram(JobFor(Jobs().front(), *core::FindControllerPreset(row.key)),
                                      listing);
    const std::vector<std::string> lines = listing.Lines();
    std::size_t at = 0;
    for (const std::string& expected : row.present) {
      while (at < lines.size() && lines[at] != expected) ++at;
      EXPECT_LT(at, lines.size()) << "missing or out of order: " << expected;
    }
    for (const std::string& word : row.absent)
      EXPECT_EQ(std::find(lines.begin(), lines.end(), word), lines.end()) << word;
    auto change = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line == "T3 M6" || line.starts_with("(Before the start: load tool 3");
    });
    ASSERT_NE(change, lines.end());
    do ++change;
    while (change != lines.end() && (*change)[0] == '(');
    ASSERT_NE(change, lines.end());
    EXPECT_EQ(*change, row.afterToolChange);
  }
}

// GRBL keeps at most 79 counted characters of a line (its 80-character buffer less the end):
// a header one longer refuses the job, and a comment of any length does not count.
TEST(DialectCheck, GrblLineBeyondItsBufferRefusesTheJob) {
  const core::ControllerPreset* grbl = core::FindControllerPreset("grbl");
  const std::string words = "G4 P" + std::string(76, '1');  // 79 counted characters
  struct Row {
    std::string header;
    bool refused;
  };
  const Row rows[] = {
      {words, false}, {words + " 1", true}, {"(" + std::string(200, 'x') + ") " + words, false}};
  for (const Row& row : rows) {
    core::ThreadJob job = JobFor(Jobs().front(), *grbl);
    job.Header = row.header;
    core::ProgramListing listing;
    if (row.refused) {
      EXPECT_THROW(internal::GenerateInternalProgram(job, listing), std::runtime_error);
    } else {
      EXPECT_NO_THROW(internal::GenerateInternalProgram(job, listing));
    }
  }
}

// Z after the words of a program, absolute blocks setting it and G91 blocks adding to it.
struct ZTrack {
  double z = 0;
  double lowest = 1e300;
};

ZTrack FollowZ(const std::vector<std::string>& lines) {
  ZTrack track;
  bool incremental = false;
  for (const std::string& line : lines) {
    if (line.empty() || line[0] == '(' || line[0] == '%') continue;
    if (line == "G91") incremental = true;
    if (line == "G90") incremental = false;
    if (line.starts_with("G53") || line.starts_with("G91 G28")) continue;
    for (const auto& [letter, value] : Words(line)) {
      if (letter != 'Z') continue;
      const double z = std::stod(value);
      track.z = incremental ? track.z + z : z;
      track.lowest = std::min(track.lowest, track.z);
    }
  }
  return track;
}

// A lead of 1.5875 mm written to 0.001 mm: each turn's own rounding would be 0.0005 too deep
// (or short), and over 24 turns 0.012 mm. Formed from the rounded points, the turns end within
// half an increment of the thread bottom.
TEST(DialectCheck, IncrementalHelixEndsWithinHalfAnIncrementOfTheBottom) {
  for (const char* key : {"fanuc", "grbl", "haas"}) {
    for (const bool external : {false, true}) {
      SCOPED_TRACE(std::string(key) + (external ? ", stud" : ", hole"));
      core::ThreadJob job;
      job.toolD = 6;
      job.toolL = 50;
      job.D = 20;
      job.P = 1.5875;
      job.L = 38.1;
      job.CZ = 0.3;
      core::ApplyPreset(job, *core::FindControllerPreset(key));
      core::ProgramListing listing;
      if (external) {
        external::GenerateExternalProgram(job, listing);
      } else {
        internal::GenerateInternalProgram(job, listing);
      }
      const ZTrack track = FollowZ(listing.Lines());
      EXPECT_NEAR(track.lowest, job.CZ - job.L, 0.0005);
    }
  }
}

// The choices a preset's control cannot run refuse the job, naming the option and the
// controller; those it can run, even against the preset, pass (with a warning).
TEST(DialectCheck, ChoicesTheControlCannotRunRefuseTheJob) {
  struct Row {
    const char* name;
    const char* key;
    std::int8_t centreType;
    bool useG901;
    std::string header;
    std::string footer;
    const char* refusal;  // a part of the message; none: the job passes
  };
  const Row rows[] = {
      {"Fanuc, absolute centres", "fanuc", 0, false, "", "M30",
       "Fanuc reads I and J only as incremental from the start point (C-P1): the Absolute centre "
       "mode would cut wrong arcs; choose C-P1 or No preset"},
      {"Haas, P1-C", "haas", 2, false, "", "M30", "Haas reads I and J only as incremental"},
      {"Centroid, unknown mode 9", "centroid", 9, false, "", "M30", "arc centre mode 9"},
      {"GRBL, G90.1", "grbl", 1, true, "", "M2",
       "GRBL does not read G90.1 and G91.1: turn off Use G90.1 and G91.1 Codes"},
      {"GRBL, absolute centres", "grbl", 0, false, "", "M2", "the Absolute centre mode would"},
      {"Sinumerik, G90.1", "sinumerik", 1, true, "", "M30",
       "Siemens Sinumerik (ISO dialect) does not"},
      {"LinuxCNC, absolute without G90.1", "linuxcnc", 0, false, "", "M2",
       "the Absolute centre mode without G90.1 would cut wrong arcs"},
      {"LinuxCNC, C-P2 with G90.1", "linuxcnc", 3, true, "", "M2", "the C-P2 centre mode would"},
      {"LinuxCNC, C-P1 without G90.1", "linuxcnc", 1, false, "", "M2", nullptr},
      {"Mach3, absolute without G90.1 (its setting)", "mach3", 0, false, "", "M30", nullptr},
      {"Mach4, C-P1 with G90.1", "mach4", 1, true, "", "M30", nullptr},
      {"Fanuc, percent in a header comment", "fanuc", 1, false, "G0 Z50 (park at 50% rapid)", "M30",
       "The G Code Header holds \"%\", which Fanuc takes as a command or as the end of the record"},
      {"Haas, percent in the footer", "haas", 1, false, "", "G28 %",
       "The G Code Footer holds \"%\""},
      {"Sinumerik, percent", "sinumerik", 1, false, "%", "M30", "holds \"%\""},
      {"GRBL, status query", "grbl", 1, false, "G4 P1 (ok?)", "M2", "holds \"?\", which GRBL"},
      {"GRBL, feed hold", "grbl", 1, false, "", "(stop!)", "The G Code Footer holds \"!\""},
      {"GRBL, cycle start", "grbl", 1, false, "~", "M2", "holds \"~\""},
      {"GRBL, a byte above 127", "grbl", 1, false, "(\xc3\xb1)", "M2",
       "holds a byte above 127 (195)"},
      {"GRBL, small letters and a comment stay as typed", "grbl", 1, false, "g4 p1 (dwell)", "m2",
       nullptr},
      {"Fanuc, small letters and signs", "fanuc", 1, false, "g0 z50 (park; 50 & more)", "M30",
       nullptr},
      // "%" and control bytes under every preset: a control or a sender acts on them.
      {"LinuxCNC, percent in a comment", "linuxcnc", 0, true, "(50% rapid)", "M2",
       "The G Code Header holds \"%\", which a control takes as the start or the end of the "
       "program"},
      {"GRBL, percent", "grbl", 1, false, "%", "M2", "The G Code Header holds \"%\""},
      {"GRBL, soft reset in the footer", "grbl", 1, false, "", "M2\x18",
       "The G Code Footer holds the control character 24 (Ctrl-X), which a sender or a control "
       "acts on"},
      {"Mach3, a delete", "mach3", 0, false, "G4 P1\x7f", "M30",
       "holds the control character 127 (Delete)"},
      {"Centroid, a line feed", "centroid", 1, false, "G4 P1\nM0", "M30",
       "holds the control character 10 (Ctrl-J)"},
      {"Fanuc, a tab is a blank", "fanuc", 1, false, "G0\tZ50", "M30", nullptr},
  };
  // GRBL on a machine that homes: a retract to machine Z 0 would reach the switch.
  core::ThreadJob homes = JobFor(Jobs().front(), *core::FindControllerPreset("grbl"));
  homes.MachineHomes = true;
  homes.MachineRetractZ = 0;
  EXPECT_THROW(core::CheckJobLimits(homes, core::kBorevane), core::JobRefused);
  homes.MachineRetractZ = -0.5;
  EXPECT_NO_THROW(core::CheckJobLimits(homes, core::kBorevane));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    core::ThreadJob job = JobFor(Jobs().front(), *core::FindControllerPreset(row.key));
    job.CentreType = row.centreType;
    job.UseG901 = row.useG901;
    job.Header = row.header;
    job.Footer = row.footer;
    if (row.refusal == nullptr) {
      EXPECT_NO_THROW(core::CheckJobLimits(job, core::kBorevane));
      continue;
    }
    try {
      core::CheckJobLimits(job, core::kBorevane);
      ADD_FAILURE() << "not refused";
    } catch (const core::JobRefused& refusal) {
      EXPECT_NE(std::string(refusal.what()).find(row.refusal), std::string::npos) << refusal.what();
    }
  }
}

// Where the pen of the control is after each block, and the radii of every arc it reads: I and
// J as the centre after G90.1, else incremental from the start (G91.1, the default of every
// control here); X, Y and Z incremental after G91.
struct ArcRadii {
  double start = 0;
  double end = 0;
  double centreX = 0;
  double centreY = 0;
  std::string line;
  double zStep = 0;  // how far the arc moves Z
};

// `absoluteCentres`: the control starts reading I and J as the centre (a machine whose arc
// mode is its configuration, set to match the program).
std::vector<ArcRadii> ReadArcs(const std::vector<std::string>& lines,
                               bool absoluteCentres = false) {
  std::vector<ArcRadii> arcs;
  double x = 0;
  double y = 0;
  double z = 0;
  bool incremental = false;
  bool centres = absoluteCentres;
  for (const std::string& line : lines) {
    if (line.empty() || line[0] == '(' || line[0] == ';' || line[0] == '%') continue;
    if (line.starts_with("G53") || line.starts_with("G91 G28")) continue;
    const auto words = Words(Split(line, false).code);
    std::optional<double> wx, wy, wz, wi, wj;
    bool arc = false;
    for (const auto& [letter, value] : words) {
      const std::string word = std::string(1, letter) + value;
      if (word == "G90") incremental = false;
      if (word == "G91") incremental = true;
      if (word == "G90.1") centres = true;
      if (word == "G91.1") centres = false;
      if (word == "G2" || word == "G3") arc = true;
      if (letter == 'X') wx = std::stod(value);
      if (letter == 'Y') wy = std::stod(value);
      if (letter == 'Z') wz = std::stod(value);
      if (letter == 'I') wi = std::stod(value);
      if (letter == 'J') wj = std::stod(value);
    }
    const double endX = wx ? (incremental ? x + *wx : *wx) : x;
    const double endY = wy ? (incremental ? y + *wy : *wy) : y;
    const double endZ = wz ? (incremental ? z + *wz : *wz) : z;
    if (arc) {
      const double cx = centres ? wi.value_or(0) : x + wi.value_or(0);
      const double cy = centres ? wj.value_or(0) : y + wj.value_or(0);
      arcs.push_back(
          {std::hypot(x - cx, y - cy), std::hypot(endX - cx, endY - cy), cx, cy, line, endZ - z});
    }
    x = endX;
    y = endY;
    z = endZ;
  }
  return arcs;
}

// Every preset at every least increment: the job is refused, naming the least increment and the
// controller, or every arc keeps its end on its start's radius as GRBL's gcode.c demands (no
// more than 0.005 mm apart, or no more than 0.5 mm and 0.1 % of the radius), and as LinuxCNC's
// interp_arc.cc does at its tightest setting (0.001 mm, or 0.1 % of the radius up to 0.1 mm).
// A job is refused, too, where the rounding moves the pitch diameter cut by more than a quarter
// of its band from that of the program written to six decimals: twice the change of an arc's
// end radius, and cot 30 deg times the change of its Z step.
TEST(DialectCheck, EveryArcAtEveryLeastIncrementIsOneTheControlRuns) {
  struct Shape {
    const char* name;
    bool external;
    double toolD, D, P, L;
    bool arcLeadIn;
    double quarterBand;  // of the pitch-diameter band of the fit, mm (ISO 965-1 tables)
    core::ThreadFit fit = core::ThreadFit::ExactSize;
  };
  const Shape shapes[] = {
      // Exact size is cut to the middle of the medium band: 6H at P 1.5 over 5.6 .. 11.2, 0.190.
      {"M10 hole, TD 6.35, lead arcs", false, 6.35, 10, 1.5, 12, true, 0.190 / 4},
      // 6H at P 0.5 over 2.8 .. 5.6: 0.112.
      {"M3 hole, TD 2.1, small radius", false, 2.1, 3, 0.5, 5, false, 0.112 / 4},
      // 6g at P 1.75 over 11.2 .. 22.4: 0.150.
      {"M12 stud, TD 6, lead arcs", true, 6, 12, 1.75, 10, true, 0.150 / 4},
      // Close fit 4h at P 1.75: 0.095.
      {"M12 stud, close fit", true, 6, 12, 1.75, 10, false, 0.095 / 4, core::ThreadFit::Close},
      // A pitch beyond the standard's 8 mm: no band, GRBL's 0.005 mm.
      {"M60 hole of pitch 9, no band", false, 20, 60, 9, 20, false, 0.005},
  };
  const auto program = [](const Shape& shape, core::ThreadJob job) {
    job.toolD = shape.toolD;
    job.toolD1 = shape.toolD / 2;
    job.D = shape.D;
    job.P = shape.P;
    job.L = shape.L;
    job.ArcLeadIn = shape.arcLeadIn;
    job.Fit = shape.fit;
    core::ProgramListing listing;
    if (shape.external) {
      external::GenerateExternalProgram(job, listing);
    } else {
      internal::GenerateInternalProgram(job, listing);
    }
    return listing.Lines();
  };
  int refused = 0;
  int refusedForSize = 0;
  int accepted = 0;
  for (const core::ControllerPreset& preset : core::ControllerPresets()) {
    for (const Shape& shape : shapes) {
      for (int decimals = 0; decimals <= 6; ++decimals) {
        SCOPED_TRACE(std::string(preset.key) + ", " + shape.name + ", decimals " +
                     std::to_string(decimals));
        core::ThreadJob job = JobFor(Jobs().front(), preset);
        job.Decimals = decimals;
        std::vector<std::string> lines;
        try {
          lines = program(shape, job);
        } catch (const core::JobRefused& refusal) {
          const std::string message = refusal.what();
          EXPECT_NE(message.find("Least Increment"), std::string::npos) << message;
          const bool forSize = message.find("the pitch diameter cut moves") != std::string::npos;
          EXPECT_TRUE(forSize ||
                      message.find(std::string(preset.caption) + " refuses") != std::string::npos)
              << message;
          ++refused;
          refusedForSize += forSize ? 1 : 0;
          continue;
        }
        ++accepted;
        job.Decimals = 6;
        const std::vector<ArcRadii> arcs = ReadArcs(lines);
        const std::vector<ArcRadii> exact = ReadArcs(program(shape, job));
        ASSERT_EQ(arcs.size(), exact.size());
        for (std::size_t i = 0; i < arcs.size(); ++i) {
          const double moved = 2 * std::fabs(arcs[i].end - exact[i].end) +
                               std::sqrt(3.0) * std::fabs(arcs[i].zStep - exact[i].zStep);
          // The program of six decimals is itself up to 3.5 millionths off.
          EXPECT_LE(moved, shape.quarterBand + 4e-6) << arcs[i].line << " for " << exact[i].line;
        }
        const bool linuxCnc = std::string_view(preset.key) == "linuxcnc";
        for (const ArcRadii& arc : arcs) {
          const double apart = std::fabs(arc.start - arc.end);
          const double smaller = std::min(arc.start, arc.end);
          EXPECT_FALSE(apart > 0.005 && (apart > 0.5 || apart > 0.001 * arc.start)) << arc.line;
          if (linuxCnc) {
            EXPECT_FALSE(apart > 0.1 || (apart > 0.001 && apart > 0.001 * smaller)) << arc.line;
          }
        }
      }
    }
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(refusedForSize, 0);
  EXPECT_GT(accepted, 0);
}

// Every preset with every arc centre mode, with and without G90.1, at every least increment:
// the job is refused with a message that names the option it cannot run, or its program keeps
// every rule of the control (CheckProgram, at the job's decimals) and every arc, read as the
// control reads I and J, turns about the thread's axis.
TEST(DialectCheck, EveryArcPairAtEveryLeastIncrementIsRunOrRefusedByName) {
  for (const ControlRules& baseRules : Rules()) {
    const core::ControllerPreset& preset = *core::FindControllerPreset(baseRules.key);
    // Mach3 General Config: the IJ mode is the machine's configuration.
    const bool arcModeIsConfiguration = std::string_view(baseRules.key).starts_with("mach");
    for (std::int8_t centreType = 0; centreType <= 4; ++centreType) {
      for (const bool useG901 : {false, true}) {
        for (int decimals = 0; decimals <= 6; ++decimals) {
          SCOPED_TRACE(std::string(baseRules.key) + ", centre mode " + std::to_string(centreType) +
                       (useG901 ? " with" : " without") + " G90.1, decimals " +
                       std::to_string(decimals));
          core::ThreadJob job = JobFor(Jobs().front(), preset);
          job.CentreType = centreType;
          job.UseG901 = useG901;
          job.Decimals = decimals;
          core::ProgramListing listing;
          try {
            core::CheckJobLimits(job, core::kBorevane);
            internal::GenerateInternalProgram(job, listing);
          } catch (const core::JobRefused& refusal) {
            const std::string message = refusal.what();
            EXPECT_TRUE(message.find("centre mode") != std::string::npos ||
                        message.find("G90.1") != std::string::npos ||
                        message.find("Least Increment") != std::string::npos)
                << message;
            EXPECT_NE(message.find(std::string(preset.caption)), std::string::npos) << message;
            continue;
          }
          ControlRules rules = baseRules;
          if (decimals > 0) rules.decimals = decimals;
          const std::vector<std::string> lines = listing.Lines();
          CheckProgram(lines, rules);
          const bool absolute = centreType == 0 && arcModeIsConfiguration;
          const double increment = std::pow(10.0, -rules.decimals);
          for (const ArcRadii& arc : ReadArcs(lines, absolute)) {
            EXPECT_LT(std::hypot(arc.centreX - job.CX, arc.centreY - job.CY), 2 * increment)
                << arc.line;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace vane::testing
