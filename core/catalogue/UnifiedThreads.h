#pragma once
// The Unified inch screw threads (UN and UNR forms): the standard series ASME B1.1 lists from
// #0 to 4 in, the limits of size of their classes 1A, 2A, 3A and 1B, 2B, 3B as the standard's
// formulas give them, the tapping drill within a nut's minor-diameter limits, and the
// designations people write ("1/4-20 UNC-2B", "#10-32 UNF", ".250-20 UNC").
//
// Every diameter of this file is in inches unless its name says mm; 1 in = 25.4 mm exactly.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vane::core {

inline constexpr double kMillimetresPerInch = 25.4;

/// The series of a diameter-pitch combination: coarse, fine, extra-fine, a constant-pitch series
/// (4, 6, 8, 12, 16, 20, 28 or 32 threads per inch), or none of them (a special, UNS).
enum class UnifiedSeries : std::uint8_t { Coarse, Fine, ExtraFine, ConstantPitch, Special };

/// The series' letters in a designation: "UNC", "UNF", "UNEF", "UN", "UNS"; for the UNR form of
/// an external thread "UNRC", "UNRF", "UNREF", "UNR", "UNRS".
[[nodiscard]] std::string_view SeriesLetters(UnifiedSeries series, bool unr = false);

/// One diameter-pitch combination of the standard series.
struct UnifiedSize {
  std::string_view size;  // as people name it: "#10", "1/4", "1 1/2"
  double D;               // basic major diameter, in
  double tpi;             // threads per inch
  UnifiedSeries series;
};

/// Every combination, by diameter, then from the coarsest pitch to the finest.
[[nodiscard]] std::span<const UnifiedSize> UnifiedSizes();

/// The pitch in mm of a thread of `tpi` threads per inch, kept exact: 25.4 / tpi.
[[nodiscard]] double PitchOfTpi(double tpi);

/// A designation read: the size, and the class when one is written (1 .. 3, internal when "B").
struct UnifiedDesignation {
  const UnifiedSize* size = nullptr;
  std::int8_t threadClass = 0;  // 0: none written
  bool internal = false;
};

/// The row a designation names, blanks and case ignored: the size as a number ("#10", "10",
/// "1/4", "1 1/2", "1-1/2", ".250", "0.25"), "-" and the threads per inch, then, optionally
/// and with or without a blank or "-" before it, the series (UNC, UNF, UNEF, UN, UNR, UNRC, ...)
/// and "-" with the class ("2B", "3A"). A series written must be the row's.
///   "1/4-20 UNC-2B" -> 1/4-20 UNC, class 2, internal    "#10-32 unf" -> #10-32 UNF, no class
///   "1/4-20UNC-2B" -> 1/4-20 UNC                         ".250-20 UNC" -> 1/4-20 UNC
///   "1/4-21" -> none                                     "1/4-20 UNF" -> none
[[nodiscard]] std::optional<UnifiedDesignation> ReadUnifiedDesignation(std::string_view text);

/// Up to `count` rows nearest an unknown designation (nearest in diameter, then in threads per
/// inch), in table order; empty when the text names no size.
///   "1/4-21" -> 1/4-20 UNC, 1/4-28 UNF, 1/4-32 UNEF
[[nodiscard]] std::vector<const UnifiedSize*> NearestUnifiedSizes(std::string_view text,
                                                                  std::size_t count = 3);

/// The row of a diameter and pitch in mm (to 1e-6 mm); none for a special size.
[[nodiscard]] const UnifiedSize* FindUnifiedSize(double Dmm, double pitchMm);

/// Nothing when the diameter and the pitch of one start (lead ÷ starts), in mm, match a row to
/// 1e-6 mm (or when there is no positive pitch to judge); otherwise the note for the warnings.
///   D 6.36, lead 1.27, 1 start -> "0.2504-20 is not a standard Unified thread (UNS)"
///   D 6.35, lead 2.54, 2 starts -> nothing (1/4-20 UNC)
[[nodiscard]] std::optional<std::string> NonStandardUnifiedNote(double Dmm, double lead,
                                                                std::int32_t starts);

