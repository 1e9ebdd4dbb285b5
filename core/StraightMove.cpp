#include "core/StraightMove.h"

#include <string>
#include <utility>

#include "core/ArcMove.h"
#include "core/NumberText.h"

namespace vane::core {
namespace {

constexpr int kWordDecimals = 5;

std::string XYPart(const AxisTarget& to) {
  if (to.hasX && to.hasY) return XYWords(to.x, to.y);
  std::string words;
  if (to.hasX) words += " X" + FixedText(to.x, kWordDecimals);
  if (to.hasY) words += " Y" + FixedText(to.y, kWordDecimals);
  return words;
}

}  // namespace

void AppendRapid(ProgramListing& listing, const AxisTarget& to) {
  std::string line = "G0" + XYPart(to);
  if (to.hasZ) line += " Z" + GeneralText(to.z);
  listing.AddMove(std::move(line), MoveKind::Rapid, to);
}

void AppendFeed(ProgramListing& listing, const AxisTarget& to) {
  std::string line = "G1" + XYPart(to);
  if (to.hasZ) line += " Z" + FixedText(to.z, kWordDecimals);
  listing.AddMove(std::move(line), MoveKind::Feed, to);
}

void AppendFeedRate(ProgramListing& listing, double feed) {
  std::string text = FixedText(feed, 2);
  // The machine runs at the rate it reads; the text reads back under the same separator.
  const double written = StrictNumber(text).value_or(feed);
  listing.AddFeedRate("F" + std::move(text), written);
}

}  // namespace vane::core
