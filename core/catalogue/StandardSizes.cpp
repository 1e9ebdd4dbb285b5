#include "core/catalogue/StandardSizes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <tuple>

#include "core/text/NumberText.h"

namespace vane::core {
namespace {

// ISO 261, the diameters of first, second and third choice from M1 to M68, each with its
// coarse pitch (the third choice has one only for M9 and M11) and the fine pitches of the
// standard's table. Cross-checked against two public copies of the table: the ISO 262
// selection reproduced in the encyclopaedia article "ISO metric screw thread" (section
// Preferred sizes), and the metric tap chart of nightshade.net ("Tap and Clearance Hole Chart -
// Metric"). M1.1 of the second choice against sizes.com ("Metric Screw Thread Series to 30 mm
// diameter") and deepri.com ("Metric (Coarse/Fine)", the ISO 261 plan with its choice marks):
// 0.25 and 0.2. The third-choice diameters M5.5 to M25 against the "ISO 3rd pref." column of
// the former (with M5.5 x 0.5, M9 x 1.25 and x 1, M11 x 1.5); the other pitches of the third
// choice, and its diameters above M25, as ISO 261's table gives them, not yet checked against
// a second public copy. Tapping drills: the coarse ones as DIN 336 and shop charts
// give them (toolcroze.com metric tap drill table: M12 10.2, M30 26.5), the fine ones D - P,
// the rule those charts apply to fine pitches, rounded up to the tenth for the 1.25 pitch
// (M12x1.25: 10.8) as the charts give it.
constexpr bool kThirdChoice = true;
constexpr std::array kSizes = std::to_array<StandardSize>({
    {"M1", 1, 0.25, true, 0.75},
    {"M1x0.2", 1, 0.2, false, 0.8},
    {"M1.1", 1.1, 0.25, true, 0.85},
    {"M1.1x0.2", 1.1, 0.2, false, 0.9},
    {"M1.2", 1.2, 0.25, true, 0.95},
    {"M1.2x0.2", 1.2, 0.2, false, 1},
    {"M1.4", 1.4, 0.3, true, 1.1},
    {"M1.4x0.2", 1.4, 0.2, false, 1.2},
    {"M1.6", 1.6, 0.35, true, 1.25},
    {"M1.6x0.2", 1.6, 0.2, false, 1.4},
    {"M1.8", 1.8, 0.35, true, 1.45},
    {"M1.8x0.2", 1.8, 0.2, false, 1.6},
    {"M2", 2, 0.4, true, 1.6},
    {"M2x0.25", 2, 0.25, false, 1.75},
    {"M2.2", 2.2, 0.45, true, 1.75},
    {"M2.2x0.25", 2.2, 0.25, false, 1.95},
    {"M2.5", 2.5, 0.45, true, 2.05},
    {"M2.5x0.35", 2.5, 0.35, false, 2.15},
    {"M3", 3, 0.5, true, 2.5},
    {"M3x0.35", 3, 0.35, false, 2.65},
    {"M3.5", 3.5, 0.6, true, 2.9},
    {"M3.5x0.35", 3.5, 0.35, false, 3.15},
    {"M4", 4, 0.7, true, 3.3},
    {"M4x0.5", 4, 0.5, false, 3.5},
    {"M4.5", 4.5, 0.75, true, 3.75},
    {"M4.5x0.5", 4.5, 0.5, false, 4},
    {"M5", 5, 0.8, true, 4.2},
    {"M5x0.5", 5, 0.5, false, 4.5},
    {"M5.5x0.5", 5.5, 0.5, false, 5, kThirdChoice},
    {"M6", 6, 1, true, 5},
    {"M6x0.75", 6, 0.75, false, 5.25},
    {"M7", 7, 1, true, 6},
    {"M7x0.75", 7, 0.75, false, 6.25},
    {"M8", 8, 1.25, true, 6.8},
    {"M8x1", 8, 1, false, 7},
    {"M8x0.75", 8, 0.75, false, 7.25},
    {"M9", 9, 1.25, true, 7.8, kThirdChoice},
    {"M9x1", 9, 1, false, 8, kThirdChoice},
    {"M9x0.75", 9, 0.75, false, 8.25, kThirdChoice},
    {"M10", 10, 1.5, true, 8.5},
    {"M10x1.25", 10, 1.25, false, 8.8},
    {"M10x1", 10, 1, false, 9},
    {"M10x0.75", 10, 0.75, false, 9.25},
    {"M11", 11, 1.5, true, 9.5, kThirdChoice},
    {"M11x1", 11, 1, false, 10, kThirdChoice},
    {"M11x0.75", 11, 0.75, false, 10.25, kThirdChoice},
    {"M12", 12, 1.75, true, 10.2},
    {"M12x1.5", 12, 1.5, false, 10.5},
    {"M12x1.25", 12, 1.25, false, 10.8},
    {"M12x1", 12, 1, false, 11},
    {"M14", 14, 2, true, 12},
    {"M14x1.5", 14, 1.5, false, 12.5},
    {"M14x1.25", 14, 1.25, false, 12.8},
    {"M14x1", 14, 1, false, 13},
    {"M15x1.5", 15, 1.5, false, 13.5, kThirdChoice},
    {"M15x1", 15, 1, false, 14, kThirdChoice},
    {"M16", 16, 2, true, 14},
    {"M16x1.5", 16, 1.5, false, 14.5},
    {"M16x1", 16, 1, false, 15},
    {"M17x1.5", 17, 1.5, false, 15.5, kThirdChoice},
    {"M17x1", 17, 1, false, 16, kThirdChoice},
    {"M18", 18, 2.5, true, 15.5},
    {"M18x2", 18, 2, false, 16},
    {"M18x1.5", 18, 1.5, false, 16.5},
    {"M18x1", 18, 1, false, 17},
    {"M20", 20, 2.5, true, 17.5},
    {"M20x2", 20, 2, false, 18},
    {"M20x1.5", 20, 1.5, false, 18.5},
    {"M20x1", 20, 1, false, 19},
    {"M22", 22, 2.5, true, 19.5},
    {"M22x2", 22, 2, false, 20},
    {"M22x1.5", 22, 1.5, false, 20.5},
    {"M22x1", 22, 1, false, 21},
    {"M24", 24, 3, true, 21},
    {"M24x2", 24, 2, false, 22},
    {"M24x1.5", 24, 1.5, false, 22.5},
    {"M24x1", 24, 1, false, 23},
    {"M25x2", 25, 2, false, 23, kThirdChoice},
    {"M25x1.5", 25, 1.5, false, 23.5, kThirdChoice},
    {"M25x1", 25, 1, false, 24, kThirdChoice},
    {"M26x1.5", 26, 1.5, false, 24.5, kThirdChoice},
    {"M27", 27, 3, true, 24},
    {"M27x2", 27, 2, false, 25},
    {"M27x1.5", 27, 1.5, false, 25.5},
    {"M27x1", 27, 1, false, 26},
    {"M28x2", 28, 2, false, 26, kThirdChoice},
    {"M28x1.5", 28, 1.5, false, 26.5, kThirdChoice},
    {"M28x1", 28, 1, false, 27, kThirdChoice},
    {"M30", 30, 3.5, true, 26.5},
    {"M30x3", 30, 3, false, 27},
    {"M30x2", 30, 2, false, 28},
    {"M30x1.5", 30, 1.5, false, 28.5},
    {"M30x1", 30, 1, false, 29},
    {"M32x2", 32, 2, false, 30, kThirdChoice},
    {"M32x1.5", 32, 1.5, false, 30.5, kThirdChoice},
    {"M33", 33, 3.5, true, 29.5},
    {"M33x3", 33, 3, false, 30},
    {"M33x2", 33, 2, false, 31},
    {"M33x1.5", 33, 1.5, false, 31.5},
    {"M35x1.5", 35, 1.5, false, 33.5, kThirdChoice},
    {"M36", 36, 4, true, 32},
    {"M36x3", 36, 3, false, 33},
    {"M36x2", 36, 2, false, 34},
    {"M36x1.5", 36, 1.5, false, 34.5},
    {"M38x1.5", 38, 1.5, false, 36.5, kThirdChoice},
    {"M39", 39, 4, true, 35},
    {"M39x3", 39, 3, false, 36},
    {"M39x2", 39, 2, false, 37},
    {"M39x1.5", 39, 1.5, false, 37.5},
    {"M40x3", 40, 3, false, 37, kThirdChoice},
    {"M40x2", 40, 2, false, 38, kThirdChoice},
    {"M40x1.5", 40, 1.5, false, 38.5, kThirdChoice},
    {"M42", 42, 4.5, true, 37.5},
    {"M42x4", 42, 4, false, 38},
    {"M42x3", 42, 3, false, 39},
    {"M42x2", 42, 2, false, 40},
    {"M42x1.5", 42, 1.5, false, 40.5},
    {"M45", 45, 4.5, true, 40.5},
    {"M45x4", 45, 4, false, 41},
    {"M45x3", 45, 3, false, 42},
    {"M45x2", 45, 2, false, 43},
    {"M45x1.5", 45, 1.5, false, 43.5},
    {"M48", 48, 5, true, 43},
    {"M48x4", 48, 4, false, 44},
    {"M48x3", 48, 3, false, 45},
    {"M48x2", 48, 2, false, 46},
    {"M48x1.5", 48, 1.5, false, 46.5},
    {"M50x3", 50, 3, false, 47, kThirdChoice},
    {"M50x2", 50, 2, false, 48, kThirdChoice},
    {"M50x1.5", 50, 1.5, false, 48.5, kThirdChoice},
    {"M52", 52, 5, true, 47},
    {"M52x4", 52, 4, false, 48},
    {"M52x3", 52, 3, false, 49},
    {"M52x2", 52, 2, false, 50},
    {"M52x1.5", 52, 1.5, false, 50.5},
    {"M55x4", 55, 4, false, 51, kThirdChoice},
    {"M55x3", 55, 3, false, 52, kThirdChoice},
    {"M55x2", 55, 2, false, 53, kThirdChoice},
    {"M55x1.5", 55, 1.5, false, 53.5, kThirdChoice},
    {"M56", 56, 5.5, true, 50.5},
    {"M56x4", 56, 4, false, 52},
    {"M56x3", 56, 3, false, 53},
    {"M56x2", 56, 2, false, 54},
    {"M56x1.5", 56, 1.5, false, 54.5},
    {"M58x4", 58, 4, false, 54, kThirdChoice},
    {"M58x3", 58, 3, false, 55, kThirdChoice},
    {"M58x2", 58, 2, false, 56, kThirdChoice},
    {"M58x1.5", 58, 1.5, false, 56.5, kThirdChoice},
    {"M60", 60, 5.5, true, 54.5},
    {"M60x4", 60, 4, false, 56},
    {"M60x3", 60, 3, false, 57},
    {"M60x2", 60, 2, false, 58},
    {"M60x1.5", 60, 1.5, false, 58.5},
    {"M62x4", 62, 4, false, 58, kThirdChoice},
    {"M62x3", 62, 3, false, 59, kThirdChoice},
    {"M62x2", 62, 2, false, 60, kThirdChoice},
    {"M62x1.5", 62, 1.5, false, 60.5, kThirdChoice},
    {"M64", 64, 6, true, 58},
    {"M64x4", 64, 4, false, 60},
    {"M64x3", 64, 3, false, 61},
    {"M64x2", 64, 2, false, 62},
    {"M64x1.5", 64, 1.5, false, 62.5},
    {"M65x4", 65, 4, false, 61, kThirdChoice},
    {"M65x3", 65, 3, false, 62, kThirdChoice},
    {"M65x2", 65, 2, false, 63, kThirdChoice},
    {"M65x1.5", 65, 1.5, false, 63.5, kThirdChoice},
    {"M68", 68, 6, true, 62},
    {"M68x4", 68, 4, false, 64},
    {"M68x3", 68, 3, false, 65},
    {"M68x2", 68, 2, false, 66},
    {"M68x1.5", 68, 1.5, false, 66.5},
});

constexpr double kMatchTolerance = 1e-6;  // mm

// The designation reduced for comparing: no blanks, lower case, "×" (UTF-8 or Latin-1) as "x".
std::string Reduced(std::string_view text) {
  std::string reduced;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == 0xC3 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x97) {
      reduced += 'x';
      ++i;
    } else if (c == 0xD7) {
      reduced += 'x';
    } else if (std::isspace(c) == 0) {
      reduced += static_cast<char>(std::tolower(c));
    }
  }
  return reduced;
}

