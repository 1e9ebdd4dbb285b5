// Proves the input -> output examples written in core/text/NumberText.h and
// core/path/StraightMove.h, one row per example, in the order the headers list them.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/listing/ProgramListing.h"
#include "core/path/StraightMove.h"
#include "core/text/NumberText.h"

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

// The rapid's height keeps its general form unless that form takes an exponent; the last rows
// are the borders of that form (1E-4 .. 1E15) and what lies beyond them. From 1E15 on the
// fixed form takes one too (only a job without a start, whose heights no bound limits, gets
// there).
TEST(HeaderExamples, RapidsAreTrue) {
  struct Row {
    AxisTarget to;
    const char* expected;
  };
  const Row rows[] = {
      {AxisTarget::XY(5.5, -0.25), "G0 X5.50000 Y-0.25000"},
      {AxisTarget::Z(3.5), "G0 Z3.5"},
      {AxisTarget::Z(0.00001), "G0 Z0.00001"},
      {AxisTarget::Z(-1.1e-16), "G0 Z0.00000"},
      {AxisTarget::Z(0.0001), "G0 Z0.0001"},
      {AxisTarget::Z(-0.00005), "G0 Z-0.00005"},
      {AxisTarget::Z(999999999999999), "G0 Z999999999999999"},
      {AxisTarget::Z(1e15), "G0 Z1E15"},
  };
  for (const Row& row : rows) {
    ProgramListing listing;
    AppendRapid(listing, row.to);
    EXPECT_EQ(listing.Lines(), std::vector<std::string>{row.expected});
  }
}

}  // namespace
}  // namespace vane::core
