#include "window/machine/MachineSetUpDialog.h"

#include <QPushButton>

#include "core/catalogue/ControllerPresets.h"
#include "ui_MachineSetUpDialog.h"

namespace vane::window {

MachineSetUpDialog::MachineSetUpDialog(const core::ThreadJob& job, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::MachineSetUpDialog>()) {
  ui_->setupUi(this);
  ui_->ToolCallCheck->setText(ui_->ToolCallCheck->text().arg(job.toolN));
  ui_->ToolCallCheck->setChecked(job.ToolCall);
  ui_->SpindleSpin->setValue(job.SpindleSpeed);
  ui_->CoolantCombo->setCurrentIndex(job.Coolant >= 0 && job.Coolant <= 2 ? job.Coolant : 0);
  ui_->SafeStartCheck->setChecked(job.SafeStart);
  ui_->WorkOffsetCombo->setCurrentIndex(job.WorkOffset >= 0 && job.WorkOffset <= 6 ? job.WorkOffset
                                                                                   : 0);
  ui_->EndRetractCheck->setChecked(job.EndRetract);
  ui_->ProgramNumberSpin->setValue(job.ProgramNumber);
  ui_->DecimalsSpin->setValue(job.Decimals);
  // The O-number is written only by a controller that reads one.
  const core::ControllerPreset* preset = core::FindControllerPreset(job.Controller);
  const bool numbered =
      !job.Controller.empty() && preset != nullptr && preset->dialect.programNumberDigits > 0;
  ui_->ProgramNumberSpin->setEnabled(numbered);
  ui_->ProgramNumberLabel->setEnabled(numbered);
  connect(ui_->ButtonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(ui_->ButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

MachineSetUpDialog::~MachineSetUpDialog() = default;

void MachineSetUpDialog::ApplyTo(core::ThreadJob& job) const {
  job.ToolCall = ui_->ToolCallCheck->isChecked();
  job.SpindleSpeed = ui_->SpindleSpin->value();
  job.Coolant = ui_->CoolantCombo->currentIndex();
  job.SafeStart = ui_->SafeStartCheck->isChecked();
  job.WorkOffset = ui_->WorkOffsetCombo->currentIndex();
  job.EndRetract = ui_->EndRetractCheck->isChecked();
  job.ProgramNumber = ui_->ProgramNumberSpin->value();
  job.Decimals = ui_->DecimalsSpin->value();
}

}  // namespace vane::window
