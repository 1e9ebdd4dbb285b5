#pragma once
// "Standard Size…": an ISO metric or Unified thread chosen from the catalogue sets the job's
// standard, the diameter and the pitch fields and one start, as the user would type them, and
// remembers the size by name until one of the three is typed; then one recalculation.

#include <QWidget>

#include "window/JobEditor.h"

namespace vane::window {

class SizeChoice {
 public:
  explicit SizeChoice(JobEditor& editor) : editor_(editor) {}

  /// Opens the dialog on the size of the job; nothing changes unless a size is taken.
  void Open(QWidget* parent);

 private:
  JobEditor& editor_;
};

}  // namespace vane::window
