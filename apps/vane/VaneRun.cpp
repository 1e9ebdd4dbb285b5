#include "vane/VaneRun.h"

#include <clocale>
#include <cstring>
#include <exception>
#include <ostream>

#include "core/ErrorText.h"
#include "core/NumberText.h"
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
  if (request.controller != nullptr) {
    job.CentreType = request.controller->centreType;
    job.UseG901 = request.controller->useG901;
  }
  if (request.centreType) job.CentreType = *request.centreType;
  if (request.useG901) job.UseG901 = *request.useG901;
  if (request.climbMill) job.ClimbMill = *request.climbMill;
  return job;
}

std::string ProgramText(const VaneRequest& request) {
  core::ThreadJob job = StartingJob(request);
  FieldTexts fields;
  core::LoadFieldsFromJob(job, fields);
  if (request.size != nullptr) {  // as the window's size dialog writes them
    fields.SetFieldText(core::Field::D, core::GeneralText(request.size->D));
    fields.SetFieldText(core::Field::P, core::GeneralText(request.size->pitch));
    fields.SetFieldText(core::Field::N, "1");
  }
  for (const auto& [field, text] : request.fieldTexts) fields.SetFieldText(field, text);
  core::ProgramListing listing;
  core::Recalculate(job, fields, *request.traits, request.generate, listing);
  return listing.CrLfText();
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
    const std::string program = ProgramText(request);
    if (request.output) {
      ReplaceFileAtomically(*request.output, program);
    } else {
      WriteToStream(out, program);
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
