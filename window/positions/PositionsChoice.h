#pragma once
// The job's positions as the main window shows them: a button beside the centre fields while the
// job threads several positions, and the Positions dialog, whose every change the listing
// follows as it follows a keystroke.

#include <QObject>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <cstddef>

#include "core/job/ThreadJob.h"
#include "window/JobEditor.h"

namespace vane::window {

/// The positions of a job with `after` positions after CX, CY:   5 -> "6 positions"
[[nodiscard]] QString PositionCount(std::size_t after);

class PositionsChoice final : public QObject {
  Q_OBJECT

 public:
  /// Puts the button (object name "PositionsButton", hidden) into the thread box.
  PositionsChoice(QWidget& threadBox, JobEditor& editor);

  /// The button is shown, with the count, exactly while the job has positions after CX, CY.
  void ShowCount(const core::ThreadJob& job);
  /// Opens the dialog. Cancel puts back the positions, the retract height and CX, CY as they
  /// were.
  void Open();

 private:
  QPushButton* button_;
  JobEditor& editor_;
};

}  // namespace vane::window
