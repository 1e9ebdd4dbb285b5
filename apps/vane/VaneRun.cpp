#include "vane/VaneRun.h"

#include <clocale>
#include <cstring>
#include <exception>
#include <ostream>

#include "core/ErrorText.h"
#include "core/NumberText.h"
#include "core/PathFigures.h"
#include "core/Settings.h"
#include "vane/FieldTexts.h"
#include "vane/ProgramOutput.h"

namespace vane::cli {
namespace {

core::ThreadJob StartingJob(const VaneRequest& request) {
  core::ThreadJob job;
  if (request.settings) core::LoadSettings(job, *request.settings, *request.traits);
  job.Fit = request.fit.value_or(core::ThreadFit::ExactSize);
  job.Hand = request.hand.value_or(core::ThreadDirection::RightHand);
  if (request.centreType) job.CentreType = *request.centreType;
  if (request.useG901) job.UseG901 = *request.useG901;
  if (request.climbMill) job.ClimbMill = *request.climbMill;
  return job;
}

core::ProgramListing Listing(const VaneRequest& request) {
  core::ThreadJob job = StartingJob(request);
  FieldTexts fields;
  core::LoadFieldsFromJob(job, fields);
  for (const auto& [field, text] : request.fieldTexts) fields.SetFieldText(field, text);
  core::ProgramListing listing;
  core::Recalculate(job, fields, *request.traits, request.generate, listing);
  return listing;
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
    core::SetDecimalSeparator(request.decimalSeparator ? *request.decimalSeparator
                                                       : LocaleDecimalSeparator());
    const core::ProgramListing listing = Listing(request);
    const std::string program = listing.CrLfText();
    if (request.output) {
      ReplaceFileAtomically(*request.output, program);
    } else {
      WriteToStream(out, program);
    }
    if (request.report) {
      const core::PathFigures figures = core::MeasurePath(listing.Moves(), request.rapidRate);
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
