// A designation typed whole, with its class, as drawings write it: ISO 965-1's tolerance classes
// (5H / 4h close, 6H / 6g medium, 7H / 8g free) and ASME B1.1's 1A .. 3B.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/catalogue/ThreadStandards.h"
#include "tests/RowName.h"

namespace vane::core {
namespace {

struct ClassRow {
  const char* name;
  ThreadStandardId standard;
  const char* text;
  std::optional<std::string> size;  // none: no class is named
  int threadClass = 0;
};

const ClassRow kClassRows[]{
    {"a Unified bolt", ThreadStandardId::Unified, "1/2-13 UNC-2A", "1/2-13 UNC", 2},
    {"a Unified nut, blanks and small letters", ThreadStandardId::Unified, "#10-32 UNF - 3b",
     "#10-32 UNF", 3},
    {"a Unified size without its series", ThreadStandardId::Unified, "1/4-20-1B", "1/4-20", 1},
    {"a Unified size without a class", ThreadStandardId::Unified, "1/4-20", std::nullopt},
    {"a class beyond the three", ThreadStandardId::Unified, "1/4-20 UNC-4A", std::nullopt},
    {"a metric bolt, medium", ThreadStandardId::IsoMetric, "M12x1.25-6g", "M12x1.25", 2},
    {"a metric nut, free", ThreadStandardId::IsoMetric, "M10-7H", "M10", 3},
    {"a metric nut, close", ThreadStandardId::IsoMetric, "M8 - 5H", "M8", 1},
    {"a Unified class on a metric size", ThreadStandardId::IsoMetric, "M12x1.25-2A", std::nullopt},
    {"a dash with nothing after it", ThreadStandardId::IsoMetric, "M12-", std::nullopt},
};

class DesignationClass : public ::testing::TestWithParam<ClassRow> {};

TEST_P(DesignationClass, IsSplitFromTheSize) {
  const ClassRow& row = GetParam();
  const std::optional<SizeWithClass> split = SplitClass(StandardRow(row.standard), row.text);
  ASSERT_EQ(split.has_value(), row.size.has_value());
  if (!split) return;
  EXPECT_EQ(split->size, *row.size);
  EXPECT_EQ(split->threadClass, row.threadClass);
}

INSTANTIATE_TEST_SUITE_P(ThreadStandards, DesignationClass, ::testing::ValuesIn(kClassRows),
                         tests::ByRowName{});

}  // namespace
}  // namespace vane::core
