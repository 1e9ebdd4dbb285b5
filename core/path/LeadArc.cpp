#include "core/path/LeadArc.h"

#include <string>

#include "core/path/ArcMove.h"
#include "core/path/HelixDescent.h"

namespace vane::core {

Point3 PathPoint(const ThreadJob& job, Real cosA, Real sinA, double along, double aside, double z) {
  // along·(cos a, sin a) + aside·(cos(a - 90°), sin(a - 90°)) = along·(c, s) + aside·(s, -c)
  const Real dy = Real(along) * sinA - Real(aside) * cosA;
  return {(Real(job.CX) + Real(along) * cosA + Real(aside) * sinA).Stored(),
          (Real(job.CY) + (IsMirrored(job) ? -dy : dy)).Stored(), z};
}

bool AppendLeadArc(ProgramListing& listing, const ThreadJob& job, std::string_view comment,
                   std::string_view motion, Point3 from, Point3 to, Point3 centre,
                   bool firstOfRun) {
  listing.Add(std::string(comment));
  return AppendArcMove(listing, job, motion, from, to, Point2{centre.x, centre.y}, firstOfRun);
}

}  // namespace vane::core
