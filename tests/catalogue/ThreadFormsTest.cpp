// Every figure of a thread form agrees with the geometry of its profile: H from the included
// angle, and each figure the fraction of H (or the wire's trigonometry) that its source names,
// within a unit of the last decimal it is spelled with (1.08254 and 1.190784 are not rounded to
// the nearest: 1.0825317... and 1.1907849...). A figure mistyped in the table fails here.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "core/catalogue/ThreadForms.h"

namespace vane::core {
namespace {

struct FigureRow {
  const char* name;
  long double figure;       // as the row spells it
  long double geometry;     // as the profile gives it
  long double lastDecimal;  // a unit of the row's last decimal
};

TEST(ThreadForms, TheSixtyDegreeFiguresAreThoseOfItsProfile) {
  const ThreadForm& form = kIsoUnifiedForm;
  const long double half = std::numbers::pi_v<long double> * form.includedAngle / 360;
  // The fundamental triangle of a symmetric form: H = P / (2 tan(angle / 2)).
  const long double H = 1 / (2 * std::tan(half));
  const FigureRow rows[] = {
      {"H", form.heightPerPitch, H, 1e-9L},
      {"tapping minor: 2 x 5/8 H", form.tappingMinorPerPitch, 2 * 5 * H / 8, 1e-5L},
      {"inch minor: 2 x 5/8 H", form.inchMinorPerPitch, 2 * 5 * H / 8, 1e-6L},
      {"rounded-root minor: 2 x 11/16 H", form.roundedRootMinorPerPitch, 2 * 11 * H / 16, 1e-6L},
      {"metric pitch depth: 3/4 H", form.metricPitchDepthPerPitch, 3 * H / 4, 1e-7L},
      {"inch pitch depth: 3/4 H", form.inchPitchDepthPerPitch, 3 * H / 4, 1e-6L},
      {"least root radius: H/8", form.rootRadiusMinPerPitch, H / 8, 1e-6L},
      {"largest root radius: H/6", form.rootRadiusMaxPerPitch, H / 6, 1e-6L},
      // The best wire touches the flanks at the pitch line: P / (2 cos(angle / 2)).
      {"best wire", form.bestWirePerPitch, 1 / (2 * std::cos(half)), 1e-5L},
      // Over three best wires the pitch diameter is M - 3w + cot(angle / 2) / 2 x P.
      {"three-wire constant", form.threeWirePerPitch, 1 / (2 * std::tan(half)), 1e-6L},
  };
  for (const FigureRow& row : rows) {
    EXPECT_NEAR(static_cast<double>(row.figure), static_cast<double>(row.geometry),
                static_cast<double>(row.lastDecimal))
        << row.name;
  }
  // Eighths of H: the nut's root beyond D and the bolt's inside it span the whole triangle.
  EXPECT_EQ(form.nutRootEighths + form.boltRootEighths, form.heightEighths);
  // The wires that stand on the flanks hold the best one.
  EXPECT_LT(form.leastWirePerPitch, form.bestWirePerPitch);
  EXPECT_GT(form.mostWirePerPitch, form.bestWirePerPitch);
}

}  // namespace
}  // namespace vane::core