struct Parsed {
  std::optional<double> D;
  std::optional<double> pitch;
};

// "m12x1.25" -> 12 and 1.25; "m12" -> 12 and no pitch; anything else -> nothing.
Parsed Parse(const std::string& reduced) {
  if (reduced.size() < 2 || reduced[0] != 'm') return {};
  const std::size_t x = reduced.find('x');
  const std::string diameter = reduced.substr(1, x == std::string::npos ? x : x - 1);
  auto number = [](const std::string& text) -> std::optional<double> {
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return {};
    return StrictNumber(text);
  };
  Parsed parsed{number(diameter), std::nullopt};
  if (x != std::string::npos) {
    parsed.pitch = number(reduced.substr(x + 1));
    if (!parsed.pitch) return {};
  }
  if (!parsed.D) return {};
  return parsed;
}

bool Near(double a, double b) { return std::abs(a - b) <= kMatchTolerance; }

std::string WrittenOut(const StandardSize& size) {
  return Reduced(size.designation) + (size.coarse ? "x" + GeneralText(size.pitch) : "");
}

}  // namespace

std::span<const StandardSize> StandardSizes() { return kSizes; }

const StandardSize* FindStandardSize(std::string_view designation) {
  const Parsed parsed = Parse(Reduced(designation));
  if (!parsed.D) return nullptr;
  for (const StandardSize& size : kSizes) {
    if (!Near(size.D, *parsed.D)) continue;
    if (parsed.pitch ? Near(size.pitch, *parsed.pitch) : size.coarse) return &size;
  }
  return nullptr;
}

