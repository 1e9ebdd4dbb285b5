#pragma once
// "Cutters…": the shop's library beside Data.ini, read at each opening and written when the
// dialog closes with OK (or Choose) and holds a change; a chosen cutter's values go into the
// tool fields as the user would type them, then one recalculation for them and the teeth.

#include <QWidget>
#include <filesystem>

#include "window/JobEditor.h"

namespace vane::window {

class CutterChoice {
 public:
  explicit CutterChoice(JobEditor& editor) : editor_(editor) {}

  /// Opens the dialog on the library that belongs to the settings file.
  void Open(QWidget* parent, const std::filesystem::path& settingsFile);

 private:
  JobEditor& editor_;
};

}  // namespace vane::window
