// The conversions take their separator from their NumberFormat alone: with the C library's
// LC_NUMERIC set to a locale that writes a comma, they give exactly the same texts and values.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <optional>
#include <string>

#include "core/text/NumberText.h"

namespace vane::core {
namespace {

// Switches LC_NUMERIC to the first installed comma locale, and back at the end of the scope.
class CommaLocale {
 public:
  CommaLocale() : previous_(std::setlocale(LC_NUMERIC, nullptr)) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"}) {
      if (std::setlocale(LC_NUMERIC, name) != nullptr) {
        active_ = true;
        return;
      }
    }
  }
  ~CommaLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  [[nodiscard]] bool Active() const { return active_; }

 private:
  std::string previous_;
  bool active_ = false;
};

TEST(LocaleIndependence, CommaLocaleChangesNothing) {
  const CommaLocale locale;
  if (!locale.Active()) {
    GTEST_SKIP() << "no comma locale installed (tools/install-deps.sh generates de_DE.UTF-8)";
  }
  // The C library itself now writes a comma: the locale really is in force.
  char printed[16];
  std::snprintf(printed, sizeof printed, "%.1f", 2.5);
  ASSERT_STREQ(printed, "2,5");

  struct TextRow {
    std::string actual;
    const char* expected;
  };
  const TextRow texts[] = {
      {GeneralText(12.5), "12.5"},
      {GeneralText(-2.5e-7), "-2.5E-7"},
      {GeneralText(1234567890123456), "1.23456789012346E15"},
      {FixedText(12.3456789, 5), "12.34568"},
      {FixedText(2.675, 2), "2.67"},
      {FixedText(1e15, 5), "1E15"},
      {IntegerText(-2147483647), "-2147483647"},
  };
  for (const auto& row : texts) EXPECT_EQ(row.actual, row.expected);

  struct ReadRow {
    const char* text;
    std::optional<double> value;
  };
  const ReadRow readings[] = {
      {"12.5", 12.5},         {"1.7976931348623157e308", 1.7976931348623157e308},
      {"12,5", std::nullopt}, {"1e-320", 1e-320},
      {"0.1", 0.1},
  };
  for (const auto& row : readings) EXPECT_EQ(StrictNumber(row.text), row.value) << row.text;
  EXPECT_EQ(NumberOrDefault("12,5", 7), 125);
  EXPECT_EQ(NumberOrDefault("12.5mm", 7), 12.5);
}

}  // namespace
}  // namespace vane::core
