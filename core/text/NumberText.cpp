#include "core/text/NumberText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace vane::core {
namespace {

// Digits of the correctly rounded intermediate, and digits a text ever shows.
constexpr int kIntermediateDigits = 18;
constexpr int kShownDigits = 15;
constexpr int kMaxDecimals = 18;
// Exponents beyond these give no double but an overflow, or zero, whatever the digits.
constexpr std::int64_t kMaxLeadingExponent = 310;
constexpr std::int64_t kMinLeadingExponent = -330;
// Exponent digits are read until the exponent reaches this; one more digit is an error.
constexpr std::int64_t kExponentStop = 500;

constexpr std::string_view kFieldCharacters = "1234567890.eE+-";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A positive magnitude as 0.d1 d2 ... dn x 10^exponent; no trailing zero digits, and no
// digits at all for zero.
struct Decimal {
  std::array<char, kIntermediateDigits> digits{};
  int count = 0;
  int exponent = 0;

  [[nodiscard]] bool IsZero() const { return count == 0; }
  // The digit at a position counted from the first one; '0' outside the stored digits.
  [[nodiscard]] char At(int index) const {
    return index >= 0 && index < count ? digits[static_cast<std::size_t>(index)] : '0';
  }
  void DropTrailingZeros() {
    while (count > 0 && digits[static_cast<std::size_t>(count - 1)] == '0') --count;
  }
};

// 18 significant digits of |value| (finite, not zero), rounded to nearest.
Decimal IntermediateDigits(double magnitude) {
  // "d.ddddddddddddddddde-ddd": 24 characters at most.
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                    std::chars_format::scientific, kIntermediateDigits - 1);
  Decimal decimal;
  const char* p = buffer.data();
  decimal.digits[0] = *p;
  p += 2;  // the first digit and the point
  for (std::size_t i = 1; i < decimal.digits.size(); ++i) decimal.digits[i] = *p++;
  decimal.count = kIntermediateDigits;
  ++p;  // 'e'
  const bool negative = *p == '-';
  ++p;  // the exponent's sign
  int exponent = 0;
  std::from_chars(p, result.ptr, exponent);
  decimal.exponent = (negative ? -exponent : exponent) + 1;
  decimal.DropTrailingZeros();
  return decimal;
}

// Keeps `keep` digits (1 or more), increasing the last kept digit when the first one cut off
// is 5 or more; a carry out of the first digit leaves the single digit 1 one place higher.
void CutDigits(Decimal& decimal, int keep) {
  if (keep < decimal.count) {
    const bool up = decimal.At(keep) >= '5';
    decimal.count = keep;
    if (up) {
      int i = keep - 1;
      while (i >= 0 && decimal.digits[static_cast<std::size_t>(i)] == '9') {
        decimal.digits[static_cast<std::size_t>(i)] = '0';
        --i;
      }
      if (i < 0) {
        decimal.digits[0] = '1';
        decimal.count = 1;
        ++decimal.exponent;
      } else {
        ++decimal.digits[static_cast<std::size_t>(i)];
      }
    }
  }
  decimal.DropTrailingZeros();
}

// The digits at positions from .. to-1, as Decimal::At gives them: zeros outside the stored ones.
void AppendDigits(std::string& text, const Decimal& decimal, int from, int to) {
  int i = from;
  if (i < 0 && i < to) {
    const int zeros = std::min(to, 0) - i;
    text.append(static_cast<std::size_t>(zeros), '0');
    i += zeros;
  }
  if (i < to && i < decimal.count) {
    const int end = std::min(to, decimal.count);
    text.append(decimal.digits.data() + i, static_cast<std::size_t>(end - i));
    i = end;
  }
  if (i < to) text.append(static_cast<std::size_t>(to - i), '0');
}

void AppendInteger(std::string& text, std::int64_t value) {
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  text.append(buffer.data(), result.ptr);
}

// d1[.d2...dk]E[-]n with n the exponent of the first digit.
void AppendScientific(std::string& text, const Decimal& decimal, char separator) {
  text += decimal.At(0);
  if (decimal.count > 1) {
    text += separator;
    AppendDigits(text, decimal, 1, decimal.count);
  }
  text += 'E';
  AppendInteger(text, decimal.exponent - 1);
}

