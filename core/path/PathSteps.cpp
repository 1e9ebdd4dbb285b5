#include "core/path/PathSteps.h"

#include <cmath>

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

bool UsesLeadArcs(const ThreadJob& job) { return job.ArcLeadIn || job.WearCompensation; }

namespace {

Point2 LeadArcCentre(const ThreadJob& job, const LeadArc& lead) {
  const Point3 centre = PathPoint(job, lead.cosA, lead.sinA, lead.centre, 0, 0);
  return {centre.x, centre.y};
}

}  // namespace

double LeadArcRise(const ThreadJob& job, const LeadArc& lead) {
  const Real aside(std::fabs(lead.aside));
  if (aside == Real(lead.centre)) return (Real(job.P) / 8).Stored();
  // Outside a stud: the helix's slope at the contact, carried over the quarter circle.
  const Real contact = Real(lead.centre) - aside;
  return (Real(job.P) * aside / (contact * 4)).Stored();
}

Point3 LeadArcFreeEnd(const ThreadJob& job, const LeadArc& lead, LeadWay way, Point3 contact) {
  // Before the contact the groove lies lower on a rising path, after it higher.
  const bool above = (way == LeadWay::Out) == lead.rising;
  const Real rise(LeadArcRise(job, lead));
  const double z = (above ? Real(contact.z) + rise : Real(contact.z) - rise).Stored();
  return PathPoint(job, lead.cosA, lead.sinA, lead.centre, lead.aside, z);
}

Point3 AppendLeadArc(ToolMoves& moves, const ThreadJob& job, const LeadArc& lead, LeadWay way,
                     std::string_view comment, Point3 contact) {
  const Point3 free = LeadArcFreeEnd(job, lead, way, contact);
  if (way == LeadWay::In) {
    moves.Comment({"Feed to start of lead-in arc"});
    moves.Feed(AxisTarget::XY(free.x, free.y));
  }
  moves.Comment({comment});
  moves.Arc(way == LeadWay::In ? contact : free, LeadArcCentre(job, lead), lead.rotation);
  return way == LeadWay::In ? contact : free;
}

}  // namespace vane::core
