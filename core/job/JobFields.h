#pragma once
// The seventeen input fields, the table of every job member (field or menu option), and the
// pure reading that turns the field texts into a corrected job.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/model/ThreadJob.h"
#include "core/text/NumberText.h"

namespace vane::core {

/// The edit fields, in the order in which the change wiring visits them.
enum class Field {
  toolD,
  toolD1,
  toolL,
  toolL1,
  toolN,
  CX,
  CY,
  CZ,
  SA,
  D,
  F,
  G,
  L,
  N,
  P,
  Header,
  Footer
};
inline constexpr int kFieldCount = 17;
inline constexpr std::array<Field, kFieldCount> kAllFields{
    Field::toolD, Field::toolD1, Field::toolL, Field::toolL1, Field::toolN, Field::CX,
    Field::CY,    Field::CZ,     Field::SA,    Field::D,      Field::F,     Field::G,
    Field::L,     Field::N,      Field::P,     Field::Header, Field::Footer};

/// The texts of the seventeen fields, indexed by Field.
using FieldTexts = std::array<std::string, kFieldCount>;
[[nodiscard]] inline std::string& TextOf(FieldTexts& texts, Field field) {
  return texts[static_cast<std::size_t>(field)];
}
[[nodiscard]] inline const std::string& TextOf(const FieldTexts& texts, Field field) {
  return texts[static_cast<std::size_t>(field)];
}

// --- The table of job members ------------------------------------------------------------------

/// A member of ThreadJob that the user sets, through a field or a menu.
using JobMember =
    std::variant<double ThreadJob::*, std::int32_t ThreadJob::*, std::string ThreadJob::*,
                 bool ThreadJob::*, std::int8_t ThreadJob::*, ThreadFit ThreadJob::*,
                 ThreadDirection ThreadJob::*, ThreadStandardId ThreadJob::*>;

/// Where a member is kept in Data.ini: the tool section shared by both programs, the
/// program's own section, the G-code section shared by both, or not at all.
enum class StoreSection : std::uint8_t { None, Tool, Own, GCode };

/// What an empty or unreadable field reads as.
enum class EmptyRule : std::uint8_t {
  Value,         // JobFieldRow::emptyValue
  ToolLength,    // the tool length TL just read (L)
  ProgramPitch,  // ProgramTraits::emptyPitch (P)
};

/// One member: its field, its name for people, how an empty field reads, where Data.ini keeps
/// it and which `vane` option sets it. Adding a field or an option is one row of kJobFields,
/// written with designated initialisers so that a row reads by name; a member left out takes
/// the default below.
struct JobFieldRow {
  std::string_view member;          // the member's name: "toolD"
  JobMember value;                  // &ThreadJob::toolD
  std::optional<Field> field = {};  // its edit field; a menu option has none
  std::string_view editName = {};   // the edit field's object name: "toolDEdit"
  std::string_view title;           // for messages: "Tool Diameter TD"
  double emptyValue = 0;            // read for an empty or unreadable field
  EmptyRule emptyRule = EmptyRule::Value;
  StoreSection section = StoreSection::None;  // Data.ini
  std::string_view key = {};                  // its key there
  bool climbMillOnly = false;                 // only a program with the climb-milling option has it
  std::string_view option = {};               // the `vane` option: "--toolD"
  std::string_view meaning = {};              // its line in `vane --help` (see OptionMeaning)
  /// An integer option's range, or a length's in mm (checked as a real); minimum > maximum:
  /// any value.
  int optionMinimum = 1;
  int optionMaximum = 0;
  /// The help line ends with the range: "(1 to 10)". A flag's (0 or 1) ends with "(0|1)"
  /// unless it takes words.
  bool meaningShowsRange = false;
  /// Data.ini holds the key only once the member differed from its initial value: a user who
  /// never sets the option keeps the file as it was.
  bool storedWhenNotDefault = false;
  /// Data.ini holds the key only while the member differs from its initial value: set back, the
  /// key goes (a size chosen by name, cleared when D, P or N is typed).
  bool storedOnlyWhileSet = false;
  /// The words an integer option takes instead of numbers, for 0, 1, ... parted by '|':
  /// "equal-depth|equal-area". Empty: numbers.
  std::string_view optionChoices = {};
};

/// A range as the texts give it:   RangeText(1, 10) -> "1 to 10"
[[nodiscard]] std::string RangeText(int minimum, int maximum);

/// The row's line in `vane --help` and the manual pages: its meaning, then the centre modes or
/// fits a member of that kind takes, then its range where the row shows it, or "(0|1)" for a
/// flag that takes no words.
///   Passes      -> "number of radial passes, each deeper than the last (1 to 10)"
///   Fit         -> "thread fit: 0 exact size, 1 close, 2 medium, 3 free"
///   SpringPass  -> "cut the last pass once more at the same radius (0|1)"
[[nodiscard]] std::string OptionMeaning(const JobFieldRow& row);

/// Every member, in the order of `vane --help` and the manual pages. Within each Data.ini
/// section it is also the order in which the keys are first written, so a row goes after the
/// rows of its section that an existing file already holds (a field's row may go anywhere
/// before its section's later rows).
extern const std::span<const JobFieldRow> kJobFields;

/// The row of a field.
[[nodiscard]] const JobFieldRow& RowOf(Field field);

/// The edit field's name in the window: "toolDEdit", ..., "GCodeHeaderEdit", "GCodeFooterEdit".
[[nodiscard]] std::string_view FieldEditName(Field field);

/// The member's value as a field shows it (and Data.ini stores it, with a point):
/// reals in GeneralText, integers and options as decimal integers, flags as "1" / "0".
[[nodiscard]] std::string MemberText(const JobFieldRow& row, const ThreadJob& job,
                                     NumberFormat format = {});

/// The arc centre mode an integer stands for: its low eight bits read as signed, as the
/// stored byte holds it.   300 -> 44, 200 -> -56, -1 -> -1
[[nodiscard]] std::int8_t CentreTypeFromInteger(std::int32_t value);

/// Sets a menu option's member from an integer, as Data.ini and `vane` give it: a flag is
/// set for anything but 0, the centre mode takes CentreTypeFromInteger, a count (Passes) takes
/// the value as it is. Fields are not set.
void SetOptionFromInteger(const JobFieldRow& row, ThreadJob& job, std::int32_t value);

/// A pitch written as threads per inch ("tpi" after the number, blanks and case ignored): the
/// pitch in mm, kept exact (25.4 / n); none for any other text or a count that is not positive.
///   "20tpi" -> 25.4 / 20    "4.5 TPI" -> 25.4 / 4.5    "1.27" -> none    "0tpi" -> none
[[nodiscard]] std::optional<double> PitchFromThreadsPerInch(std::string_view text,
                                                            NumberFormat format = {});

/// How the P field shows a Unified job's pitch: as threads per inch when it is a whole or half
/// number of them ("20tpi", "4.5tpi"); none otherwise.   25.4 / 20 -> "20tpi"   1.25 -> none
[[nodiscard]] std::optional<std::string> ThreadsPerInchText(double pitch, NumberFormat format = {});

/// Every field's text for the job, as the window shows it at start-up.
[[nodiscard]] FieldTexts TextsFromJob(const ThreadJob& job, NumberFormat format = {});

// --- Reading the fields ------------------------------------------------------------------------

/// A rule that changed a value the user typed.
enum class CorrectionKind : std::uint8_t {
  LengthCut,       // L was longer than the tool: cut to TL
  DiameterRaised,  // D was too small for the cutter and the pitch: raised to the least that fits
  AngleReduced,    // SA brought into 0 .. 360
};
struct Correction {
  CorrectionKind kind;
  Field field;
  double from;
  double to;
};

/// A field text that a correction asks to be written into its field: only the start angle's,
/// brought into one turn, which cuts the same thread. Every other correction changes the value
/// used and leaves the text as typed.
struct FieldRewrite {
  Field field;
  std::string text;
};

/// What ReadJob found besides the job.
struct JobReading {
  /// How each field's text became its value (Header and Footer are always Whole).
  std::array<ReadResult<double>, kFieldCount> fields;
  std::vector<Correction> corrections;
  /// The start angle's text when its reduction applied.
  std::vector<FieldRewrite> rewrites;
};

/// Reads the field texts into the job (menu options stay as they are) and corrects it: the
/// empty-field values, L at most TL, D raised where the program has the minimum-diameter rule
/// (D >= TD + 14·P·(√3/2) / (8·N)), SA brought into [0, 360). Each reading starts again from
/// the texts, so a correction lasts exactly as long as its cause. The job's texts, which the
/// listing's header echoes, are the field texts with a point as separator; a text that was
/// not read whole (characters left out, or empty or unreadable) or whose value a correction
/// changed is echoed as the value used instead, in GeneralText with a point. Writes no field:
/// the caller decides when to apply `reading.rewrites`.
///   TD "6.00" -> toolDText "6.00"    TD "6,35" (point) -> 635, toolDText "635"
///   D "" -> 12, DText "12"
/// An input whose program would crash the tool or cut nothing throws JobRefused (core/model/
/// JobLimits.h) after the numbers and the header and footer are read, before the length and
/// minimum-diameter rules: TD, TL, D, L or F of 0 or below, G or TL1 below 0.
///   G "-2" -> "Gap/Clearance G is -2: the rapids to the clearance height would go 2 mm into
///              the work; type a gap of 0 or more"
/// With the minimum-diameter rule, N = 0 throws NamedArithmeticError (StartsZero, see
/// core/model/JobErrors.h) after the values TD .. P and the length rule are stored; Header, Footer,
/// the texts and the start angle then keep their previous values.
///   Borevane, TD 6, D "1", P 1, N 1 -> D 7.515544457, DText "7.515544457", no rewrite
///   SA "-45"                        -> SA 315, rewrite {SA, "315"}
void ReadJob(ThreadJob& job, const FieldTexts& texts, const ProgramTraits& traits,
             NumberFormat format, JobReading& reading);

/// A correction other than the start angle's changed the field's value: the value used is not
/// what its text says.
[[nodiscard]] bool IsCorrected(const JobReading& reading, Field field);

/// Puts back the values the corrections changed (all but the start angle's, whose field shows
/// the reduced angle): the job as typed, which Data.ini keeps, so that the next start reads the
/// same texts and makes the same corrections.
///   TD 6, D "1", P 1 read -> D 7.515544457; undone -> D 1
void UndoCorrections(ThreadJob& job, const JobReading& reading);

/// The field texts with the rewrites applied in order.
void ApplyRewrites(FieldTexts& texts, const std::vector<FieldRewrite>& rewrites);

}  // namespace vane::core