constexpr std::array<std::uint64_t, kMaxDecimals + 1> kPowersOfTen = [] {
  std::array<std::uint64_t, kMaxDecimals + 1> powers{};
  std::uint64_t power = 1;
  for (auto& entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}();

// "00" to "99": two digits at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The last `count` digits of `value`, zeros in front where it has fewer, ending just before
// `end`.
inline void WriteDigitsBefore(char* end, std::uint64_t value, int count) {
  for (; count >= 2; count -= 2) {
    const std::size_t pair = 2 * static_cast<std::size_t>(value % 100);
    value /= 100;
    end -= 2;
    end[0] = kDigitPairs[pair];
    end[1] = kDigitPairs[pair + 1];
  }
  if (count == 1) end[-1] = static_cast<char>('0' + value % 10);
}

// Below this the whole part of |value| x 10^decimals has at most 14 digits, so FixedText
// never cuts a digit before the last decimal.
constexpr std::uint64_t kFastWholeLimit = 100'000'000'000'000;

// FixedText's digits (0..18 decimals) taken straight from the bits of the double: |value| is
// m / 2^shift exactly, so |value| x 10^decimals splits exactly into a whole part and a fraction.
// The 18-digit intermediate rounds that fraction at a step far below 1/2 and never across it,
// so the result is the whole part, plus one from a fraction of 1/2 or more. A fraction just
// below 1/2, where the intermediate might round up to it, and values too large or too small
// for 128 bits are left to the general route: returns false and appends nothing.
inline char* WriteFixedFast(char* out, double value, int decimals, char separator) {
  using Wide = unsigned __int128;
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 52) - 1;
  if (biased == 0) {
    if ((bits << 1) != 0) return nullptr;  // subnormals
    // Zero, of either sign, is written without one.
    *out++ = '0';
    if (decimals > 0) {
      *out++ = separator;
      // Eighteen zeros, of which the decimals keep theirs: the room is always there.
      std::memcpy(out, "000000000000000000", static_cast<std::size_t>(kMaxDecimals));
      out += decimals;
    }
    return out;
  }
  // |value| = mantissa / 2^shift
  const std::uint64_t mantissa = (bits & kFractionMask) | (std::uint64_t{1} << 52);
  const int shift = 1075 - biased;
  if (shift < 0 || shift > 120) return nullptr;
  const Wide scaled = Wide{mantissa} * kPowersOfTen[static_cast<std::size_t>(decimals)];
  const Wide whole = scaled >> shift;
  if (whole >= kFastWholeLimit) return nullptr;
  bool up = false;
  if (shift > 0) {
    const Wide rest = scaled - (whole << shift);
    const Wide half = Wide{1} << (shift - 1);
    if (rest >= half) {
      up = true;
    } else {
      // At least as many digits as the whole part has: an estimate from its bit length that
      // never falls short, so the margin below is never too small.
      const int bitLength = 128 - std::countl_zero(static_cast<std::uint64_t>(whole) | 1) - 64;
      const int digits = std::min(14, ((bitLength * 1233) >> 12) + 1);
      const int marginBits = shift - 3 * (17 - digits);
      const Wide margin = marginBits > 0 ? Wide{1} << marginBits : Wide{1};
      if (rest + margin >= half) return nullptr;
    }
  }
  const auto result = static_cast<std::uint64_t>(whole) + (up ? 1 : 0);
  // Sign, at most 15 whole digits, separator, 18 decimals, each part written from its end.
  if (result != 0 && value < 0.0) *out++ = '-';
  // The five decimals of every coordinate divide by a constant, which needs no division.
  std::uint64_t wholePart = 0;
  std::uint64_t fraction = 0;
  if (decimals == 5) {
    wholePart = result / 100'000;
    fraction = result % 100'000;
  } else {
    const std::uint64_t unit = kPowersOfTen[static_cast<std::size_t>(decimals)];
    wholePart = result / unit;
    fraction = result % unit;
  }
  int wholeDigits = 1;
  while (wholeDigits < 15 && wholePart >= kPowersOfTen[static_cast<std::size_t>(wholeDigits)]) {
    ++wholeDigits;
  }
  char* const end = out + wholeDigits + (decimals > 0 ? decimals + 1 : 0);
  if (decimals == 5) {
    WriteDigitsBefore(end, fraction, 5);  // unrolled: the count is known
  } else {
    WriteDigitsBefore(end, fraction, decimals);
  }
  if (decimals > 0) out[wholeDigits] = separator;
  WriteDigitsBefore(out + wholeDigits, wholePart, wholeDigits);
  return end;
}

// Infinities and NaN never come from the checked arithmetic; should one arrive anyway it gets a
// text that no reader here accepts back as a number.
std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "NAN";
  return std::signbit(value) ? "-INF" : "INF";
}

// The parts of a text that StrictNumber accepts; the significant digits are those of both runs
// without the leading zeros.
struct NumberSyntax {
  bool negative = false;
  std::string_view integerDigits;
  std::string_view fractionDigits;
  std::int64_t exponent = 0;
};

