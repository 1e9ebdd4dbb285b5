#pragma once
// The Data.ini that Borevane and Studvane beside this vane use, for --user-settings.

#include <filesystem>

namespace vane::cli {

/// Decided as the windows decide it (core::SettingsPlaceFor) for the folder of the running
/// vane, with the user's configuration folder by the XDG rule ($XDG_CONFIG_HOME, else
/// $HOME/.config).
///   build/bin/vane -> build/bin/Data.ini     /usr/bin/vane -> ~/.config/vane/Data.ini
[[nodiscard]] std::filesystem::path UserSettingsFile();

}  // namespace vane::cli
