#include "vane/VaneOptions.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string_view>
#include <utility>

#include "core/BuildConfig.h"
#include "core/model/PositionText.h"
#include "core/path/PathFigures.h"
#include "external/ExternalProgram.h"
#include "internal/InternalProgram.h"
#include "vane/UserSettings.h"

namespace vane::cli {
namespace {

constexpr std::string_view kUsage =
    "Usage: vane internal [OPTIONS]   write an internal-thread program (Borevane)\n"
    "       vane external [OPTIONS]   write an external-thread program (Studvane)\n"
    "Run 'vane internal --help' or 'vane external --help' for the options.\n";

constexpr std::string_view kHelpFooter =
    "Each field option takes the text as typed into the window's field: an empty TEXT gives\n"
    "the field's empty-field value, unreadable text its default. Fields not given keep the\n"
    "loaded job's values. The program goes out with every line ended by CR LF.\n"
    "Warnings about the job go to standard error as \"warning: ...\"; the program is still\n"
    "written unless --strict is given.\n"
    "Exit status:\n"
    "  0  the program was written\n"
    "  1  an error of the job or the output, or a job with no program (a pitch of 0)\n"
    "  2  a wrong command line\n"
    "  3  warnings with --strict (nothing written)";

// Everything the options of either subcommand write to; only one subcommand ever runs. The
// option values are indexed by their row of kJobFields.
struct OptionValues {
  OptionValues()
      : texts(core::kJobFields.size()),
        numbers(core::kJobFields.size()),
        reals(core::kJobFields.size()) {}
  std::vector<std::string> texts;     // the field options
  std::vector<std::int32_t> numbers;  // the menu options
  std::vector<double> reals;          // the menu options in mm
  std::vector<std::string> at;        // --at, in order
  std::string positionsFile;
  std::string settings;
  std::string decimalSeparator;
  std::string output;
  bool strict = false;
};

// The job's rows that have an option for this program, in the table's order (that of --help).
std::vector<std::size_t> OptionRows(bool internal) {
  std::vector<std::size_t> rows;
  for (std::size_t i = 0; i < core::kJobFields.size(); ++i) {
    const core::JobFieldRow& row = core::kJobFields[i];
    if (!row.option.empty() && (internal || !row.climbMillOnly)) rows.push_back(i);
  }
  return rows;
}

// A length in mm: a finite number with a point.
std::string CheckLength(const std::string& text) {
  if (core::StrictNumber(text, core::NumberFormat{'.'})) return {};
  return "'" + text + "' is not a number (write it with a point)";
}

// The words of an option that takes words for 0, 1, ...
std::map<std::string, std::int32_t> ChoiceWords(std::string_view choices) {
  std::map<std::string, std::int32_t> words;
  std::int32_t value = 0;
  while (!choices.empty()) {
    const std::size_t bar = choices.find('|');
    words.emplace(std::string(choices.substr(0, bar)), value++);
    choices.remove_prefix(bar == std::string_view::npos ? choices.size() : bar + 1);
  }
  return words;
}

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
  command
      .add_flag("--user-settings",
                "start from the Data.ini that Borevane and Studvane use (read only; the user's "
                "configuration folder for an installed copy)")
      ->excludes("--settings");
  for (const std::size_t i : OptionRows(internal)) {
    const core::JobFieldRow& row = core::kJobFields[i];
    const std::string name(row.option);
    const std::string meaning = core::OptionMeaning(row);
    CLI::Option* option = nullptr;
    if (row.field) {
      option = command.add_option(name, values.texts[i], meaning)
                   ->check(CLI::Validator(CheckOneLine, ""));
    } else if (std::holds_alternative<double core::ThreadJob::*>(row.value)) {
      option = command.add_option(name, values.reals[i], meaning)
                   ->check(CLI::Validator(CheckLength, "Z"));
      if (row.optionMinimum <= row.optionMaximum) {
        option->check(CLI::Range(static_cast<double>(row.optionMinimum),
                                 static_cast<double>(row.optionMaximum)));
      }
    } else if (!row.optionChoices.empty()) {
      option = command.add_option(name, values.numbers[i], meaning)
                   ->transform(CLI::CheckedTransformer(ChoiceWords(row.optionChoices)));
    } else {
      option = command.add_option(name, values.numbers[i], meaning);
      if (row.optionMinimum <= row.optionMaximum) {
        option->check(CLI::Range(row.optionMinimum, row.optionMaximum));
      }
    }
    option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  }
  command.add_option("--at", values.at,
                     "X,Y of a further thread centre, after CX, CY (repeatable; numbers with a "
                     "point; with --decimal-separator , write X;Y); replaces the loaded "
                     "positions");
  command
      .add_option("--positions", values.positionsFile,
                  "a file of further thread centres after those of --at: one X,Y or X;Y or "
                  "X<tab>Y per line, numbers with a point; a header line and blank lines are "
                  "skipped")
      ->check(CLI::ExistingFile);
  command
      .add_option("--decimal-separator", values.decimalSeparator,
                  "instead of the one of the regional settings (locale)")
      ->check(CLI::Validator(CheckSeparator, "C"));
  command
      .add_option("-o", values.output,
                  "write the program to this file instead of standard output ('-': standard "
                  "output)")
      ->check(CLI::Validator(CheckNotEmpty, "FILE"));
  command.add_flag("--strict", values.strict,
                   "every warning counts: write nothing and exit 3 when the job has one");
  for (CLI::Option* option : command.get_options()) {
    if (option->get_name() == "--at") continue;                     // every one counts
    option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);  // the last one given counts
  }
}

