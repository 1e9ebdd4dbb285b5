#include "core/Settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/FileReplacement.h"
#include "core/IniFile.h"
#include "core/JobFields.h"
#include "core/NumberText.h"
#include "core/Overloaded.h"

namespace vane::core {
namespace {

std::string_view SectionName(StoreSection section, const ProgramTraits& traits) {
  switch (section) {
    case StoreSection::Tool:
      return "Corvalin";
    case StoreSection::Own:
      return traits.ownSection;
    case StoreSection::GCode:
      return "GCode";
    case StoreSection::None:
      break;
  }
  return {};
}

bool Stored(const JobFieldRow& row, const ProgramTraits& traits) {
  return row.section != StoreSection::None && (!row.climbMillOnly || traits.hasClimbMill);
}

/// A real: StrictNumber alone, so "7mm" gives the default rather than 7; written with a point,
/// read with a point or a comma, so that a file written under any locale keeps its values.
double ReadReal(const std::string& text, double fallback) {
  if (const auto value = StrictNumber(text, NumberFormat{'.'})) return *value;
  return StrictNumber(text, NumberFormat{','}).value_or(fallback);
}

// Sets the row's member from its stored text; a value that cannot be read keeps `initial`'s.
void ReadMember(const JobFieldRow& row, const std::string& text, const ThreadJob& initial,
                ThreadJob& job) {
  std::visit(Overloaded{
                 [&](double ThreadJob::*m) { job.*m = ReadReal(text, initial.*m); },
                 [&](std::int32_t ThreadJob::*m) { job.*m = IntegerOrDefault(text, initial.*m); },
                 [&](std::string ThreadJob::*m) { job.*m = text; },
                 [&](bool ThreadJob::*m) {
                   SetOptionFromInteger(row, job, IntegerOrDefault(text, initial.*m ? 1 : 0));
                 },
                 [&](std::int8_t ThreadJob::*m) {
                   SetOptionFromInteger(row, job, IntegerOrDefault(text, initial.*m));
                 },
                 [](auto) {},  // fit and hand are not stored
             },
             row.value);
}

}  // namespace

void LoadSettings(ThreadJob& job, const IniFile& ini, const ProgramTraits& traits) {
  const ThreadJob initial;
  for (const JobFieldRow& row : kJobFields) {
    if (!Stored(row, traits)) continue;
    const std::optional<std::string> text = ini.Value(SectionName(row.section, traits), row.key);
    if (text) {
      ReadMember(row, *text, initial, job);
    } else {
      std::visit([&](auto member) { job.*member = initial.*member; }, row.value);
    }
    if (row.field == Field::L && job.L > job.toolL) job.L = job.toolL;  // never longer than TL
  }
}

void StoreSettings(const ThreadJob& job, IniFile& ini, const ProgramTraits& traits) {
  for (const JobFieldRow& row : kJobFields) {
    if (Stored(row, traits)) {
      ini.SetValue(SectionName(row.section, traits), row.key, MemberText(row, job));
    }
  }
}

void LoadSettings(ThreadJob& job, const std::filesystem::path& iniPath,
                  const ProgramTraits& traits) {
  LoadSettings(job, IniFile::Read(iniPath), traits);
}

void SaveSettings(const ThreadJob& job, const std::filesystem::path& iniPath,
                  const ProgramTraits& traits) {
  // Another program saving at the same moment would otherwise read the file before this
  // rename and write its own keys over these: the lock keeps each read-change-write whole.
  const UpdateLock lock(iniPath);
  // All keys are set in memory and the file is written once: a write that fails then fails
  // before the first key, and the file keeps everything it held.
  IniFile ini = IniFile::ReadForUpdate(iniPath);
  StoreSettings(job, ini, traits);
  ini.Write(iniPath);
}

}  // namespace vane::core
