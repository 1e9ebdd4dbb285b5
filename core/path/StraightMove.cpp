#include "core/path/StraightMove.h"

#include <cstddef>
#include <string>
#include <utility>

#include "core/path/ArcMove.h"
#include "core/text/NumberText.h"

namespace vane::core {
namespace {

constexpr int kWordDecimals = 5;

// The decimals of X and Y (and of a feed's Z) in the listing's dialect.
int WordDecimals(const ProgramListing& listing) {
  const int decimals = listing.Dialect().decimals;
  return decimals > 0 ? decimals : kWordDecimals;
}

void AppendXYPart(TextBuffer& line, const AxisTarget& to, int decimals) {
  if (to.hasX) {
    line += " X";
    AppendFixedText(line, to.x, decimals);
  }
  if (to.hasY) {
    line += " Y";
    AppendFixedText(line, to.y, decimals);
  }
}

// A height in general form, as heights have always been written, unless that form would hold
// an exponent ("1E-5"), which no controller reads as part of a Z word.
void AppendHeightText(TextBuffer& line, double z) {
  const std::string general = GeneralText(z);  // a rapid's height: a few lines a program
  if (general.find('E') == std::string::npos) {
    line += general;
  } else {
    AppendFixedText(line, z, kWordDecimals);
  }
}

}  // namespace

void AppendRapid(ProgramListing& listing, const AxisTarget& to, std::string_view modeWords) {
  const int dialectDecimals = listing.Dialect().decimals;
  TextBuffer& line = listing.OpenLine();
  line += "G0";
  line += modeWords;
  AppendXYPart(line, to, WordDecimals(listing));
  if (to.hasZ) {
    line += " Z";
    const double z = WrittenZ(listing.Dialect(), to.z);
    if (dialectDecimals > 0) {
      AppendFixedText(line, z, dialectDecimals);
    } else {
      AppendHeightText(line, z);
    }
  }
  listing.CloseMoveLine(MoveKind::Rapid, to);
}

void AppendFeed(ProgramListing& listing, const AxisTarget& to) {
  const int decimals = WordDecimals(listing);
  TextBuffer& line = listing.OpenLine();
  line += "G1";
  AppendXYPart(line, to, decimals);
  if (to.hasZ) {
    line += " Z";
    AppendFixedText(line, WrittenZ(listing.Dialect(), to.z), decimals);
  }
  listing.CloseMoveLine(MoveKind::Feed, to);
}

void AppendFeedRate(ProgramListing& listing, double feed) {
  const int decimals = listing.Dialect().decimals;
  std::string text = FixedText(feed, decimals > 0 ? decimals : 2);
  // The machine runs at the rate it reads; the text reads back under the same separator.
  const double written = StrictNumber(text).value_or(feed);
  listing.AddFeedRate("F" + std::move(text), written);
}

}  // namespace vane::core