// --- Standard sizes and controller presets ---------------------------------------------------

struct PresetValues {
  std::string size;
  std::string controller;
};

std::string CheckSize(const std::string& text) {
  if (core::FindStandardSize(text) != nullptr || core::ReadUnifiedDesignation(text)) return {};
  std::string message = "unknown thread size '" + text + "'";
  std::vector<std::string> names;
  for (const core::StandardSize* size : core::NearestStandardSizes(text))
    names.emplace_back(size->designation);
  if (names.empty()) {
    for (const core::UnifiedSize* size : core::NearestUnifiedSizes(text))
      names.push_back(core::DesignationText(*size));
  }
  for (std::size_t i = 0; i < names.size(); ++i)
    message += (i == 0 ? "; the nearest are " : ", ") + names[i];
  if (names.empty()) {
    message +=
        "; sizes are written as M12 (coarse pitch) or M12x1.25, or as Unified threads "
        "1/4-20 UNC-2B or #10-32 UNF";
  }
  return message;
}

std::string ControllerKeys() {
  std::string keys;
  for (const core::ControllerPreset& preset : core::ControllerPresets())
    keys += (keys.empty() ? "" : ", ") + std::string(preset.key);
  return keys;
}

std::string CheckController(const std::string& text) {
  if (core::FindControllerPreset(text) != nullptr) return {};
  return "unknown controller '" + text + "'; one of " + ControllerKeys();
}

void AddPresetOptions(CLI::App& command, PresetValues& values) {
  command
      .add_option(
          "--size", values.size,
          "ISO metric thread: M12 (coarse pitch) or M12x1.25, or Unified inch thread: "
          "1/4-20 UNC-2B, #10-32 UNF, .250-20 UNC (the Unified standard, and the class as "
          "--fit when written); sets D, P and N = 1 before the field options, and keeps the "
          "size by name unless --D, --P or --N is given: a hole's diameter is then not "
          "raised, and a cutter too large for it is refused")
      ->check(CLI::Validator(CheckSize, "SIZE"));
  command
      .add_option("--controller", values.controller,
                  "write the program in a controller's dialect (numbers, framing, comments, the "
                  "words it reads), with its arc centre mode and G90.1 option set before "
                  "--centre-type and --g901: " +
                      ControllerKeys())
      ->check(CLI::Validator(CheckController, "NAME"));
}

void AddPresetRequest(const CLI::App& command, const PresetValues& values, VaneRequest& request) {
  if (command.get_option("--size")->count() > 0) {
    request.size = core::FindStandardSize(values.size);
    if (request.size == nullptr) request.unifiedSize = core::ReadUnifiedDesignation(values.size);
  }
  if (command.get_option("--controller")->count() > 0)
    request.controller = core::FindControllerPreset(values.controller);
}

// --- The cutter library ------------------------------------------------------------------------

void AddCutterOption(CLI::App& command, std::string& name) {
  command.add_option("--cutter", name,
                     "a cutter of the library Cutters.ini beside the settings file in use "
                     "(--settings, else the Data.ini of --user-settings): its TD, TD1, TL, TL1, "
                     "tool number and teeth, before the field options");
}

