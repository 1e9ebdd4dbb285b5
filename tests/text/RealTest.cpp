#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>
#include <vector>

#include "core/text/Real.h"

namespace vane::core {
namespace {

struct FaultCase {
  const char* name;
  std::function<double()> compute;
  const char* message;
};

class RealFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(RealFault, IsAnErrorWithItsMessage) {
  try {
    const double value = GetParam().compute();
    ADD_FAILURE() << "gave " << value;
  } catch (const ArithmeticError& error) {
    EXPECT_STREQ(error.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Real, RealFault,
    ::testing::ValuesIn(std::vector<FaultCase>{
        {"OneByZero", [] { return (Real(1) / 0).Stored(); }, kDivisionByZeroMessage},
        {"MinusFiveByZero", [] { return (Real(-5) / 0).Stored(); }, kDivisionByZeroMessage},
        {"ZeroByZero", [] { return (Real(0) / 0).Stored(); }, kInvalidOperationMessage},
        {"SqrtOfMinusOne", [] { return Sqrt(-1).Stored(); }, kInvalidOperationMessage},
        {"MinusEightToTheThird", [] { return Pow(-8, Real(1) / 3).Stored(); },
         kInvalidOperationMessage},
        {"ZeroToTheMinusOne", [] { return Pow(0, -1).Stored(); }, kDivisionByZeroMessage},
        {"SquareOf1e300Stored", [] { return (Real(1e300) * 1e300).Stored(); }, kOverflowMessage},
        {"BeyondExtendedRange", [] { return (Real(LDBL_MAX) * 2).Stored(); }, kOverflowMessage},
    }),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(Real, FaultMessagesAreTheUsualOnes) {
  EXPECT_STREQ(kDivisionByZeroMessage, "Floating point division by zero");
  EXPECT_STREQ(kInvalidOperationMessage, "Invalid floating point operation");
  EXPECT_STREQ(kOverflowMessage, "Floating point overflow");
}

TEST(Real, ExtendedRangeCarriesIntermediateResults) {
  // 1e300 * 1e300 / 1e300 passes through 1e600, which only extended precision holds.
  EXPECT_EQ((Real(1e300) * 1e300 / 1e300).Stored(), 1e300);
  // Extended precision keeps 1 + 2^-60 apart from 1; a double would not.
  EXPECT_GT(Real(1) + 0x1p-60L, Real(1));
  EXPECT_EQ(Pow(-2, 3).Stored(), -8);
  EXPECT_EQ(Pow(0, 2).Stored(), 0);
  EXPECT_EQ(Pow(0, 0).Stored(), 1);
  EXPECT_EQ(Sqrt(6.25).Stored(), 2.5);
  EXPECT_EQ(Floor(-2.5).Stored(), -3);
  EXPECT_EQ(Trunc(-2.5).Stored(), -2);
  EXPECT_EQ(Round(2.5).Stored(), 3);
}

}  // namespace
}  // namespace vane::core
