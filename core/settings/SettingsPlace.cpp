#include "core/settings/SettingsPlace.h"

#include <system_error>

#include "core/BuildConfig.h"

namespace vane::core {

SettingsPlace SettingsPlaceFor(const std::filesystem::path& programFolder,
                               const std::filesystem::path& userConfigFolder,
                               const std::filesystem::path& dataFromProgram) {
  const std::filesystem::path beside = programFolder / kSettingsFileName;
  std::error_code error;
  const bool portable = std::filesystem::exists(beside, error);
  const bool installed = !dataFromProgram.empty() &&
                         std::filesystem::is_directory(programFolder / dataFromProgram, error);
  if (portable || !installed || userConfigFolder.empty()) return {beside, false};
  return {userConfigFolder / kProjectFolder / kSettingsFileName, true};
}

SettingsPlace SettingsPlaceFor(const std::filesystem::path& programFolder,
                               const std::filesystem::path& userConfigFolder) {
  return SettingsPlaceFor(programFolder, userConfigFolder, VANE_DATA_FROM_BIN);
}

std::filesystem::path XdgConfigHome(const char* xdgConfigHome, const char* home) {
  if (xdgConfigHome != nullptr) {
    std::filesystem::path folder(xdgConfigHome);
    if (folder.is_absolute()) return folder;
  }
  if (home != nullptr) {
    const std::filesystem::path folder(home);
    if (folder.is_absolute()) return folder / ".config";
  }
  return {};
}

}  // namespace vane::core
