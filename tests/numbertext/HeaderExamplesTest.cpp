// Proves the input -> output examples written in core/NumberText.h, one row per example, in
// the order the header lists them.

#include <gtest/gtest.h>

#include <optional>

#include "core/NumberText.h"

namespace vane::core {
namespace {

TEST(HeaderExamples, TextsAreTrue) {
  struct Row {
    std::string actual;
    const char* expected;
  };
  const Row rows[] = {
      {GeneralText(12.5), "12.5"},   {GeneralText(0.00001), "1E-5"},
      {GeneralText(1e15), "1E15"},   {GeneralText(1.0 / 3), "0.333333333333333"},
      {FixedText(2, 5), "2.00000"},  {FixedText(-0.000004, 5), "0.00000"},
      {FixedText(0.125, 2), "0.13"}, {FixedText(2.675, 2), "2.67"},
  };
  for (const auto& row : rows) EXPECT_EQ(row.actual, row.expected);
}

TEST(HeaderExamples, ReadingsAreTrue) {
  EXPECT_EQ(StrictNumber(" 12.5 "), std::optional<double>(12.5));
  EXPECT_EQ(StrictNumber("1e"), std::optional<double>(1));
  EXPECT_EQ(StrictNumber("-"), std::nullopt);
  EXPECT_EQ(StrictNumber("inf"), std::nullopt);
  EXPECT_EQ(NumberOrDefault("12.5mm", 7), 12.5);
  EXPECT_EQ(NumberOrDefault("abc", 7), 7);
  EXPECT_EQ(IntegerOrDefault("$1F", 0), 31);
  EXPECT_EQ(IntegerOrDefault("7 ", 3), 3);
  const ReadResult<double> cut = ReadNumber("1a", 7);
  EXPECT_EQ(cut.value, 1);
  EXPECT_EQ(cut.reading, TextReading::Dropped);
  EXPECT_EQ(cut.dropped, "a");
  const ReadResult<double> empty = ReadNumber("", 7);
  EXPECT_EQ(empty.value, 7);
  EXPECT_EQ(empty.reading, TextReading::Empty);
}

TEST(HeaderExamples, CommaExamplesAreTrue) {
  constexpr NumberFormat kComma{','};
  EXPECT_EQ(GeneralText(12.5, kComma), "12,5");
  EXPECT_EQ(StrictNumber("12,5", kComma), std::optional<double>(12.5));
}

}  // namespace
}  // namespace vane::core
