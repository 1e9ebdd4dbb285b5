#pragma once
// The program for an internal thread (Borevane).

#include "core/JobWarnings.h"
#include "core/ProgramListing.h"
#include "core/ThreadJob.h"

namespace vane::internal {

/// Clears the listing and, when P is not 0, writes the whole program: header comments,
/// set-up lines, feed, the tool path of every start (climb or conventional), footer.
void GenerateInternalProgram(const core::ThreadJob& job, core::ProgramListing& listing);

/// The cutter centre's radius and the tapping hole's radius the program works with, and with
/// further positions the sweep of one position's program (written once more for it). Throws
/// ArithmeticError where the program's own arithmetic would (N = 0).
[[nodiscard]] core::ThreadGeometry InternalGeometry(const core::ThreadJob& job);

/// Conventional milling from the top down, clockwise ("G2"), every start.
void AppendConventionalPath(const core::ThreadJob& job, double pathRadius,
                            core::ProgramListing& listing);

/// Climb milling from the bottom up, counter-clockwise ("G3"), every start, then the move to
/// the thread centre.
void AppendClimbPath(const core::ThreadJob& job, double pathRadius, core::ProgramListing& listing);

}  // namespace vane::internal
