#include "vane/VaneOptions.h"

#include <CLI/CLI.hpp>
#include <array>
#include <cctype>
#include <ostream>
#include <string_view>
#include <utility>

#include "core/PathFigures.h"
#include "core/Settings.h"
#include "external/ExternalProgram.h"
#include "internal/InternalProgram.h"

namespace vane::cli {
namespace {

struct FieldOption {
  core::Field field;
  const char* name;
  const char* meaning;
};

// The option of every edit field; TEXT is what the user would type into that field.
constexpr std::array<FieldOption, core::kFieldCount> kFieldOptions{{
    {core::Field::toolD, "--toolD", "diameter of the cutter tips (TD), mm"},
    {core::Field::toolD1, "--toolD1", "diameter of the cutter neck (TD1), mm"},
    {core::Field::toolL, "--toolL", "usable length of the tool (TL), mm"},
    {core::Field::toolL1, "--toolL1", "length of the tool below the cutting point (TL1), mm"},
    {core::Field::toolN, "--toolN", "tool number"},
    {core::Field::CX, "--CX", "X of the thread centre, mm"},
    {core::Field::CY, "--CY", "Y of the thread centre, mm"},
    {core::Field::CZ, "--CZ", "Z of the top of the thread, mm"},
    {core::Field::D, "--D", "thread diameter, mm"},
    {core::Field::F, "--F", "surface feed rate, mm/min"},
    {core::Field::G, "--G", "gap between the tool and the work at clearance height, mm"},
    {core::Field::L, "--L", "thread length, mm"},
    {core::Field::N, "--N", "number of starts"},
    {core::Field::P, "--P", "pitch (the lead of each start), mm"},
    {core::Field::SA, "--SA", "start angle, degrees"},
    {core::Field::Header, "--header", "G-code line before the program"},
    {core::Field::Footer, "--footer", "G-code line after the program"},
}};

constexpr std::string_view kUsage =
    "Usage: vane internal [OPTIONS]   write an internal-thread program (Borevane)\n"
    "       vane external [OPTIONS]   write an external-thread program (Studvane)\n"
    "Run 'vane internal --help' or 'vane external --help' for the options.\n";

constexpr std::string_view kHelpFooter =
    "Each field option takes the text as typed into the window's field: an empty TEXT gives\n"
    "the field's empty-field value, unreadable text its default. Fields not given keep the\n"
    "loaded job's values. The program goes out with every line ended by CR LF.\n"
    "Exit status: 0 program written, 1 error of the job or the output, 2 wrong command line.";

// Everything the options of either subcommand write to; only one subcommand ever runs.
struct OptionValues {
  std::array<std::string, core::kFieldCount> fieldTexts;
  std::string settings;
  std::int32_t centreType = 0;
  int useG901 = 0;
  int climbMill = 0;
  int fit = 0;
  int hand = 0;
  std::string decimalSeparator;
  std::string output;
};

// A separator must leave numbers readable: one visible character that is neither a digit,
// a sign nor an exponent letter.
std::string CheckSeparator(const std::string& text) {
  if (text.size() != 1) return "the decimal separator must be a single character";
  const auto c = static_cast<unsigned char>(text[0]);
  if (std::isgraph(c) == 0 || std::isdigit(c) != 0 || c == '+' || c == '-' || c == 'e' ||
      c == 'E') {
    return "the decimal separator cannot be '" + text + "'";
  }
  return {};
}

// A field holds one line, as typed into a window.
std::string CheckOneLine(const std::string& text) {
  if (text.find_first_of("\r\n") != std::string::npos) return "a field holds one line of text";
  return {};
}

std::string CheckNotEmpty(const std::string& text) {
  return text.empty() ? "the file name is empty" : std::string();
}

void AddJobOptions(CLI::App& command, OptionValues& values, bool internal) {
  command.footer(std::string(kHelpFooter));
  command
      .add_option("--settings", values.settings,
                  "start from the job stored in this Data.ini (read only, never written); "
                  "without it, from the initial values")
      ->check(CLI::ExistingFile);
  for (std::size_t i = 0; i < kFieldOptions.size(); ++i) {
    command.add_option(kFieldOptions[i].name, values.fieldTexts[i], kFieldOptions[i].meaning)
        ->check(CLI::Validator(CheckOneLine, ""));
  }
  command.add_option("--centre-type", values.centreType,
                     "arc centre mode: 0 Absolute, 1 C-P1, 2 P1-C, 3 C-P2, 4 P2-C "
                     "(other values as a stored value)");
  command.add_option("--g901", values.useG901, "write the G90.1 and G91.1 words (0|1)")
      ->check(CLI::Range(0, 1));
  if (internal) {
    command.add_option("--climb", values.climbMill, "climb milling from the bottom up (0|1)")
        ->check(CLI::Range(0, 1));
  }
  command.add_option("--fit", values.fit, "thread fit: 0 exact size, 1 close, 2 medium, 3 free")
      ->check(CLI::Range(0, 3));
  command.add_option("--hand", values.hand, "thread direction: 0 right hand, 1 left hand")
      ->check(CLI::Range(0, 1));
  command
      .add_option("--decimal-separator", values.decimalSeparator,
                  "instead of the one of the regional settings (locale)")
      ->check(CLI::Validator(CheckSeparator, "C"));
  command
      .add_option("-o", values.output, "write the program to this file instead of standard output")
      ->check(CLI::Validator(CheckNotEmpty, "FILE"));
}

// --- Path report ---------------------------------------------------------------------------

struct ReportValues {
  bool report = false;
  double rapidRate = core::kDefaultRapidRate;
};

void AddReportOptions(CLI::App& command, ReportValues& values) {
  command.add_flag("--report", values.report,
                   "after the program, write its cutting length, rapid length and estimated "
                   "cycle time to standard error; the feed is taken along the tool centre's "
                   "path, as LinuxCNC does (some controllers hold F in the plane of the arc)");
  command
      .add_option("--rapid-rate", values.rapidRate,
                  "rapid traverse rate for the cycle time, mm/min (default 5000)")
      ->check(CLI::PositiveNumber);
}

void ApplyReportOptions(const ReportValues& values, VaneRequest& request) {
  request.report = values.report;
  request.rapidRate = values.rapidRate;
}

// -------------------------------------------------------------------------------------------

bool Given(const CLI::App& command, const char* name) {
  return command.get_option(name)->count() > 0;
}

VaneRequest RequestFrom(const CLI::App& command, const OptionValues& values, bool internal) {
  VaneRequest request;
  request.traits = internal ? &core::kBorevane : &core::kStudvane;
  request.generate =
      internal ? &internal::GenerateInternalProgram : &external::GenerateExternalProgram;
  if (Given(command, "--settings")) request.settings = values.settings;
  for (std::size_t i = 0; i < kFieldOptions.size(); ++i) {
    if (Given(command, kFieldOptions[i].name)) {
      request.fieldTexts.emplace_back(kFieldOptions[i].field, values.fieldTexts[i]);
    }
  }
  if (Given(command, "--centre-type"))
    request.centreType = core::CentreTypeFromInteger(values.centreType);
  if (Given(command, "--g901")) request.useG901 = values.useG901 != 0;
  if (internal && Given(command, "--climb")) request.climbMill = values.climbMill != 0;
  if (Given(command, "--fit")) request.fit = static_cast<core::ThreadFit>(values.fit);
  if (Given(command, "--hand")) request.hand = static_cast<core::ThreadDirection>(values.hand);
  if (Given(command, "--decimal-separator")) request.decimalSeparator = values.decimalSeparator[0];
  if (Given(command, "-o")) request.output = values.output;
  return request;
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err) {
  CLI::App app{
      "Writes the G-code program that mills a metric screw thread by helical "
      "interpolation, byte for byte as the windows save it.",
      "vane"};
  app.set_version_flag("--version", std::string("vane ") + VANE_VERSION);
  app.require_subcommand(1);
  app.footer(std::string(kHelpFooter));
  OptionValues values;
  CLI::App* internalCommand =
      app.add_subcommand("internal", "write an internal-thread program (the Borevane generator)");
  CLI::App* externalCommand =
      app.add_subcommand("external", "write an external-thread program (the Studvane generator)");
  AddJobOptions(*internalCommand, values, true);
  AddJobOptions(*externalCommand, values, false);
  ReportValues reportValues;
  AddReportOptions(*internalCommand, reportValues);
  AddReportOptions(*externalCommand, reportValues);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
      app.exit(e, out, err);  // --help or --version
      return {std::nullopt, kExitSuccess};
    }
    err << "vane: " << e.what() << "\n" << kUsage;
    return {std::nullopt, kExitUsage};
  }
  const bool internal = internalCommand->parsed();
  VaneRequest request =
      RequestFrom(internal ? *internalCommand : *externalCommand, values, internal);
  ApplyReportOptions(reportValues, request);
  return {std::move(request), kExitSuccess};
}

}  // namespace vane::cli
