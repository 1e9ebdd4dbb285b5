#include "core/job/JobFields.h"

#include <cmath>
#include <stdexcept>

#include "core/job/JobErrors.h"
#include "core/job/Overloaded.h"
#include "core/path/ToothLevels.h"
#include "core/text/Real.h"

namespace vane::core {

// clang-format off
const std::array<JobFieldRow, 38> kJobFields{{
  // member, value, field, edit name, title, empty value, empty rule, section, key, climb only,
  // option, meaning, option range, help rank, stored when not default, option words
  {"toolD", &ThreadJob::toolD, Field::toolD, "toolDEdit", "Tool Diameter TD", 6, EmptyRule::Value,
   StoreSection::Tool, "toolD", false, "--toolD", "diameter of the cutter tips (TD), mm", 1, 0, 0},
  {"toolD1", &ThreadJob::toolD1, Field::toolD1, "toolD1Edit", "Tool Neck Diameter TD1", 4,
   EmptyRule::Value, StoreSection::Tool, "toolD1", false, "--toolD1",
   "diameter of the cutter neck (TD1), mm", 1, 0, 1},
  {"toolL", &ThreadJob::toolL, Field::toolL, "toolLEdit", "Tool Length TL", 12,
   EmptyRule::Value, StoreSection::Tool, "toolL", false, "--toolL",
   "usable length of the tool (TL), mm", 1, 0, 2},
  {"toolL1", &ThreadJob::toolL1, Field::toolL1, "toolL1Edit", "Length below point TL1", 2,
   EmptyRule::Value, StoreSection::Tool, "toolL1", false, "--toolL1",
   "length of the tool below the cutting point (TL1), mm", 1, 0, 3},
  {"toolN", &ThreadJob::toolN, Field::toolN, "toolNEdit", "Tool Number", 0, EmptyRule::Value,
   StoreSection::Tool, "toolN", false, "--toolN", "tool number", 1, 0, 4},
  {"UseG901", &ThreadJob::UseG901, std::nullopt, "", "Use G90.1 and G91.1 Codes", 0,
   EmptyRule::Value, StoreSection::Tool, "Use G90.1", false, "--g901",
   "write the G90.1 and G91.1 words (0|1)", 0, 1, 18},
  {"F", &ThreadJob::F, Field::F, "FEdit", "Feed Rate F", 100, EmptyRule::Value, StoreSection::Own,
   "F", false, "--F", "surface feed rate, mm/min", 1, 0, 9},
  {"CX", &ThreadJob::CX, Field::CX, "CXEdit", "Centre X CX", 0, EmptyRule::Value,
   StoreSection::Own, "CX", false, "--CX", "X of the thread centre, mm", 1, 0, 5},
  {"CY", &ThreadJob::CY, Field::CY, "CYEdit", "Centre Y CY", 0, EmptyRule::Value,
   StoreSection::Own, "CY", false, "--CY", "Y of the thread centre, mm", 1, 0, 6},
  {"CZ", &ThreadJob::CZ, Field::CZ, "CZEdit", "Centre Z CZ", 0, EmptyRule::Value,
   StoreSection::Own, "CZ", false, "--CZ", "Z of the top of the thread, mm", 1, 0, 7},
  {"SA", &ThreadJob::SA, Field::SA, "SAEdit", "Start Angle SA", 0, EmptyRule::Value,
   StoreSection::Own, "SA", false, "--SA", "start angle, degrees", 1, 0, 14},
  {"N", &ThreadJob::N, Field::N, "NEdit", "Number of Starts N", 1, EmptyRule::Value,
   StoreSection::Own, "N", false, "--N", "number of starts", 1, 0, 12},
  {"D", &ThreadJob::D, Field::D, "DEdit", "Diameter D", 12, EmptyRule::Value, StoreSection::Own,
   "D", false, "--D", "thread diameter, mm", 1, 0, 8},
  {"G", &ThreadJob::G, Field::G, "GEdit", "Gap/Clearance G", 2, EmptyRule::Value,
   StoreSection::Own, "G", false, "--G",
   "gap between the tool and the work at clearance height, mm", 1, 0, 10},
  {"L", &ThreadJob::L, Field::L, "LEdit", "Length of Thread L", 0, EmptyRule::ToolLength,
   StoreSection::Own, "L", false, "--L", "thread length, mm", 1, 0, 11},
  {"P", &ThreadJob::P, Field::P, "PEdit", "Lead/Pitch P", 0, EmptyRule::ProgramPitch,
   StoreSection::Own, "P", false, "--P", "pitch (the lead of each start), mm", 1, 0, 13},
  {"CentreType", &ThreadJob::CentreType, std::nullopt, "", "Arc Centre Definition", 0,
   EmptyRule::Value, StoreSection::Own, "CentreType", false, "--centre-type",
   "arc centre mode: 0 Absolute, 1 C-P1, 2 P1-C, 3 C-P2, 4 P2-C (other values as a stored value)",
   1, 0, 17},
  {"ClimbMill", &ThreadJob::ClimbMill, std::nullopt, "", "Climb Mill", 0, EmptyRule::Value,
   StoreSection::Own, "ClimbMill", true, "--climb", "climb milling from the bottom up (0|1)", 0,
   1, 19},
  {"Header", &ThreadJob::Header, Field::Header, "GCodeHeaderEdit", "G Code Header", 0,
   EmptyRule::Value, StoreSection::GCode, "Header", false, "--header",
   "G-code line before the program", 1, 0, 15},
  {"Footer", &ThreadJob::Footer, Field::Footer, "GCodeFooterEdit", "G Code Footer", 0,
   EmptyRule::Value, StoreSection::GCode, "Footer", false, "--footer",
   "G-code line after the program", 1, 0, 16},
  {"Fit", &ThreadJob::Fit, std::nullopt, "", "Thread Fit", 0, EmptyRule::Value,
   StoreSection::Own, "Fit", false, "--fit", "thread fit: 0 exact size, 1 close, 2 medium, 3 free",
   0, 3, 20, true},
  {"Hand", &ThreadJob::Hand, std::nullopt, "", "Thread Direction", 0, EmptyRule::Value,
   StoreSection::Own, "Hand", false, "--hand", "thread direction: 0 right hand, 1 left hand", 0, 1,
   21, true},
  {"Passes", &ThreadJob::Passes, std::nullopt, "", "Radial Passes", 1, EmptyRule::Value,
   StoreSection::Own, "Passes", false, "--passes",
   "number of radial passes, each deeper than the last (1 to 10)", 1, kMaxPasses, 22, true},
  {"EqualChipArea", &ThreadJob::EqualChipArea, std::nullopt, "", "Equal Chip Area", 0,
   EmptyRule::Value, StoreSection::Own, "PassRule", false, "--pass-rule",
   "depth of the passes: equal-depth, or equal-area (the depth after pass k of K is the full "
   "depth times the square root of k/K)", 0, 1, 23, true, "equal-depth|equal-area"},
  {"SpringPass", &ThreadJob::SpringPass, std::nullopt, "", "Spring Pass", 0, EmptyRule::Value,
   StoreSection::Own, "SpringPass", false, "--spring-pass",
   "cut the last pass once more at the same radius (0|1)", 0, 1, 24, true},
  {"RetractHeight", &ThreadJob::RetractHeight, std::nullopt, "", "Retract Height", 0,
   EmptyRule::Value, StoreSection::Own, "RetractHeight", false, "--retract-height",
   "Z of the rapids between positions, mm (never below the clearance height, which is the "
   "default)", 1, 0, 26, true},
  {"ArcLeadIn", &ThreadJob::ArcLeadIn, std::nullopt, "", "Arc Lead-in", 0, EmptyRule::Value,
   StoreSection::Own, "ArcLeadIn", false, "--arc-lead-in",
   "tangential quarter-circle arcs onto and off the thread instead of straight moves (0|1)", 0,
   1, 27, true},
  // The teeth belong to the cutter: kept with TD, TD1, TL and TL1, shared by both programs.
  {"TeethRows", &ThreadJob::TeethRows, std::nullopt, "", "Teeth Rows", 1, EmptyRule::Value,
   StoreSection::Tool, "TeethRows", false, "--teeth-rows",
   "rows of teeth of the thread mill: 1 a single-profile cutter, more a multi-tooth one that "
   "cuts the height of its teeth in one turn (1 to 100)", 1, kMaxTeethRows, 28, true},
  {"ToothPitch", &ThreadJob::ToothPitch, std::nullopt, "", "Tooth Pitch", 0, EmptyRule::Value,
   StoreSection::Tool, "ToothPitch", false, "--tooth-pitch",
   "distance between the rows of teeth, mm (0, the default: the thread's pitch P / N; any other "
   "value must be that pitch)", 1, 0, 29, true},
  // The controller preset chosen: the program's own choice, set by --controller.
  {"Controller", &ThreadJob::Controller, std::nullopt, "", "Controller", 0, EmptyRule::Value,
   StoreSection::Own, "Controller", false, "", "", 1, 0, 30, true},
  // Machine set-up: the machine's, shared by both programs beside the header and footer.
  {"ToolCall", &ThreadJob::ToolCall, std::nullopt, "", "Tool Call", 0, EmptyRule::Value,
   StoreSection::GCode, "ToolCall", false, "--tool-call",
   "change to the tool of Tool Number before the first move (T M6), with its length offset "
   "where the controller applies one (0|1)", 0, 1, 31, true},
  {"SpindleSpeed", &ThreadJob::SpindleSpeed, std::nullopt, "", "Spindle Speed", 0,
   EmptyRule::Value, StoreSection::GCode, "SpindleSpeed", false, "--spindle-speed",
   "start the spindle clockwise at this speed, rpm, before the first move (S M3; the climb and "
   "conventional senses assume a clockwise spindle); 0: no spindle start", 0, 100000, 32, true},
  {"Coolant", &ThreadJob::Coolant, std::nullopt, "", "Coolant", 0, EmptyRule::Value,
   StoreSection::GCode, "Coolant", false, "--coolant",
   "coolant before the first move: off, flood (M8) or mist (M7 where the controller has it)", 0,
   2, 33, true, "off|flood|mist"},
  {"SafeStart", &ThreadJob::SafeStart, std::nullopt, "", "Safe Start", 0, EmptyRule::Value,
   StoreSection::GCode, "SafeStart", false, "--safe-start",
   "cancel cutter compensation, length offset and canned cycles (G40 G49 G80) before the first "
   "move (0|1)", 0, 1, 34, true},
  {"WorkOffset", &ThreadJob::WorkOffset, std::nullopt, "", "Work Offset", 0, EmptyRule::Value,
   StoreSection::GCode, "WorkOffset", false, "--work-offset",
   "the work offset chosen before the first move: none, or G54 to G59", 0, 6, 35, true,
   "none|G54|G55|G56|G57|G58|G59"},
  {"EndRetract", &ThreadJob::EndRetract, std::nullopt, "", "End Retract", 0, EmptyRule::Value,
   StoreSection::GCode, "EndRetract", false, "--end-retract",
   "after the last move, retract to the top of Z in machine coordinates and cancel the length "
   "offset (0|1)", 0, 1, 36, true},
  {"ProgramNumber", &ThreadJob::ProgramNumber, std::nullopt, "", "Program Number", 1,
   EmptyRule::Value, StoreSection::GCode, "ProgramNumber", false, "--program-number",
   "the O-number of controllers that read one (1 to 9999)", 1, 9999, 37, true},
  {"Decimals", &ThreadJob::Decimals, std::nullopt, "", "Least Increment", 0, EmptyRule::Value,
   StoreSection::GCode, "Decimals", false, "--decimals",
   "decimals of every axis, centre and feed word, the controller's least input increment (3: "
   "0.001 mm); 0: the controller's own", 0, 6, 38, true},
}};
// clang-format on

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

void Correct(ThreadJob& job, double ThreadJob::*member, Field field, CorrectionKind kind,
             double value, NumberFormat format, JobReading& reading) {
  reading.corrections.push_back({kind, field, job.*member, value});
  reading.rewrites.push_back({field, GeneralText(value, format)});
  job.*member = value;
}

// Raises D to what the cutter and the pitch between starts need:
// D >= toolD + (14 × P × √3/2) / (8 × N). N = 0 throws before anything changes.
void ApplyMinimumDiameter(ThreadJob& job, NumberFormat format, JobReading& reading) {
  const JobError fault = job.N == 0 ? JobError::StartsZero : JobError::LeastDiameterTooLarge;
  const double least = Named(
      fault, [&] { return (Real(14) * job.P * kHalfRootThree / (Real(8) * job.N)).Stored(); });
  if ((Real(job.D) - job.toolD) - least < Real(0)) {
    const double raised = Named(fault, [&] { return (Real(least) + job.toolD).Stored(); });
    Correct(job, &ThreadJob::D, Field::D, CorrectionKind::DiameterRaised, raised, format, reading);
  }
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

std::string MemberText(const JobFieldRow& row, const ThreadJob& job, NumberFormat format) {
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
      result = ReadNumber(text, EmptyValueOf(row, job, traits), format);
      job.** real = result.value;
    } else if (const auto* integer = std::get_if<std::int32_t ThreadJob::*>(&row.value)) {
      const ReadResult<std::int32_t> read =
          ReadInteger(text, static_cast<std::int32_t>(EmptyValueOf(row, job, traits)));
      job.** integer = read.value;
      result = {static_cast<double>(read.value), read.reading, read.dropped};
    }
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
        reading.fields[static_cast<std::size_t>(echoed.field)].reading == TextReading::Whole;
    job.*echoed.text =
        whole ? ListingText(TextOf(shown, echoed.field), format) : GeneralText(job.*echoed.value);
  }
}

}  // namespace vane::core