std::vector<const StandardSize*> NearestStandardSizes(std::string_view designation,
                                                      std::size_t count) {
  const Parsed parsed = Parse(Reduced(designation));
  std::vector<const StandardSize*> candidates;
  if (!parsed.D) return candidates;
  for (const StandardSize& size : kSizes) {
    if (parsed.pitch || size.coarse) candidates.push_back(&size);
  }
  auto distance = [&](const StandardSize* size) {
    return std::make_tuple(std::abs(size->D - *parsed.D),
                           parsed.pitch ? std::abs(size->pitch - *parsed.pitch) : 0.0);
  };
  std::stable_sort(
      candidates.begin(), candidates.end(),
      [&](const StandardSize* a, const StandardSize* b) { return distance(a) < distance(b); });
  if (candidates.size() > count) candidates.resize(count);
  std::sort(candidates.begin(), candidates.end());  // back into table order
  return candidates;
}

bool StandardSizeMatches(const StandardSize& size, std::string_view filter) {
  const std::string wanted = Reduced(filter);
  return Reduced(size.designation).starts_with(wanted) || WrittenOut(size).starts_with(wanted);
}

std::optional<std::string> NonStandardThreadNote(double D, double lead, std::int32_t starts) {
  if (starts <= 0 || !(lead > 0) || !std::isfinite(lead) || !std::isfinite(D)) return std::nullopt;
  const double pitch = lead / starts;
  for (const StandardSize& size : kSizes) {
    if (Near(size.D, D) && Near(size.pitch, pitch)) return std::nullopt;
  }
  return "M" + GeneralText(D) + " with pitch " + GeneralText(pitch) +
         " is not a standard ISO metric thread";
}

}  // namespace vane::core
