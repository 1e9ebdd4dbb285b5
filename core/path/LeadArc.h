#pragma once
// The arc lead-in: tangential quarter circles onto and off the thread in place of straight
// radial moves, so that the cutter never stands still against the thread's flank.
//
// Every point is worked out in the right-hand frame and mirrored for a left-hand thread as
// the helix is (see IsMirrored). A lead arc is flat (constant Z) and touches the thread circle
// where it meets it: its centre lies on the radius through the contact point. In a hole it lies
// inside the thread circle and turns as the helix does; outside a stud it turns the other way.

#include <string_view>

#include "core/job/ThreadJob.h"
#include "core/listing/ProgramListing.h"
#include "core/path/ToolMove.h"
#include "core/text/Real.h"

namespace vane::core {

/// The point `along` × u(a) + `aside` × u(a - 90°) from the job's centre CX, CY, where u(a) is
/// the unit vector (cos a, sin a) of the right-hand frame, Y mirrored for a left-hand thread.
[[nodiscard]] Point3 PathPoint(const ThreadJob& job, Real cosA, Real sinA, double along,
                               double aside, double z);

/// One quarter-circle lead arc from `from` to `to` about `centre`, after its comment; `motion` is
/// "G2" or "G3". Returns what AppendArcMove returns: false when the arc (of no radius) was left
/// out.
bool AppendLeadArc(ProgramListing& listing, const ThreadJob& job, std::string_view comment,
                   std::string_view motion, Point3 from, Point3 to, Point3 centre, bool firstOfRun);

}  // namespace vane::core
