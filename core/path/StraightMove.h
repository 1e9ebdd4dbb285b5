#pragma once
// The one place where a rapid or a straight feed move, and the feed rate, enter a listing.

#include <string_view>

#include "core/listing/ProgramListing.h"
#include "core/path/ToolMove.h"

namespace vane::core {

/// In a dialect with decimals (core/listing/ProgramDialect.h) every word, Z too, has that many
/// decimals: AppendRapid(listing, AxisTarget::Z(5)) -> "G0 Z5.000" with three.
///
/// "G0", `modeWords` (" G43 H3"), the named words, X and Y to five decimals, Z in general form (but
/// to five decimals where the general form would hold an exponent; from 1E15 on both forms do), and
/// the move:
///   AppendRapid(listing, AxisTarget::XY(5.5, -0.25)) -> "G0 X5.50000 Y-0.25000"
///   AppendRapid(listing, AxisTarget::Z(3.5))         -> "G0 Z3.5"
///   AppendRapid(listing, AxisTarget::Z(0.00001))     -> "G0 Z0.00001"
///   AppendRapid(listing, AxisTarget::Z(-1.1e-16))    -> "G0 Z0.00000"
void AppendRapid(ProgramListing& listing, const AxisTarget& to, std::string_view modeWords = {});

/// "G1" with the named words, every one to five decimals, and the move:
///   AppendFeed(listing, AxisTarget::Z(-10))     -> "G1 Z-10.00000"
void AppendFeed(ProgramListing& listing, const AxisTarget& to);

/// "F" and the rate to two decimals (a dialect's decimals); the moves after it run at the rate as
/// written:
///   AppendFeedRate(listing, 95.248) -> "F95.25", feed 95.25 from here
void AppendFeedRate(ProgramListing& listing, double feed);

}  // namespace vane::core