// The cutter of --cutter from the library beside the settings in use, or the message of a
// usage error; what the library could not read goes to `err` as notes.
std::string ReadCutter(const CLI::App& command, const OptionValues& values, const std::string& name,
                       VaneRequest& request, std::ostream& err) {
  if (command.get_option("--cutter")->count() == 0) return {};
  const std::filesystem::path path = core::CutterLibraryPath(
      command.get_option("--settings")->count() > 0 ? std::filesystem::path(values.settings)
                                                    : UserSettingsFile());
  const core::CutterLibrary library = core::LoadCutterLibrary(path);
  for (const std::string& note : library.notes) err << "note: " << note << '\n';
  if (const core::Cutter* cutter = core::FindCutter(library, name)) {
    if (core::LacksToothPitch(*cutter) && command.get_option("--tooth-pitch")->count() == 0) {
      return "--cutter: the cutter '" + cutter->name + "' has " +
             std::to_string(cutter->teethRows) + " rows of teeth but no tooth pitch in " +
             path.string() + "; give the pitch its teeth are ground for with --tooth-pitch";
    }
    request.cutter = *cutter;
    return {};
  }
  std::string message = "--cutter: no cutter named '" + name + "' in " + path.string();
  const std::vector<std::string> nearest = core::NearestCutterNames(library, name);
  for (std::size_t i = 0; i < nearest.size(); ++i)
    message += (i == 0 ? "; the nearest are " : ", ") + nearest[i];
  if (nearest.empty()) message += ", which holds no cutter";
  return message;
}

// ------------------------------------------------------------------------------------------------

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
                  "rapid traverse rate for the cycle time, mm/min (default " +
                      core::GeneralText(core::kDefaultRapidRate) + ")")
      ->check(CLI::Range(core::kMinRapidRate, core::kMaxRapidRate));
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
  request.geometry = internal ? &internal::InternalGeometry : &external::ExternalGeometry;
  if (Given(command, "--settings")) request.settings = values.settings;
  request.userSettings = Given(command, "--user-settings");
  for (const std::size_t i : OptionRows(internal)) {
    const core::JobFieldRow& row = core::kJobFields[i];
    if (!Given(command, std::string(row.option).c_str())) continue;
    if (row.field) {
      request.fieldTexts.emplace_back(*row.field, values.texts[i]);
    } else if (std::holds_alternative<double core::ThreadJob::*>(row.value)) {
      request.realOptions.emplace_back(&row, values.reals[i]);
    } else {
      request.options.emplace_back(&row, values.numbers[i]);
    }
  }
  if (Given(command, "--decimal-separator")) request.decimalSeparator = values.decimalSeparator[0];
  if (Given(command, "-o") && values.output != "-") request.output = values.output;
  request.strict = values.strict;
  return request;
}

// The positions of --at and --positions, or the message of a usage error.
std::string ReadPositions(const CLI::App& command, const OptionValues& values,
                          VaneRequest& request) {
  const bool commaSeparator =
      Given(command, "--decimal-separator") && values.decimalSeparator == ",";
  std::vector<core::Position> positions;
  for (const std::string& text : values.at) {
    const auto position =
        core::PositionFromText(text, commaSeparator ? core::PairSeparators::SemicolonTab
                                                    : core::PairSeparators::CommaSemicolonTab);
    if (!position) {
      return "--at: '" + text + "' is not " + (commaSeparator ? "X;Y" : "X,Y") +
             " with numbers written with a point";
    }
    positions.push_back(*position);
  }
  if (Given(command, "--positions")) {
    std::ifstream file(values.positionsFile, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file) return "--positions: " + values.positionsFile + " cannot be read";
    const core::PositionRows rows = core::PositionsFromText(text.str());
    if (rows.badLine != 0) {
      return "--positions: line " + std::to_string(rows.badLine) + " of " + values.positionsFile +
             " is not X,Y, X;Y or X<tab>Y with numbers written with a "
             "point: '" +
             rows.badText + "'";
    }
    positions.insert(positions.end(), rows.positions.begin(), rows.positions.end());
  }
  if (positions.size() >= static_cast<std::size_t>(core::kMaxPositions)) {
    return "--at, --positions: at most " + std::to_string(core::kMaxPositions - 1) +
           " positions after CX, CY";
  }
  if (Given(command, "--at") || Given(command, "--positions")) request.positions = positions;
  return {};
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
  PresetValues presets;
  AddPresetOptions(*internalCommand, presets);
  AddPresetOptions(*externalCommand, presets);
  ReportValues reportValues;
  AddReportOptions(*internalCommand, reportValues);
  AddReportOptions(*externalCommand, reportValues);
  std::string cutterName;
  AddCutterOption(*internalCommand, cutterName);
  AddCutterOption(*externalCommand, cutterName);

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
  const CLI::App& command = internal ? *internalCommand : *externalCommand;
  VaneRequest request = RequestFrom(command, values, internal);
  if (const std::string problem = ReadPositions(command, values, request); !problem.empty()) {
    err << "vane: " << problem << "\n" << kUsage;
    return {std::nullopt, kExitUsage};
  }
  if (const std::string problem = ReadCutter(command, values, cutterName, request, err);
      !problem.empty()) {
    err << "vane: " << problem << "\n" << kUsage;
    return {std::nullopt, kExitUsage};
  }
  AddPresetRequest(command, presets, request);
  ApplyReportOptions(reportValues, request);
  return {std::move(request), kExitSuccess};
}

}  // namespace vane::cli
