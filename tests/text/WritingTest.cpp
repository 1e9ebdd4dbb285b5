// Number to text: GeneralText, FixedText, IntegerText. Expected texts are worked examples of the
// number rules or hand calculations from the exact decimal value of the double (noted where the
// 18-digit intermediate decides the result).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "core/text/NumberText.h"
#include "tests/RowName.h"

namespace vane::core {
namespace {

constexpr NumberFormat kComma{','};

std::string WithComma(std::string text) {
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

struct GeneralRow {
  const char* name;
  double value;
  const char* text;  // with a point as separator
};

const GeneralRow kGeneralRows[] = {
    {"whole number", 12, "12"},
    {"one decimal", 12.5, "12.5"},
    {"6.35 is 6.34999999999999996 exactly", 6.35, "6.35"},
    {"negative half", -0.5, "-0.5"},
    {"one third", 1.0 / 3, "0.333333333333333"},
    {"0.1 + 0.2 is 0.300000000000000044", 0.1 + 0.2, "0.3"},
    {"smallest fixed form", 0.0001, "0.0001"},
    {"below 1E-4 goes scientific", 0.00001, "1E-5"},
    {"negative scientific, 2.49999999999999989E-7", -2.5e-7, "-2.5E-7"},
    {"15 nines", 999999999999999, "999999999999999"},
    {"1E15 goes scientific", 1e15, "1E15"},
    {"16 digits round to 15", 1234567890123456, "1.23456789012346E15"},
    {"large scientific", 1.5e20, "1.5E20"},
    {"positive zero", 0.0, "0"},
    {"negative zero", -0.0, "0"},
    {"fixed with leading zeros", 0.000123, "0.000123"},
    {"integer with zeros", 1e14, "100000000000000"},
    {"carry to 15 digits, 99999999999999.984375", 99999999999999.984375, "100000000000000"},
    {"carry into scientific, 999999999999999.875", 999999999999999.875, "1E15"},
    {"carry back to fixed, 9.99999999999999912E-5", 0.00009999999999999999, "0.0001"},
    {"many digits in scientific", -1.25e-10, "-1.25E-10"},
    {"exponent of three digits", 1e100, "1E100"},
    {"largest double", std::numeric_limits<double>::max(), "1.79769313486232E308"},
    {"smallest subnormal, 4.94065645841246544E-324", 5e-324, "4.94065645841247E-324"},
    {"subnormal, 9.99988867182683005E-321", 1e-320, "9.99988867182683E-321"},
    // 110.74533970799249971... has 18 digits 110.745339707992500, whose cut rounds up.
    {"the cut is made from 18 digits", 110.7453397079925, "110.745339707993"},
};

class GeneralTextRow : public testing::TestWithParam<GeneralRow> {};

TEST_P(GeneralTextRow, WritesShortestTextOfFifteenDigits) {
  EXPECT_EQ(GeneralText(GetParam().value), GetParam().text);
}

TEST_P(GeneralTextRow, WritesTheCommaWhenItIsTheSeparator) {
  EXPECT_EQ(GeneralText(GetParam().value, kComma), WithComma(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Rows, GeneralTextRow, testing::ValuesIn(kGeneralRows), tests::ByRowName{});

struct FixedRow {
  const char* name;
  double value;
  int decimals;
  const char* text;  // with a point as separator
};

const FixedRow kFixedRows[] = {
    {"whole number", 2, 5, "2.00000"},
    {"rounds up", 12.3456789, 5, "12.34568"},
    {"no grouping", 100, 2, "100.00"},
    {"negative", -1.000004, 5, "-1.00000"},
    {"negative rounding to zero has no sign", -0.000004, 5, "0.00000"},
    {"nearest double to -0.000005 lies above the half", -0.000005, 5, "-0.00001"},
    {"exact half away from zero", 0.125, 2, "0.13"},
    {"exact half in the fifth place", 0.015625, 5, "0.01563"},
    {"2.675 is 2.67499999999999982", 2.675, 2, "2.67"},
    {"15 significant digits, then zeros", 123456789012.123456, 5, "123456789012.12300"},
    {"1E15 goes scientific", 1e15, 5, "1E15"},
    {"zero", 0.0, 5, "0.00000"},
    {"negative zero", -0.0, 5, "0.00000"},
    {"no decimals, half up", 2.5, 0, "3"},
    {"no decimals, negative half", -2.5, 0, "-3"},
    {"no decimals, below half", 0.4, 0, "0"},
    {"no decimals, half to one", 0.5, 0, "1"},
    {"no decimals, negative to zero", -0.4, 0, "0"},
    {"carry into the integer part", 9.999996, 5, "10.00000"},
    {"nothing kept, 5.00000000000000041E-6 rounds up", 0.000005, 5, "0.00001"},
    {"nothing kept, 4.89999999999999967E-6 is zero", 0.0000049, 5, "0.00000"},
    {"negative, nothing kept, zero", -0.0000049, 5, "0.00000"},
    {"below the last place entirely", 1e-20, 18, "0.000000000000000000"},
    {"nothing kept at 18 decimals, 5.00000000000000036E-19", 5e-19, 18, "0.000000000000000001"},
    {"1.005 is 1.00499999999999989", 1.005, 2, "1.00"},
    {"6.35 is 6.34999999999999996", 6.35, 1, "6.3"},
    {"more than 18 decimals count as 18", 1.0 / 3, 25, "0.333333333333333000"},
    {"leading zeros in the decimals", 0.0123, 5, "0.01230"},
    {"carry keeps the decimals, 9.99999999999999912E-5", 0.00009999999999999999, 5, "0.00010"},
    {"carry into scientific, 999999999999999.875", 999999999999999.875, 2, "1E15"},
    {"large scientific", -1.5e20, 2, "-1.5E20"},
    {"last fixed integer", 999999999999999, 2, "999999999999999.00"},
    // 0.80499942027498549990... has 18 digits 0.804999420274985500, whose cut rounds up.
    {"the cut is made from 18 digits", 0.8049994202749855, 15, "0.804999420274986"},
};

class FixedTextRow : public testing::TestWithParam<FixedRow> {};

TEST_P(FixedTextRow, WritesExactlyTheDecimalsAsked) {
  const FixedRow& row = GetParam();
  EXPECT_EQ(FixedText(row.value, row.decimals), row.text);
}

TEST_P(FixedTextRow, WritesTheCommaWhenItIsTheSeparator) {
  const FixedRow& row = GetParam();
  EXPECT_EQ(FixedText(row.value, row.decimals, kComma), WithComma(row.text));
}

INSTANTIATE_TEST_SUITE_P(Rows, FixedTextRow, testing::ValuesIn(kFixedRows), tests::ByRowName{});

// A count below zero is not a number of places; it writes no decimals at all.
TEST(FixedText, NegativeDecimalsWriteNone) {
  EXPECT_EQ(FixedText(2.5, -3), "3");
  EXPECT_EQ(FixedText(-1234.4, -1), "-1234");
}

// No generator lets an infinity or NaN through; if one came anyway, the text must not read back
// as a number (a machine would otherwise run it).
struct NonFiniteRow {
  const char* name;
  double value;
};

class NonFiniteText : public testing::TestWithParam<NonFiniteRow> {};

TEST_P(NonFiniteText, IsNoNumber) {
  const double value = GetParam().value;
  EXPECT_FALSE(StrictNumber(FixedText(value, 5)).has_value()) << FixedText(value, 5);
  EXPECT_FALSE(StrictNumber(GeneralText(value)).has_value()) << GeneralText(value);
}

INSTANTIATE_TEST_SUITE_P(
    Values, NonFiniteText,
    testing::Values(NonFiniteRow{"infinity", std::numeric_limits<double>::infinity()},
                    NonFiniteRow{"minus infinity", -std::numeric_limits<double>::infinity()},
                    NonFiniteRow{"NaN", std::numeric_limits<double>::quiet_NaN()}),
    tests::ByRowName{});

struct IntegerRow {
  const char* name;
  std::int32_t value;
  const char* text;
};

const IntegerRow kIntegerRows[] = {
    {"zero", 0, "0"},
    {"seven", 7, "7"},
    {"minus seven", -7, "-7"},
    {"a million", 1000000, "1000000"},
    {"largest", std::numeric_limits<std::int32_t>::max(), "2147483647"},
    {"smallest", std::numeric_limits<std::int32_t>::min(), "-2147483648"},
};

class IntegerTextRow : public testing::TestWithParam<IntegerRow> {};

TEST_P(IntegerTextRow, WritesPlainDecimal) {
  EXPECT_EQ(IntegerText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Rows, IntegerTextRow, testing::ValuesIn(kIntegerRows), tests::ByRowName{});

}  // namespace
}  // namespace vane::core
