// Feeds arbitrary bytes to the readers of number text, under a point and under a comma, and
// checks what must hold for every text: an accepted text holds only number characters and gives
// a finite value; the text written for that value reads back and writes again unchanged; fixed
// texts have their exact number of decimals, no sign on zero, and lie within half a place of the
// value; the integer reader agrees with the integer writer.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/text/NumberText.h"

namespace {

using namespace vane::core;

void Require(bool condition) {
  if (!condition) std::abort();
}

bool OnlyNumberCharacters(std::string_view text, char separator) {
  for (const char c : text) {
    const bool allowed = (c >= '0' && c <= '9') || c == ' ' || c == '+' || c == '-' || c == 'e' ||
                         c == 'E' || c == separator;
    if (!allowed) return false;
  }
  return true;
}

// The text written for the largest doubles rounds up beyond the range of a double.
bool BeyondRangeWhenRead(std::string_view text, char separator) {
  if (text.starts_with('-')) text.remove_prefix(1);
  return text.size() == 20 && text.starts_with('1') && text[1] == separator &&
         text.substr(2) == "79769313486232E308";
}

void CheckFixed(double value, int decimals, char separator) {
  const int places = decimals > 18 ? 18 : decimals;  // more than 18 count as 18
  const std::string text = FixedText(value, decimals, NumberFormat{separator});
  Require(OnlyNumberCharacters(text, separator));
  Require(text.find(' ') == std::string::npos && text.find('e') == std::string::npos);
  if (text.front() == '-') Require(text.find_first_of("123456789") != std::string::npos);

  const auto back = StrictNumber(text, NumberFormat{separator});
  if (!back) {
    Require(BeyondRangeWhenRead(text, separator));
    return;
  }
  if (text.find('E') == std::string::npos) {
    const std::size_t point = text.find(separator);
    const std::size_t written = point == std::string::npos ? 0 : text.size() - point - 1;
    Require(static_cast<int>(written) == places);
  }
  // Off by half the last place, or by the cut to 15 significant digits, never more.
  const long double error = std::fabs(static_cast<long double>(*back) - value);
  const long double bound = 0.501L * std::pow(10.0L, -places) + 1e-14L * std::fabs(value);
  Require(error <= bound);
}

void CheckValue(double value, char separator, unsigned decimalsSeed) {
  Require(std::isfinite(value));
  const NumberFormat format{separator};
  const std::string general = GeneralText(value, format);
  Require(OnlyNumberCharacters(general, separator));
  const auto back = StrictNumber(general, format);
  if (!back) {
    Require(BeyondRangeWhenRead(general, separator));
  } else {
    Require(GeneralText(*back, format) == general);
    Require(std::fabs(*back - value) <= 1e-14 * std::fabs(value));
  }
  CheckFixed(value, static_cast<int>(decimalsSeed % 22), separator);
  CheckFixed(value, 5, separator);
}

void CheckInteger(std::string_view text) {
  // Two defaults tell a reading from a fallback.
  const std::int32_t first = IntegerOrDefault(text, 0);
  const std::int32_t second = IntegerOrDefault(text, 1);
  if (first != second) return;  // a fallback: nothing more to hold
  Require(IntegerOrDefault(IntegerText(first), first == 5 ? 6 : 5) == first);
  const std::size_t start = text.find_first_not_of(' ');
  Require(start != std::string_view::npos);
  Require(text.back() != ' ');
}

void CheckText(std::string_view text, char separator, unsigned seed) {
  const NumberFormat format{separator};
  const auto strict = StrictNumber(text, format);
  if (strict) {
    Require(OnlyNumberCharacters(text, separator));
    CheckValue(*strict, separator, seed);
  }
  const ReadResult<double> read = ReadNumber(text, std::nan(""), format);
  const double field = read.value;
  // The reading says what it did: a value read whole is the strict one; a dropped reading
  // names characters that really were in the text, and a default is the default.
  Require((read.reading == TextReading::Whole) == strict.has_value());
  if (read.reading == TextReading::Dropped) Require(!read.dropped.empty());
  if (read.reading == TextReading::Empty || read.reading == TextReading::Unreadable) {
    Require(std::isnan(field));
  }
  if (strict) Require(std::memcmp(&field, &*strict, sizeof field) == 0);
  if (!std::isnan(field)) CheckValue(field, separator, seed + 7);
  if (text.empty()) Require(std::isnan(field));
  CheckInteger(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const unsigned seed = size > 0 ? data[0] : 0U;
  CheckText(text, '.', seed);
  CheckText(text, ',', seed);
  // The same number written with either separator reads the same.
  if (text.find(',') == std::string_view::npos) {
    std::string withComma(text);
    for (char& c : withComma) {
      if (c == '.') c = ',';
    }
    const auto withPoint = StrictNumber(text);
    const auto commaRead = StrictNumber(withComma, NumberFormat{','});
    Require(withPoint.has_value() == commaRead.has_value());
    if (withPoint) Require(std::memcmp(&*withPoint, &*commaRead, sizeof(double)) == 0);
  }
  return 0;
}
