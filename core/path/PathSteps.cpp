#include "core/path/PathSteps.h"

#include "core/path/HelixDescent.h"

namespace vane::core {

Point3 PathPoint(const ThreadJob& job, Real cosA, Real sinA, double along, double aside, double z) {
  // along·(cos a, sin a) + aside·(cos(a - 90°), sin(a - 90°)) = along·(c, s) + aside·(s, -c)
  const Real dy = Real(along) * sinA - Real(aside) * cosA;
  return {(Real(job.CX) + Real(along) * cosA + Real(aside) * sinA).Stored(),
          (Real(job.CY) + (IsMirrored(job) ? -dy : dy)).Stored(), z};
}

Helix HelixOf(const ThreadJob& job, Rotation rightHand) {
  return {{job.CX, job.CY}, IsMirrored(job) ? Opposite(rightHand) : rightHand};
}

void AppendHelixArc(ToolMoves& moves, const Helix& helix, Point3 end) {
  moves.Arc(end, helix.axis, helix.rotation);
}

void FeedRadially(ToolMoves& moves, Point3 contact) {
  moves.Comment({"Feed radially to start of cut"});
  moves.Feed(AxisTarget::XY(contact.x, contact.y));
}

Point3 LeadArcFreeEnd(const ThreadJob& job, const LeadArc& lead, double z) {
  return PathPoint(job, lead.cosA, lead.sinA, lead.centre, lead.aside, z);
}

namespace {

Point2 LeadArcCentre(const ThreadJob& job, const LeadArc& lead) {
  const Point3 centre = PathPoint(job, lead.cosA, lead.sinA, lead.centre, 0, 0);
  return {centre.x, centre.y};
}

}  // namespace

void EnterByLeadArc(ToolMoves& moves, const ThreadJob& job, const LeadArc& lead, Rotation rotation,
                    std::string_view comment, Point3 contact) {
  const Point3 start = LeadArcFreeEnd(job, lead, contact.z);
  moves.Comment({"Feed to start of lead-in arc"});
  moves.Feed(AxisTarget::XY(start.x, start.y));
  moves.Comment({comment});
  moves.Arc(contact, LeadArcCentre(job, lead), rotation);
}

void LeaveByLeadArc(ToolMoves& moves, const ThreadJob& job, const LeadArc& lead, Rotation rotation,
                    std::string_view comment, double z) {
  moves.Comment({comment});
  moves.Arc(LeadArcFreeEnd(job, lead, z), LeadArcCentre(job, lead), rotation);
}

}  // namespace vane::core
