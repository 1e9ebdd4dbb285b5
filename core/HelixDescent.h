#pragma once
// The descent shared by the internal conventional path and the external path: rapid to the
// start above the thread, one partial arc onto the helix, complete clockwise circles down to
// the thread bottom. Each caller then writes its own move away from the thread.

#include <functional>

#include "core/ArcMove.h"
#include "core/ProgramListing.h"
#include "core/ThreadJob.h"

namespace vane::core {

/// Where one start's descent left the tool.
struct DescentEnd {
  Point3 tool;         // the current point after the last arc
  double entryAngle;   // the angle e of the entry point (radians)
};

/// Writes, for every start k = 0 .. N-1, the rapid, the partial arc and the complete circles,
/// then calls `finish(k, end)` which writes that start's feed-away comment, the absolute
/// restore and the moves back to the clearance height.
void AppendHelixDescent(const ThreadJob& job, double pathRadius, ProgramListing& listing,
                        const std::function<void(int start, const DescentEnd& end)>& finish);

}  // namespace vane::core
