#include "core/catalogue/UnifiedThreads.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <tuple>

#include "core/catalogue/ThreadForms.h"
#include "core/text/NumberText.h"

namespace vane::core {
namespace {

// --- The standard series ---------------------------------------------------------------------
//
// The diameter-pitch combinations of the standard series of ASME B1.1-2003 (UN and UNR thread
// form), section 2 of FED-STD-H28/2B (20 August 1991, public domain, which adopts B1.1 and
// prints the same series and limits), from #0 to 4 in. Checked against two public copies of
// the standard series: efunda.com "Unified Screw Threads, Standard Series" (#0 to 4 in) and
// the "Standard Series Combinations" and constant-pitch series pages of Machinery's Handbook,
// 27th ed. ("Coarse-Thread Series" .. "28-Thread Series", pp. 1763-1773). The numbered sizes'
// diameters are 0.060 + 0.013 × number in.

struct Size {
  std::string_view name;
  double D;
};

// The sizes of the list, #0 to 4 in: the numbered sizes, then sixteenths to 2 in and eighths
// to 4 in.
constexpr std::array kSizeList = std::to_array<Size>({
    {"#0", 0.060},    {"#1", 0.073},       {"#2", 0.086},   {"#3", 0.099},
    {"#4", 0.112},    {"#5", 0.125},       {"#6", 0.138},   {"#8", 0.164},
    {"#10", 0.190},   {"#12", 0.216},      {"1/4", 0.25},   {"5/16", 0.3125},
    {"3/8", 0.375},   {"7/16", 0.4375},    {"1/2", 0.5},    {"9/16", 0.5625},
    {"5/8", 0.625},   {"11/16", 0.6875},   {"3/4", 0.75},   {"13/16", 0.8125},
    {"7/8", 0.875},   {"15/16", 0.9375},   {"1", 1},        {"1 1/16", 1.0625},
    {"1 1/8", 1.125}, {"1 3/16", 1.1875},  {"1 1/4", 1.25}, {"1 5/16", 1.3125},
    {"1 3/8", 1.375}, {"1 7/16", 1.4375},  {"1 1/2", 1.5},  {"1 9/16", 1.5625},
    {"1 5/8", 1.625}, {"1 11/16", 1.6875}, {"1 3/4", 1.75}, {"1 13/16", 1.8125},
    {"1 7/8", 1.875}, {"1 15/16", 1.9375}, {"2", 2},        {"2 1/8", 2.125},
    {"2 1/4", 2.25},  {"2 3/8", 2.375},    {"2 1/2", 2.5},  {"2 5/8", 2.625},
    {"2 3/4", 2.75},  {"2 7/8", 2.875},    {"3", 3},        {"3 1/8", 3.125},
    {"3 1/4", 3.25},  {"3 3/8", 3.375},    {"3 1/2", 3.5},  {"3 5/8", 3.625},
    {"3 3/4", 3.75},  {"3 7/8", 3.875},    {"4", 4},
});

struct SeriesPitch {
  std::string_view size;
  double tpi;
};

// UNC, coarse (B1.1 Table 1 column UNC; 2 and 2 1/4 in at 4 1/2).
constexpr std::array kCoarse = std::to_array<SeriesPitch>({
    {"#1", 64},   {"#2", 56},     {"#3", 48},   {"#4", 40},   {"#5", 40},   {"#6", 32},
    {"#8", 32},   {"#10", 24},    {"#12", 24},  {"1/4", 20},  {"5/16", 18}, {"3/8", 16},
    {"7/16", 14}, {"1/2", 13},    {"9/16", 12}, {"5/8", 11},  {"3/4", 10},  {"7/8", 9},
    {"1", 8},     {"1 1/8", 7},   {"1 1/4", 7}, {"1 3/8", 6}, {"1 1/2", 6}, {"1 3/4", 5},
    {"2", 4.5},   {"2 1/4", 4.5}, {"2 1/2", 4}, {"2 3/4", 4}, {"3", 4},     {"3 1/4", 4},
    {"3 1/2", 4}, {"3 3/4", 4},   {"4", 4},
});

// UNF, fine.
constexpr std::array kFine = std::to_array<SeriesPitch>({
    {"#0", 80},  {"#1", 72},   {"#2", 64},    {"#3", 56},    {"#4", 48},    {"#5", 44},
    {"#6", 40},  {"#8", 36},   {"#10", 32},   {"#12", 28},   {"1/4", 28},   {"5/16", 24},
    {"3/8", 24}, {"7/16", 20}, {"1/2", 20},   {"9/16", 18},  {"5/8", 18},   {"3/4", 16},
    {"7/8", 14}, {"1", 12},    {"1 1/8", 12}, {"1 1/4", 12}, {"1 3/8", 12}, {"1 1/2", 12},
});

// UNEF, extra-fine.
constexpr std::array kExtraFine = std::to_array<SeriesPitch>({
    {"#12", 32},    {"1/4", 32},    {"5/16", 32},   {"3/8", 32},    {"7/16", 28},
    {"1/2", 28},    {"9/16", 24},   {"5/8", 24},    {"11/16", 24},  {"3/4", 20},
    {"13/16", 20},  {"7/8", 20},    {"15/16", 20},  {"1", 20},      {"1 1/16", 18},
    {"1 1/8", 18},  {"1 3/16", 18}, {"1 1/4", 18},  {"1 5/16", 18}, {"1 3/8", 18},
    {"1 7/16", 18}, {"1 1/2", 18},  {"1 9/16", 18}, {"1 5/8", 18},  {"1 11/16", 18},
});

// The constant-pitch series and the sizes each covers in B1.1 (to 4 in here): a size where the
// pitch is already the size's UNC, UNF or UNEF keeps that designation.
struct ConstantPitch {
  double tpi;
  std::string_view from;
  std::string_view to;
};
constexpr std::array kConstantPitch = std::to_array<ConstantPitch>({
    {4, "2 1/2", "4"},
    {6, "1 3/8", "4"},
    {8, "1", "4"},
    {12, "9/16", "4"},
    {16, "3/8", "4"},
    {20, "1/4", "3"},
    {28, "#12", "1 1/2"},
    {32, "#6", "1"},
});

constexpr double kMatchTolerance = 1e-6;  // mm

std::size_t IndexOf(std::string_view name) {
  for (std::size_t i = 0; i < kSizeList.size(); ++i) {
    if (kSizeList[i].name == name) return i;
  }
  return kSizeList.size();
}

std::vector<UnifiedSize> BuildTable() {
  std::vector<UnifiedSize> rows;
  const auto add = [&](std::string_view name, double tpi, UnifiedSeries series) {
    const Size& size = kSizeList.at(IndexOf(name));
    const bool known = std::ranges::any_of(
        rows, [&](const UnifiedSize& row) { return row.D == size.D && row.tpi == tpi; });
    if (!known) rows.push_back({size.name, size.D, tpi, series});
  };
  for (const SeriesPitch& row : kCoarse) add(row.size, row.tpi, UnifiedSeries::Coarse);
  for (const SeriesPitch& row : kFine) add(row.size, row.tpi, UnifiedSeries::Fine);
  for (const SeriesPitch& row : kExtraFine) add(row.size, row.tpi, UnifiedSeries::ExtraFine);
  for (const ConstantPitch& series : kConstantPitch) {
    for (std::size_t i = IndexOf(series.from); i <= IndexOf(series.to); ++i)
      add(kSizeList.at(i).name, series.tpi, UnifiedSeries::ConstantPitch);
  }
  std::ranges::stable_sort(rows, [](const UnifiedSize& a, const UnifiedSize& b) {
    return std::make_tuple(a.D, a.tpi) < std::make_tuple(b.D, b.tpi);
  });
  return rows;
}

const std::vector<UnifiedSize>& Table() {
  static const std::vector<UnifiedSize> table = BuildTable();
  return table;
}

// --- Reading designations --------------------------------------------------------------------

std::string Lower(std::string_view text) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// "1 1/2", "1-1/2", "1/4", "#10", ".250", "0.25" -> the diameter in inches; a whole number
// without a point may be a numbered size or inches ("4-40" is #4, "4-4" is 4 in): both, the
// numbered size first.
std::vector<double> SizeDiameters(std::string_view text) {
  const auto number = [](std::string_view digits) -> std::optional<double> {
    if (digits.empty() || digits.find_first_not_of("0123456789.") != std::string_view::npos)
      return std::nullopt;
    return StrictNumber(digits);
  };
  const auto numbered = [](double n) { return 0.060 + 0.013 * n; };
  if (text.empty()) return {};
  if (text.front() == '#') {
    const auto n = number(text.substr(1));
    if (!n || *n != std::floor(*n) || *n > 12) return {};
    return {numbered(*n)};
  }
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) {
    const auto n = number(text);
    if (!n) return {};
    if (text.find('.') == std::string_view::npos && *n <= 12) {
      if (*n >= 1 && *n <= 4) return {numbered(*n), *n};
      return {numbered(*n)};
    }
    return {*n};
  }
  const std::size_t split = text.find_first_of(" -");
  double whole = 0;
  std::string_view fraction = text;
  if (split != std::string_view::npos && split < slash) {
    const auto w = number(text.substr(0, split));
    if (!w) return {};
    whole = *w;
    fraction = text.substr(split + 1);
  }
  const std::size_t bar = fraction.find('/');
  const auto numerator = number(fraction.substr(0, bar));
  const auto denominator = number(fraction.substr(bar + 1));
  if (!numerator || !denominator || *denominator == 0) return {};
  return {whole + *numerator / *denominator};
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '-')) text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

