#pragma once
// The steps every path is made of, each written once: the point at an angle of the path, the
// helix and its arcs, the radial feed onto the thread, and the lead arcs onto and off it.
//
// Every point is worked out in the right-hand frame and mirrored for a left-hand thread as
// the helix is (see IsMirrored). A lead arc is a quarter circle (the arc lead-in) that touches
// the thread circle where it meets it: its centre lies on the radius through the contact point,
// so the cutter never stands still against the thread's flank, and it rises or falls with the
// groove, so that every tooth stays in its own groove until it is clear of the thread. In a hole
// it lies inside the thread circle and turns as the helix does; outside a stud it turns the
// other way.

#include <cstdint>
#include <string_view>

#include "core/model/ThreadJob.h"
#include "core/path/ToolMoves.h"
#include "core/text/Real.h"

namespace vane::core {

/// The point `along` × u(a) + `aside` × u(a - 90°) from the job's centre CX, CY, where u(a) is
/// the unit vector (cos a, sin a) of the right-hand frame, Y mirrored for a left-hand thread.
[[nodiscard]] Point3 PathPoint(const ThreadJob& job, Real cosA, Real sinA, double along,
                               double aside, double z);

/// The helix a path cuts: about the job's centre, turning as the right-hand path turns
/// (`rightHand`), or the other way for a left-hand thread.
struct Helix {
  Point2 axis;
  Rotation rotation;
};
[[nodiscard]] Helix HelixOf(const ThreadJob& job, Rotation rightHand);

/// An arc of the helix, from where the tool stands to `end`.
void AppendHelixArc(ToolMoves& moves, const Helix& helix, Point3 end);

/// The radial feed: "(Feed radially to start of cut)", then X and Y of `contact`, where the
/// cutter meets the thread.
void FeedRadially(ToolMoves& moves, Point3 contact);

/// Whether the paths write their lead arcs: where Arc Lead-in is chosen, and always where the
/// control compensates the cutter's wear, whose compensation comes on along a straight feed
/// that ends off the helix and a lead arc that joins it tangentially, so that the helix starts
/// on its groove (a move straight onto the helix would have its end moved along the helix).
[[nodiscard]] bool UsesLeadArcs(const ThreadJob& job);

/// A lead arc at the angle (cosA, sinA) of the path: its centre lies `centre` from the job's
/// centre along that angle, its free end (where a lead-in starts, a lead-out ends) `aside`
/// beside the centre, towards a - 90° when positive; it turns `rotation`. `rising` says whether
/// the groove rises the way the tool travels along the helix (the climb path's) or falls.
struct LeadArc {
  Real cosA;
  Real sinA;
  double centre;
  double aside;
  Rotation rotation;
  bool rising;
};

/// Which end of a cut a lead arc is at: a lead-in ends where the cut starts, a lead-out starts
/// where it ends; either way the arc travels as the helix does.
enum class LeadWay : std::uint8_t { In, Out };

/// How far the groove rises or falls between the contact and the lead arc's free end: the lead
/// times the angle about the axis between them, over a turn. A quarter circle of half the path
/// radius inside a hole passes through the thread axis, so it turns 45° about it at a constant
/// rate (a point at angle φ of the arc's own lies φ / 2 about the axis): an eighth of a lead.
[[nodiscard]] double LeadArcRise(const ThreadJob& job, const LeadArc& lead);

/// Where the lead arc's free end lies for the cut that starts (In) or ends (Out) at `contact`:
/// at the groove's Z at its angle about the axis, LeadArcRise before or after the contact.
[[nodiscard]] Point3 LeadArcFreeEnd(const ThreadJob& job, const LeadArc& lead, LeadWay way,
                                    Point3 contact);

/// The lead arc, a helical arc that follows the groove: its Z changes by LeadArcRise with the
/// helix. In: "(Feed to start of lead-in arc)", X and Y of the free end (the tool already at
/// its Z, so the feed runs at the groove's Z at that angle), then `comment` and the arc onto the
/// thread at `contact`. Out: `comment`, then the arc from `contact`, where the tool stands, to
/// the free end. Returns where the tool stands after it.
Point3 AppendLeadArc(ToolMoves& moves, const ThreadJob& job, const LeadArc& lead, LeadWay way,
                     std::string_view comment, Point3 contact);

}  // namespace vane::core
