#include "vane/VaneRun.h"

#include <clocale>
#include <cstring>
#include <exception>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/ErrorText.h"
#include "core/JobWarnings.h"
#include "core/NumberText.h"
#include "core/PathFigures.h"
#include "core/Settings.h"
#include "vane/ProgramOutput.h"
#include "vane/UserSettings.h"

namespace vane::cli {
namespace {

core::ThreadJob StartingJob(const VaneRequest& request) {
  core::ThreadJob job;
  if (request.settings) core::LoadSettings(job, *request.settings, *request.traits);
  if (request.userSettings) core::LoadSettings(job, UserSettingsFile(), *request.traits);
  if (request.cutter) {  // before every option, as if chosen in the window's Cutters dialog
    job.toolD = request.cutter->toolD;
    job.toolD1 = request.cutter->toolD1;
    job.toolL = request.cutter->toolL;
    job.toolL1 = request.cutter->toolL1;
    job.toolN = request.cutter->toolN;
    job.TeethRows = request.cutter->teethRows;
    job.ToothPitch = request.cutter->toothPitch;
  }
  if (request.controller != nullptr) {  // before --centre-type and --g901, which win
    job.CentreType = request.controller->centreType;
    job.UseG901 = request.controller->useG901;
  }
  for (const auto& [row, value] : request.options) core::SetOptionFromInteger(*row, job, value);
  for (const auto& [row, value] : request.realOptions) {
    job.*std::get<double core::ThreadJob::*>(row->value) = value;
  }
  if (request.positions) job.Positions = *request.positions;
  return job;
}

// A program that cannot be written, though nothing failed: exit 1 with this reason.
class NoProgram : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct VaneResult {
  std::string program;
  std::vector<core::JobWarning> warnings;
  core::ProgramListing listing;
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

VaneResult Run(const VaneRequest& request, core::NumberFormat format) {
  core::ThreadJob job = StartingJob(request);
  std::vector<std::string> notes = StartingJobNotes(request, job);
  // The fields as a window shows the job at start-up, then the texts given, as if typed.
  core::FieldTexts texts = core::TextsFromJob(job, format);
  if (request.size != nullptr) {  // as the window's size dialog writes them
    core::TextOf(texts, core::Field::D) = core::GeneralText(request.size->D, format);
    core::TextOf(texts, core::Field::P) = core::GeneralText(request.size->pitch, format);
    core::TextOf(texts, core::Field::N) = "1";
  }
  for (const auto& [field, text] : request.fieldTexts) core::TextOf(texts, field) = text;
  core::ProgramListing listing;
  core::JobReading reading;
  core::Recalculate(job, texts, *request.traits, format, request.generate, listing, reading);
  if (const auto reason = core::NoProgramReason(job)) throw NoProgram(*reason);
  std::optional<core::ThreadGeometry> geometry;
  if (job.N > 0) geometry = request.geometry(job);
  return {listing.CrLfText(), core::JobWarnings(job, reading, geometry, format), listing,
          std::move(notes)};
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
    const VaneResult result = Run(request, format);
    for (const std::string& note : result.notes) err << "note: " << note << '\n';
    for (const core::JobWarning& warning : result.warnings) {
      err << "warning: " << warning.message << '\n';
    }
    if (request.strict && !result.warnings.empty()) return kExitWarnings;
    if (request.output) {
      ReplaceFileAtomically(*request.output, result.program);
    } else {
      WriteToStream(out, result.program);
    }
    if (request.report) {
      const core::PathFigures figures =
          core::MeasurePath(result.listing.Moves(), request.rapidRate);
      err << core::PathReport(figures.job, request.rapidRate) << std::flush;
    }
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
