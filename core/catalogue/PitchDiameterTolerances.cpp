#include "core/catalogue/PitchDiameterTolerances.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "core/catalogue/ThreadForms.h"
#include "core/text/NumberText.h"

namespace vane::core {
namespace {

// Sources of the rows (each row names one):
//   [MH11] Machinery's Handbook, 31st ed., Table 11 "Pitch-Diameter Tolerances of External
//          Metric Threads, Td2, ISO 965/1, ASME B1.13M", every grade of the row:
//          https://online.flippingbook.com/view/954046886/655/
//   [MH10] the same page, Table 10 (TD2 of the nut, grades 4 to 8): the row's Td2(6) is the one
//          whose TD2 = 1.32 × Td2(6), so rounded, is the table's, for every pitch of the range.
//   [ISO]  ISO 965-1:1998, Table 5 (Td2), and Table 3 (fundamental deviations), public copy:
//          https://scribd.com/document/528088008/ISO-965-1-1998
//   [YAM]  Yamawa tap catalogue 2021, "Comparison of pitch diameter tolerance" (6H and 6G of
//          coarse sizes): http://docs.steelcam.org/yamawa/obshij-katalog-yamawa-2021-page645
//   [AMES] AMES, metric external thread chart (6g limits, ASME B1.13M):
//          https://amesweb.info/screws/metric-thread-chart.aspx

// Td2(6), the grade-6 tolerance of a bolt's pitch diameter, in µm, for a range of basic major
// diameters (over `over`, up to and including `upTo`) and a pitch of it.
struct BoltToleranceRow {
  double over;
  double upTo;
  double pitch;
  int gradeSix;
};

// clang-format off
constexpr std::array<BoltToleranceRow, 47> kBoltGradeSix{{
  {0.99, 1.4, 0.2, 48},   // [ISO]; 4H and 5H of M1x0.2 by the rules: [YAM]
  {0.99, 1.4, 0.25, 53},  // [ISO]; 6H 71 of M1x0.25, M1.2x0.25: [YAM]
  {0.99, 1.4, 0.3, 56},   // [ISO]; 6H 75, 4H 48, 5H 60 of M1.4x0.3: [YAM]
  {1.4, 2.8, 0.2, 50},    // [MH11]
  {1.4, 2.8, 0.25, 56},   // [MH11]
  {1.4, 2.8, 0.35, 63},   // [MH11]; M1.6 6g 1.291 .. 1.354: [AMES]
  {1.4, 2.8, 0.4, 67},    // [MH11]; M2 6g: [AMES]
  {1.4, 2.8, 0.45, 71},   // [MH11]; M2.5 6g: [AMES]
  {2.8, 5.6, 0.35, 67},   // [MH11]
  {2.8, 5.6, 0.5, 75},    // [MH11]; M3 6g: [AMES]
  {2.8, 5.6, 0.6, 85},    // [MH11]; M3.5 6g: [AMES]
  {2.8, 5.6, 0.7, 90},    // [MH11]; M4 6g: [AMES]
  {2.8, 5.6, 0.75, 90},   // [MH11]
  {2.8, 5.6, 0.8, 95},    // [MH11]; M5 6g: [AMES]
  {5.6, 11.2, 0.75, 100}, // [MH11]
  {5.6, 11.2, 1, 112},    // [MH11]
  {5.6, 11.2, 1.25, 118}, // [MH11]
  {5.6, 11.2, 1.5, 132},  // [MH11]
  {11.2, 22.4, 1, 118},   // [MH11]
  {11.2, 22.4, 1.25, 132},// [MH11]
  {11.2, 22.4, 1.5, 140}, // [MH11]
  {11.2, 22.4, 1.75, 150},// [MH11]
  {11.2, 22.4, 2, 160},   // [MH11]
  {11.2, 22.4, 2.5, 170}, // [MH11]
  {22.4, 45, 1, 125},     // [MH11]
  {22.4, 45, 1.5, 150},   // [MH11]
  {22.4, 45, 2, 170},     // [MH11]
  {22.4, 45, 3, 200},     // [MH11]
  {22.4, 45, 3.5, 212},   // [ISO]
  {22.4, 45, 4, 224},     // [ISO]
  {22.4, 45, 4.5, 236},   // [ISO]
  {45, 90, 1.5, 160},     // [ISO]
  {45, 90, 2, 180},       // [ISO]
  {45, 90, 3, 212},       // [ISO]
  {45, 90, 4, 236},       // [ISO]
  {45, 90, 5, 250},       // [ISO]
  {45, 90, 5.5, 265},     // [ISO]
  {45, 90, 6, 280},       // [ISO]
  {90, 180, 2, 190},      // [MH10]: 6H 250
  {90, 180, 3, 224},      // [MH10]: 6H 300
  {90, 180, 4, 250},      // [MH10]: 6H 335
  {90, 180, 6, 300},      // [MH10]: 6H 400
  {90, 180, 8, 335},      // [MH10]: 6H 450
  {180, 355, 3, 250},     // [MH10]: 6H 335
  {180, 355, 4, 280},     // [MH10]: 6H 375
  {180, 355, 6, 315},     // [MH10]: 6H 425
  {180, 355, 8, 355},     // [MH10]: 6H 475
}};
// clang-format on

// The ranges of basic major diameters, over .. up to and including.
constexpr std::array<double, 10> kRangeLimits{0.99, 1.4, 2.8, 5.6, 11.2, 22.4, 45, 90, 180, 355};

// Fundamental deviations in µm by pitch: EI of G (H is 0), es of e, f, g (h is 0) as
// magnitudes; 0 where the standard gives none. [ISO] Table 3; G of 0.3 to 1.25: [YAM];
// g of 0.35 to 0.8: [AMES]; g of 1.5 (M10x1.5 6g, es -32):
// https://scribd.com/document/604040407/Metric-Pitch-Diameter-Roll-Threads
struct DeviationRow {
  double pitch;
  int G;
  int e;
  int f;
  int g;
};
constexpr std::array<DeviationRow, 25> kDeviations{{
    {0.2, 17, 0, 0, 17},     {0.25, 18, 0, 0, 18},   {0.3, 18, 0, 0, 18},    {0.35, 19, 0, 34, 19},
    {0.4, 19, 0, 34, 19},    {0.45, 20, 0, 35, 20},  {0.5, 20, 50, 36, 20},  {0.6, 21, 53, 36, 21},
    {0.7, 22, 56, 38, 22},   {0.75, 22, 56, 38, 22}, {0.8, 24, 60, 38, 24},  {1, 26, 60, 40, 26},
    {1.25, 28, 63, 42, 28},  {1.5, 32, 67, 45, 32},  {1.75, 34, 71, 48, 34}, {2, 38, 71, 52, 38},
    {2.5, 42, 80, 58, 42},   {3, 48, 85, 63, 48},    {3.5, 53, 90, 70, 53},  {4, 60, 95, 75, 60},
    {4.5, 63, 100, 80, 63},  {5, 71, 106, 85, 71},   {5.5, 75, 112, 90, 75}, {6, 80, 118, 95, 80},
    {8, 100, 140, 118, 100},
}};

// The R40 series of preferred numbers (ISO 3) from 15 up, as the tables print them: entry i is
// 10^((47 + i) / 40) rounded.
constexpr int kFirstR40Step = 47;
constexpr std::array<int, 74> kR40{
    15,  16,  17,  18,  19,  20,  21,  22,  24,  25,  27,  28,  30,  32,  34,  36,  38,  40,  42,
    45,  48,  50,  53,  56,  60,  63,  67,  71,  75,  80,  85,  90,  95,  100, 106, 112, 118, 125,
    132, 140, 150, 160, 170, 180, 190, 200, 212, 224, 236, 250, 265, 280, 300, 315, 335, 355, 375,
    400, 425, 450, 475, 500, 530, 560, 600, 630, 670, 710, 750, 800, 850, 900, 950, 1000};

// The preferred number nearest to `value` (by ratio), as the tables round a product.
int RoundedToR40(double value) {
  const auto step = static_cast<long>(std::lround(40 * std::log10(value)));
  const long index = std::clamp(step - kFirstR40Step, 0L, static_cast<long>(kR40.size()) - 1);
  return kR40[static_cast<std::size_t>(index)];
}

double GradeFactor(int grade) {
  switch (grade) {
    case 3:
      return 0.5;
    case 4:
      return 0.63;
    case 5:
      return 0.8;
    case 7:
      return 1.25;
    case 8:
      return 1.6;
    case 9:
      return 2;
    default:
      return 1;
  }
}

bool SamePitch(double a, double b) { return std::fabs(a - b) < 1e-9; }

// The bolt's grade-6 tolerance: the table's, or the formula's for the diameter's range.
PitchDiameterTolerance BoltGradeSix(double majorDiameter, double pitch) {
  // The range: the first whose upper limit holds the diameter; past 355 the last one, below
  // 0.99 the first.
  std::size_t range = 1;
  while (range + 1 < kRangeLimits.size() && majorDiameter > kRangeLimits[range]) ++range;
  const double over = kRangeLimits[range - 1];
  const double upTo = kRangeLimits[range];
  const bool inside = majorDiameter > kRangeLimits.front() && majorDiameter <= kRangeLimits.back();
  if (inside) {
    for (const BoltToleranceRow& row : kBoltGradeSix) {
      if (row.over == over && SamePitch(row.pitch, pitch)) {
        return {row.gradeSix, true};
      }
    }
  }
  const double meanDiameter = std::sqrt(over * upTo);
  return {RoundedToR40(90 * std::pow(pitch, 0.4) * std::pow(meanDiameter, 0.1)), false};
}

}  // namespace

std::string ToleranceClass::Text() const { return IntegerText(grade) + position; }

ToleranceClass FitToleranceClass(ThreadFit fit, bool internal) {
  switch (fit) {
    case ThreadFit::Close:
      return internal ? ToleranceClass{5, 'H'} : ToleranceClass{4, 'h'};
    case ThreadFit::Free:
      return internal ? ToleranceClass{7, 'H'} : ToleranceClass{8, 'g'};
    case ThreadFit::Medium:
    case ThreadFit::ExactSize:
      break;
  }
  return internal ? ToleranceClass{6, 'H'} : ToleranceClass{6, 'g'};
}

double BasicPitchDiameter(double majorDiameter, double pitch) {
  return majorDiameter - kIsoUnifiedForm.metricPitchDepthPerPitch * pitch;
}

std::optional<int> FundamentalDeviation(char position, double pitch) {
  if (position == 'H' || position == 'h') return 0;
  const auto* row =
      std::find_if(kDeviations.begin(), kDeviations.end(),
                   [pitch](const DeviationRow& r) { return SamePitch(r.pitch, pitch); });
  const bool tabulated = row != kDeviations.end();
  // The standard's formulas, for a pitch the table does not hold (P in mm, µm).
  const auto formula = [pitch](double base) { return RoundedToR40(base + 11 * pitch); };
  switch (position) {
    case 'G':
      return tabulated ? row->G : formula(15);
    case 'g':
      return -(tabulated ? row->g : formula(15));
    case 'f':
      if (tabulated) return row->f == 0 ? std::nullopt : std::optional<int>(-row->f);
      return pitch < 0.35 ? std::nullopt : std::optional<int>(-formula(30));
    case 'e':
      if (tabulated) return row->e == 0 ? std::nullopt : std::optional<int>(-row->e);
      return pitch < 0.5 ? std::nullopt : std::optional<int>(-formula(50));
    default:
      return std::nullopt;
  }
}

PitchDiameterTolerance PitchDiameterToleranceOf(bool internal, int grade, double majorDiameter,
                                                double pitch) {
  const PitchDiameterTolerance six = BoltGradeSix(majorDiameter, pitch);
  if (internal) {
    const int nutSix = RoundedToR40(1.32 * six.microns);
    const int g = std::clamp(grade, 4, 8);
    return {g == 6 ? nutSix : RoundedToR40(GradeFactor(g) * nutSix), six.tabulated};
  }
  const int g = std::clamp(grade, 3, 9);
  return {g == 6 ? six.microns : RoundedToR40(GradeFactor(g) * six.microns), six.tabulated};
}

std::optional<PitchDiameterLimits> IsoPitchDiameterLimits(double majorDiameter, double pitch,
                                                          ToleranceClass tolerance) {
  if (!(std::isfinite(majorDiameter) && majorDiameter > 0 && pitch >= kLeastIsoPitch &&
        pitch <= kLargestIsoPitch)) {
    return std::nullopt;
  }
  const std::optional<int> deviation = FundamentalDeviation(tolerance.position, pitch);
  if (!deviation) return std::nullopt;
  const bool internal = tolerance.Internal();
  const PitchDiameterTolerance width =
      PitchDiameterToleranceOf(internal, tolerance.grade, majorDiameter, pitch);
  PitchDiameterLimits limits;
  limits.tolerance = tolerance;
  limits.basic = BasicPitchDiameter(majorDiameter, pitch);
  limits.tabulated = width.tabulated;
  const double fundamental = *deviation / 1000.0;
  const double span = width.microns / 1000.0;
  // A nut's band starts at EI above the basic size, a bolt's ends at es below it.
  limits.minimum = internal ? limits.basic + fundamental : limits.basic + fundamental - span;
  limits.maximum = internal ? limits.basic + fundamental + span : limits.basic + fundamental;
  return limits;
}

}  // namespace vane::core