struct Parsed {
  std::vector<double> D;
  std::optional<double> tpi;
  std::string series;  // "unc", "unrf", ... or empty
  std::int8_t threadClass = 0;
  bool internal = false;
  bool valid = true;
};

// The text parted into size, threads per inch, series and class.
Parsed Parse(std::string_view designation) {
  std::string text = Lower(designation);
  // Blanks to one; the size may hold one ("1 1/2"), nothing else needs them.
  std::string squeezed;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c)) != 0) {
      if (!squeezed.empty() && squeezed.back() != ' ') squeezed += ' ';
    } else {
      squeezed += c;
    }
  }
  while (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
  Parsed parsed;
  // The series starts at "un"; before it the size and pitch, after it the class.
  const std::size_t un = squeezed.find("un");
  const std::string head = Trimmed(squeezed.substr(0, un));
  std::string tail = un == std::string::npos ? "" : squeezed.substr(un);
  // The threads per inch follow the last "-" (or blank) of the head.
  const std::size_t dash = head.find_last_of("- ");
  if (dash == std::string::npos) {
    parsed.D = SizeDiameters(head);
    parsed.valid = false;
    return parsed;
  }
  const std::string pitch = head.substr(dash + 1);
  parsed.D = SizeDiameters(Trimmed(head.substr(0, dash)));
  if (!pitch.empty() && pitch.find_first_not_of("0123456789.") == std::string::npos)
    parsed.tpi = StrictNumber(pitch);
  if (parsed.D.empty() || !parsed.tpi || !(*parsed.tpi > 0)) parsed.valid = false;
  if (!tail.empty()) {
    std::string series;
    std::size_t i = 0;
    while (i < tail.size() && std::isalpha(static_cast<unsigned char>(tail[i])) != 0)
      series += tail[i++];
    parsed.series = series;
    std::string rest = tail.substr(i);
    std::erase(rest, ' ');
    if (!rest.empty() && rest.front() == '-') rest.erase(0, 1);
    if (rest.size() == 2 && rest[0] >= '1' && rest[0] <= '3' &&
        (rest[1] == 'a' || rest[1] == 'b')) {
      parsed.threadClass = static_cast<std::int8_t>(rest[0] - '0');
      parsed.internal = rest[1] == 'b';
    } else if (!rest.empty()) {
      parsed.valid = false;
    }
  }
  return parsed;
}

