#include "core/ArcMove.h"
#include "core/HelixDescent.h"
#include "core/NumberText.h"
#include "core/StraightMove.h"
#include "internal/InternalProgram.h"

namespace vane::internal {

void AppendConventionalPath(const core::ThreadJob& job, double pathRadius,
                            core::ProgramListing& listing) {
  const double clearance = core::ClearanceHeight(job);
  // Each start leaves the thread straight to the hole centre at the depth of its last circle.
  core::AppendHelixDescent(job, pathRadius, listing, [&](int start, const core::DescentEnd&) {
    listing.Add("(Feed away from end of Thread " + core::IntegerText(start + 1) +
                " to thread centre)");
    core::AppendAbsoluteRestore(listing, job);
    core::AppendFeed(listing, core::AxisTarget::XY(job.CX, job.CY));
    listing.Add("(Rapid to Clearance Height)");
    core::AppendRapid(listing, core::AxisTarget::Z(clearance));
  });
}

}  // namespace vane::internal
