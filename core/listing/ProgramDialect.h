#pragma once
// The dialect a listing is written in: the default program's forms, or those of the controller
// preset the job chose (core/catalogue/ControllerPresets.h) with the least increment of its
// Machine Set-up.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/catalogue/ControllerPresets.h"
#include "core/model/ThreadJob.h"

namespace vane::core {

/// How far the rounding of a dialect's words may move the pitch diameter a program cuts where
/// the job has no pitch-diameter band (the basic size of a Unified class 0, a pitch beyond the
/// ISO tables), mm: GRBL's arc tolerance, which three decimals always keep.
inline constexpr double kNoBandSizeSlack = 0.005;

struct ProgramDialect {
  /// The chosen controller's rules; none: the default program.
  const ControllerDialect* controller = nullptr;
  /// Decimals of every X, Y, Z, I, J, K, R and F word, each rounded from an absolute point
  /// first; 0: the default program's forms (X, Y, I, J and a feed's Z to five decimals, a
  /// rapid's Z in general form, F to two).
  int decimals = 0;
  /// How far below the cutting point lies the point whose Z the words give: TL1 where the
  /// machine's length offset is measured to the end of the tool, else 0. Every Z word is the
  /// cutting point's Z less this; the recorded moves stay those of the cutting point.
  double zShift = 0;
  /// The controller's name for messages ("Fanuc"); empty for the default program.
  std::string_view controllerName;
  /// How far the rounded words may move the pitch diameter the program cuts, mm: a quarter of
  /// the job's pitch-diameter band (set with the program's title), or kNoBandSizeSlack.
  double sizeSlack = kNoBandSizeSlack;
};

/// The dialect of a job: its Controller's, with its Decimals when set.
///   Controller "fanuc"                 -> Fanuc's rules, 3 decimals
///   Controller "", Decimals 4          -> no controller rules, 4 decimals
///   Controller "" (or unknown), 0      -> the default program
/// With a tool call and the length offset measured to the end of the tool, zShift is TL1.
[[nodiscard]] ProgramDialect DialectOf(const ThreadJob& job);

/// The Z a word gives for the cutting point's `z`: z less the dialect's zShift.
///   zShift 1.5: WrittenZ(3.5) -> 2    zShift 0: WrittenZ(3.5) -> 3.5
[[nodiscard]] double WrittenZ(const ProgramDialect& dialect, double z);

/// The value a control reads from `value` written to `decimals` decimals (FixedText's
/// rounding):   RoundedTo(1.23456, 3) -> 1.235   RoundedTo(-0.0004, 3) -> 0
[[nodiscard]] double RoundedTo(double value, int decimals);

/// A comment line "(...)" in the form and the characters the control reads: capitals where it
/// has only those, every forbidden character, bracket, control character and byte beyond ASCII
/// a blank, and "; ..." where the control takes that form. A blank of a dropped character
/// stands neither beside another blank nor at an end. Other lines stay as they are.
///   Fanuc: "(Abs co-ords, pos'ns)" -> "(ABS CO-ORDS, POS NS)"
///   Fanuc: "(11.5519 mm; cut to 0.45 in)" -> "(11.5519 MM CUT TO 0.45 IN)"
///   Fanuc: "( 'quoted' )" -> "(QUOTED)"
///   Sinumerik: "(Tool Dia 6mm)" -> "; Tool Dia 6mm"
///   Sinumerik: "(Siemens Sinumerik (ISO dialect) reads it)"
///     -> "; Siemens Sinumerik ISO dialect reads it"
void RewriteComment(std::string& line, const ControllerDialect& dialect);

/// The characters of a line that count against a line buffer: all but blanks, control
/// characters and comments ("(...)", and "; ..." to the end).
///   "G0 X1.000 (to the hole)" -> 8
[[nodiscard]] std::size_t CountedCharacters(std::string_view line);

/// True for a line that moves the tool: an X, Y or Z word outside its comments.
///   "G0 X1.000 Y2"   -> true     "G53 G0 Z0" -> true    "(Move to X0)" -> false
///   "G91 ; Z up"     -> false    "M2"        -> false
[[nodiscard]] bool MovesTheTool(std::string_view line);

/// Throws JobRefused (core/job/ListingLimits.h) when the line counts more characters than the
/// control's line limit allows.
void CheckLineLength(std::string_view line, const ControllerDialect& dialect);

}  // namespace vane::core