std::optional<NumberSyntax> ScanNumber(std::string_view text, char separator) {
  NumberSyntax syntax;
  std::size_t pos = 0;
  const auto digitRun = [&text, &pos]() {
    const std::size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    return text.substr(start, pos - start);
  };

  while (pos < text.size() && text[pos] == ' ') ++pos;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    syntax.negative = text[pos] == '-';
    ++pos;
  }
  syntax.integerDigits = digitRun();
  bool hasSeparator = false;
  if (pos < text.size() && text[pos] == separator) {
    hasSeparator = true;
    ++pos;
    syntax.fractionDigits = digitRun();
  }
  if (syntax.integerDigits.empty() && !hasSeparator) return std::nullopt;

  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    bool negativeExponent = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
      negativeExponent = text[pos] == '-';
      ++pos;
    }
    std::int64_t exponent = 0;
    while (pos < text.size() && IsDigit(text[pos]) && exponent < kExponentStop) {
      exponent = exponent * 10 + (text[pos] - '0');
      ++pos;
    }
    if (pos < text.size() && IsDigit(text[pos])) return std::nullopt;
    syntax.exponent = negativeExponent ? -exponent : exponent;
  }

  while (pos < text.size() && text[pos] == ' ') ++pos;
  if (pos != text.size()) return std::nullopt;
  return syntax;
}

// The value of the scanned number: computed in extended precision, then rounded to a double.
std::optional<double> ValueOf(const NumberSyntax& syntax) {
  std::string digits;
  digits.reserve(syntax.integerDigits.size() + syntax.fractionDigits.size());
  digits.append(syntax.integerDigits).append(syntax.fractionDigits);
  const std::size_t firstSignificant = std::min(digits.find_first_not_of('0'), digits.size());
  const std::size_t lastSignificant = digits.find_last_not_of('0');
  const double sign = syntax.negative ? -1.0 : 1.0;
  if (firstSignificant == digits.size()) return sign * 0.0;

  // value = 0.<significant digits> x 10^leading
  const auto significantCount = static_cast<std::int64_t>(digits.size() - firstSignificant);
  const auto fractionCount = static_cast<std::int64_t>(syntax.fractionDigits.size());
  const std::int64_t leading = significantCount - fractionCount + syntax.exponent;
  if (leading > kMaxLeadingExponent) return std::nullopt;
  if (leading < kMinLeadingExponent) return sign * 0.0;

  std::string canonical = "0.";
  canonical.append(digits, firstSignificant, lastSignificant + 1 - firstSignificant);
  canonical += 'e';
  AppendInteger(canonical, leading);
  long double extended = 0.0L;
  const auto result =
      std::from_chars(canonical.data(), canonical.data() + canonical.size(), extended);
  if (result.ec != std::errc{} || result.ptr != canonical.data() + canonical.size()) {
    return std::nullopt;
  }
  const auto rounded = static_cast<double>(extended);
  if (std::isinf(rounded)) return std::nullopt;
  return sign * rounded;
}

int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::int32_t> HexadecimalInteger(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0 || value > 0x0FFFFFFFU) return std::nullopt;
    value = value * 16U + static_cast<std::uint32_t>(digit);
  }
  return static_cast<std::int32_t>(value);  // the 32-bit pattern: FFFFFFFF is -1
}

std::optional<std::int32_t> DecimalInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  constexpr std::int64_t kMagnitudeLimit = std::int64_t{1} << 31;
  std::int64_t magnitude = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > kMagnitudeLimit) return std::nullopt;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// angle x 3.141592653589793 x (1/180), each step rounded to extended precision, then to a double.
double DegreesToRadians(double degrees) {
  constexpr long double kPi = 3.141592653589793L;
  constexpr long double kPerDegree = 1.0L / 180.0L;
  const long double turned = static_cast<long double>(degrees) * kPi;
  return static_cast<double>(turned * kPerDegree);
}

}  // namespace

std::optional<double> StrictNumber(std::string_view text, NumberFormat format) {
  const auto syntax = ScanNumber(text, format.decimalSeparator);
  if (!syntax) return std::nullopt;
  return ValueOf(*syntax);
}

ReadResult<double> ReadNumber(std::string_view text, double fallback, NumberFormat format) {
  if (text.empty()) return {fallback, TextReading::Empty, {}};
  if (const auto value = StrictNumber(text, format)) return {*value, TextReading::Whole, {}};
  std::string kept;
  std::string dropped;
  for (const char c : text) {
    (kFieldCharacters.find(c) != std::string_view::npos ? kept : dropped) += c;
  }
  if (const auto value = StrictNumber(kept, format)) {
    return {*value, TextReading::Dropped, std::move(dropped)};
  }
  const bool blank = text.find_first_not_of(' ') == std::string_view::npos;
  return {fallback, blank ? TextReading::Empty : TextReading::Unreadable, {}};
}

double NumberOrDefault(std::string_view text, double fallback, NumberFormat format) {
  return ReadNumber(text, fallback, format).value;
}