std::string_view SeriesOfWritten(const std::string& series) {
  if (series == "unc" || series == "unrc") return "unc";
  if (series == "unf" || series == "unrf") return "unf";
  if (series == "unef" || series == "unref") return "unef";
  if (series == "un" || series == "unr") return "un";
  return "?";
}

// "UN" (or "UNR") names the form, which every series has; "UNC" and the others name a series.
bool SeriesFits(const std::string& written, const UnifiedSize& size) {
  if (written.empty() || written == "un" || written == "unr") return true;
  const std::string letters = Lower(SeriesLetters(size.series));
  return SeriesOfWritten(written) == letters;
}

bool SameD(double a, double b) { return std::abs(a - b) * kMillimetresPerInch <= 1e-4; }

// Half up to 0.0001 in, as the standard's tables round.
double Round4(double value) { return std::floor(value * 1e4 + 0.5 + 1e-7) / 1e4; }
double Round3(double value) { return std::floor(value * 1e3 + 0.5 + 1e-7) / 1e3; }

std::int8_t ClassOrTwo(std::int8_t threadClass) {
  return threadClass >= 1 && threadClass <= 3 ? threadClass : std::int8_t{2};
}

// The 2A pitch-diameter tolerance 0.0015·∛D + 0.0015·√LE + 0.015·∛(P²), to six places as
// Machinery's Handbook's worked calculations carry it (27th ed., "External Inch Screw Thread
// Calculations for 1/2-28 UNEF-2A": Td2 0.003668), so that 1/4-20's 1.3 × 0.003731 gives the 2B
// tolerance 0.0049 the tables print. The tables' length of engagement is the basic major diameter
// for UNC, UNF, the 4-, 6- and 8-UN series and specials, and 9 pitches for UNEF and the 12- to
// 32-UN series.
double PitchToleranceTwoA(double D, double tpi, UnifiedSeries series) {
  const double P = 1 / tpi;
  const bool ninePitches =
      series == UnifiedSeries::ExtraFine || (series == UnifiedSeries::ConstantPitch && tpi >= 12);
  const double LE = ninePitches ? 9 * P : D;
  const double td2 = 0.0015 * std::cbrt(D) + 0.0015 * std::sqrt(LE) + 0.015 * std::cbrt(P * P);
  return std::floor(td2 * 1e6 + 0.5) / 1e6;
}

