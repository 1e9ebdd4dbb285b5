#include "core/model/JobErrors.h"

#include <cctype>
#include <stdexcept>

namespace vane::core {
namespace {

std::string NamedMessage(JobError error, std::string_view fault) {
  std::string message(JobErrorMessage(error));
  message += " (";
  const std::size_t start = message.size();
  message += fault;
  if (message.size() > start) {
    message[start] = static_cast<char>(std::tolower(static_cast<unsigned char>(message[start])));
  }
  return message + ")";
}

}  // namespace

// clang-format off
const std::array<JobErrorRow, 38> kJobErrors{{
  // P 0: Borevane's empty pitch, or typed.
  {JobError::NoPitch, "no-pitch", "No program: the pitch P is 0"},
  // ReadJob, before the length and minimum-diameter rules: inputs whose program would run the
  // tool into the work or cut nothing, where a warning is not enough.
  {JobError::ToolDiameterNotPositive, "tool-diameter-not-positive",
   "Tool Diameter TD is {}: the path is placed by the cutter's radius, so the cutter would run "
   "into the wall; type the diameter of the cutter's tips"},
  {JobError::ToolLengthNotPositive, "tool-length-not-positive",
   "Tool Length TL is {}: the thread can be no longer than the tool, so no thread would be "
   "cut; type the tool's usable length"},
  {JobError::ToolEndAbovePoint, "tool-end-above-point",
   "Length below point TL1 is {}: the clearance height CZ + G + TL1 would stand {} mm below the "
   "gap G, and the rapids would reach into the work; type 0 or more"},
  {JobError::FeedNotPositive, "feed-not-positive",
   "Feed Rate F is {}: the program would write a feed no control can cut at; type the surface "
   "feed rate in mm/min"},
  {JobError::DiameterNotPositive, "diameter-not-positive",
   "Diameter D is {}: the path is placed from the thread's diameter, so the cutter would run "
   "across the part; type the thread's diameter"},
  {JobError::ClearanceIntoWork, "clearance-into-work",
   "Gap/Clearance G is {}: the rapids to the clearance height would go {} mm into the work; "
   "type a gap of 0 or more"},
  {JobError::LengthNotPositive, "length-not-positive",
   "Length of Thread L is {}: the program would plunge and cut no thread; type the thread's "
   "length"},
  // Borevane's reading of a size chosen by name, whose diameter is not raised: the largest
  // cutter is D - 1.515544457 x P / N, rounded down.
  {JobError::CutterTooLargeForSize, "cutter-too-large-for-size",
   "The cutter (Tool Diameter TD {}) is too large for {}: it does not fit in the hole with "
   "the thread's depth around it; put in a cutter of at most {} mm, or type the diameter D to have it raised"},
  // CheckJobLimits, before a line is written; the paths refuse a runaway listing on their own.
  {JobError::NegativePitch, "negative-pitch", "The pitch P must not be negative"},
  {JobError::LongListing, "long-listing",
   "The program would be longer than 1000000 lines: raise the pitch P, shorten the thread "
   "length L or lower the number of starts N"},
  {JobError::PitchLostInCoordinates, "pitch-lost",
   "The coordinates are too large for the pitch P: lowering the cutter by one pitch would not "
   "move it; use smaller Z values (CZ, G, L) or a larger pitch P"},
  // The bound is written as kLargestCoordinate reads, whatever the decimal separator.
  {JobError::LargeCoordinates, "large-coordinates",
   "The coordinates are too large to be written to five decimals: 15 significant digits leave "
   "ten before the point, so every X, Y and Z (the centre CX, CY, CZ with the thread diameter "
   "D, the tool, the pitch P and the lengths G, L around it) must stay within 9999999999.9999 "
   "mm of zero; move the centre nearer to zero or make the thread smaller"},
  // The same with a least increment of more than five decimals (Machine Set-up).
  {JobError::LargeCoordinatesForDecimals, "large-coordinates-for-decimals",
   "The coordinates are too large to be written to {} decimals: 15 significant digits leave {} "
   "before the point, so every X, Y and Z must stay within {} mm of zero; move the centre nearer "
   "to zero, make the thread smaller, or choose a Least Increment of five decimals or fewer in "
   "Machine Set-up"},
  // A multi-tooth cutter (more than one row of teeth): its teeth must lie in the thread's
  // grooves, and one turn must reach every start.
  {JobError::ToothPitchMismatch, "tooth-pitch-mismatch",
   "The cutter (TD {}, {} rows of teeth) has a tooth pitch of {}mm, but the thread's pitch (the "
   "lead P / N) is {}mm: its teeth would not lie in the thread's grooves; put in a cutter whose "
   "teeth are {}mm apart"},
  {JobError::TeethFewerThanStarts, "teeth-fewer-than-starts",
   "The cutter's {} rows of teeth cannot cut the {} starts in one turn: a multi-start thread "
   "needs at least as many rows as starts; use a single-profile cutter (1 row) or more rows"},
  // Machine Set-up: a tool call writes T and H words with the tool number.
  {JobError::ToolCallWithoutNumber, "tool-call-without-number",
   "Tool Number is {}: the tool call of Machine Set-up needs a tool number of 1 or more; type "
   "it into Tool Number or turn the tool call off"},
  // A controller whose line buffer is short (GRBL): a line the generator writes is longer.
  {JobError::LineTooLong, "line-too-long",
   "A line of the program holds {} characters (blanks and comments not counted), more than "
   "the {} the controller reads: bring the centre CX, CY, CZ nearer to zero, or shorten the "
   "header or the footer"},
  // A controller preset and a choice its control cannot run (core/job/ControllerRules.h).
  {JobError::CentreModeUnread, "centre-mode-unread",
   "{} reads I and J {}: the {} centre mode{} would cut wrong arcs; choose {} or No preset"},
  {JobError::ArcWordsUnread, "arc-words-unread",
   "{} does not read G90.1 and G91.1: turn off Use G90.1 and G91.1 Codes, or choose No preset"},
  {JobError::ForbiddenCharacter, "forbidden-character",
   "The {} holds {}, which {} takes as a command or as the end of the record wherever it "
   "stands, in a comment too: take it out, or choose No preset"},
  // Under every preset and none: "%" is the record's start and end where a control reads it
  // (and GRBL answers it with error:1, LinuxCNC accepts it on the first line only), and a
  // control byte is acted on by a streaming sender or the control (Ctrl-X is GRBL's reset).
  {JobError::ByteNoControlTakes, "byte-no-control-takes",
   "The {} holds {}, which {}; take it out"},
  // A machine that homes: after homing GRBL's machine Z is 0 less the pull-off, at the switch.
  {JobError::MachineRetractAtSwitch, "machine-retract-at-switch",
   "Machine Retract Z is {}: on a {} machine that homes, machine Z runs down from 0 at the limit "
   "switch, so the retracts must stop below it; give a Z below 0, such as -1"},
  {JobError::SizeCorrectionBeyond, "size-correction-beyond",
   "The size correction is {} mm on the diameter, beyond {} mm either way: a correction moves "
   "the cut by a few hundredths; change the Diameter D or the cutter for more"},
  // Wear compensation (core/listing/WearCompensation.h) on a control without G41 and G42.
  {JobError::CompensationUnsupported, "compensation-unsupported",
   "{} has no cutter radius compensation (G41, G42): turn Wear Compensation off in Machine "
   "Set-up, and correct the size with a size correction of the path instead"},
  // Wear compensation reads the wear from the D register, which no control numbers 0.
  {JobError::CompensationWithoutRegister, "compensation-without-register",
   "Wear compensation reads the wear from a D register, and the register is {} (the Tool "
   "Number's, with no D Register of its own): type a Tool Number of 1 or more, or give the D "
   "Register in Machine Set-up"},
  // A Unified class's tolerances grow with the cube root and square root of the diameter.
  {JobError::UnifiedDiameterNotPositive, "unified-diameter-not-positive",
   "A Unified thread's class limits are worked out from its diameter, and Diameter D is {}: "
   "type the size's diameter in mm (6.35 for 1/4 in), or choose the ISO metric standard"},
  // Decimals few enough that an arc's rounded words leave its end off its start's radius.
  {JobError::ArcRadiiApart, "arc-radii-apart",
   "Written to {} decimals (Least Increment in Machine Set-up), an arc starts {}mm and ends {}mm "
   "from its centre, which {} refuses: raise the decimals{}"},
  // Decimals few enough that the rounded words cut another thread: the path radius at an arc's
  // end counts twice on the diameter, a Z step cot 30 deg = 1.732 times (the flanks' slope).
  {JobError::RoundingMovesSize, "rounding-moves-size",
   "Written to {} decimals (a Least Increment of {} mm) for {}, an arc ends {}mm from its "
   "centre for "
   "a path radius of {}mm and steps Z by {}mm for {}mm: the pitch diameter cut moves by {}mm, "
   "more than {}mm ({}); raise the decimals{}"},
  // Borevane: the minimum-diameter rule of the reading divides by N (0 / 0 with no pitch).
  // Studvane: the path radius divides by N.
  {JobError::StartsZero, "starts-zero", "Number of Starts N is 0: there is no thread to cut"},
  // Borevane's reading: TD + 14 x P x 0.866025404 / (8 x N) past the largest double.
  {JobError::LeastDiameterTooLarge, "least-diameter-too-large",
   "Diameter D cannot be raised to fit the cutter: TD + 1.5155 x P / N is too large for a "
   "number; lower the pitch P or the tool diameter TD"},
  // Studvane: a pitch P of a few subnormals shared among N starts rounds to 0, and the grade-6
  // tolerance of the shank divides by its square root.
  {JobError::PitchBetweenStartsZero, "pitch-between-starts-zero",
   "The pitch between starts, P / N, is too small to be told from 0; raise the pitch P or "
   "lower the number of starts N"},
  // Both: the set-up's rapid; only without a start, as the coordinates' bound holds it otherwise.
  {JobError::ClearanceTooHigh, "clearance-too-high",
   "The clearance height CZ + G + TL1 is too large for a number; lower the centre Z CZ, the gap "
   "G or the length below point TL1"},
  // Both: the programmed feed is F x path radius / (D / 2); 0 / 0 when F or the radius is 0.
  {JobError::FeedDiameterZero, "feed-diameter-zero",
   "Diameter D is 0: the feed at the cutter centre, F x path radius / (D / 2), divides by it"},
  {JobError::FeedTooLarge, "feed-too-large",
   "The feed at the cutter centre, F x path radius / (D / 2), is too large for a number; lower "
   "the feed rate F"},
  // Borevane's climb path, without a start.
  {JobError::ThreadBottomTooFar, "thread-bottom-too-far",
   "The thread bottom CZ - L is too far from zero for a number; bring the centre Z CZ or the "
   "thread length L nearer to zero"},
  // The turns of either path from the clearance height to the bottom, without a start.
  {JobError::TurnsTooMany, "turns-too-many",
   "The turns of the helix, (G + TL1 + L) / P, are too many to count; raise the pitch P or "
   "lower the gap G, the length below point TL1 or the thread length L"},
  // A fault that none of the rows above foresaw.
  {JobError::OtherValue, "other-value",
   "A value the program works out is too large for a number"},
}};
// clang-format on

std::string JobErrorMessage(JobError error, std::initializer_list<std::string> values) {
  std::string message(RowOf(error).message);
  std::size_t at = 0;
  for (const std::string& value : values) {
    at = message.find("{}", at);
    if (at == std::string::npos) break;
    message.replace(at, 2, value);
    at += value.size();
  }
  return message;
}

const JobErrorRow& RowOf(JobError error) {
  for (const JobErrorRow& row : kJobErrors) {
    if (row.error == error) return row;
  }
  throw std::logic_error("A job error without a row");
}

NamedArithmeticError::NamedArithmeticError(JobError error, std::string_view fault)
    : ArithmeticError(NamedMessage(error, fault)), error_(error) {}

}  // namespace vane::core
