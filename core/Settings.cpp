#include "core/Settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/FileReplacement.h"
#include "core/IniFile.h"
#include "core/NumberText.h"

namespace vane::core {
namespace {

constexpr std::string_view kToolSection = "Corvalin";
constexpr std::string_view kGCodeSection = "GCode";

/// A real: StrictNumber alone, so "7mm" gives the default rather than 7.
double ReadReal(const IniFile& ini, std::string_view section, std::string_view key,
                double fallback) {
  const std::optional<std::string> text = ini.Value(section, key);
  if (!text) return fallback;
  return StrictNumber(*text).value_or(fallback);
}

std::int32_t ReadInteger(const IniFile& ini, std::string_view section, std::string_view key,
                         std::int32_t fallback) {
  return IntegerOrDefault(ini.Value(section, key).value_or(""), fallback);
}

bool ReadBoolean(const IniFile& ini, std::string_view section, std::string_view key,
                 bool fallback) {
  return ReadInteger(ini, section, key, fallback ? 1 : 0) != 0;
}

const char* BooleanText(bool value) { return value ? "1" : "0"; }

}  // namespace

std::int8_t CentreTypeFromInteger(std::int32_t value) {
  return static_cast<std::int8_t>(
      static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFFu));
}

void LoadSettings(ThreadJob& job, const IniFile& ini, const ProgramTraits& traits) {
  const std::string_view own = traits.ownSection;
  const ThreadJob initial;

  job.toolD = ReadReal(ini, kToolSection, "toolD", initial.toolD);
  job.toolD1 = ReadReal(ini, kToolSection, "toolD1", initial.toolD1);
  job.toolL = ReadReal(ini, kToolSection, "toolL", initial.toolL);
  job.toolL1 = ReadReal(ini, kToolSection, "toolL1", initial.toolL1);
  job.toolN = ReadInteger(ini, kToolSection, "toolN", initial.toolN);
  job.UseG901 = ReadBoolean(ini, kToolSection, "Use G90.1", initial.UseG901);
  job.F = ReadReal(ini, own, "F", initial.F);
  job.CX = ReadReal(ini, own, "CX", initial.CX);
  job.CY = ReadReal(ini, own, "CY", initial.CY);
  job.CZ = ReadReal(ini, own, "CZ", initial.CZ);
  job.SA = ReadReal(ini, own, "SA", initial.SA);
  job.N = ReadInteger(ini, own, "N", initial.N);
  job.D = ReadReal(ini, own, "D", initial.D);
  job.G = ReadReal(ini, own, "G", initial.G);
  job.L = ReadReal(ini, own, "L", initial.L);
  if (job.L > job.toolL) job.L = job.toolL;  // the thread cannot be longer than the tool
  job.P = ReadReal(ini, own, "P", initial.P);
  job.CentreType = CentreTypeFromInteger(ReadInteger(ini, own, "CentreType", initial.CentreType));
  if (traits.hasClimbMill) job.ClimbMill = ReadBoolean(ini, own, "ClimbMill", initial.ClimbMill);
  job.Header = ini.Value(kGCodeSection, "Header").value_or(initial.Header);
  job.Footer = ini.Value(kGCodeSection, "Footer").value_or(initial.Footer);
}

void StoreSettings(const ThreadJob& job, IniFile& ini, const ProgramTraits& traits) {
  const std::string_view own = traits.ownSection;

  ini.SetValue(kToolSection, "toolD", GeneralText(job.toolD));
  ini.SetValue(kToolSection, "toolD1", GeneralText(job.toolD1));
  ini.SetValue(kToolSection, "toolL", GeneralText(job.toolL));
  ini.SetValue(kToolSection, "toolL1", GeneralText(job.toolL1));
  ini.SetValue(kToolSection, "toolN", IntegerText(job.toolN));
  ini.SetValue(kToolSection, "Use G90.1", BooleanText(job.UseG901));
  ini.SetValue(own, "F", GeneralText(job.F));
  ini.SetValue(own, "CX", GeneralText(job.CX));
  ini.SetValue(own, "CY", GeneralText(job.CY));
  ini.SetValue(own, "CZ", GeneralText(job.CZ));
  ini.SetValue(own, "SA", GeneralText(job.SA));
  ini.SetValue(own, "N", IntegerText(job.N));
  ini.SetValue(own, "D", GeneralText(job.D));
  ini.SetValue(own, "G", GeneralText(job.G));
  ini.SetValue(own, "L", GeneralText(job.L));
  ini.SetValue(own, "P", GeneralText(job.P));
  ini.SetValue(own, "CentreType", IntegerText(job.CentreType));
  if (traits.hasClimbMill) ini.SetValue(own, "ClimbMill", BooleanText(job.ClimbMill));
  ini.SetValue(kGCodeSection, "Header", job.Header);
  ini.SetValue(kGCodeSection, "Footer", job.Footer);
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
