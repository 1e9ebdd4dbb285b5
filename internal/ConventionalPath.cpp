#include <string>

#include "core/ArcMove.h"
#include "core/HelixDescent.h"
#include "core/NumberText.h"
#include "internal/InternalProgram.h"

namespace vane::internal {

void AppendConventionalPath(const core::ThreadJob& job, double pathRadius,
                            core::ProgramListing& listing) {
  const double clearance = core::ClearanceHeight(job);
  const std::string toCentre = "G1" + core::XYWords(job.CX, job.CY);
  // Each start leaves the thread straight to the hole centre at the depth of its last circle.
  core::AppendHelixDescent(job, pathRadius, listing, [&](int start, const core::DescentEnd&) {
    listing.Add("(Feed away from end of Thread " + core::IntegerText(start + 1) +
                " to thread centre)");
    core::AppendAbsoluteRestore(listing, job);
    listing.Add(toCentre);
    listing.Add("(Rapid to Clearance Height)");
    listing.Add("G0 Z" + core::GeneralText(clearance));
  });
}

}  // namespace vane::internal
