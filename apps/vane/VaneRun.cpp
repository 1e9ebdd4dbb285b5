#include "vane/VaneRun.h"

#include <clocale>
#include <cstring>
#include <exception>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/job/JobWarnings.h"
#include "core/job/Recalculation.h"
#include "core/listing/PathReport.h"
#include "core/model/JobErrors.h"
#include "core/path/PathFigures.h"
#include "core/settings/Settings.h"
#include "core/text/ErrorText.h"
#include "core/text/NumberText.h"
#include "vane/ProgramOutput.h"
#include "vane/UserSettings.h"

namespace vane::cli {
namespace {

core::ThreadJob StartingJob(const VaneRequest& request) {
  core::ThreadJob job;
  if (request.settings) core::LoadSettings(job, *request.settings, *request.traits);
  if (request.userSettings) core::LoadSettings(job, UserSettingsFile(), *request.traits);
  // before every option, as if chosen in the window's Cutters dialog
  if (request.cutter) core::ApplyCutter(job, *request.cutter);
  // before --centre-type and --g901, which win
  if (request.controller != nullptr) core::ApplyPreset(job, *request.controller);
  // the size's standard and class, as the size dialog sets them, before --standard and --fit
  if (request.size != nullptr) job.Standard = core::ThreadStandardId::IsoMetric;
  if (request.unifiedSize) {
    job.Standard = core::ThreadStandardId::Unified;
    if (request.unifiedSize->threadClass != 0)
      job.Fit = static_cast<core::ThreadFit>(request.unifiedSize->threadClass);
  }
  for (const auto& [row, value] : request.options) core::SetOptionFromInteger(*row, job, value);
  for (const auto& [row, value] : request.realOptions) {
    job.*std::get<double core::ThreadJob::*>(row->value) = value;
  }
  if (request.positions) job.Positions = *request.positions;
  return job;
}

// A job that has no program: exit 1 with the reason.
class NoProgram : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A job read and checked: every error it can raise is behind it, and what vane says about it
// before its program is written.
struct CheckedJob {
  core::ThreadJob job;
  std::vector<core::JobWarning> warnings;
  std::vector<std::string> notes;  // for information: neither a warning nor a refusal
};

/// Positions kept in a settings file are threaded by every job run from it; a user who typed
/// one centre must hear of the others. --at and --positions replace them, and then say it all.
std::vector<std::string> StartingJobNotes(const VaneRequest& request, const core::ThreadJob& job) {
  const bool fromFile = request.settings || request.userSettings;
  if (!fromFile || request.positions || job.Positions.empty()) return {};
  const std::string more = std::to_string(job.Positions.size());
  return {"the settings hold " + more + " more position" + (more == "1" ? "" : "s") +
          " after CX, CY: the program threads " + std::to_string(job.Positions.size() + 1) +
          " positions (--at or --positions replaces them)"};
}

CheckedJob ReadAndCheck(const VaneRequest& request, core::NumberFormat format) {
  core::ThreadJob job = StartingJob(request);
  std::vector<std::string> notes = StartingJobNotes(request, job);
  // The fields as a window shows the job at start-up, then the texts given, as if typed.
  core::FieldTexts texts = core::TextsFromJob(job, format);
  if (request.size != nullptr) {  // as the window's size dialog writes them
    core::TextOf(texts, core::Field::D) = core::GeneralText(request.size->D, format);
    core::TextOf(texts, core::Field::P) = core::GeneralText(request.size->pitch, format);
    core::TextOf(texts, core::Field::N) = "1";
  }
  if (request.unifiedSize) {
    const core::UnifiedSize& size = *request.unifiedSize->size;
    core::TextOf(texts, core::Field::D) =
        core::GeneralText(size.D * core::kMillimetresPerInch, format);
    core::TextOf(texts, core::Field::P) = core::GeneralText(size.tpi, format) + "tpi";
    core::TextOf(texts, core::Field::N) = "1";
  }
  if (request.size != nullptr) job.SizeDesignation = request.size->designation;
  if (request.unifiedSize) job.SizeDesignation = core::DesignationText(*request.unifiedSize->size);
  for (const auto& [field, text] : request.fieldTexts) {
    core::TextOf(texts, field) = text;
    // A size chosen by name lasts until its diameter, pitch or starts are typed.
    if (field == core::Field::D || field == core::Field::P || field == core::Field::N)
      job.SizeDesignation.clear();
  }
  // The program is written while it is generated: whatever could fail fails here, first.
  core::Recalculation result = core::RecalculateJob(job, texts, *request.traits, format,
                                                    request.generate, request.geometry, nullptr);
  if (!result.HasProgram()) throw NoProgram(*result.noProgram);
  std::vector<core::JobWarning> warnings = std::move(result.warnings);
  return {std::move(job), std::move(warnings), std::move(notes)};
}

// Generates the program straight into `output`, a block at a time; with --report the moves are
// recorded beside it, and their figures go to `err` once the program is in place.
void WriteProgram(const VaneRequest& request, const core::ThreadJob& job, ProgramOutput& output,
                  std::ostream& err) {
  core::ProgramListing listing(request.report ? core::MoveRecording::On : core::MoveRecording::Off);
  listing.StreamTo([&output](std::string_view block) { output.Write(block); });
  request.generate(job, listing);
  listing.Flush();
  output.Finish();
  if (request.report) {
    const core::PathFigures figures = core::MeasurePath(listing.Moves(), request.rapidRate);
    err << core::PathReport(figures.job, request.rapidRate) << std::flush;
  }
}

}  // namespace

char LocaleDecimalSeparator() {
  char separator = '.';
  if (std::setlocale(LC_ALL, "") != nullptr) {
    const char* point = std::localeconv()->decimal_point;
    if (point != nullptr && std::strlen(point) == 1) separator = point[0];
  }
  std::setlocale(LC_ALL, "C");
  return separator;
}

int RunVane(const VaneRequest& request, std::ostream& out, std::ostream& err) {
  try {
    const core::NumberFormat format{request.decimalSeparator ? *request.decimalSeparator
                                                             : LocaleDecimalSeparator()};
    const CheckedJob checked = ReadAndCheck(request, format);
    for (const std::string& note : checked.notes) err << "note: " << note << '\n';
    for (const core::JobWarning& warning : checked.warnings) {
      err << "warning: " << warning.message << '\n';
    }
    if (request.strict && !checked.warnings.empty()) return kExitWarnings;
    ProgramOutput output(request.output, out);
    WriteProgram(request, checked.job, output, err);
    return kExitSuccess;
  } catch (const std::exception& e) {
    err << core::WithFullStop(e.what()) << '\n';
    return kExitJobError;
  } catch (...) {
    err << "Unknown error.\n";
    return kExitJobError;
  }
}

}  // namespace vane::cli
