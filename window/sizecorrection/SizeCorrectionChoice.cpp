#include "window/sizecorrection/SizeCorrectionChoice.h"

#include <QLocale>

#include "window/FormLook.h"
#include "window/ModalRun.h"
#include "window/sizecorrection/SizeCorrectionDialog.h"

namespace vane::window {

namespace {

/// Where the button stands in the thread box: under the Diameter D field it corrects, above the
/// diagram's drawing.
constexpr QRect kButtonPlace(152, 88, 97, 20);

}  // namespace

SizeCorrectionChoice::SizeCorrectionChoice(QWidget& threadBox, JobEditor& editor, bool internal)
    : QObject(&threadBox),
      button_(AddJobButton(threadBox, "SizeCorrectionButton", kButtonPlace)),
      editor_(editor),
      internal_(internal) {
  connect(button_, &QPushButton::clicked, this, &SizeCorrectionChoice::OpenAsked);
}

void SizeCorrectionChoice::ShowCorrection(const core::ThreadJob& job) {
  const bool corrected = job.SizeCorrection != 0;
  if (corrected) {
    const double value = job.SizeCorrection;
    const QString amount = (value > 0 ? QStringLiteral("+") : QString()) +
                           QLocale().toString(value, 'f', 3) + QStringLiteral(" mm");
    const QString text = tr("Size %1…").arg(amount);
    if (button_->text() != text) {
      button_->setText(text);
      const QString tip =
          tr("The thread is cut %1 on its diameter (Size Correction). Click to see or change it.")
              .arg(amount);
      button_->setStatusTip(tip);
      button_->setToolTip(tip);
    }
  }
  if (button_->isHidden() == corrected) button_->setHidden(!corrected);
}

void SizeCorrectionChoice::Open() {
  core::ThreadJob& job = editor_.EditedJob();
  SizeCorrectionDialog dialog(job, internal_, button_->window());
  dialog.SetMethod(method_);
  const int answer = RunModal(dialog);
  method_ = dialog.ChosenMethod();  // how the part is measured stays, whatever the answer
  if (answer != QDialog::Accepted) return;
  job.SizeCorrection = dialog.Correction();
  editor_.Recalculate();
}

}  // namespace vane::window
