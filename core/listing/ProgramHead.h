#pragma once
// The lines both generators open and close a program with.

#include <string_view>

#include "core/job/ThreadJob.h"
#include "core/listing/ProgramListing.h"

namespace vane::core {

/// The header block (when the job has one), then the title lines, from the job's echoed texts. A
/// left-hand thread adds "(Left Hand Thread)" and `leftHandNote` (a comment saying how the
/// path runs) after the first title line. A multi-tooth cutter adds its rows and pitch and how
/// far its teeth reach above CZ: "(Multi-tooth cutter, 10 rows at pitch 1.5mm)",
/// "(Teeth reach 3mm above CZ)".
/// Example, kind "Internal", N 1, tool 6, M12x1.75, 20 long, centre 0 0 0, angle 0:
///   "(Internal Thread, 1 Start)", "(Tool Dia 6mm)", "(M12x1.75, 20 Long)",
///   "(Centre X0, Y0, Z0, Start Angle 0deg.)", "(Thread Fit Specified: <fitText>)"
void AppendProgramTitle(const ThreadJob& job, std::string_view kind, std::string_view fitText,
                        std::string_view leftHandNote, ProgramListing& listing);

/// The plane, units and modes line with its comment, then the rapid to the clearance height:
///   "(XY Plane, ...)", "G17 G21 G90" (" G90.1" with UseG901), "(Rapid to Clearance Height)",
///   "G0 Z<clearance>"
void AppendProgramSetUp(const ThreadJob& job, ProgramListing& listing);

/// The footer block, when the job has one.
void AppendProgramFooter(const ThreadJob& job, ProgramListing& listing);

}  // namespace vane::core
