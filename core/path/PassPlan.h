#pragma once
// What the radial passes, the spring pass and the positions make of one job's cut: the radius
// of every pass, and the loop that threads every position with every pass in turn.
//
// The passes form the outer loop and the starts the inner one: each pass cuts every start at
// its radius before the next pass goes deeper, so that the starts of a multi-start thread
// share the load of every depth.

#include <cstdint>
#include <functional>
#include <vector>

#include "core/model/ThreadJob.h"
#include "core/path/ToolMoves.h"

namespace vane::core {

/// One pass: the cutter centre's distance from the thread axis, and what the listing calls it.
struct PassRadius {
  double radius = 0;
  bool spring = false;      // the last pass once more
  std::int32_t number = 1;  // of the whole program's passes, from 1 (the spring pass: 0)
};

/// The passes the job asks for (Passes brought into 1 .. kMaxPasses), plus the spring pass:
/// those of the whole program, whether or not FinishOnly leaves some out.
[[nodiscard]] int PassCount(const ThreadJob& job);

/// Every pass opens with its comment and its own F word: the whole program has more than one.
[[nodiscard]] bool EachPassCommented(const ThreadJob& job);

/// The thread's diameter as the passes cut it: D moved by the size correction.
///   D 12, SizeCorrection 0.04 -> 12.04    SizeCorrection 0 -> D itself
[[nodiscard]] double CutDiameter(const ThreadJob& job);

/// The radius of every pass, first to last. The full radial depth runs from `firstTouch` (the
/// cutter centre's radius where its tip first touches the work) to `finalRadius`; the depth
/// after pass k of K is the full depth × k/K, or × √(k/K) with EqualChipArea. The last pass (and
/// the spring pass) is at `finalRadius` exactly. With FinishOnly only the last pass (and the
/// spring pass) is returned, numbered as in the whole program.
///   K 2, equal depth, first touch 4, final 5 -> 4.5, 5
///   K 2, equal area,  first touch 4, final 5 -> 4.70710678..., 5
///   K 3, finish only, first touch 4, final 5 -> 5 (number 3)
[[nodiscard]] std::vector<PassRadius> PassRadii(const ThreadJob& job, double firstTouch,
                                                double finalRadius);

/// Every centre the job threads: CX, CY first, then the job's Positions.
[[nodiscard]] std::vector<Position> AllPositions(const ThreadJob& job);

/// The cutting point's Z of the rapids between positions: RetractHeight, never below
/// `clearance` (NaN: the clearance height). RetractHeight is the Z the program writes, so where
/// Z is the end of the tool the cutting point goes TL1 higher.
[[nodiscard]] double RetractZ(const ThreadJob& job, double clearance);

/// The pitch between neighbouring starts: the lead P ÷ N.
[[nodiscard]] double StartPitch(const ThreadJob& job);

/// The feed of the cutter centre on a pass of `radius` for the surface feed F at the thread
/// diameter D: F × radius / (D / 2). Throws NamedArithmeticError (see core/model/JobErrors.h)
/// FeedDiameterZero for D = 0, FeedTooLarge past the range of a double.
///   F 100, D 12, radius 3 -> 50
[[nodiscard]] double CentreFeed(const ThreadJob& job, double radius);

/// The largest F word the program writes: the centre feed of the widest pass, or the surface
/// feed F itself where a multi-tooth cutter feeds down to its first level at it.
///   F 100, D 12, passes at radii 2.5 and 3 -> 50
[[nodiscard]] double LargestFeedWord(const ThreadJob& job, const std::vector<PassRadius>& passes);

/// Says every position in turn, and at each every pass. With more than one position, each
/// opens with "(Position i of n at X.. Y..)"; from the second on, the rapids to it run at
/// RetractZ (up from the clearance height where the previous position ended, over, and back
/// down). When the whole program has more than one pass (EachPassCommented), each pass written
/// opens with a comment naming its number and radius and its own F word, feedAt(radius); a
/// single pass writes neither (its F is the caller's). `cut` writes
/// one pass of one position: the job with CX, CY at that position, and the pass's radius.
void AppendPositionsAndPasses(const ThreadJob& job, const std::vector<PassRadius>& passes,
                              double clearance, const std::function<double(double)>& feedAt,
                              ToolMoves& moves,
                              const std::function<void(const ThreadJob&, double)>& cut);

}  // namespace vane::core
