#pragma once
// What common machine controllers expect of a program: the arc centre mode (the job's
// CentreType), whether the G90.1 and G91.1 words may be written (the job's UseG901), and the
// dialect a program in that control's language is written in: how numbers are written, how the
// program is framed and ended, which modes it must restore, what a comment may hold, and which
// words the control rejects. Every rule names where the control's own documentation says it.

#include <cstdint>
#include <span>
#include <string_view>

#include "core/model/ThreadJob.h"

namespace vane::core {

/// How the end retract reaches the top of the machine's Z travel.
enum class RetractMove : std::uint8_t {
  ReferenceReturn,  // "G91 G28 Z0", then back to G90: through the reference point
  MachineZero,      // "G53 G0 Z0": a rapid in machine coordinates
};

/// Where a rule of a dialect comes from: what the control's documentation says, and where.
/// A rule that no public source confirms takes the safe form, and `source` says so.
struct DialectSource {
  std::string_view rule;    // "numbers", "framing", "restore", "comments", "forbidden", ...
  std::string_view source;  // the manual and passage, or why the safe form is taken
};

/// How far the radii from an arc's centre to its start and to its end (of the words as the
/// control reads them) may differ before the control refuses the arc: it refuses a difference
/// beyond `absolute` that is also beyond `gross` or beyond `relative` times the smaller radius.
struct ArcTolerance {
  double absolute;  // mm
  double relative;  // a fraction of the radius
  double gross;     // mm
};

/// GRBL's rule (Grbl v1.1 gcode.c, the end of the arc's checks: an error beyond 0.005 mm when
/// beyond 0.5 mm or 0.1 % of the radius); the rule of the controls whose manuals give no
/// figure, and of a program without a controller written to fewer decimals.
inline constexpr ArcTolerance kGrblArcTolerance{.absolute = 0.005, .relative = 0.001, .gross = 0.5};

/// How a control reads the wear of its cutter radius compensation (G41, G42 with a D word),
/// the value its D register holds beside a geometry of 0.
enum class WearReading : std::uint8_t {
  None,      // the control has no cutter radius compensation
  Radius,    // the register holds a radius (an offset register of the ISO controls)
  Diameter,  // the register is a tool-table diameter, half of which offsets the path
};

/// What a program for one control looks like beyond its arc pair.
struct ControllerDialect {
  /// The control's least input increment in mm as a number of decimals (3: 0.001 mm). Every
  /// X, Y, Z, I, J, K, R and F word is written with a point and exactly this many decimals.
  int decimals;
  /// "%" as the first and the last line of the file.
  bool percentLines;
  /// The O-number block after the first "%": "O" and the number with at least this many
  /// digits (leading zeros); 0: no O word.
  int programNumberDigits;
  /// The word that ends the program ("M30"); a footer that is only "M2" gives way to it.
  std::string_view endWord;
  /// After a program that switched to G90.1, "G91.1" before the footer: the control's default
  /// arc mode is G91.1 and its program end does not restore it.
  bool restoresG911;
  /// "T<n> M6" changes the tool; without it the tool call is a comment that asks for the tool
  /// and its Z zero before the program is started.
  bool toolChangeWord;
  /// "G43 H<n>" applies the length offset, on the first Z approach.
  bool lengthOffsetWord;
  /// M7 (mist) exists besides M8 (flood).
  bool mistCoolant;
  RetractMove endRetract;
  /// Comments are written "(...)"; false: "; ..." to the end of the line.
  bool parenthesisComments;
  /// Comments are written in capitals (letters the control's character set lacks in small).
  bool capitalComments;
  /// Characters (besides the brackets, and anything outside printable ASCII) that a comment
  /// must not hold; each is replaced by a blank.
  std::string_view commentForbidden;
  /// The most characters of a line, blanks and comments not counted; 0: no limit.
  int lineLimit;
  /// G90.1 and G91.1 are words the control reads; false: a program that holds them is refused.
  bool arcDistanceWords;
  /// Without G90.1 the arc centre mode is a setting of the control, so absolute centres may be
  /// read as such; false: I and J are then incremental from the start point.
  bool arcModeIsSetting;
  ArcTolerance arcTolerance;
  /// Characters the control takes as a command or as the end of the record wherever they stand,
  /// comments too: a header or footer that holds one is refused.
  std::string_view programForbidden;
  /// Bytes above 127 in the header or footer are refused too.
  bool highBytesForbidden;
  /// The safe start writes G21 in a block of its own, the first after the O-number.
  bool unitsBlockFirst;
  /// The tool change leaves Z at the top of its travel, so no retract follows it.
  bool toolChangeRaisesZ;
  /// Homing is optional: the retracts move in machine Z only on a machine that homes
  /// (ThreadJob::MachineHomes), else to the retract height in work coordinates.
  bool optionalHoming;
  /// How the control's cutter radius compensation reads the wear of the D register, which
  /// offsets the XY plane of a helical arc while its Z runs as written (the sources'
  /// "compensation" row says where the control's manual says so); None: no compensation.
  WearReading compensation;
  std::span<const DialectSource> sources;
};

struct ControllerPreset {
  std::string_view key;      // vane's name for it: "linuxcnc"
  std::string_view caption;  // the menu's name for it: "LinuxCNC"
  CentreMode centreMode;     // the arc centre mode its I and J are written in
  bool useG901;
  std::string_view manual;   // the controller's own manual: "LinuxCNC G-Code reference"
  std::string_view passage;  // where and what it says of the arc centre and of G90.1
  ControllerDialect dialect;
};

/// Every preset, in menu order.
[[nodiscard]] std::span<const ControllerPreset> ControllerPresets();

/// Gives the job the preset, as the Controller menu and `vane --controller` do: its key as the
/// job's Controller (the dialect the program is written in), its arc centre mode and its G90.1
/// option.   Fanuc -> Controller "fanuc", CentreType C-P1, UseG901 off
void ApplyPreset(ThreadJob& job, const ControllerPreset& preset);

/// Whether the job's arc centre mode and G90.1 option are the preset's.
[[nodiscard]] bool HoldsArcPair(const ThreadJob& job, const ControllerPreset& preset);

/// The preset of a key, case ignored:   "linuxcnc" -> LinuxCNC   "GRBL" -> GRBL   "x" -> none
[[nodiscard]] const ControllerPreset* FindControllerPreset(std::string_view key);

}  // namespace vane::core
