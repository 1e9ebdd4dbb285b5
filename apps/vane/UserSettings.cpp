#include "vane/UserSettings.h"

#include <cstdlib>
#include <system_error>

#include "core/settings/SettingsPlace.h"

namespace vane::cli {

std::filesystem::path UserSettingsFile() {
  // The kernel's link names the program's file with every symbolic link resolved, as Qt's
  // applicationDirPath does for the windows.
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path folder =
      error ? std::filesystem::current_path() : program.parent_path();
  return core::SettingsPlaceFor(
             folder, core::XdgConfigHome(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")))
      .file;
}

}  // namespace vane::cli
