#pragma once
// The job's size correction as the main window shows it: a button beside the diameter while the
// correction is not 0 (as the positions button while there are positions), and the Size
// Correction dialog, whose accepted correction the listing follows.

#include <QObject>
#include <QPushButton>
#include <QWidget>

#include "core/model/ThreadJob.h"
#include "window/JobEditor.h"
#include "window/sizecorrection/SizeCorrectionDialog.h"

namespace vane::window {

class SizeCorrectionChoice final : public QObject {
  Q_OBJECT

 public:
  /// Puts the button (object name "SizeCorrectionButton", hidden) into the thread box;
  /// `internal`: the program cuts holes.
  SizeCorrectionChoice(QWidget& threadBox, JobEditor& editor, bool internal);

  /// The button is shown, with the correction, exactly while the job's is not 0:
  ///   0.02 -> "Size +0.020 mm…"
  void ShowCorrection(const core::ThreadJob& job);
  /// Opens the dialog, on the method of measurement chosen at its last opening; OK sets the
  /// job's correction and recalculates, Cancel changes nothing else.
  void Open();

 Q_SIGNALS:
  /// The button was clicked: the window opens the dialog.
  void OpenAsked();

 private:
  QPushButton* button_;
  JobEditor& editor_;
  bool internal_;
  SizeCorrectionDialog::Method method_ = SizeCorrectionDialog::Method::Direct;
};

}  // namespace vane::window
