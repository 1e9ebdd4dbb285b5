#include "core/path/ThreadOutline.h"

#include "core/catalogue/ThreadStandards.h"
#include "core/path/PassPlan.h"

namespace vane::core {

ThreadOutline ThreadOutlineOf(const ThreadJob& job, const std::vector<ToolMove>& moves) {
  ThreadOutline outline;
  outline.axis = {job.CX, job.CY};
  // The thread as it is cut, the size correction included.
  outline.majorDiameter = CutDiameter(job);
  outline.minorDiameter = outline.majorDiameter -
                          static_cast<double>(FormOf(job).tappingMinorPerPitch) * ThreadPitch(job);
  outline.topZ = job.CZ;
  outline.bottomZ = job.CZ - job.L;
  outline.tipDiameter = job.toolD;
  outline.neckDiameter = job.toolD1;
  outline.toolLength = job.toolL;
  outline.tipLength = job.toolL1;
  outline.teethRows = job.TeethRows;
  outline.toothPitch = job.ToothPitch > 0 ? job.ToothPitch : ThreadPitch(job);
  outline.toothDepth = static_cast<double>(FormOf(job).tappingMinorPerPitch) * outline.toothPitch;
  // The first arc cuts the thread; a program without one cuts at its first feed.
  for (const MoveKind kind : {MoveKind::Arc, MoveKind::Feed}) {
    for (const ToolMove& move : moves) {
      if (move.kind == kind && move.startKnown) {
        outline.hasCutter = true;
        outline.cutterAt = move.start;
        return outline;
      }
    }
  }
  return outline;
}

}  // namespace vane::core