std::string DrillName(double numerator64) {
  const int n = static_cast<int>(numerator64);
  int num = n;
  int den = 64;
  while (num % 2 == 0 && den > 1) {
    num /= 2;
    den /= 2;
  }
  const int whole = num / den;
  const int rest = num % den;
  if (rest == 0) return std::to_string(whole);
  return (whole > 0 ? std::to_string(whole) + " " : "") + std::to_string(rest) + "/" +
         std::to_string(den);
}

// The number and letter drills, #80 to Z, in inches: ASME B94.11M (twist drills), as the
// encyclopaedia article "Drill bit sizes" (section US number and letter gauge drill bit sizes)
// and shop charts (powertoolstoday.com "Number drill sizes") give them.
struct NamedDrill {
  std::string_view name;
  double D;
};
constexpr std::array kNumberLetterDrills = std::to_array<NamedDrill>({
    {"#80", 0.0135}, {"#79", 0.0145}, {"#78", 0.016},  {"#77", 0.018},  {"#76", 0.020},
    {"#75", 0.021},  {"#74", 0.0225}, {"#73", 0.024},  {"#72", 0.025},  {"#71", 0.026},
    {"#70", 0.028},  {"#69", 0.0292}, {"#68", 0.031},  {"#67", 0.032},  {"#66", 0.033},
    {"#65", 0.035},  {"#64", 0.036},  {"#63", 0.037},  {"#62", 0.038},  {"#61", 0.039},
    {"#60", 0.040},  {"#59", 0.041},  {"#58", 0.042},  {"#57", 0.043},  {"#56", 0.0465},
    {"#55", 0.052},  {"#54", 0.055},  {"#53", 0.0595}, {"#52", 0.0635}, {"#51", 0.067},
    {"#50", 0.070},  {"#49", 0.073},  {"#48", 0.076},  {"#47", 0.0785}, {"#46", 0.081},
    {"#45", 0.082},  {"#44", 0.086},  {"#43", 0.089},  {"#42", 0.0935}, {"#41", 0.096},
    {"#40", 0.098},  {"#39", 0.0995}, {"#38", 0.1015}, {"#37", 0.104},  {"#36", 0.1065},
    {"#35", 0.110},  {"#34", 0.111},  {"#33", 0.113},  {"#32", 0.116},  {"#31", 0.120},
    {"#30", 0.1285}, {"#29", 0.136},  {"#28", 0.1405}, {"#27", 0.144},  {"#26", 0.147},
    {"#25", 0.1495}, {"#24", 0.152},  {"#23", 0.154},  {"#22", 0.157},  {"#21", 0.159},
    {"#20", 0.161},  {"#19", 0.166},  {"#18", 0.1695}, {"#17", 0.173},  {"#16", 0.177},
    {"#15", 0.180},  {"#14", 0.182},  {"#13", 0.185},  {"#12", 0.189},  {"#11", 0.191},
    {"#10", 0.1935}, {"#9", 0.196},   {"#8", 0.199},   {"#7", 0.201},   {"#6", 0.204},
    {"#5", 0.2055},  {"#4", 0.209},   {"#3", 0.213},   {"#2", 0.221},   {"#1", 0.228},
    {"A", 0.234},    {"B", 0.238},    {"C", 0.242},    {"D", 0.246},    {"E", 0.250},
    {"F", 0.257},    {"G", 0.261},    {"H", 0.266},    {"I", 0.272},    {"J", 0.277},
    {"K", 0.281},    {"L", 0.290},    {"M", 0.295},    {"N", 0.302},    {"O", 0.316},
    {"P", 0.323},    {"Q", 0.332},    {"R", 0.339},    {"S", 0.348},    {"T", 0.358},
    {"U", 0.368},    {"V", 0.377},    {"W", 0.386},    {"X", 0.397},    {"Y", 0.404},
    {"Z", 0.413},
});

}  // namespace