std::int32_t IntegerOrDefault(std::string_view text, std::int32_t fallback) {
  return ReadInteger(text, fallback).value;
}

ReadResult<std::int32_t> ReadInteger(std::string_view text, std::int32_t fallback) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {fallback, TextReading::Empty, {}};
  text.remove_prefix(start);
  std::optional<std::int32_t> value;
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
    value = HexadecimalInteger(text.substr(1));
  } else if (text.starts_with("0x") || text.starts_with("0X")) {
    value = HexadecimalInteger(text.substr(2));
  } else {
    value = DecimalInteger(text);
  }
  if (!value) return {fallback, TextReading::Unreadable, {}};
  return {*value, TextReading::Whole, {}};
}

void AppendGeneralText(std::string& text, double value, NumberFormat format) {
  const char separator = format.decimalSeparator;
  if (!std::isfinite(value)) {
    text += NonFiniteText(value);
    return;
  }
  if (value == 0.0) {
    text += '0';
    return;
  }
  Decimal decimal = IntermediateDigits(std::fabs(value));
  CutDigits(decimal, kShownDigits);

  if (value < 0.0) text += '-';
  const int e = decimal.exponent;
  if (e > kShownDigits || e < -3) {
    AppendScientific(text, decimal, separator);
  } else if (e <= 0) {
    text += '0';
    text += separator;
    text.append(static_cast<std::size_t>(-e), '0');
    AppendDigits(text, decimal, 0, decimal.count);
  } else {
    AppendDigits(text, decimal, 0, e);
    if (decimal.count > e) {
      text += separator;
      AppendDigits(text, decimal, e, decimal.count);
    }
  }
}

void AppendFixedText(std::string& text, double value, int decimals, NumberFormat format) {
  const char separator = format.decimalSeparator;
  if (!std::isfinite(value)) {
    text += NonFiniteText(value);
    return;
  }
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  std::array<char, kMaxNumberTextLength> buffer{};
  if (const char* end = WriteFixedFast(buffer.data(), value, decimals, separator)) {
    text.append(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    return;
  }

  Decimal decimal;  // zero
  if (value != 0.0) {
    const Decimal exact = IntermediateDigits(std::fabs(value));
    const int keep = exact.exponent + decimals;
    if (keep > 0) {
      decimal = exact;
      CutDigits(decimal, std::min(keep, kShownDigits));
    } else if (keep == 0 && exact.At(0) >= '5') {
      // Nothing left of the digits but a round-up: one unit of the last decimal place.
      decimal.digits[0] = '1';
      decimal.count = 1;
      decimal.exponent = exact.exponent + 1;
    }
  }

  if (!decimal.IsZero() && value < 0.0) text += '-';
  if (decimal.exponent > kShownDigits) {
    AppendScientific(text, decimal, separator);
    return;
  }
  const int e = decimal.IsZero() ? 0 : decimal.exponent;
  if (e <= 0) {
    text += '0';
  } else {
    AppendDigits(text, decimal, 0, e);
  }
  if (decimals > 0) {
    text += separator;
    AppendDigits(text, decimal, e, e + decimals);
  }
}

void AppendIntegerText(std::string& text, std::int32_t value) { AppendInteger(text, value); }

namespace {

// What the fast route leaves: written as FixedText writes it, out of the way of the fast route.
[[gnu::noinline]] char* WriteFixedSlowly(char* out, double value, int decimals,
                                         NumberFormat format) {
  const std::string text = FixedText(value, decimals, format);
  return std::copy(text.begin(), text.end(), out);
}

}  // namespace

char* WriteFixedText(char* out, double value, int decimals, NumberFormat format) {
  // An infinity or a NaN has the largest exponent, which the fast route leaves alone.
  if (decimals >= 0 && decimals <= kMaxDecimals) {
    if (char* end = WriteFixedFast(out, value, decimals, format.decimalSeparator)) return end;
  }
  return WriteFixedSlowly(out, value, decimals, format);
}

char* WriteGeneralText(char* out, double value, NumberFormat format) {
  const std::string text = GeneralText(value, format);
  return std::copy(text.begin(), text.end(), out);
}

std::string GeneralText(double value, NumberFormat format) {
  std::string text;
  AppendGeneralText(text, value, format);
  return text;
}

std::string FixedText(double value, int decimals, NumberFormat format) {
  std::string text;
  AppendFixedText(text, value, decimals, format);
  return text;
}

std::string IntegerText(std::int32_t value) {
  std::string text;
  AppendInteger(text, value);
  return text;
}

long double CosDeg(double degrees) {
  return std::cos(static_cast<long double>(DegreesToRadians(degrees)));
}

long double SinDeg(double degrees) {
  return std::sin(static_cast<long double>(DegreesToRadians(degrees)));
}

}  // namespace vane::core
