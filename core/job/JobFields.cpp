#include "core/job/JobFields.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "core/catalogue/ThreadStandards.h"
#include "core/model/JobErrors.h"
#include "core/model/JobLimits.h"
#include "core/model/Overloaded.h"
#include "core/path/ToothLevels.h"
#include "core/text/Real.h"

namespace vane::core {

// clang-format off
constexpr auto kRows = std::to_array<JobFieldRow>({
  {.member = "toolD", .value = &ThreadJob::toolD, .field = Field::toolD, .editName = "toolDEdit",
   .title = "Tool Diameter TD", .emptyValue = 6, .section = StoreSection::Tool, .key = "toolD",
   .option = "--toolD", .meaning = "diameter of the cutter tips (TD), mm"},
  {.member = "toolD1", .value = &ThreadJob::toolD1, .field = Field::toolD1,
   .editName = "toolD1Edit", .title = "Tool Neck Diameter TD1", .emptyValue = 4,
   .section = StoreSection::Tool, .key = "toolD1", .option = "--toolD1",
   .meaning = "diameter of the cutter neck (TD1), mm"},
  {.member = "toolL", .value = &ThreadJob::toolL, .field = Field::toolL, .editName = "toolLEdit",
   .title = "Tool Length TL", .emptyValue = 12, .section = StoreSection::Tool, .key = "toolL",
   .option = "--toolL", .meaning = "usable length of the tool (TL), mm"},
  {.member = "toolL1", .value = &ThreadJob::toolL1, .field = Field::toolL1,
   .editName = "toolL1Edit", .title = "Length below point TL1", .emptyValue = 2,
   .section = StoreSection::Tool, .key = "toolL1", .option = "--toolL1",
   .meaning = "length of the tool below the cutting point (TL1), mm"},
  {.member = "toolN", .value = &ThreadJob::toolN, .field = Field::toolN, .editName = "toolNEdit",
   .title = "Tool Number", .section = StoreSection::Tool, .key = "toolN", .option = "--toolN",
   .meaning = "tool number"},
  {.member = "F", .value = &ThreadJob::F, .field = Field::F, .editName = "FEdit",
   .title = "Feed Rate F", .emptyValue = 100, .section = StoreSection::Own, .key = "F",
   .option = "--F", .meaning = "surface feed rate, mm/min"},
  {.member = "CX", .value = &ThreadJob::CX, .field = Field::CX, .editName = "CXEdit",
   .title = "Centre X CX", .section = StoreSection::Own, .key = "CX", .option = "--CX",
   .meaning = "X of the thread centre, mm"},
  {.member = "CY", .value = &ThreadJob::CY, .field = Field::CY, .editName = "CYEdit",
   .title = "Centre Y CY", .section = StoreSection::Own, .key = "CY", .option = "--CY",
   .meaning = "Y of the thread centre, mm"},
  {.member = "CZ", .value = &ThreadJob::CZ, .field = Field::CZ, .editName = "CZEdit",
   .title = "Centre Z CZ", .section = StoreSection::Own, .key = "CZ", .option = "--CZ",
   .meaning = "Z of the top of the thread, mm"},
  {.member = "SA", .value = &ThreadJob::SA, .field = Field::SA, .editName = "SAEdit",
   .title = "Start Angle SA", .section = StoreSection::Own, .key = "SA", .option = "--SA",
   .meaning = "start angle, degrees"},
  {.member = "N", .value = &ThreadJob::N, .field = Field::N, .editName = "NEdit",
   .title = "Number of Starts N", .emptyValue = 1, .section = StoreSection::Own, .key = "N",
   .option = "--N", .meaning = "number of starts"},
  {.member = "D", .value = &ThreadJob::D, .field = Field::D, .editName = "DEdit",
   .title = "Diameter D", .emptyValue = 12, .section = StoreSection::Own, .key = "D",
   .option = "--D", .meaning = "thread diameter, mm"},
  {.member = "G", .value = &ThreadJob::G, .field = Field::G, .editName = "GEdit",
   .title = "Gap/Clearance G", .emptyValue = 2, .section = StoreSection::Own, .key = "G",
   .option = "--G", .meaning = "gap between the tool and the work at clearance height, mm"},
  {.member = "L", .value = &ThreadJob::L, .field = Field::L, .editName = "LEdit",
   .title = "Length of Thread L", .emptyRule = EmptyRule::ToolLength,
   .section = StoreSection::Own, .key = "L", .option = "--L", .meaning = "thread length, mm"},
  {.member = "P", .value = &ThreadJob::P, .field = Field::P, .editName = "PEdit",
   .title = "Lead/Pitch P", .emptyRule = EmptyRule::ProgramPitch, .section = StoreSection::Own,
   .key = "P", .option = "--P", .meaning = "pitch (the lead of each start), mm"},
  {.member = "Header", .value = &ThreadJob::Header, .field = Field::Header,
   .editName = "GCodeHeaderEdit", .title = "G Code Header", .section = StoreSection::GCode,
   .key = "Header", .option = "--header", .meaning = "G-code line before the program"},
  {.member = "Footer", .value = &ThreadJob::Footer, .field = Field::Footer,
   .editName = "GCodeFooterEdit", .title = "G Code Footer", .section = StoreSection::GCode,
   .key = "Footer", .option = "--footer", .meaning = "G-code line after the program"},
  {.member = "CentreType", .value = &ThreadJob::CentreType, .title = "Arc Centre Definition",
   .section = StoreSection::Own, .key = "CentreType", .option = "--centre-type",
   .meaning = "arc centre mode"},
  {.member = "UseG901", .value = &ThreadJob::UseG901, .title = "Use G90.1 and G91.1 Codes",
   .section = StoreSection::Tool, .key = "Use G90.1", .option = "--g901",
   .meaning = "write the G90.1 and G91.1 words", .optionMinimum = 0, .optionMaximum = 1},
  {.member = "ClimbMill", .value = &ThreadJob::ClimbMill, .title = "Climb Mill",
   .section = StoreSection::Own, .key = "ClimbMill", .climbMillOnly = true, .option = "--climb",
   .meaning = "climb milling from the bottom up", .optionMinimum = 0, .optionMaximum = 1},
  {.member = "Fit", .value = &ThreadJob::Fit, .title = "Thread Fit", .section = StoreSection::Own,
   .key = "Fit", .option = "--fit", .meaning = "thread fit", .optionMinimum = 0,
   .optionMaximum = static_cast<int>(kThreadFits.size()) - 1, .storedWhenNotDefault = true},
  {.member = "Hand", .value = &ThreadJob::Hand, .title = "Thread Direction",
   .section = StoreSection::Own, .key = "Hand", .option = "--hand",
   .meaning = "thread direction: 0 right hand, 1 left hand", .optionMinimum = 0,
   .optionMaximum = 1, .storedWhenNotDefault = true},
  {.member = "Passes", .value = &ThreadJob::Passes, .title = "Radial Passes", .emptyValue = 1,
   .section = StoreSection::Own, .key = "Passes", .option = "--passes",
   .meaning = "number of radial passes, each deeper than the last", .optionMinimum = 1,
   .optionMaximum = kMaxPasses, .meaningShowsRange = true,
   .storedWhenNotDefault = true},
  {.member = "EqualChipArea", .value = &ThreadJob::EqualChipArea, .title = "Equal Chip Area",
   .section = StoreSection::Own, .key = "PassRule", .option = "--pass-rule",
   .meaning = "depth of the passes: equal-depth, or equal-area (the depth after pass k of K is "
              "the full depth times the square root of k/K)",
   .optionMinimum = 0, .optionMaximum = 1, .storedWhenNotDefault = true,
   .optionChoices = "equal-depth|equal-area"},
  {.member = "SpringPass", .value = &ThreadJob::SpringPass, .title = "Spring Pass",
   .section = StoreSection::Own, .key = "SpringPass", .option = "--spring-pass",
   .meaning = "cut the last pass once more at the same radius", .optionMinimum = 0,
   .optionMaximum = 1, .storedWhenNotDefault = true},
  {.member = "RetractHeight", .value = &ThreadJob::RetractHeight, .title = "Retract Height",
   .section = StoreSection::Own, .key = "RetractHeight", .option = "--retract-height",
   .meaning = "Z of the rapids between positions, mm (never below the clearance height, which "
              "is the default)", .storedWhenNotDefault = true},
  {.member = "ArcLeadIn", .value = &ThreadJob::ArcLeadIn, .title = "Arc Lead-in",
   .section = StoreSection::Own, .key = "ArcLeadIn", .option = "--arc-lead-in",
   .meaning = "tangential quarter-circle arcs onto and off the thread instead of straight moves "
              "(always written with wear compensation)",
   .optionMinimum = 0, .optionMaximum = 1, .storedWhenNotDefault = true},
  // The teeth belong to the cutter: kept with TD, TD1, TL and TL1, shared by both programs.
  {.member = "TeethRows", .value = &ThreadJob::TeethRows, .title = "Teeth Rows", .emptyValue = 1,
   .section = StoreSection::Tool, .key = "TeethRows", .option = "--teeth-rows",
   .meaning = "rows of teeth of the thread mill: 1 a single-profile cutter, more a multi-tooth "
              "one that cuts the height of its teeth in one turn",
   .optionMinimum = 1, .optionMaximum = kMaxTeethRows, .meaningShowsRange = true,
   .storedWhenNotDefault = true},
  {.member = "ToothPitch", .value = &ThreadJob::ToothPitch, .title = "Tooth Pitch",
   .section = StoreSection::Tool, .key = "ToothPitch", .option = "--tooth-pitch",
   .meaning = "distance between the rows of teeth, mm (0, the default: the thread's pitch P / N; "
              "any other value must be that pitch)", .storedWhenNotDefault = true},
  // The controller preset chosen: the machine's, shared by both programs beside the machine
  // set-up (core/settings/Settings.h says when it is written), set by --controller.
  {.member = "Controller", .value = &ThreadJob::Controller, .title = "Controller",
   .section = StoreSection::GCode, .key = "Controller",
   .storedWhenNotDefault = true},
  // From the first part's measurement: the program's own, after the rows an existing file holds.
  {.member = "SizeCorrection", .value = &ThreadJob::SizeCorrection, .title = "Size Correction",
   .section = StoreSection::Own, .key = "SizeCorrection", .option = "--size-correction",
   .meaning = "size correction on the diameter, mm: positive cuts the thread larger (a larger "
              "hole, a larger stud), every pass's path radius moves by half of it",
   .optionMinimum = -static_cast<int>(kMaxSizeCorrection),
   .optionMaximum = static_cast<int>(kMaxSizeCorrection), .meaningShowsRange = true,
   .storedWhenNotDefault = true},
  // A re-cut belongs to the part in the machine: never kept, so each start cuts every pass.
  {.member = "FinishOnly", .value = &ThreadJob::FinishOnly, .title = "Finish Pass Only",
   .option = "--finish-only",
   .meaning = "write only the final pass (and the spring pass), to re-cut a gauged part after a "
              "size correction",
   .optionMinimum = 0, .optionMaximum = 1},
  {.member = "Standard", .value = &ThreadJob::Standard, .title = "Thread Standard",
   .section = StoreSection::Own, .key = "Standard", .option = "--standard",
   .meaning = "thread standard: iso-metric, or unified (Unified inch threads, D and P still in mm "
              "or P as threads per inch \"20tpi\"; --fit is then the class 1, 2 or 3, A outside "
              "and B inside)",
   .optionMinimum = 0, .optionMaximum = 1, .storedWhenNotDefault = true,
   .optionChoices = "iso-metric|unified"},
  // The size chosen by name, kept only once one is chosen: the program's own.
  {.member = "SizeDesignation", .value = &ThreadJob::SizeDesignation, .title = "Standard Size",
   .section = StoreSection::Own, .key = "Size", .storedWhenNotDefault = true,
   .storedOnlyWhileSet = true},
  // Machine set-up: the machine's, shared by both programs beside the header and footer.
  {.member = "ToolCall", .value = &ThreadJob::ToolCall, .title = "Tool Call",
   .section = StoreSection::GCode, .key = "ToolCall", .option = "--tool-call",
   .meaning = "change to the tool of Tool Number before the first move (T M6), then from the "
              "top of Z over the first position and down with its length offset where the "
              "controller applies one; Z is then the point of --length-point",
   .optionMinimum = 0, .optionMaximum = 1, .storedWhenNotDefault = true},
  {.member = "SpindleSpeed", .value = &ThreadJob::SpindleSpeed, .title = "Spindle Speed",
   .section = StoreSection::GCode, .key = "SpindleSpeed", .option = "--spindle-speed",
   .meaning = "start the spindle clockwise at this speed, rpm, before the first move (S M3; the "
              "climb and conventional senses assume a clockwise spindle); 0: no spindle start",
   .optionMinimum = 0, .optionMaximum = 100000, .storedWhenNotDefault = true},
  {.member = "Coolant", .value = &ThreadJob::Coolant, .title = "Coolant",
   .section = StoreSection::GCode, .key = "Coolant", .option = "--coolant",
   .meaning = "coolant before the first move: off, flood (M8) or mist (M7 where the controller "
              "has it)",
   .optionMinimum = 0, .optionMaximum = 2, .storedWhenNotDefault = true,
   .optionChoices = "off|flood|mist"},
  {.member = "SafeStart", .value = &ThreadJob::SafeStart, .title = "Safe Start",
   .section = StoreSection::GCode, .key = "SafeStart", .option = "--safe-start",
   .meaning = "set the plane, units, distance and feed modes (G17 G21 G90 G94) and cancel cutter "
              "compensation, length offset and canned cycles (G40 G49 G80) before the first move",
   .optionMinimum = 0, .optionMaximum = 1, .storedWhenNotDefault = true},
  {.member = "WorkOffset", .value = &ThreadJob::WorkOffset, .title = "Work Offset",
   .section = StoreSection::GCode, .key = "WorkOffset", .option = "--work-offset",
   .meaning = "the work offset chosen before the first move: none, or G54 to G59",
   .optionMinimum = 0, .optionMaximum = 6, .storedWhenNotDefault = true,
   .optionChoices = "none|G54|G55|G56|G57|G58|G59"},
  {.member = "EndRetract", .value = &ThreadJob::EndRetract, .title = "End Retract",
   .section = StoreSection::GCode, .key = "EndRetract", .option = "--end-retract",
   .meaning = "after the last move, retract to the top of Z in machine coordinates (GRBL: see "
              "--machine-homes) and cancel the length offset",
   .optionMinimum = 0, .optionMaximum = 1, .storedWhenNotDefault = true},
  {.member = "ProgramNumber", .value = &ThreadJob::ProgramNumber, .title = "Program Number",
   .emptyValue = 1, .section = StoreSection::GCode, .key = "ProgramNumber",
   .option = "--program-number", .meaning = "the O-number of controllers that read one",
   .optionMinimum = 1, .optionMaximum = 9999, .meaningShowsRange = true,
   .storedWhenNotDefault = true},
  {.member = "Decimals", .value = &ThreadJob::Decimals, .title = "Least Increment",
   .section = StoreSection::GCode, .key = "Decimals", .option = "--decimals",
   .meaning = "decimals of every axis, centre and feed word, the controller's least input "
              "increment (3: 0.001 mm); 0: the controller's own",
   .optionMinimum = 0, .optionMaximum = 6, .storedWhenNotDefault = true},
  {.member = "OffsetToCuttingPoint", .value = &ThreadJob::OffsetToCuttingPoint,
   .title = "Length Offset Point", .section = StoreSection::GCode, .key = "LengthOffsetPoint",
   .option = "--length-point",
   .meaning = "the point of the tool the machine's length offsets are measured to, whose Z a "
              "program with a tool call writes: end (the end of the tool; the cutting point is "
              "TL1 above it) or cutting (the cutting point)",
   .optionMinimum = 0, .optionMaximum = 1, .storedWhenNotDefault = true,
   .optionChoices = "end|cutting"},
  {.member = "MachineHomes", .value = &ThreadJob::MachineHomes, .title = "Machine Homes",
   .section = StoreSection::GCode, .key = "MachineHomes", .option = "--machine-homes",
   .meaning = "GRBL: the machine homes, so the retracts move in machine Z (G53 G0 Z, to "
              "--machine-retract); without it they go to the retract height in work "
              "coordinates",
   .optionMinimum = 0, .optionMaximum = 1, .storedWhenNotDefault = true},
  {.member = "MachineRetractZ", .value = &ThreadJob::MachineRetractZ, .title = "Machine Retract Z",
   .section = StoreSection::GCode, .key = "MachineRetractZ", .option = "--machine-retract",
   .meaning = "GRBL on a machine that homes: the machine Z of the retracts, mm (default -1, "
              "clear of the limit switch)",
   .storedWhenNotDefault = true},
  {.member = "WearCompensation", .value = &ThreadJob::WearCompensation,
   .title = "Wear Compensation", .section = StoreSection::GCode, .key = "WearCompensation",
   .option = "--compensation",
   .meaning = "cutter radius compensation at the control: off, or wear (the path is the nominal "
              "cutter's; G41 where the cutter climbs, G42 where it cuts conventionally, with "
              "M3; the D register holds only the wear, which the header says how to type)",
   .optionMinimum = 0, .optionMaximum = 1, .storedWhenNotDefault = true,
   .optionChoices = "off|wear"},
  {.member = "DRegister", .value = &ThreadJob::DRegister, .title = "D Register",
   .section = StoreSection::GCode, .key = "DRegister", .option = "--d-register",
   .meaning = "the D register of wear compensation; 0, the default: the Tool Number",
   .optionMinimum = 0, .optionMaximum = 9999, .meaningShowsRange = true,
   .storedWhenNotDefault = true},
});
// clang-format on

const std::span<const JobFieldRow> kJobFields{kRows};

namespace {

// Below this magnitude the start angle is stepped by 360 as typed; above it, stepping would
// take too many turns (or, past 2^56, no longer change the value), so the angle is first
// reduced by an exact fmod. Both give the same result wherever stepping is exact.
constexpr double kStepLimit = 360.0 * 65536.0;

// The exact remainder by 360, with the sign of `angle`; a zero remainder is +0, as the
// stepping reaches it.
double Reduced(double angle) {
  const double rest = std::fmod(angle, 360.0);
  return rest == 0 ? 0.0 : rest;
}

// The start angle brought into [0, 360), in steps of 360 as the user would count them.
double StartAngleInOneTurn(double angle) {
  if (angle < 0) {
    if (angle <= -kStepLimit) angle = Reduced(angle);
    while (angle < 0) angle = (Real(angle) + 360).Stored();
  }
  if (angle >= 360) {
    if (angle >= kStepLimit) angle = Reduced(angle);
    while (angle >= 360) angle = (Real(angle) - 360).Stored();
  }
  return angle;
}

double EmptyValueOf(const JobFieldRow& row, const ThreadJob& job, const ProgramTraits& traits) {
  switch (row.emptyRule) {
    case EmptyRule::ToolLength:
      return job.toolL;
    case EmptyRule::ProgramPitch:
      return traits.emptyPitch;
    case EmptyRule::Value:
      break;
  }
  return row.emptyValue;
}

// Changes the value used; the field keeps what was typed, except the start angle, whose
// reduction into one turn cuts the same thread and is written back.
void Correct(ThreadJob& job, double ThreadJob::*member, Field field, CorrectionKind kind,
             double value, NumberFormat format, JobReading& reading) {
  reading.corrections.push_back({kind, field, job.*member, value});
  if (kind == CorrectionKind::AngleReduced) {
    reading.rewrites.push_back({field, GeneralText(value, format)});
  }
  job.*member = value;
}

// Raises D to what the cutter and the pitch between starts need, the bolt's root depth on
// each side: D >= toolD + (2 × 7/8 × P × √3/2) / N for the 60° form. N = 0 throws before anything
// changes. A size chosen by name is never raised: a cutter too large for it is refused, with the
// largest cutter that fits, D - that depth.
void ApplyMinimumDiameter(ThreadJob& job, NumberFormat format, JobReading& reading) {
  const JobError fault = job.N == 0 ? JobError::StartsZero : JobError::LeastDiameterTooLarge;
  const ThreadForm& form = FormOf(job);
  const double least = Named(fault, [&] {
    return (Real(2 * form.boltRootEighths) * job.P * form.heightPerPitch /
            (Real(form.heightEighths) * job.N))
        .Stored();
  });
  if ((Real(job.D) - job.toolD) - least < Real(0)) {
    if (!job.SizeDesignation.empty()) {
      const double largest = Named(fault, [&] { return (Real(job.D) - least).Stored(); });
      throw JobRefused(JobErrorMessage(JobError::CutterTooLargeForSize,
                                       {GeneralText(job.toolD, format), job.SizeDesignation,
                                        GeneralText(std::floor(largest * 1e4) / 1e4, format)}));
    }
    const double raised = Named(fault, [&] { return (Real(least) + job.toolD).Stored(); });
    Correct(job, &ThreadJob::D, Field::D, CorrectionKind::DiameterRaised, raised, format, reading);
  }
}

// An input whose program would run the tool into the work or cut nothing: refused, not
// corrected or warned about. A clearance and a length below the point may be 0.
struct CrashRule {
  double ThreadJob::*value;
  bool zeroAllowed;
  JobError error;
};
constexpr std::array<CrashRule, 7> kCrashRules{{
    {&ThreadJob::toolD, false, JobError::ToolDiameterNotPositive},
    {&ThreadJob::toolL, false, JobError::ToolLengthNotPositive},
    {&ThreadJob::toolL1, true, JobError::ToolEndAbovePoint},
    {&ThreadJob::F, false, JobError::FeedNotPositive},
    {&ThreadJob::D, false, JobError::DiameterNotPositive},
    {&ThreadJob::G, true, JobError::ClearanceIntoWork},
    {&ThreadJob::L, false, JobError::LengthNotPositive},
}};

// The first such input, as its message: the value and, for a height, how far below it reaches.
std::optional<std::string> CrashRefusal(const ThreadJob& job) {
  for (const CrashRule& rule : kCrashRules) {
    const double value = job.*rule.value;
    if (rule.zeroAllowed ? value >= 0 : value > 0) continue;
    return JobErrorMessage(rule.error, {GeneralText(value), GeneralText(-value)});
  }
  return std::nullopt;
}

// A field text as the listing's header echoes it: with a point, whatever the field shows.
std::string ListingText(std::string text, NumberFormat format) {
  if (format.decimalSeparator != '.') {
    for (char& c : text) {
      if (c == format.decimalSeparator) c = '.';
    }
  }
  return text;
}

// The fields the listing's header echoes, and where the echo is kept.
struct EchoedField {
  Field field;
  double ThreadJob::*value;
  std::string ThreadJob::*text;
};
constexpr std::array<EchoedField, 8> kEchoedFields{{
    {Field::toolD, &ThreadJob::toolD, &ThreadJob::toolDText},
    {Field::D, &ThreadJob::D, &ThreadJob::DText},
    {Field::P, &ThreadJob::P, &ThreadJob::PText},
    {Field::L, &ThreadJob::L, &ThreadJob::LText},
    {Field::CX, &ThreadJob::CX, &ThreadJob::CXText},
    {Field::CY, &ThreadJob::CY, &ThreadJob::CYText},
    {Field::CZ, &ThreadJob::CZ, &ThreadJob::CZText},
    {Field::SA, &ThreadJob::SA, &ThreadJob::SAText},
}};

}  // namespace

const JobFieldRow& RowOf(Field field) {
  for (const JobFieldRow& row : kJobFields) {
    if (row.field == field) return row;
  }
  throw std::logic_error("A field without a row");
}

std::string_view FieldEditName(Field field) { return RowOf(field).editName; }

std::string RangeText(int minimum, int maximum) {
  return IntegerText(minimum) + " to " + IntegerText(maximum);
}

std::string OptionMeaning(const JobFieldRow& row) {
  std::string text(row.meaning);
  const auto words = [&](std::int32_t value, std::string_view word) {
    text += (value == 0 ? ": " : ", ") + IntegerText(value) + ' ' + std::string(word);
  };
  if (std::holds_alternative<std::int8_t ThreadJob::*>(row.value)) {
    for (const CentreModeName& name : kCentreModes)
      words(static_cast<int>(name.mode), name.caption);
    text += " (other values as a stored value)";
  } else if (std::holds_alternative<ThreadFit ThreadJob::*>(row.value)) {
    for (const ThreadFitRow& fit : kThreadFits) words(static_cast<int>(fit.fit), fit.caption);
  }
  if (row.meaningShowsRange) text += " (" + RangeText(row.optionMinimum, row.optionMaximum) + ")";
  if (std::holds_alternative<bool ThreadJob::*>(row.value) && row.optionChoices.empty()) {
    text += " (0|1)";
  }
  return text;
}

std::optional<double> PitchFromThreadsPerInch(std::string_view text, NumberFormat format) {
  std::string reduced;
  for (const char c : text) {
    if (std::isspace(static_cast<unsigned char>(c)) == 0)
      reduced += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (!reduced.ends_with("tpi")) return std::nullopt;
  reduced.resize(reduced.size() - 3);
  const std::optional<double> count = StrictNumber(reduced, format);
  if (!count || !(*count > 0)) return std::nullopt;
  const double pitch = 25.4 / *count;
  if (!std::isfinite(pitch) || !(pitch > 0)) return std::nullopt;
  return pitch;
}

std::optional<std::string> ThreadsPerInchText(double pitch, NumberFormat format) {
  if (!(pitch > 0) || !std::isfinite(pitch)) return std::nullopt;
  const double halves = std::round(2 * 25.4 / pitch);
  if (halves < 1 || halves > 2000) return std::nullopt;
  if (PitchFromThreadsPerInch(GeneralText(halves / 2) + "tpi") != pitch) return std::nullopt;
  return GeneralText(halves / 2, format) + "tpi";
}

std::string MemberText(const JobFieldRow& row, const ThreadJob& job, NumberFormat format) {
  // A pitch in inches is shown as threads per inch.
  if (row.field == Field::P && StandardOf(job).unit == kInch) {
    if (auto text = ThreadsPerInchText(job.P, format)) return *text;
  }
  return std::visit(
      Overloaded{
          [&](double ThreadJob::*m) { return GeneralText(job.*m, format); },
          [&](std::int32_t ThreadJob::*m) { return IntegerText(job.*m); },
          [&](std::string ThreadJob::*m) { return job.*m; },
          [&](bool ThreadJob::*m) { return std::string(job.*m ? "1" : "0"); },
          [&](std::int8_t ThreadJob::*m) { return IntegerText(job.*m); },
          [&](ThreadFit ThreadJob::*m) { return IntegerText(static_cast<std::int32_t>(job.*m)); },
          [&](ThreadDirection ThreadJob::*m) {
            return IntegerText(static_cast<std::int32_t>(job.*m));
          },
          [&](ThreadStandardId ThreadJob::*m) {
            return IntegerText(static_cast<std::int32_t>(job.*m));
          },
      },
      row.value);
}

std::int8_t CentreTypeFromInteger(std::int32_t value) {
  return static_cast<std::int8_t>(
      static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFFu));
}

void SetOptionFromInteger(const JobFieldRow& row, ThreadJob& job, std::int32_t value) {
  if (row.field) return;
  std::visit(
      Overloaded{
          [&](bool ThreadJob::*m) { job.*m = value != 0; },
          [&](std::int32_t ThreadJob::*m) { job.*m = value; },
          [&](std::int8_t ThreadJob::*m) { job.*m = CentreTypeFromInteger(value); },
          [&](ThreadFit ThreadJob::*m) { job.*m = static_cast<ThreadFit>(value); },
          [&](ThreadDirection ThreadJob::*m) { job.*m = static_cast<ThreadDirection>(value); },
          [&](ThreadStandardId ThreadJob::*m) { job.*m = static_cast<ThreadStandardId>(value); },
          [](auto) {},
      },
      row.value);
}

FieldTexts TextsFromJob(const ThreadJob& job, NumberFormat format) {
  FieldTexts texts;
  for (const JobFieldRow& row : kJobFields) {
    if (row.field) TextOf(texts, *row.field) = MemberText(row, job, format);
  }
  return texts;
}

void ApplyRewrites(FieldTexts& texts, const std::vector<FieldRewrite>& rewrites) {
  for (const FieldRewrite& rewrite : rewrites) TextOf(texts, rewrite.field) = rewrite.text;
}

void ReadJob(ThreadJob& job, const FieldTexts& texts, const ProgramTraits& traits,
             NumberFormat format, JobReading& reading) {
  reading = {};
  // The numbers, in the table's order: TL is read before L, whose empty value it is.
  for (const JobFieldRow& row : kJobFields) {
    if (!row.field) continue;
    const std::string& text = TextOf(texts, *row.field);
    ReadResult<double>& result = reading.fields[static_cast<std::size_t>(*row.field)];
    if (const auto* real = std::get_if<double ThreadJob::*>(&row.value)) {
      const std::optional<double> tpiPitch =
          row.field == Field::P ? PitchFromThreadsPerInch(text, format) : std::nullopt;
      result = tpiPitch ? ReadResult<double>{*tpiPitch, TextReading::Whole, {}}
                        : ReadNumber(text, EmptyValueOf(row, job, traits), format);
      job.** real = result.value;
    } else if (const auto* integer = std::get_if<std::int32_t ThreadJob::*>(&row.value)) {
      const ReadResult<std::int32_t> read =
          ReadInteger(text, static_cast<std::int32_t>(EmptyValueOf(row, job, traits)));
      job.** integer = read.value;
      result = {static_cast<double>(read.value), read.reading, read.dropped};
    }
  }

  // Refused before the rules that would correct it: the header and footer are still read, so
  // that what was typed is kept.
  if (const std::optional<std::string> refusal = CrashRefusal(job)) {
    job.Header = TextOf(texts, Field::Header);
    job.Footer = TextOf(texts, Field::Footer);
    throw JobRefused(*refusal);
  }
  if (job.L > job.toolL) {
    Correct(job, &ThreadJob::L, Field::L, CorrectionKind::LengthCut, job.toolL, format, reading);
  }
  if (traits.minimumDiameterRule) ApplyMinimumDiameter(job, format, reading);

  job.Header = TextOf(texts, Field::Header);
  job.Footer = TextOf(texts, Field::Footer);

  if (job.SA < 0 || job.SA >= 360) {
    Correct(job, &ThreadJob::SA, Field::SA, CorrectionKind::AngleReduced,
            StartAngleInOneTurn(job.SA), format, reading);
  }

  FieldTexts shown = texts;
  ApplyRewrites(shown, reading.rewrites);
  for (const EchoedField& echoed : kEchoedFields) {
    const bool whole =
        reading.fields[static_cast<std::size_t>(echoed.field)].reading == TextReading::Whole &&
        !IsCorrected(reading, echoed.field);
    job.*echoed.text =
        whole ? ListingText(TextOf(shown, echoed.field), format) : GeneralText(job.*echoed.value);
  }
}

bool IsCorrected(const JobReading& reading, Field field) {
  return std::ranges::any_of(reading.corrections, [field](const Correction& correction) {
    return correction.field == field && correction.kind != CorrectionKind::AngleReduced;
  });
}

void UndoCorrections(ThreadJob& job, const JobReading& reading) {
  // Each field is corrected once at most, by one rule.
  for (const Correction& c : reading.corrections) {
    if (c.kind == CorrectionKind::AngleReduced) continue;  // the field shows the reduced angle
    job.*std::get<double ThreadJob::*>(RowOf(c.field).value) = c.from;
  }
}

}  // namespace vane::core