std::string_view SeriesLetters(UnifiedSeries series, bool unr) {
  switch (series) {
    case UnifiedSeries::Coarse:
      return unr ? "UNRC" : "UNC";
    case UnifiedSeries::Fine:
      return unr ? "UNRF" : "UNF";
    case UnifiedSeries::ExtraFine:
      return unr ? "UNREF" : "UNEF";
    case UnifiedSeries::ConstantPitch:
      return unr ? "UNR" : "UN";
    case UnifiedSeries::Special:
      break;
  }
  return unr ? "UNRS" : "UNS";
}

std::span<const UnifiedSize> UnifiedSizes() { return Table(); }

double PitchOfTpi(double tpi) { return kMillimetresPerInch / tpi; }

std::optional<UnifiedDesignation> ReadUnifiedDesignation(std::string_view text) {
  const Parsed parsed = Parse(text);
  if (!parsed.valid) return std::nullopt;
  for (const double D : parsed.D) {
    for (const UnifiedSize& size : Table()) {
      if (SameD(size.D, D) && size.tpi == *parsed.tpi && SeriesFits(parsed.series, size))
        return UnifiedDesignation{&size, parsed.threadClass, parsed.internal};
    }
  }
  return std::nullopt;
}

std::vector<const UnifiedSize*> NearestUnifiedSizes(std::string_view text, std::size_t count) {
  const Parsed parsed = Parse(text);
  std::vector<const UnifiedSize*> candidates;
  if (parsed.D.empty()) return candidates;
  for (const UnifiedSize& size : Table()) candidates.push_back(&size);
  const double D = parsed.D.front();
  const auto distance = [&](const UnifiedSize* size) {
    return std::make_tuple(std::abs(size->D - D),
                           parsed.tpi ? std::abs(size->tpi - *parsed.tpi) : 0.0);
  };
  std::ranges::stable_sort(candidates, [&](const UnifiedSize* a, const UnifiedSize* b) {
    return distance(a) < distance(b);
  });
  if (candidates.size() > count) candidates.resize(count);
  std::ranges::sort(candidates);  // back into table order
  return candidates;
}

