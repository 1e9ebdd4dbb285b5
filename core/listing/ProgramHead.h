#pragma once
// The lines both generators open and close a program with.

#include <cstdint>
#include <string_view>

#include "core/job/ThreadJob.h"
#include "core/listing/MoveWriter.h"

namespace vane::core {

/// Which program a listing belongs to: Borevane's (a thread in a hole) or Studvane's.
enum class ThreadKind : std::uint8_t { Internal, External };

/// Sets the listing's dialect (the job's controller preset, see core/listing/ProgramDialect.h) and
/// writes its opening: "%" and the O-number block where the control expects them. Then the
/// header block (when the job has one), then the title lines, from the job's echoed texts. A
/// left-hand thread adds "(Left Hand Thread)" and a comment saying how the path runs (for
/// the kind, and for an internal thread climb or conventional milling) after the first title
/// line. A multi-tooth cutter adds its rows and pitch and how
/// far its teeth reach above CZ: "(Multi-tooth cutter, 10 rows at pitch 1.5mm)",
/// "(Teeth reach 3mm above CZ)".
/// Example, ThreadKind::Internal, N 1, tool 6, M12x1.75, 20 long, centre 0 0 0, angle 0:
///   "(Internal Thread, 1 Start)", "(Tool Dia 6mm)", "(M12x1.75, 20 Long)",
///   "(Centre X0, Y0, Z0, Start Angle 0deg.)", "(Thread Fit Specified: <fitText>)"
void AppendProgramTitle(const ThreadJob& job, ThreadKind kind, std::string_view fitText,
                        MoveWriter& moves);

/// The plane, units and modes line with its comment, the machine set-up the job asks for, then
/// the rapid to the clearance height:
///   "(XY Plane, ...)", "G17 G21 G90" (" G90.1" with UseG901), "(Rapid to Clearance Height)",
///   "G0 Z<clearance>"
/// The set-up, each only when set: "(Machine Set-up)", "G40 G49 G80 G54" (safe start and work
/// offset), "T3 M6" (a control without M6: a comment and "M0"), "S1000 M3", "M8" or "M7"; a
/// tool call applies the length offset on the rapid, "G0 G43 H3 Z<clearance>", where the
/// control does it that way.
void AppendProgramSetUp(const ThreadJob& job, MoveWriter& moves);

/// What ends the program: "M5" and "M9" when the set-up started them, the end retract, "G91.1"
/// where the control's default arc mode must be restored, the footer block (when the job has
/// one), and in a controller's dialect its end word and "%" (a footer that is only "M2", or the
/// end word, gives way to the end word). Without a controller and without set-up: the footer
/// block alone.
void AppendProgramFooter(const ThreadJob& job, MoveWriter& moves);

}  // namespace vane::core