/// How a row is written: "1/4-20 UNC", "2 1/2-8 UN"; with the class "1/4-20 UNC-2B"; the UNR
/// form of an external thread "1/4-20 UNRC-2A".
[[nodiscard]] std::string DesignationText(const UnifiedSize& size, std::int8_t threadClass = 0,
                                          bool internal = true, bool unr = false);

/// The rows a filter typed in the size dialog keeps: those whose designation starts with it, the
/// row a whole designation names in any spelling ReadUnifiedDesignation reads (".500-13 UNC-2A"),
/// or those whose size, series or classes it names ("unf", "2b"), blanks and case ignored.
[[nodiscard]] bool UnifiedSizeMatches(const UnifiedSize& size, std::string_view filter);

// --- Limits of size (FED-STD-H28/2B, the formulas of ASME B1.1) ------------------------------

/// The limits of an external thread of a class (1A, 2A, 3A), in inches, each allowance and
/// tolerance rounded to 0.0001 in before the limits are formed, as the standard's tables are.
struct ExternalLimits {
  double allowance;
  double majorMax, majorMin;
  double pitchMax, pitchMin;
  double unrMinorMax;  // the UNR form's minor diameter, a reference (D − es − 1.190784·P)
};

/// The limits of an internal thread of a class (1B, 2B, 3B), in inches.
struct InternalLimits {
  double minorMin, minorMax;
  double pitchMin, pitchMax;
  double majorMin;
};

/// A class 1 .. 3 (anything else is read as 2) of a combination of `series` (its length of
/// engagement: D, or 9 pitches for UNEF and the 12- to 32-UN series).
///   1/4-20 UNC, 2A -> allowance 0.0011, major 0.2489 .. 0.2408, pitch 0.2164 .. 0.2127
///   1/4-20 UNC, 2B -> minor 0.196 .. 0.207, pitch 0.2175 .. 0.2224
[[nodiscard]] ExternalLimits ExternalLimitsOf(double D, double tpi, std::int8_t threadClass,
                                              UnifiedSeries series);
[[nodiscard]] InternalLimits InternalLimitsOf(double D, double tpi, std::int8_t threadClass,
                                              UnifiedSeries series);

/// The basic pitch diameter, 3/4 H below the major diameter (core/catalogue/ThreadForms.h), not
/// rounded.
[[nodiscard]] double UnifiedBasicPitchDiameter(double D, double tpi);

/// A diameter and pitch in mm as the standard sees them: the row of the standard series that
/// holds them, or a special (UNS) of that diameter and pitch, in inches.
struct UnifiedThread {
  const UnifiedSize* size = nullptr;  // none for a special
  double D = 0;                       // in
  double tpi = 0;
  UnifiedSeries series = UnifiedSeries::Special;
};
[[nodiscard]] UnifiedThread UnifiedThreadOf(double Dmm, double pitchMm);

/// The pitch-diameter band in inches of a diameter and pitch in mm in a class (1 .. 3, an
/// internal or an external thread; 0 the basic size, the basic pitch diameter at both ends).
///   6.35 mm, 1.27 mm, class 2, internal -> basic 0.2175, 0.2175 .. 0.2224
struct UnifiedPitchBand {
  double basic = 0;
  double minimum = 0;
  double maximum = 0;
};
[[nodiscard]] UnifiedPitchBand UnifiedPitchBandOf(double Dmm, double pitchMm,
                                                  std::int8_t threadClass, bool internal);

/// The root radius the UNR form requires of an external thread, H/8 to H/6 (the form's row), in
/// inches.
struct RootRadius {
  double minimum;
  double maximum;
};
[[nodiscard]] RootRadius UnrRootRadius(double tpi);

// --- Tapping drills --------------------------------------------------------------------------

/// A standard twist drill: its name as a shop writes it and its diameter in inches.
struct TwistDrill {
  std::string name;  // "#7", "F", "13/64", "5.2 mm"
  double D;
};

/// The largest standard drill (number, letter, fractional in 64ths, metric in 0.1 mm, then
/// 0.5 mm above 20 mm) within the minor-diameter limits of a nut, ends included; none when none
/// fits.   1/4-20 UNC-2B (0.196 .. 0.207) -> "#5", 0.2055
[[nodiscard]] std::optional<TwistDrill> TappingDrill(double minorMin, double minorMax);

}  // namespace vane::core