const UnifiedSize* FindUnifiedSize(double Dmm, double pitchMm) {
  for (const UnifiedSize& size : Table()) {
    if (std::abs(size.D * kMillimetresPerInch - Dmm) <= kMatchTolerance &&
        std::abs(PitchOfTpi(size.tpi) - pitchMm) <= kMatchTolerance)
      return &size;
  }
  return nullptr;
}

std::optional<std::string> NonStandardUnifiedNote(double Dmm, double lead, std::int32_t starts) {
  if (starts <= 0 || !(lead > 0) || !std::isfinite(lead) || !std::isfinite(Dmm))
    return std::nullopt;
  const double pitch = lead / starts;
  if (FindUnifiedSize(Dmm, pitch) != nullptr) return std::nullopt;
  const double tpi = std::round(kMillimetresPerInch / pitch * 1000) / 1000;
  return FixedText(Dmm / kMillimetresPerInch, 4) + "-" + GeneralText(tpi) +
         " is not a standard Unified thread (UNS)";
}

std::string DesignationText(const UnifiedSize& size, std::int8_t threadClass, bool internal,
                            bool unr) {
  std::string text = std::string(size.size) + "-" + GeneralText(size.tpi) + " " +
                     std::string(SeriesLetters(size.series, unr));
  if (threadClass >= 1 && threadClass <= 3)
    text += "-" + std::to_string(threadClass) + (internal ? "B" : "A");
  return text;
}

bool UnifiedSizeMatches(const UnifiedSize& size, std::string_view filter) {
  std::string wanted = Lower(filter);
  std::erase(wanted, ' ');
  if (wanted.empty()) return true;
  std::string written = Lower(DesignationText(size));
  std::erase(written, ' ');
  if (written.starts_with(wanted)) return true;
  // A whole designation in another spelling: ".500-13 UNC", "1-1/2-6".
  if (const auto named = ReadUnifiedDesignation(filter)) return named->size == &size;
  const std::string series = Lower(SeriesLetters(size.series));
  if (wanted == series) return true;
  // Every size has the six classes.
  return wanted.size() == 2 && wanted[0] >= '1' && wanted[0] <= '3' &&
         (wanted[1] == 'a' || wanted[1] == 'b');
}

double UnifiedBasicPitchDiameter(double D, double tpi) {
  return D - kIsoUnifiedForm.inchPitchDepthPerPitch / tpi;
}

ExternalLimits ExternalLimitsOf(double D, double tpi, std::int8_t threadClass,
                                UnifiedSeries series) {
  const std::int8_t c = ClassOrTwo(threadClass);
  const double P = 1 / tpi;
  const double td2 = PitchToleranceTwoA(D, tpi, series);
  const double factor = c == 1 ? 1.5 : c == 2 ? 1.0 : 0.75;
  const double allowance = c == 3 ? 0 : Round4(0.300 * td2);
  const double pitchTolerance = Round4(factor * td2);
  const double majorTolerance = Round4((c == 1 ? 0.090 : 0.060) * std::cbrt(P * P));
  ExternalLimits limits{};
  limits.allowance = allowance;
  limits.majorMax = Round4(D - allowance);
  limits.majorMin = Round4(limits.majorMax - majorTolerance);
  limits.pitchMax = Round4(Round4(UnifiedBasicPitchDiameter(D, tpi)) - allowance);
  limits.pitchMin = Round4(limits.pitchMax - pitchTolerance);
  limits.unrMinorMax = Round4(D - allowance - kIsoUnifiedForm.roundedRootMinorPerPitch * P);
  return limits;
}

