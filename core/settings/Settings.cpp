#include "core/settings/Settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/job/JobFields.h"
#include "core/model/Overloaded.h"
#include "core/model/PositionText.h"
#include "core/path/ToothLevels.h"
#include "core/settings/IniFile.h"
#include "core/text/NumberText.h"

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

// A choice (the fit, the hand) from its stored number; a number outside the option's range,
// which no version of the programs writes, keeps `initial`.
template <class Choice>
void ReadChoice(const JobFieldRow& row, const std::string& text, Choice initial, ThreadJob& job) {
  const auto fallback = static_cast<std::int32_t>(initial);
  std::int32_t value = IntegerOrDefault(text, fallback);
  if (value < row.optionMinimum || value > row.optionMaximum) value = fallback;
  SetOptionFromInteger(row, job, value);
}

// Sets the row's member from its stored text; a value that cannot be read keeps `initial`'s.
void ReadMember(const JobFieldRow& row, const std::string& text, const ThreadJob& initial,
                ThreadJob& job) {
  std::visit(Overloaded{
                 [&](double ThreadJob::*m) {
                   // A Unified job's pitch is kept as threads per inch ("20tpi").
                   const auto tpi =
                       row.field == Field::P ? PitchFromThreadsPerInch(text) : std::nullopt;
                   job.*m = tpi ? *tpi : ReadReal(text, initial.*m);
                 },
                 [&](std::int32_t ThreadJob::*m) { job.*m = IntegerOrDefault(text, initial.*m); },
                 [&](std::string ThreadJob::*m) { job.*m = text; },
                 [&](bool ThreadJob::*m) {
                   SetOptionFromInteger(row, job, IntegerOrDefault(text, initial.*m ? 1 : 0));
                 },
                 [&](std::int8_t ThreadJob::*m) {
                   SetOptionFromInteger(row, job, IntegerOrDefault(text, initial.*m));
                 },
                 [&](ThreadFit ThreadJob::*m) { ReadChoice(row, text, initial.*m, job); },
                 [&](ThreadDirection ThreadJob::*m) { ReadChoice(row, text, initial.*m, job); },
                 [&](ThreadStandardId ThreadJob::*m) { ReadChoice(row, text, initial.*m, job); },
             },
             row.value);
}

// The stored text of a member: a real that is not a number (the retract height's "the
// clearance height") is stored empty, which reads back as the initial value.
std::string StoredText(const JobFieldRow& row, const ThreadJob& job) {
  if (const auto* real = std::get_if<double ThreadJob::*>(&row.value)) {
    if (std::isnan(job.**real)) return {};
  }
  return MemberText(row, job);
}

// The positions after CX, CY: "Positions" holds their count, "Position2", "Position3", ...
// each one "X,Y" with a point, numbered as the listing's comments number them.
constexpr std::string_view kPositionsKey = "Positions";

// The key of Finish Pass Only, which earlier versions kept in the program's own section.
constexpr std::string_view kFinishOnlyKey = "FinishOnly";

// The controller preset's key: the machine's in [GCode]; in the program's own section, the one
// the program last closed with (where earlier versions kept each program's choice).
constexpr std::string_view kControllerKey = "Controller";

bool IsControllerRow(const JobFieldRow& row) {
  return std::holds_alternative<std::string ThreadJob::*>(row.value) &&
         std::get<std::string ThreadJob::*>(row.value) == &ThreadJob::Controller;
}

bool SameController(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// The machine's preset is written when this run changed it, or while the file names none yet
// (a program whose own section held one takes it there), so that a window opened earlier and
// closed later never undoes the other program's choice. The own section records the preset the
// program closed with, once there is one.
void StoreController(const JobFieldRow& row, const ThreadJob& job, IniFile& ini,
                     const ProgramTraits& traits, const std::optional<std::string>& atStart) {
  const std::string_view machine = SectionName(row.section, traits);
  const bool fileNamesNone = !ini.Value(machine, row.key);
  const bool changed = !atStart || !SameController(job.Controller, *atStart);
  const bool write = changed ? !job.Controller.empty() || !fileNamesNone
                             : fileNamesNone && !job.Controller.empty();
  if (write) ini.SetValue(machine, row.key, job.Controller);
  if (!job.Controller.empty() || ini.Value(traits.ownSection, kControllerKey)) {
    ini.SetValue(traits.ownSection, kControllerKey, job.Controller);
  }
}

std::string PositionKey(std::size_t index) { return "Position" + std::to_string(index + 2); }

void LoadPositions(const IniFile& ini, std::string_view section, ThreadJob& job) {
  job.Positions.clear();
  const std::optional<std::string> count = ini.Value(section, kPositionsKey);
  if (!count) return;
  const std::int32_t n = std::clamp(IntegerOrDefault(*count, 0), 0, kMaxPositions - 1);
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
    const std::optional<std::string> text = ini.Value(section, PositionKey(i));
    if (!text) continue;
    if (const auto position = PositionFromText(*text)) job.Positions.push_back(*position);
  }
}

