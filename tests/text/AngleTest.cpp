// CosDeg and SinDeg. The expected values were computed with 200-bit arithmetic from the radians
// the angle rule defines: angle x 3.141592653589793 x (1/180) in 64-bit-mantissa steps, rounded
// to a double. Where that double differs from the true angle (90, 180, 270, 720 degrees) the
// result differs from the textbook value far beyond the tolerance, so the rule itself is tested.

#include <gtest/gtest.h>

#include <cmath>

#include "core/text/NumberText.h"

namespace vane::core {
namespace {

struct AngleRow {
  double degrees;
  long double cosine;
  long double sine;
};

const AngleRow kAngles[] = {
    {0, 1.0L, 0.0L},
    {30, 0.8660254037844386754728302L, 0.4999999999999999502743679L},
    {45, 0.7071067811865475460497458L, 0.707106781186547502751943L},
    {60, 0.5000000000000000994512642L, 0.866025403784438589345509L},
    {90, 6.12323399573676588613033e-17L, 1.0L},
    {180, -1.0L, 1.224646799147353177226066e-16L},
    {-45, 0.7071067811865475460497458L, -0.707106781186547502751943L},
    {270, -1.836970198721029765839099e-16L, -1.0L},
    {720, 1.0L, -4.898587196589412708904264e-16L},
    {0.1, 0.999998476913287698802877L, 0.001745328365898308849659746L},
    {1e6, 0.1736481776650723091098872L, -0.9848077530125356819044543L},
};

// A few units in the last place of a long double, relative to the larger of the value and 1e-30.
long double Tolerance(long double expected) {
  return 4 * std::fmax(std::fabs(expected), 1e-30L) * 1.0842021724855044e-19L;
}

TEST(AngleFunctions, UseTheRadiansRoundedToADouble) {
  for (const auto& row : kAngles) {
    EXPECT_NEAR(CosDeg(row.degrees), row.cosine, Tolerance(row.cosine)) << row.degrees;
    EXPECT_NEAR(SinDeg(row.degrees), row.sine, Tolerance(row.sine)) << row.degrees;
  }
}

}  // namespace
}  // namespace vane::core
