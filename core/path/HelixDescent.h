#pragma once
// The descent shared by the internal conventional path and the external path: rapid to the
// start above the thread, one partial arc onto the helix, complete clockwise circles down to
// the thread bottom. Each caller then writes its own move away from the thread.

#include <functional>
#include <string_view>

#include "core/model/JobLimits.h"
#include "core/model/ThreadJob.h"
#include "core/path/PathSteps.h"
#include "core/path/ToolMoves.h"
#include "core/text/Real.h"

namespace vane::core {

/// Where one start's descent left the tool.
struct DescentEnd {
  Point3 tool;        // the current point after the last arc
  double entryAngle;  // the angle at which the tool stands on the helix (radians)
};

/// CZ + G + toolL1: the tool's cutting point when its bottom is G above the work. Past the
/// range of a double: NamedArithmeticError ClearanceTooHigh (see core/model/JobErrors.h).
[[nodiscard]] double ClearanceHeight(const ThreadJob& job);
/// CZ - L. Past the range of a double: NamedArithmeticError ThreadBottomTooFar.
[[nodiscard]] double ThreadBottomZ(const ThreadJob& job);

/// The angles of the descent (radians), the same for every start, position and pass: the top
/// angle at the clearance height, the bottom angle at the thread bottom (start 1), and the
/// spacing of the starts. Throws NamedArithmeticError TurnsTooMany when the turns to the top or
/// the bottom pass the range of a double (only a job without a start gets that far), and
/// StartsZero for N = 0.
struct DescentAngles {
  double top;
  double bottom;
  double spacing;
};
[[nodiscard]] DescentAngles DescentAnglesOf(const ThreadJob& job);

/// A left-hand thread is cut as the mirror image of the right-hand path in the line Y = CY:
/// every angle is worked out as for the start angle -SA, then Y is mirrored and the two senses of
/// turning trade places, so the helix passes SA at the top of the work and rises with clockwise
/// turns.
[[nodiscard]] bool IsMirrored(const ThreadJob& job);
/// The sine of an angle of the path as the machine's Y takes it: negated when IsMirrored.
[[nodiscard]] Real MirroredSin(const ThreadJob& job, double radians);

/// Says, for every start k = 0 .. N-1, the rapid, the partial arc and the complete circles
/// (clockwise; mirrored for a left-hand thread: counter-clockwise), then calls `finish(k, end)`
/// which says that start's way away from the thread and back to the clearance height. The rapid
/// over each start is its approach to the cut (ToolMoves::ApproachCut), in a hole (`inHole`)
/// or around a stud; `finish` says where the cut is left (ToolMoves::LeaveCut).
/// The circles stop when the tool Z and the thread-bottom Z agree to the nearest 0.0001.
/// Throws JobRefused (RefuseLongListing) rather than write more than kMaxListingLines lines,
/// so a pitch that no check refused (negative, or tiny) still cannot loop for ever.
/// "(NOTE Bottom of tool feeds down to Z... It MUST be clear around thread)" for the tool's
/// bottom at `toolBottomZ`: the Z to five decimals.
void CommentToolBottom(ToolMoves& moves, double toolBottomZ);

/// How a start comes onto the helix at the top, from where the last one left the tool:
/// `enter(start, top, angle)` with the helix's top point and its angle (radians). Without it, the
/// rapid straight over the top point, on which any compensation starts.
using DescentEnter = std::function<void(int start, Point3 top, double angle)>;

/// `below`: how far the way away goes below the thread bottom (a lead-out falling with the
/// groove), counted in the "NOTE Bottom of tool" line.
void AppendHelixDescent(const ThreadJob& job, double pathRadius, bool inHole, double below,
                        ToolMoves& moves, const DescentEnter& enter,
                        const std::function<void(int start, const DescentEnd& end)>& finish);

/// The entry of a start where the control compensates the cutter's wear: `comment` and the
/// rapid to `stand`, a point of the program clear of the work at the clearance height, then the
/// cut is approached on `side` along the straight feed to the free end of the lead-in `lead`,
/// and the lead arc, level at that height, joins the helix at `top`.
void EnterDescentByLeadArc(ToolMoves& moves, const ThreadJob& job, std::string_view comment,
                           Point3 stand, const LeadArc& lead, CutterSide side, Point3 top);

}  // namespace vane::core
