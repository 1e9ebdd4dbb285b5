#pragma once
// Start-up and shut-down of either program around its one window.

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <string_view>

namespace vane::window {

/// Titles the application (the caption of its error box) and sets the font of every control:
/// "MS Sans Serif", 11 pixels, or the nearest sans-serif the system has; loads the artwork.
void InitApplication(std::string_view title);

/// The project's version, as set in CMake.   "1.0.0"
[[nodiscard]] const char* ProgramVersion();

/// The caption of the Help box: "Help" and the program's name and version.
///   "Help - Borevane 1.0.0"
[[nodiscard]] QString HelpCaption();

/// The whole run of a program. "--version" among the arguments prints "<title> <version>" on
/// standard output and ends there (no window, no display needed); otherwise: application,
/// title, window (whose construction fills it and writes the first listing), centred on the
/// screen, message loop, window destroyed (settings saved). Errors are shown in the error box;
/// the result is always 0.
int RunProgram(int argc, char** argv, std::string_view title,
               const std::function<std::unique_ptr<QMainWindow>()>& createWindow);

}  // namespace vane::window
