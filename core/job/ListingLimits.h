#pragma once
// The bounds a job's listing is checked against before a line is written (the limits and the
// refusals are core/model/JobLimits.h, where the coordinate bound is explained).

#include "core/model/JobLimits.h"
#include "core/model/ThreadJob.h"

namespace vane::core {

/// An upper bound on the lines of the listing of a job with a positive pitch:
/// the fixed lines (the most of the title, the set-up and the footer of the plain program,
/// core/listing/ProgramHead.h, and kPathFixedLines; kDialectLines more for a job with a
/// controller or a Machine Set-up, and kWearCompensationNoteLines with wear compensation) +
/// positions × passes × N × (kMostLinesPerStart + (G + L + toolL1) / P), no start counted below 0
/// (a multi-tooth cutter: kMultiToothTitleLines more, and levels × (kMostLinesPerStart + 1 +
/// kMoreLinesPerLevel) in place of N × (...), one turn per level), plus kLinesPerPass for every
/// pass when there are several, kLinesPerPosition for every position when there are several and
/// kLeadLinesPerStart for every start with lead arcs (UsesLeadArcs, core/path/PathSteps.h) and
/// kWearEntryLinesPerStart more with wear compensation. The passes count the spring pass.
/// Long double holds every quotient of two doubles, so it never overflows.
[[nodiscard]] long double ListingLinesBound(const ThreadJob& job);

/// The coordinate bound explained at the top of core/model/JobLimits.h: no X, Y, Z, I or J word, no
/// Z of a note and no diameter of a comment is larger in magnitude. Never overflows.
[[nodiscard]] long double CoordinateBound(const ThreadJob& job);

}  // namespace vane::core
