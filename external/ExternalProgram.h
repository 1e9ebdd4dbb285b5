#pragma once
// The program for an external thread (Studvane).

#include "core/JobWarnings.h"
#include "core/ProgramListing.h"
#include "core/ThreadJob.h"

namespace vane::external {

/// Clears the listing and, when P is not 0, writes the whole program: header comments (fit and
/// shank diameter), set-up lines, minor diameter, feed, the tool path of every start, footer.
/// N = 0 throws "Floating point division by zero" after line 12; D = 0 after line 15.
void GenerateExternalProgram(const core::ThreadJob& job, core::ProgramListing& listing);

/// The cutter centre's radius, the shank's largest radius and the minor diameter the program
/// works with, and with further positions the sweep of one position's program (written once
/// more for it). Throws ArithmeticError where the program's own arithmetic would (N = 0).
[[nodiscard]] core::ThreadGeometry ExternalGeometry(const core::ThreadJob& job);

/// Every start from the top down, clockwise ("G2"), then out away from the thread.
void AppendExternalPath(const core::ThreadJob& job, double pathRadius,
                        core::ProgramListing& listing);

}  // namespace vane::external
