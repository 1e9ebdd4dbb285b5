// Text to number: StrictNumber, NumberOrDefault, IntegerOrDefault. Expected values are the
// compiler's own reading of the same decimal literal, or hand calculations.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/text/NumberText.h"
#include "tests/RowName.h"

namespace vane::core {
namespace {

constexpr NumberFormat kComma{','};

constexpr double kDefault = 7;
constexpr double kMax = std::numeric_limits<double>::max();

struct StrictRow {
  std::string text;
  std::optional<double> value;  // nullopt: the text is refused
};

// Compares the value and its sign, so that -0 and 0 are told apart.
void ExpectStrict(const StrictRow& row, NumberFormat format = {}) {
  const auto read = StrictNumber(row.text, format);
  ASSERT_EQ(read.has_value(), row.value.has_value()) << '"' << row.text << '"';
  if (read) {
    EXPECT_EQ(*read, *row.value) << '"' << row.text << '"';
    EXPECT_EQ(std::signbit(*read), std::signbit(*row.value)) << '"' << row.text << '"';
  }
}

// A text read with a point as separator, and one with a comma.
class StrictWithAPoint : public ::testing::TestWithParam<StrictRow> {};
class StrictWithAComma : public ::testing::TestWithParam<StrictRow> {};

TEST_P(StrictWithAPoint, IsReadAsItsValueOrRefused) { ExpectStrict(GetParam()); }
TEST_P(StrictWithAComma, IsReadAsItsValueOrRefused) { ExpectStrict(GetParam(), kComma); }

std::vector<StrictRow> ReadsTheWholeTextWithAPoint() {
  return {
      {"12.5", 12.5},
      {" 12.5 ", 12.5},
      {"   -7", -7},
      {"+7", 7},
      {"5.", 5},
      {".5", 0.5},
      {".", 0.0},
      {"-.", -0.0},
      {"-0", -0.0},
      {"1e", 1},
      {"1E2", 100},
      {"1e+2", 100},
      {"1e-2", 0.01},
      {"1e+", 1},
      {"1e-", 1},
      {".e5", 0.0},
      {"2.5E-3", 0.0025},
      {"007.50", 7.5},
      {"0.1", 0.1},
      {"123456789012345678901234567890", 123456789012345678901234567890.0},
      {"1" + std::string(400, '0') + "e-400", 1},
      {"0." + std::string(400, '0') + "1e401", 1},
      {"1e-0500", 0.0},
      {"1e-4999", 0.0},
      {"-1e-4999", -0.0},
  };
}

INSTANTIATE_TEST_SUITE_P(ReadsTheWholeTextWithAPoint, StrictWithAPoint,
                         ::testing::ValuesIn(ReadsTheWholeTextWithAPoint()), tests::ByRowText{});

std::vector<StrictRow> RefusesAnyOtherSyntax() {
  const char* const texts[] = {
      "",         "   ",   "-",    "+",      "e5",    "-e5",   "inf", "-inf",
      "Infinity", "nan",   "NaN",  "0x10",   "0x1p3", "1,5",   "1 5", "1.2.3",
      "--5",      "+-5",   "- 5",  "5-",     "1e5.0", "1e2e3", "\t5", "5\n",
      "1_000",    "1'000", "1e 2", "12.5mm", "$10",   "1e--2", "..",  "1.5.",
  };
  std::vector<StrictRow> rows;
  for (const char* text : texts) rows.push_back({text, std::nullopt});
  return rows;
}

INSTANTIATE_TEST_SUITE_P(RefusesAnyOtherSyntax, StrictWithAPoint,
                         ::testing::ValuesIn(RefusesAnyOtherSyntax()), tests::ByRowText{});

// Exponent digits are read until the exponent reaches 500; a digit left over spoils the text.
std::vector<StrictRow> StopsExponentDigitsAt500() {
  return {
      {"1e-5000", std::nullopt},   // 5, 50, 500, then a 0 is left over
      {"1e-49999", std::nullopt},  // 4, 49, 499, 4999, then a 9 is left over
      {"1e-000000000001", 0.1},    // leading zeros keep the exponent below 500
      {"1e500", std::nullopt},     // read, but far beyond a double
  };
}

INSTANTIATE_TEST_SUITE_P(StopsExponentDigitsAt500, StrictWithAPoint,
                         ::testing::ValuesIn(StopsExponentDigitsAt500()), tests::ByRowText{});

// These texts lie within half a unit of extended precision of the half-way point between two
// doubles: the extended value is that point, and the rounding to a double then picks the even
// neighbour, one unit away from the double nearest to the text.
std::vector<StrictRow> RoundsThroughExtendedPrecision() {
  return {
      {"94279652.8119513765", 94279652.81195137},        // nearest double: 94279652.81195138
      {"532204.275715842552", 532204.2757158426},        // nearest double: 532204.2757158425
      {"0.00486316373137584421", 0.004863163731375844},  // nearest: 0.004863163731375845
  };
}

INSTANTIATE_TEST_SUITE_P(RoundsThroughExtendedPrecision, StrictWithAPoint,
                         ::testing::ValuesIn(RoundsThroughExtendedPrecision()), tests::ByRowText{});

std::vector<StrictRow> KeepsToTheRangeOfADouble() {
  return {
      {"1e308", 1e308},
      {"1.7976931348623157e308", kMax},
      {"1.7976931348623158e308", kMax},          // just below the half-way point to 2^1024,
      {"1.7976931348623159e308", std::nullopt},  // which is 1.79769313486231580794E308
      {"-1.797693134862316e308", std::nullopt},
      {"1.79769313486232E308", std::nullopt},  // the text of the largest double
      {"1e309", std::nullopt},
      {"1e400", std::nullopt},
      {"0.0001e312", 1e308},
      {"1e-320", 1e-320},                 // subnormal
      {"4.94065645841247E-324", 5e-324},  // smallest subnormal
      {"3e-324", 5e-324},
      {"2e-324", 0.0},  // below half of the smallest subnormal
      {"-2e-324", -0.0},
      {"1e-400", 0.0},
  };
}

INSTANTIATE_TEST_SUITE_P(KeepsToTheRangeOfADouble, StrictWithAPoint,
                         ::testing::ValuesIn(KeepsToTheRangeOfADouble()), tests::ByRowText{});

std::vector<StrictRow> ReadsTheCommaWhenItIsTheSeparator() {
  return {
      {"12,5", 12.5},
      {" -12,5 ", -12.5},
      {",5", 0.5},
      {"-,", -0.0},
      {"1,5e2", 150},
      {"12.5", std::nullopt},
      {"1.5e2", std::nullopt},
      {",,", std::nullopt},
  };
}

INSTANTIATE_TEST_SUITE_P(ReadsTheCommaWhenItIsTheSeparator, StrictWithAComma,
                         ::testing::ValuesIn(ReadsTheCommaWhenItIsTheSeparator()),
                         tests::ByRowText{});

struct FieldRow {
  const char* text;
  double value;
};

void ExpectFieldReading(const FieldRow& row, NumberFormat format = {}) {
  const double read = NumberOrDefault(row.text, kDefault, format);
  EXPECT_EQ(read, row.value) << '"' << row.text << '"';
  EXPECT_EQ(std::signbit(read), std::signbit(row.value)) << '"' << row.text << '"';
}

const FieldRow kPointFieldRows[] = {
    {"", kDefault},      {"   ", kDefault}, {" 12.5 ", 12.5}, {".", 0.0},
    {"-.", -0.0},        {"1e", 1},         {"1E2", 100},     {".e5", 0.0},
    {"-", kDefault},     {"e5", kDefault},  {"12,5", 125},    {"1,234.5", 1234.5},
    {"12, 5", 125},      {"0x10", 10},      {"12.5mm", 12.5}, {"abc", kDefault},
    {"1.2.3", kDefault}, {"--5", kDefault}, {"5-", kDefault}, {"1e400", kDefault},
    {"inf", kDefault},   {"M6 T1", 61},     {"\t3\r\n", 3},   {"-0.5 mm", -0.5},
};

class FieldTextWithAPoint : public testing::TestWithParam<FieldRow> {};

TEST_P(FieldTextWithAPoint, IsReadByNumberOrDefault) { ExpectFieldReading(GetParam()); }

INSTANTIATE_TEST_SUITE_P(NumberOrDefault, FieldTextWithAPoint, testing::ValuesIn(kPointFieldRows),
                         tests::ByRowText{});

const FieldRow kCommaFieldRows[] = {
    {"12,5", 12.5},     {" 12,5 ", 12.5},
    {"12.5", kDefault},  // the point survives the filter but is no separator
    {"12,5mm", 125},     // the filter drops the comma along with the unit
    {"1e3", 1000},      {"", kDefault},
};

class FieldTextWithAComma : public testing::TestWithParam<FieldRow> {};

TEST_P(FieldTextWithAComma, IsReadByNumberOrDefault) { ExpectFieldReading(GetParam(), kComma); }

INSTANTIATE_TEST_SUITE_P(NumberOrDefault, FieldTextWithAComma, testing::ValuesIn(kCommaFieldRows),
                         tests::ByRowText{});

// How a field's text became its value: what a warning tells the user.
struct ReadNumberRow {
  const char* text;
  NumberFormat format;
  double value;
  TextReading reading;
  const char* dropped;
};

const ReadNumberRow kReadNumberRows[] = {
    {" 12.5 ", {}, 12.5, TextReading::Whole, ""},
    {"1e", {}, 1, TextReading::Whole, ""},
    {"1,5", {}, 15, TextReading::Dropped, ","},
    {"1a", {}, 1, TextReading::Dropped, "a"},
    {"M6 T1", {}, 61, TextReading::Dropped, "M T"},
    {"1,5", kComma, 1.5, TextReading::Whole, ""},
    {"12,5mm", kComma, 125, TextReading::Dropped, ",mm"},
    {"", {}, kDefault, TextReading::Empty, ""},
    {"   ", {}, kDefault, TextReading::Empty, ""},
    {"abc", {}, kDefault, TextReading::Unreadable, ""},
    {"1.2.3", {}, kDefault, TextReading::Unreadable, ""},
    {"12.5", kComma, kDefault, TextReading::Unreadable, ""},
};

class ReadNumberRows : public testing::TestWithParam<ReadNumberRow> {};

TEST_P(ReadNumberRows, SaysWhetherTheTextWasReadWholeCutOrReplaced) {
  const ReadNumberRow& row = GetParam();
  const ReadResult<double> read = ReadNumber(row.text, kDefault, row.format);
  EXPECT_EQ(read.value, row.value);
  EXPECT_EQ(read.reading, row.reading);
  EXPECT_EQ(read.dropped, row.dropped);
}

INSTANTIATE_TEST_SUITE_P(ReadNumber, ReadNumberRows, testing::ValuesIn(kReadNumberRows),
                         tests::ByRowText{});

struct ReadIntegerRow {
  const char* text;
  std::int32_t value;
  TextReading reading;
};

const ReadIntegerRow kReadIntegerRows[] = {
    {"12", 12, TextReading::Whole},
    {"$1F", 31, TextReading::Whole},
    {"", 3, TextReading::Empty},
    {"  ", 3, TextReading::Empty},
    {"7 ", 3, TextReading::Unreadable},
    {"1a", 3, TextReading::Unreadable},
    {"99999999999", 3, TextReading::Unreadable},
};

class ReadIntegerRows : public testing::TestWithParam<ReadIntegerRow> {};

TEST_P(ReadIntegerRows, NeverDropsAndSaysWhenTheDefaultWasUsed) {
  const ReadIntegerRow& row = GetParam();
  const ReadResult<std::int32_t> read = ReadInteger(row.text, 3);
  EXPECT_EQ(read.value, row.value);
  EXPECT_EQ(read.reading, row.reading);
  EXPECT_TRUE(read.dropped.empty());
}

INSTANTIATE_TEST_SUITE_P(ReadInteger, ReadIntegerRows, testing::ValuesIn(kReadIntegerRows),
                         tests::ByRowText{});

constexpr std::int32_t kIntDefault = 3;

struct IntegerRow {
  const char* text;
  std::int32_t value;
};

const IntegerRow kIntegerRows[] = {
    {" 7", 7},
    {"7 ", kIntDefault},
    {"+7", 7},
    {"-7", -7},
    {"$1F", 31},
    {"0x1F", 31},
    {"0X1f", 31},
    {"x1F", 31},
    {"X1F", 31},
    {"  $1F", 31},
    {"-$1F", kIntDefault},
    {"+$1F", kIntDefault},
    {"2.5", kIntDefault},
    {"2147483647", 2147483647},
    {"2147483648", kIntDefault},
    {"-2147483648", std::numeric_limits<std::int32_t>::min()},
    {"-2147483649", kIntDefault},
    {"00000000002147483647", 2147483647},
    {"99999999999999999999", kIntDefault},
    {"", kIntDefault},
    {"   ", kIntDefault},
    {"0", 0},
    {"-0", 0},
    {"007", 7},
    {"$FFFFFFFF", -1},
    {"$80000000", std::numeric_limits<std::int32_t>::min()},
    {"$7FFFFFFF", 2147483647},
    {"$100000000", kIntDefault},
    {"$00000000FF", 255},
    {"$", kIntDefault},
    {"0x", kIntDefault},
    {"$1G", kIntDefault},
    {"7a", kIntDefault},
    {"+-7", kIntDefault},
    {"- 7", kIntDefault},
    {"+", kIntDefault},
    {"\t7", kIntDefault},
    {"1e3", kIntDefault},
};

class IntegerOrDefaultRows : public testing::TestWithParam<IntegerRow> {};

TEST_P(IntegerOrDefaultRows, ReadsDecimalAndHexadecimal) {
  EXPECT_EQ(IntegerOrDefault(GetParam().text, kIntDefault), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(IntegerOrDefault, IntegerOrDefaultRows, testing::ValuesIn(kIntegerRows),
                         tests::ByRowText{});

}  // namespace
}  // namespace vane::core