InternalLimits InternalLimitsOf(double D, double tpi, std::int8_t threadClass,
                                UnifiedSeries series) {
  const std::int8_t c = ClassOrTwo(threadClass);
  const double P = 1 / tpi;
  const double td2 = PitchToleranceTwoA(D, tpi, series);
  const double factor = c == 1 ? 1.95 : c == 2 ? 1.3 : 0.975;
  const double basicMinor = D - kIsoUnifiedForm.inchMinorPerPitch * P;
  // The minor-diameter tolerance: 0.05·∛(P²) + 0.03·P/D − 0.002, within bounds: for 1B and 2B
  // at least 0.25·P − 0.40·P² (0.15·P at 4 threads per inch and coarser), for 3B at least
  // 0.23·P − 1.5·P² (0.120·P at 12 threads per inch and coarser), and for both at most 0.394·P.
  const double formula = 0.05 * std::cbrt(P * P) + 0.03 * P / D - 0.002;
  double least = 0;
  if (c == 3) {
    least = tpi >= 13 ? 0.23 * P - 1.5 * P * P : 0.120 * P;
  } else {
    least = tpi > 4 ? 0.25 * P - 0.40 * P * P : 0.15 * P;
  }
  const double minorTolerance = Round4(std::min(std::max(formula, least), 0.394 * P));
  // The tables give the minor diameters of 1B and 2B, and the least minor diameter of 3B, to
  // three places from #6 (0.138 in) up.
  const bool threePlaces = D >= 0.138 - 1e-9;
  InternalLimits limits{};
  const double minorMin4 = Round4(basicMinor);
  limits.minorMin = threePlaces ? Round3(basicMinor) : minorMin4;
  const double minorMax4 = Round4(minorMin4 + minorTolerance);
  limits.minorMax = threePlaces && c != 3 ? Round3(minorMax4) : minorMax4;
  limits.pitchMin = Round4(UnifiedBasicPitchDiameter(D, tpi));
  limits.pitchMax = Round4(limits.pitchMin + Round4(factor * td2));
  limits.majorMin = D;
  return limits;
}

UnifiedThread UnifiedThreadOf(double Dmm, double pitchMm) {
  const UnifiedSize* size = FindUnifiedSize(Dmm, pitchMm);
  if (size != nullptr) return {size, size->D, size->tpi, size->series};
  return {nullptr, Dmm / kMillimetresPerInch, kMillimetresPerInch / pitchMm,
          UnifiedSeries::Special};
}

UnifiedPitchBand UnifiedPitchBandOf(double Dmm, double pitchMm, std::int8_t threadClass,
                                    bool internal) {
  const UnifiedThread thread = UnifiedThreadOf(Dmm, pitchMm);
  UnifiedPitchBand band{};
  band.basic = UnifiedBasicPitchDiameter(thread.D, thread.tpi);
  if (threadClass == 0) {
    band.minimum = band.maximum = band.basic;
  } else if (internal) {
    const InternalLimits nut = InternalLimitsOf(thread.D, thread.tpi, threadClass, thread.series);
    band.minimum = nut.pitchMin;
    band.maximum = nut.pitchMax;
  } else {
    const ExternalLimits bolt = ExternalLimitsOf(thread.D, thread.tpi, threadClass, thread.series);
    band.minimum = bolt.pitchMin;
    band.maximum = bolt.pitchMax;
  }
  return band;
}

RootRadius UnrRootRadius(double tpi) {
  return {kIsoUnifiedForm.rootRadiusMinPerPitch / tpi, kIsoUnifiedForm.rootRadiusMaxPerPitch / tpi};
}

std::optional<TwistDrill> TappingDrill(double minorMin, double minorMax) {
  std::optional<TwistDrill> best;
  const auto offer = [&](std::string name, double D) {
    if (D < minorMin - 1e-9 || D > minorMax + 1e-9) return;
    if (!best || D > best->D) best = TwistDrill{std::move(name), D};
  };
  for (const NamedDrill& drill : kNumberLetterDrills) offer(std::string(drill.name), drill.D);
  // Fractional drills in 64ths of an inch, 1/64 to 4 in.
  for (int n = 1; n <= 256; ++n) offer(DrillName(n), n / 64.0);
  // Metric drills (ISO 235 / DIN 338 sizes): 0.1 mm steps from 0.3 to 20 mm, then 0.5 mm to
  // 100 mm.
  for (int tenths = 3; tenths <= 200; ++tenths)
    offer(GeneralText(tenths / 10.0) + " mm", tenths / 10.0 / kMillimetresPerInch);
  for (int halves = 41; halves <= 200; ++halves)
    offer(GeneralText(halves / 2.0) + " mm", halves / 2.0 / kMillimetresPerInch);
  return best;
}

}  // namespace vane::core
