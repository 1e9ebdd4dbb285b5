#include "core/catalogue/ControllerPresets.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>

namespace vane::core {
namespace {

// The sources of every dialect rule. Where no public source was found for a rule, the safe
// form is taken and the line says so.
constexpr std::array kLinuxCncSources = std::to_array<DialectSource>({
    {"numbers",
     "LinuxCNC G-Code overview (linuxcnc.org/docs/html/gcode/overview.html), Numbers: a number "
     "may have a decimal point; LinuxCNC reads doubles and has no least increment, so the five "
     "decimals of the default program are kept"},
    {"framing",
     "LinuxCNC G-Code overview, File Requirements: a program ends with M2 or M30 (or is "
     "demarcated by percent signs, which are optional); O words are subroutine labels, so no "
     "O-number block is written"},
    {"restore",
     "LinuxCNC M-Codes, M2 M30 Program End: the end resets G17, G90, G94, G54, G40, M5, M9 and "
     "more, but not the arc distance mode; G-Codes, G90.1 G91.1: the default is G91.1. A "
     "program that set G90.1 writes G91.1 before it ends"},
    {"tool",
     "LinuxCNC M-Codes, M6 Tool Change with T; G-Codes, G43 H: tool length offset from the "
     "tool table; G53: move in machine coordinates (G53 G0 Z0 for the end retract)"},
    {"coolant", "LinuxCNC M-Codes, M7 M8 M9: M7 mist, M8 flood, M9 off"},
    {"comments",
     "LinuxCNC G-Code overview, Comments: a comment is in parentheses and may not hold "
     "another parenthesis"},
    {"arcs",
     "LinuxCNC interp_arc.cc, arc_data_ijk: an arc is refused ('Radius to end of arc differs "
     "from radius to start') beyond 100 T, or beyond T and 0.1 % of the radius, T being the "
     "INI's [RS274NGC]CENTER_ARC_RADIUS_TOLERANCE_MM, at least 0.001 mm (interp_internal.hh), "
     "the tightest figure taken; without G90.1 I and J are incremental (G91.1 is the default)"},
    {"tool change",
     "LinuxCNC M-Codes, M6: the change moves no axis unless the INI asks for it "
     "(TOOL_CHANGE_QUILL_UP, TOOL_CHANGE_AT_G30), so Z is retracted in machine coordinates "
     "after it"},
    {"compensation",
     "LinuxCNC G-Codes, G41 G42 Cutter Compensation: D is the tool number whose tool-table "
     "diameter, halved, offsets the path in the XY plane (G17); G2 and G3 with a Z end are "
     "compensated in XY only; the entry and exit are straight moves (G0 or G1) with G41, G42 "
     "and G40; EMC Handbook 12.2.1 (emc.sourceforge.net/Handbook/node85.html): the table may "
     "hold the difference between the tool's diameter and its nominal value (wear)"},
});
constexpr std::array kMachSources = std::to_array<DialectSource>({
    {"numbers",
     "Mach3Mill / Mach4 Mill G and M code reference: X, Y, Z, I, J, F take real values with a "
     "decimal point; no least increment is documented, so four decimals (0.0001 mm) are taken "
     "as the safe form"},
    {"framing",
     "Mach G and M code reference, M30: program end and rewind; no public source found that "
     "Mach reads % or an O-number block, so neither is written"},
    {"restore",
     "Mach3: the IJ mode is a configuration setting (General Config), and no public source "
     "confirms a default; G91.1 is not written after a G90.1 program"},
    {"tool", "Mach G and M code reference: T M6 tool change, G43 H tool length offset, G28"},
    {"coolant", "Mach G and M code reference: M7 mist, M8 flood, M9 off"},
    {"comments", "Mach G and M code reference: comments in parentheses, not nested"},
    {"arcs",
     "Mach3 General Config, IJ mode: without G90.1 or G91.1 the arc centre mode is the "
     "configuration's; no arc tolerance is documented, so GRBL's is taken"},
    {"tool change",
     "Mach G and M code reference, M6: runs the M6Start macro, which the machine's owner "
     "writes; Z is retracted after it (safe form)"},
    {"compensation",
     "Mach G and M code reference, G41 G42 with D: the tool table's diameter entry, halved, "
     "offsets the path in the XY plane, Z as written (the NIST RS274NGC interpreter's rule, EMC "
     "Handbook 12.2.1, which Mach's interpreter follows); no public source found for helical "
     "arcs under compensation on Mach, so the LinuxCNC reading is taken"},
});
constexpr std::array kGrblSources = std::to_array<DialectSource>({
    {"numbers",
     "Grbl v1.1 gcode.c: every value word is read as a float; three decimals (0.001 mm, the "
     "N_DECIMAL_COORDVALUE_MM of its reports) are written"},
    {"framing",
     "Grbl v1.1 protocol.c: the program start/end percent sign is not supported; gcode.c: "
     "there is no O word (an unsupported letter); M2 and M30 end the program"},
    {"forbidden",
     "Grbl v1.1 gcode.c: G90.1 is an unsupported command (G91.1 does nothing); no H word and "
     "no G43 H (only G43.1); M6 is not among its M commands; M7 only with ENABLE_M7 in "
     "config.h, so M8 (flood) is the only coolant; T is accepted but only tracked, so the tool "
     "call is a comment that asks for the tool and its Z zero before the start"},
    {"tool change",
     "Grbl v1.1 protocol.c: during the feed hold of M0 the suspend loop acts on real-time bytes "
     "only and reads no line; Grbl v1.1 Jogging wiki: a jog is accepted only when Grbl is Idle "
     "or Jogging (error:8 otherwise), so the operator cannot touch a new tool off at M0"},
    {"line",
     "Grbl v1.1 protocol.c: blanks, control characters and comments are left out of the line "
     "buffer of LINE_BUFFER_SIZE 80 characters, which keeps at most 79 of them (a character "
     "that arrives when char_counter >= LINE_BUFFER_SIZE-1 sets the overflow flag, and the line "
     "is refused)"},
    {"comments",
     "Grbl v1.1 serial.c: the real-time commands '?', '!', '~' and bytes above 127 are taken "
     "out of the stream wherever they stand, comments too; they are replaced"},
    {"tool", "Grbl v1.1 gcode.c: G53 with G0 moves in machine coordinates (the end retract)"},
    {"arcs",
     "Grbl v1.1 gcode.c: error:33 when the radius to the end differs from the radius to the "
     "start by more than 0.005 mm and by more than 0.5 mm or 0.1 % of the radius; G90.1 is "
     "error:20"},
    {"header",
     "Grbl v1.1 serial.c: '?', '!', '~' (status, feed hold, cycle start) and bytes above 127 "
     "are real-time commands taken out of the stream wherever they stand: a header or footer "
     "that holds one is refused"},
    {"homing",
     "Grbl v1.1 wiki, Configuration: homing ($22) is off by default; without it machine zero "
     "is where the machine was switched on, and after homing machine Z is -$27 (the pull-off), "
     "so G53 Z0 would reach the switch: the retracts move in machine Z only on a machine that "
     "homes, to a Z below 0"},
    {"compensation",
     "Grbl v1.1 Commands, G-code list: G40 is the only cutter compensation mode (G41 and G42 "
     "are unsupported commands); github.com/grbl/grbl issue 385: cutter compensation is not "
     "implemented. A size is corrected by a size correction of the path instead"},
});
constexpr std::array kFanucSources = std::to_array<DialectSource>({
    {"numbers",
     "FANUC Series 0i-MF Operator's Manual (B-64604EN), Decimal Point Programming: a value "
     "without a decimal point is read in least input increments (IS-B: 0.001 mm), so X5 moves "
     "0.005 mm; S, T, M and H take integers"},
    {"framing",
     "FANUC 0i-MF Operator's Manual, Program Configuration: the file starts and ends with % "
     "(end of record); the program number is O and four digits; M30 ends the program"},
    {"tool",
     "FANUC 0i-MF Operator's Manual: tool length compensation G43 H with a Z move; G28 "
     "reference position return through an intermediate point (G91 G28 Z0)"},
    {"coolant",
     "M8 flood is the machine builder's common code; no public Fanuc source fixes M7 as mist, "
     "so mist is written as M8 (safe form)"},
    {"comments",
     "FANUC 0i-MF Operator's Manual, Comments: between control-out ( and control-in ); only "
     "capitals, digits and a few signs are in every character set, so the safe form is taken; "
     "% ends the record anywhere"},
    {"arcs",
     "FANUC 0i-MF Operator's Manual, Circular interpolation: I and J are incremental from the "
     "start point, there is no G90.1; parameter 3410 limits the radius difference (alarm "
     "PS0020), a figure the machine builder sets, so GRBL's is taken"},
    {"header", "FANUC 0i-MF Operator's Manual, Program Configuration: % ends the record"},
    {"modes",
     "FANUC 0i-MF Operator's Manual, Inch/Metric Conversion (G20, G21): G20 or G21 in a block "
     "of its own at the beginning of the program, before the coordinate system is set"},
    {"tool change",
     "The M6 macro is the machine builder's; Z is retracted with G91 G28 Z0 after it (safe "
     "form)"},
    {"compensation",
     "FANUC Series 16/18/160/180-Model C Machining Center Operator's Manual, Cutter "
     "compensation C: the offset is made in the plane of G17; coordinates outside it (Z of a "
     "helix) are used as programmed; the start-up block is G00 or G01, never G02/G03; the D "
     "code selects an offset memory holding a radius (geometry and wear with memory C)"},
});
constexpr std::array kHaasSources = std::to_array<DialectSource>({
    {"numbers",
     "Haas Mill Operator's Manual, Setting 162 Default to Float: when off, a number without a "
     "decimal point is read in least increments (0.001 mm metric), so Z5 is 0.005 mm"},
    {"framing",
     "Haas Mill Operator's Manual, program format: % starts and ends the file, the program "
     "name is O and five digits, M30 ends the program"},
    {"tool",
     "Haas Mill Operator's Manual: T M06 tool change, G43 H tool length compensation on the "
     "first Z move, G28 machine zero return"},
    {"coolant",
     "Haas Mill Operator's Manual: M08 coolant on, M09 off; M07 is shower coolant, not mist, "
     "so mist is written as M08"},
    {"comments",
     "Haas Mill Operator's Manual: comments in parentheses; capitals, digits and a few signs "
     "taken as the safe form"},
    {"arcs",
     "Haas Mill Operator's Manual, G02/G03: I and J are incremental from the start point; no "
     "radius tolerance is given, so GRBL's is taken"},
    {"header", "Haas Mill Operator's Manual, program format: % marks the start and end of a file"},
    {"tool change",
     "Haas Mill Operator's Manual, tool changer: M06 brings Z to the tool change position at "
     "machine zero, so no retract follows it"},
    {"compensation",
     "Haas Mill Operator's Manual, G41 G42 Cutter Compensation with D and the tool offset "
     "page's diameter geometry and wear; Setting 40 (Tool Offset Measure) chooses whether the "
     "value is read as a radius or a diameter: the radius is taken, as the header states; "
     "compensation is made in the G17 plane and Z runs as programmed, as on Fanuc"},
});
constexpr std::array kSinumerikSources = std::to_array<DialectSource>({
    {"numbers",
     "SINUMERIK 840D sl ISO Dialects for Milling: in ISO standard notation a value without a "
     "decimal point is read in increments (0.001 mm); every length is written with a point"},
    {"framing",
     "SINUMERIK 840D sl Programming Manual Fundamentals, Special characters: % is a program "
     "start character used only for writing programs on an external PC; no public source found "
     "for an O-number in ISO mode, so neither is written; M30 ends the program"},
    {"tool",
     "SINUMERIK ISO Dialects for Milling: T M06, G43 H tool length compensation, G28 "
     "reference point return"},
    {"coolant",
     "M7 and M8 are assigned by the machine builder on SINUMERIK; no public source found for "
     "mist, so M8 is written for either"},
    {"comments",
     "SINUMERIK 840D sl Programming Manual Fundamentals, Special characters: ; starts a "
     "comment; no public source found that ISO mode reads parentheses, so the ; form is taken"},
    {"arcs",
     "SINUMERIK alarm 14040 (error in end point of circle): the radii may differ by MD21000 "
     "CIRCLE_ERROR_CONST or MD21010 CIRCLE_ERROR_FACTOR times the radius, figures the machine "
     "builder sets, so GRBL's is taken"},
    {"header",
     "SINUMERIK 840D sl Programming Manual Fundamentals, Special characters: % starts a program "
     "written on an external PC"},
    {"tool change", "No public source found that the change raises Z: Z is retracted after it"},
    {"compensation",
     "SINUMERIK ISO Dialects for Milling, Cutter radius compensation (G40, G41, G42) with D: the "
     "offset number holds a radius, applied in the selected plane (G17) with Z as programmed; "
     "started and cancelled on G00 or G01 blocks"},
});
constexpr std::array kCentroidSources = std::to_array<DialectSource>({
    {"numbers",
     "Centroid CNC12 Mill Operator's Manual: real values with a decimal point; no least "
     "increment found, so 0.001 mm is taken as the safe form"},
    {"framing",
     "Centroid CNC12 Mill Operator's Manual: M30 ends the program; no public source found for "
     "% or an O-number block, so neither is written"},
    {"tool",
     "Centroid CNC12 Mill Operator's Manual: T M6, G43 H tool length offset, G28 return to "
     "reference"},
    {"coolant", "No public source found for mist on Centroid: M8 flood is written for either"},
    {"comments",
     "Centroid CNC12 Mill Operator's Manual: comments in parentheses; capitals, digits and a "
     "few signs taken as the safe form"},
    {"arcs",
     "Centroid CNC12 Mill Operator's Manual, G02/G03: I and J incremental from the start point; "
     "no radius tolerance found, so GRBL's is taken"},
    {"tool change", "No public source found that the change raises Z: Z is retracted after it"},
    {"compensation",
     "Centroid CNC12 Mill Operator's Manual, G40 G41 G42 Cutter Compensation: D selects the "
     "tool's diameter offset; no public source found for whether the D value is read as a "
     "radius or a diameter, so the ISO radius is taken and the header states it"},
});

// The characters no comment of a capital-only control holds: anything but capitals, digits,
// blanks and . , - + / * = : # (the safe form of the ISO character set).
constexpr std::string_view kIsoCommentForbidden = "!\"$%&'();<>?@[\\]^_`{|}~";

// A dialect that several controls share, named once; each preset takes it by name and sets by
// name only what differs, each with the source its sources list gives for that rule.
constexpr ControllerDialect With(ControllerDialect dialect, auto change) {
  change(dialect);
  return dialect;
}

// Mach3 and Mach4 read the same words: T M6, G43 H, G28, M7 and M8, comments in parentheses;
// M30 ends the program, with no % or O-number, and the IJ mode is a setting of the machine
// (kMachSources).
constexpr ControllerDialect kMachDialect{.decimals = 4,
                                         .percentLines = false,
                                         .programNumberDigits = 0,
                                         .endWord = "M30",
                                         .restoresG911 = false,
                                         .toolChangeWord = true,
                                         .lengthOffsetWord = true,
                                         .mistCoolant = true,
                                         .endRetract = RetractMove::ReferenceReturn,
                                         .parenthesisComments = true,
                                         .capitalComments = false,
                                         .commentForbidden = "",
                                         .lineLimit = 0,
                                         .arcDistanceWords = true,
                                         .arcModeIsSetting = true,
                                         // no figure in the Mach G and M code references: GRBL's
                                         .arcTolerance = kGrblArcTolerance,
                                         .programForbidden = "",
                                         .highBytesForbidden = false,
                                         .unitsBlockFirst = false,
                                         .toolChangeRaisesZ = false,
                                         .optionalHoming = false,
                                         .compensation = WearReading::Diameter,
                                         .sources = kMachSources};

// The ISO dialect of the industrial controls (Fanuc, Haas, Centroid, and Sinumerik in its ISO
// mode): least increment 0.001 mm, I and J from the arc's start with no G90.1, T M6 and G43 H,
// no mist (M8 for either), the end retract by G91 G28 Z0, M30 at the end, comments in
// parentheses and in capitals, with only the characters of every ISO character set. Each
// preset's sources say where its manual confirms these rules, or that the safe form is taken.
constexpr ControllerDialect kIsoCapitalsDialect{.decimals = 3,
                                                .percentLines = false,
                                                .programNumberDigits = 0,
                                                .endWord = "M30",
                                                .restoresG911 = false,
                                                .toolChangeWord = true,
                                                .lengthOffsetWord = true,
                                                .mistCoolant = false,
                                                .endRetract = RetractMove::ReferenceReturn,
                                                .parenthesisComments = true,
                                                .capitalComments = true,
                                                .commentForbidden = kIsoCommentForbidden,
                                                .lineLimit = 0,
                                                .arcDistanceWords = false,
                                                .arcModeIsSetting = false,
                                                // the radius tolerance is the machine builder's
                                                // (or not given): GRBL's
                                                .arcTolerance = kGrblArcTolerance,
                                                .programForbidden = "",
                                                .highBytesForbidden = false,
                                                .unitsBlockFirst = false,
                                                .toolChangeRaisesZ = false,
                                                .optionalHoming = false,
                                                .compensation = WearReading::Radius,
                                                .sources = {}};

// Controllers that accept G90.1 get absolute centres with the words written, so the program
// does not depend on the arc mode a machine was left in. The others take I and J as the
// centre minus the arc's start whatever G90/G91 say (C-P1), and must not see G90.1.
constexpr std::array kPresets = std::to_array<ControllerPreset>({
    {.key = "linuxcnc",
     .caption = "LinuxCNC",
     .centreMode = CentreMode::Absolute,
     .useG901 = true,
     .manual = "LinuxCNC G-Code reference (linuxcnc.org/docs/html/gcode/g-code.html)",
     .passage =
         "G90.1, G91.1 Arc Distance Mode: with G90.1 I and J are the absolute coordinates of the "
         "centre",
     .dialect = {.decimals = 5,
                 .percentLines = false,
                 .programNumberDigits = 0,
                 .endWord = "M2",
                 .restoresG911 = true,
                 .toolChangeWord = true,
                 .lengthOffsetWord = true,
                 .mistCoolant = true,
                 .endRetract = RetractMove::MachineZero,
                 .parenthesisComments = true,
                 .capitalComments = false,
                 .commentForbidden = "",
                 .lineLimit = 0,
                 .arcDistanceWords = true,
                 .arcModeIsSetting = false,
                 // interp_arc.cc, arc_data_ijk: refused beyond 100 T, or beyond T and 0.1 % of
                 // the radius, T being [RS274NGC]CENTER_ARC_RADIUS_TOLERANCE_MM, which
                 // interp_internal.hh lets go down to 0.001 mm (the tightest figure)
                 .arcTolerance = {.absolute = 0.001, .relative = 0.001, .gross = 0.1},
                 .programForbidden = "",
                 .highBytesForbidden = false,
                 .unitsBlockFirst = false,
                 .toolChangeRaisesZ = false,
                 .optionalHoming = false,
                 .compensation = WearReading::Diameter,
                 .sources = kLinuxCncSources}},
    {.key = "mach3",
     .caption = "Mach3",
     .centreMode = CentreMode::Absolute,
     .useG901 = true,
     .manual = "Using Mach3Mill (ArtSoft)",
     .passage = "G- and M-code language, Set IJ mode: G90.1 absolute, G91.1 incremental I and J",
     .dialect = kMachDialect},
    {.key = "mach4",
     .caption = "Mach4",
     .centreMode = CentreMode::Absolute,
     .useG901 = true,
     .manual = "Mach4 Mill G and M Code Reference Manual (Newfangled Solutions)",
     .passage = "G90.1 arc centre absolute mode, G91.1 arc centre incremental mode",
     .dialect = kMachDialect},
    {.key = "grbl",
     .caption = "GRBL",
     .centreMode = CentreMode::CentreMinusStart,
     .useG901 = false,
     .manual = "Grbl v1.1 Commands (github.com/gnea/grbl/wiki)",
     .passage = "G-code list: arc IJK distance mode G91.1 only; G90.1 is an unsupported command",
     .dialect = {.decimals = 3,
                 .percentLines = false,
                 .programNumberDigits = 0,
                 .endWord = "M2",
                 .restoresG911 = false,
                 .toolChangeWord = false,
                 .lengthOffsetWord = false,
                 .mistCoolant = false,
                 .endRetract = RetractMove::MachineZero,
                 .parenthesisComments = true,
                 .capitalComments = false,
                 .commentForbidden = "?!~",
                 .lineLimit = 79,
                 .arcDistanceWords = false,
                 .arcModeIsSetting = false,
                 // gcode.c: error:33 beyond 0.005 mm when beyond 0.5 mm or 0.1 % of the radius
                 .arcTolerance = kGrblArcTolerance,
                 .programForbidden = "?!~",
                 .highBytesForbidden = true,
                 .unitsBlockFirst = false,
                 .toolChangeRaisesZ = false,
                 .optionalHoming = true,
                 .compensation = WearReading::None,
                 .sources = kGrblSources}},
    {.key = "fanuc",
     .caption = "Fanuc",
     .centreMode = CentreMode::CentreMinusStart,
     .useG901 = false,
     .manual = "FANUC Series 0i-MF Operator's Manual (B-64604EN)",
     .passage =
         "Circular interpolation G02/G03: I, J are the vector from the start point to the centre, "
         "incremental in G90 and G91",
     .dialect = With(kIsoCapitalsDialect,
                     [](ControllerDialect& d) {
                       d.percentLines = true;      // framing: % starts and ends the record
                       d.programNumberDigits = 4;  // framing: O and four digits
                       d.programForbidden = "%";   // header: % ends the record anywhere
                       d.unitsBlockFirst = true;   // modes: G21 in a block of its own first
                       d.sources = kFanucSources;
                     })},
    {.key = "haas",
     .caption = "Haas",
     .centreMode = CentreMode::CentreMinusStart,
     .useG901 = false,
     .manual = "Haas Mill Operator's Manual",
     .passage =
         "G02/G03 Circular Interpolation Motion: I, J are the distances from the start point to "
         "the arc centre",
     .dialect = With(kIsoCapitalsDialect,
                     [](ControllerDialect& d) {
                       d.percentLines = true;       // framing: % starts and ends the file
                       d.programNumberDigits = 5;   // framing: O and five digits
                       d.programForbidden = "%";    // header: % marks the start and end of a file
                       d.toolChangeRaisesZ = true;  // tool change: M06 brings Z to machine zero
                       d.sources = kHaasSources;
                     })},
    {.key = "sinumerik",
     .caption = "Siemens Sinumerik (ISO dialect)",
     .centreMode = CentreMode::CentreMinusStart,
     .useG901 = false,
     .manual = "SINUMERIK 840D sl ISO Dialects for Milling Programming Manual",
     .passage = "Circular interpolation G02/G03: I, J are incremental from the start point to the "
                "centre",
     .dialect = With(kIsoCapitalsDialect,
                     [](ControllerDialect& d) {
                       d.parenthesisComments = false;  // comments: "; ..." to the end of the line
                       d.capitalComments = false;      // comments: the ; form holds any character
                       d.commentForbidden = "";
                       d.programForbidden = "%";  // header: % starts a program written on a PC
                       d.sources = kSinumerikSources;
                     })},
    {.key = "centroid",
     .caption = "Centroid",
     .centreMode = CentreMode::CentreMinusStart,
     .useG901 = false,
     .manual = "Centroid CNC12 Mill Operator's Manual",
     .passage =
         "G02/G03 Circular Interpolation: I, J are the incremental distances from the start point "
         "to the centre",
     .dialect = With(kIsoCapitalsDialect,
                     [](ControllerDialect& d) {
                       d.sources = kCentroidSources;  // the ISO dialect as it stands
                     })},
});

}  // namespace

std::span<const ControllerPreset> ControllerPresets() { return kPresets; }

void ApplyPreset(ThreadJob& job, const ControllerPreset& preset) {
  job.Controller = std::string(preset.key);
  job.CentreType = static_cast<std::int8_t>(preset.centreMode);
  job.UseG901 = preset.useG901;
}

bool HoldsArcPair(const ThreadJob& job, const ControllerPreset& preset) {
  return job.CentreType == static_cast<std::int8_t>(preset.centreMode) &&
         job.UseG901 == preset.useG901;
}

const ControllerPreset* FindControllerPreset(std::string_view key) {
  const auto sameKey = [&](const ControllerPreset& preset) {
    return std::ranges::equal(preset.key, key, [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) ==
             std::tolower(static_cast<unsigned char>(b));
    });
  };
  const auto* const found = std::ranges::find_if(kPresets, sameKey);
  return found == kPresets.end() ? nullptr : &*found;
}

}  // namespace vane::core
