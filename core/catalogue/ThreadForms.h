#pragma once
// The thread forms: the profile a standard's threads are cut to, one row per form, each figure
// with its source. A path, a check, the outline and the size dialogs take their figures from
// the job's form (FormOf, core/catalogue/ThreadStandards.h), never from a number of their own.
//
// A figure that the programs have always written in a given spelling keeps that spelling under
// the name of its use, so that every listing stays as it was: the 60° form's H per pitch is
// √3/2 = 0.8660254037..., which the path radius takes to nine decimals, the three-wire formula
// to six, and the basic pitch diameter as 3/4 H to seven (ISO 724) or six (ASME B1.1) decimals.
// A new form is a new row with its own figures in the same members.

#include <string_view>

namespace vane::core {

struct ThreadForm {
  std::string_view name;      // "ISO/Unified 60°"
  double includedAngle = 60;  // degrees between the flanks

  /// H, the height of the fundamental triangle, per unit pitch, as the path radius and the
  /// least diameter take it.
  long double heightPerPitch = 0;
  /// The basic profile in eighths of H: the nut's root lies nutRootEighths beyond the major
  /// diameter, the bolt's boltRootEighths inside it (so a hole must be 2 × boltRootEighths of
  /// H per start wider than the cutter).
  int heightEighths = 8;
  int nutRootEighths = 0;
  int boltRootEighths = 0;

  /// D − minor diameter per pitch, as the tapping-hole sizes give it (the tapping hole, the
  /// first touch, the outline's minor diameter, the cutter's root in the preview).
  long double tappingMinorPerPitch = 0;
  /// D − basic minor diameter per pitch of the nut, as the inch standard's formulas take it.
  double inchMinorPerPitch = 0;
  /// D − the rounded-root external thread's minor diameter per pitch (a reference size).
  double roundedRootMinorPerPitch = 0;

  /// D − basic pitch diameter per pitch (3/4 H), as the metric tolerance tables take it.
  double metricPitchDepthPerPitch = 0;
  /// The same, as the inch standard's formulas take it.
  double inchPitchDepthPerPitch = 0;

  /// The root radius a rounded-root external thread must have, per pitch (H/8 to H/6).
  double rootRadiusMinPerPitch = 0;
  double rootRadiusMaxPerPitch = 0;

  /// The wires of the three-wire method, per pitch: the best wire touches the flanks at the
  /// pitch line; from the least to the most a wire still stands on the flanks.
  double bestWirePerPitch = 0;
  double leastWirePerPitch = 0;
  double mostWirePerPitch = 0;
  /// The three-wire constant per pitch: pitch diameter = M − 3w + this × pitch.
  double threeWirePerPitch = 0;
};

/// The 60° form of the ISO metric (ISO 68-1) and the Unified inch (ASME B1.1) threads; both
/// standards draw the same basic profile, H = √3/2 × P.
inline constexpr ThreadForm kIsoUnifiedForm{
    .name = "ISO/Unified 60°",
    .includedAngle = 60,
    // √3/2 to nine decimals.
    .heightPerPitch = 0.866025404L,
    // ISO 68-1's basic profile: the nut's root H/8 beyond D, the bolt's 7H/8 inside it.
    .heightEighths = 8,
    .nutRootEighths = 1,
    .boltRootEighths = 7,
    // 2 × 5/8 H = 1.0825317... (ISO 724: D1 = D − 1.082532 P), as the tapping-hole sizes have
    // always taken it, to five decimals with the last one up.
    .tappingMinorPerPitch = 1.08254L,
    // The formulas of ASME B1.1 as FED-STD-H28/2B prints them (core/catalogue/UnifiedThreads.h):
    // the nut's basic minor diameter D − 1.082532 P (2 × 5/8 H), the UNR external thread's
    // minor diameter d − 1.190784 P (a reference), and its root radius 0.108253 P to
    // 0.144338 P (H/8 to H/6).
    .inchMinorPerPitch = 1.082532,
    .roundedRootMinorPerPitch = 1.190784,
    // ISO 724: D2 = D − 0.6495191 P.
    .metricPitchDepthPerPitch = 0.6495191,
    // ASME B1.1 (FED-STD-H28/2B): the basic pitch diameter D − 0.649519 P.
    .inchPitchDepthPerPitch = 0.649519,
    .rootRadiusMinPerPitch = 0.108253,
    .rootRadiusMaxPerPitch = 0.144338,
    // The three-wire method for a 60° thread (FED-STD-H28/20, Machinery's Handbook "Measuring
    // Screw Threads"): the best wire P / (2 cos 30°) = 0.57735 P, wires from about 0.505 P to
    // 1.01 P stand on the flanks, and E = M − 3w + 0.866025 P (cot 30° / 2), the lead angle's
    // correction left out.
    .bestWirePerPitch = 0.57735,
    .leastWirePerPitch = 0.505,
    .mostWirePerPitch = 1.01,
    .threeWirePerPitch = 0.866025,
};

}  // namespace vane::core
