#pragma once
// Where Data.ini lives: beside the program in a build folder or a portable copy, in the user's
// configuration folder for an installed copy. Decided from the folders around the program, never
// from where it is installed, so that a copy unpacked anywhere behaves as installed.

#include <filesystem>
#include <string_view>

namespace vane::core {

/// The folder an install creates below <prefix>/share and the one below the user's
/// configuration folder that holds the installed programs' Data.ini.
inline constexpr std::string_view kProjectFolder = "vane";
inline constexpr std::string_view kSettingsFileName = "Data.ini";

struct SettingsPlace {
  std::filesystem::path file;  // the Data.ini to read at start and write at close
  bool perUser = false;        // in the user's configuration folder, which may not exist yet
};

/// The settings of a program that runs from `programFolder`. An installed copy is one whose
/// folder has `dataFromProgram` (the install's data folder relative to its bin folder, by
/// default "../share/vane") as a folder beside it; it keeps its settings in
/// <userConfigFolder>/vane/Data.ini, unless its own folder already holds a Data.ini.
///   /opt/x/bin, no /opt/x/bin/Data.ini, /opt/x/share/vane/ exists -> ~/.config/vane/Data.ini
///   build/bin (no build/share/vane)                                -> build/bin/Data.ini
///   /opt/x/bin holding its own Data.ini                            -> /opt/x/bin/Data.ini
[[nodiscard]] SettingsPlace SettingsPlaceFor(const std::filesystem::path& programFolder,
                                             const std::filesystem::path& userConfigFolder,
                                             const std::filesystem::path& dataFromProgram);

/// The same with the data folder this build installs (set when the project is configured).
[[nodiscard]] SettingsPlace SettingsPlaceFor(const std::filesystem::path& programFolder,
                                             const std::filesystem::path& userConfigFolder);

/// The user's configuration folder by the XDG base-directory rule, from the values of
/// XDG_CONFIG_HOME and HOME (null when unset): an absolute XDG_CONFIG_HOME, else $HOME/.config;
/// empty when neither gives an absolute folder.
///   ("/x/cfg", "/home/a") -> /x/cfg     (nullptr, "/home/a") -> /home/a/.config
///   ("cfg", "/home/a") -> /home/a/.config (a relative value is ignored)
[[nodiscard]] std::filesystem::path XdgConfigHome(const char* xdgConfigHome, const char* home);

}  // namespace vane::core
