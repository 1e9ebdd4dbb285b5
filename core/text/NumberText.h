#pragma once
// The text form of every number the programs show, read, store or write.
//
// The decimal separator is an argument (NumberFormat): the windows pass the one of the user's
// regional settings for the fields they show and read; programs for a machine and Data.ini are
// always written with a point. Nothing here reads the C library's locale. No thousands separator
// is ever written or accepted. Examples with a point as separator:
//   GeneralText(12.5)          -> "12.5"      GeneralText(0.00001)      -> "1E-5"
//   GeneralText(1e15)          -> "1E15"      GeneralText(1.0/3)        -> "0.333333333333333"
//   FixedText(2, 5)            -> "2.00000"   FixedText(-0.000004, 5)   -> "0.00000"
//   FixedText(0.125, 2)        -> "0.13"      FixedText(2.675, 2)       -> "2.67"
//   StrictNumber(" 12.5 ")     -> 12.5        StrictNumber("1e")        -> 1
//   StrictNumber("-")          -> failure     StrictNumber("inf")       -> failure
//   NumberOrDefault("12.5mm", 7) -> 12.5      NumberOrDefault("abc", 7) -> 7
//   IntegerOrDefault("$1F", 0) -> 31          IntegerOrDefault("7 ", 3) -> 3
//   ReadNumber("1a", 7)        -> {1, Dropped, "a"}     ReadNumber("", 7) -> {7, Empty, ""}
// With a comma (NumberFormat{','}):
//   GeneralText(12.5, comma)   -> "12,5"      StrictNumber("12,5", comma) -> 12.5

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vane::core {

/// How numbers are written and read. The default is what a controller and Data.ini expect.
struct NumberFormat {
  char decimalSeparator = '.';
};

/// How a field's text became its value.
enum class TextReading : std::uint8_t {
  Whole,       // every character was read
  Dropped,     // read only after the characters in `dropped` were left out ("1a" -> 1)
  Empty,       // nothing but blanks, or nothing at all: the default
  Unreadable,  // no number in it: the default ("abc")
};

/// A value with the way it was read, as a parser's result tells where it stopped.
template <typename Value>
struct ReadResult {
  Value value{};
  TextReading reading = TextReading::Whole;
  std::string dropped;  // the characters left out, in their order (Dropped only)
};

/// Reads the whole text as a real: blanks, sign, digits with at most one decimal separator,
/// optional exponent ("1e" reads as 1), blanks. A value beyond the range of a double fails;
/// a value too small becomes 0 or a subnormal. Never throws.
[[nodiscard]] std::optional<double> StrictNumber(std::string_view text, NumberFormat format = {});

/// The reading of an input field: empty text gives the default; otherwise StrictNumber of the
/// text, then StrictNumber of the text reduced to the characters "1234567890.eE+-" (the point
/// whatever the separator), then the default. Never throws.
[[nodiscard]] ReadResult<double> ReadNumber(std::string_view text, double fallback,
                                            NumberFormat format = {});
/// ReadNumber's value alone.
[[nodiscard]] double NumberOrDefault(std::string_view text, double fallback,
                                     NumberFormat format = {});

/// Decimal integer with optional sign, or hexadecimal after "$", "x", "X", "0x" or "0X"
/// (32-bit pattern), after optional leading blanks; anything else, or out of range, gives
/// the default (Unreadable, or Empty for blanks). Nothing is ever dropped. Never throws.
[[nodiscard]] ReadResult<std::int32_t> ReadInteger(std::string_view text, std::int32_t fallback);
/// ReadInteger's value alone.
[[nodiscard]] std::int32_t IntegerOrDefault(std::string_view text, std::int32_t fallback);

/// Shortest text with at most 15 significant digits; scientific form ("1.5E20", "1E-5")
/// outside 1E-4 .. 1E15.
[[nodiscard]] std::string GeneralText(double value, NumberFormat format = {});

/// Exactly `decimals` digits after the separator (0..18, larger counts as 18); 15 significant
/// digits at most, then zeros; halves away from zero; a result that rounds to zero has no sign.
[[nodiscard]] std::string FixedText(double value, int decimals, NumberFormat format = {});

/// Decimal integer, "-" for negative values.
[[nodiscard]] std::string IntegerText(std::int32_t value);

/// GeneralText, FixedText and IntegerText appended to `text`, with no string of their own:
/// what a listing line is written with.
void AppendGeneralText(std::string& text, double value, NumberFormat format = {});
void AppendFixedText(std::string& text, double value, int decimals, NumberFormat format = {});
void AppendIntegerText(std::string& text, std::int32_t value);

/// The most characters WriteFixedText and WriteGeneralText write: a sign, 15 digits before the
/// separator and 18 after it, or a scientific form, with room to spare.
inline constexpr std::size_t kMaxNumberTextLength = 48;

/// FixedText and GeneralText written to `out`, which has room for kMaxNumberTextLength
/// characters; returns the end of what was written. No terminating zero.
char* WriteFixedText(char* out, double value, int decimals, NumberFormat format = {});
char* WriteGeneralText(char* out, double value, NumberFormat format = {});

/// Cosine and sine of an angle in degrees; the radians are
/// angle * 3.141592653589793 * (1/180) rounded to a double, the result in extended precision.
[[nodiscard]] long double CosDeg(double degrees);
[[nodiscard]] long double SinDeg(double degrees);

}  // namespace vane::core