// A job without positions leaves none of their keys behind.
void SavePositions(const ThreadJob& job, std::string_view section, IniFile& ini) {
  if (job.Positions.empty()) {
    ini.RemoveKey(section, kPositionsKey);
  } else {
    ini.SetValue(section, kPositionsKey, std::to_string(job.Positions.size()));
  }
  for (std::size_t i = 0; i < job.Positions.size(); ++i) {
    const Position& p = job.Positions[i];
    ini.SetValue(section, PositionKey(i), PositionText(p));
  }
  for (auto i = job.Positions.size(); i < static_cast<std::size_t>(kMaxPositions); ++i) {
    ini.RemoveKey(section, PositionKey(i));
  }
}

}  // namespace

void LoadSettings(ThreadJob& job, const IniFile& ini, const ProgramTraits& traits) {
  const ThreadJob initial;
  for (const JobFieldRow& row : kJobFields) {
    if (!Stored(row, traits)) continue;
    std::optional<std::string> text = ini.Value(SectionName(row.section, traits), row.key);
    // Before the machine had one, each program kept its own.
    if (!text && IsControllerRow(row)) text = ini.Value(traits.ownSection, kControllerKey);
    if (text) {
      ReadMember(row, *text, initial, job);
    } else {
      std::visit([&](auto member) { job.*member = initial.*member; }, row.value);
    }
  }
  job.FinishOnly = initial.FinishOnly;  // never kept: each start cuts every pass
  job.Passes = std::clamp(job.Passes, 1, kMaxPasses);
  job.TeethRows = std::clamp(job.TeethRows, 1, kMaxTeethRows);
  if (!std::isfinite(job.ToothPitch) || job.ToothPitch < 0) job.ToothPitch = initial.ToothPitch;
  if (!std::isfinite(job.RetractHeight)) job.RetractHeight = initial.RetractHeight;
  if (!std::isfinite(job.MachineRetractZ)) job.MachineRetractZ = initial.MachineRetractZ;
  // A size correction beyond its bound, which no version writes, reads as none.
  if (!(std::fabs(job.SizeCorrection) <= kMaxSizeCorrection)) {
    job.SizeCorrection = initial.SizeCorrection;
  }
  // A machine set-up number outside its option's range, which no version writes, reads as the
  // initial value.
  for (const JobFieldRow& row : kJobFields) {
    const auto* number = std::get_if<std::int32_t ThreadJob::*>(&row.value);
    if (row.section != StoreSection::GCode || number == nullptr) continue;
    if (job.**number < row.optionMinimum || job.**number > row.optionMaximum) {
      job.** number = initial.**number;
    }
  }
  LoadPositions(ini, traits.ownSection, job);
}

void StoreSettings(const ThreadJob& job, IniFile& ini, const ProgramTraits& traits,
                   const std::optional<std::string>& controllerAtStart) {
  const ThreadJob initial;
  for (const JobFieldRow& row : kJobFields) {
    if (!Stored(row, traits)) continue;
    if (IsControllerRow(row)) {
      StoreController(row, job, ini, traits, controllerAtStart);
      continue;
    }
    const std::string_view section = SectionName(row.section, traits);
    const std::string text = StoredText(row, job);
    // A key once written keeps following the value, back to the default too, unless it is kept
    // only while set.
    const bool isDefault = text == StoredText(row, initial);
    if (row.storedOnlyWhileSet && isDefault) {
      ini.RemoveKey(section, row.key);
      continue;
    }
    if (row.storedWhenNotDefault && isDefault && !ini.Value(section, row.key)) continue;
    ini.SetValue(section, row.key, text);
  }
  SavePositions(job, traits.ownSection, ini);
  ini.RemoveKey(traits.ownSection, kFinishOnlyKey);
}

std::optional<std::string> ControllerBeforeChange(const IniFile& ini, const ProgramTraits& traits) {
  const std::optional<std::string> machine = ini.Value("GCode", kControllerKey);
  if (!machine) return std::nullopt;
  std::string before = ini.Value(traits.ownSection, kControllerKey).value_or("");
  if (SameController(*machine, before)) return std::nullopt;
  return before;
}

bool FinishOnlyWasKept(const IniFile& ini, const ProgramTraits& traits) {
  const std::optional<std::string> text = ini.Value(traits.ownSection, kFinishOnlyKey);
  return text && IntegerOrDefault(*text, 0) != 0;
}

void LoadSettings(ThreadJob& job, const std::filesystem::path& iniPath,
                  const ProgramTraits& traits) {
  LoadSettings(job, IniFile::Read(iniPath), traits);
}

void SaveSettings(const ThreadJob& job, const std::filesystem::path& iniPath,
                  const ProgramTraits& traits) {
  IniFile::Update(iniPath, [&](IniFile& ini) { StoreSettings(job, ini, traits); });
}

}  // namespace vane::core
