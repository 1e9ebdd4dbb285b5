#pragma once
// The lines both generators open and close a program with.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/listing/MoveWriter.h"
#include "core/model/ThreadJob.h"

namespace vane::core {

/// Which program a listing belongs to: Borevane's (a thread in a hole) or Studvane's.
enum class ThreadKind : std::uint8_t { Internal, External };

/// Sets the listing's dialect (the job's controller preset, see core/listing/ProgramDialect.h) and
/// writes its opening: "%" and the O-number block where the control expects them, and with the
/// safe start "G21" alone after them where the control wants the units first. Then the
/// header block (when the job has one), then the title lines, from the job's echoed texts. A
/// left-hand thread adds "(Left Hand Thread)" and a comment saying how the path runs (for
/// the kind, and for an internal thread climb or conventional milling) after the first title
/// line. A multi-tooth cutter adds its rows and pitch and how
/// far its teeth reach above CZ: "(Multi-tooth cutter, 10 rows at pitch 1.5mm)",
/// "(Teeth reach 3mm above CZ)".
/// Example, ThreadKind::Internal, N 1, tool 6, M12x1.75, 20 long, centre 0 0 0, angle 0:
///   "(Internal Thread, 1 Start)", "(Tool Dia 6mm)", "(M12x1.75, 20 Long)",
///   "(Centre X0, Y0, Z0, Start Angle 0deg.)", "(Thread Fit Specified: <fitText>)",
///   "(Pitch Diameter basic 10.863mm, 6H band 10.863mm - 11.063mm)"
/// The pitch-diameter line gives the limits of the fit's class (ISO 965-1, in the program's
/// decimals, three without them): "(Pitch Diameter 6g: 10.679mm - 10.829mm)", and for a
/// pitch its diameter's range does not list adds ", tolerance by the ISO 965-1 formula"; a pitch
/// outside the standard's 0.2 .. 8 mm has no such line. A size
/// correction adds "(Size corrected by +0.020mm on diameter)", the finish pass only
/// "(FINISH PASS ONLY)". Wear compensation adds what to type at the control
/// (AppendWearCompensationNotes, core/listing/WearCompensation.h).
/// A tool call adds which point of the tool Z is, TL1 1.5:
///   "(Z is the end of the tool, the cutting point is TL1 1.5mm above it)", or with the length
///   offsets measured to the cutting point "(Z is the cutting point, the end of the tool is TL1
///   1.5mm below it)"
void AppendProgramTitle(const ThreadJob& job, ThreadKind kind, std::string_view fitText,
                        MoveWriter& moves);

/// The most lines AppendProgramTitle writes for a job without a controller's framing, without
/// a multi-tooth cutter, wear compensation or a tool call: the header and its title, the
/// thread, the hand and its note, the tool, the size, the centre, the fit, the pitch-diameter
/// limits, the size correction and the finish pass only.
inline constexpr int kMostTitleLines = 12;
/// The lines a multi-tooth cutter adds to the title: its rows and pitch, and its teeth's reach.
inline constexpr int kMultiToothTitleLines = 2;
/// The lines AppendProgramSetUp writes without a Machine Set-up: the modes' note and line, the
/// rapid to the clearance height and its note.
inline constexpr int kPlainSetUpLines = 4;
/// The most lines AppendProgramFooter writes without a controller or a Machine Set-up: the
/// footer and its title.
inline constexpr int kPlainFooterLines = 2;

/// A size correction as the header and the window say it, signed:
///   0.02, 3 -> "+0.020mm"    -0.015, 3 -> "-0.015mm"
[[nodiscard]] std::string SizeCorrectionText(double correction, int decimals);

/// The plane, units and modes line with its comment, the machine set-up the job asks for, then
/// the rapid to the clearance height:
///   "(XY Plane, ...)", "G17 G21 G90" (" G90.1" with UseG901; with the safe start
///   "G17 G21 G90 G94", or "G17 G90 G94" where G21 came first), "(Rapid to Clearance Height)",
///   "G0 Z<clearance>"
/// The set-up, each only when set: "(Machine Set-up)", "G40 G49 G80 G54" (safe start and work
/// offset), then without a tool call "S1000 M3", "M8" or "M7". A tool call approaches from above
/// (AppendToolApproach in ProgramHead.cpp): "T3 M6" (a control without M6: a comment that asks
/// for the tool and for Z zero at the point Z is before the start, and no pause); Z to the top
/// ("G53 G0 Z0", "G91 G28 Z0" and "G90", on GRBL "G53 G0 Z<MachineRetractZ>" or, where the machine
/// need not home, "G0 Z<retract>") where the change leaves Z anywhere; "G0 X<CX> Y<CY>"; the
/// spindle and coolant; "G0 G43 H3 Z<retract>" where the control has the word; "G0 Z<clearance>"
/// when that is lower.
void AppendProgramSetUp(const ThreadJob& job, MoveWriter& moves);

/// What ends the program: "M5" and "M9" when the set-up started them, the end retract (as the
/// retract after a tool change, then "G49"), "G91.1"
/// where the control's default arc mode must be restored, the footer block (when the job has
/// one), and in a controller's dialect its end word and "%" (a footer that is only "M2", or the
/// end word, gives way to the end word). Without a controller and without set-up: the footer
/// block alone.
void AppendProgramFooter(const ThreadJob& job, MoveWriter& moves);

}  // namespace vane::core
