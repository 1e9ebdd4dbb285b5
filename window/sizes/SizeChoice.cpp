#include "window/sizes/SizeChoice.h"

#include "core/catalogue/StandardSizes.h"
#include "window/ModalRun.h"
#include "window/sizes/StandardSizeDialog.h"

namespace vane::window {

void SizeChoice::Open(QWidget* parent) {
  const core::ThreadJob& job = editor_.EditedJob();
  StandardSizeDialog dialog(job.D, core::ThreadPitch(job), parent);
  if (RunModal(dialog) != QDialog::Accepted || dialog.Chosen() == nullptr) return;
  const core::StandardSize& size = *dialog.Chosen();
  const core::NumberFormat format = editor_.FieldFormat();
  editor_.SetFieldText(core::Field::D, core::GeneralText(size.D, format));
  editor_.SetFieldText(core::Field::P, core::GeneralText(size.pitch, format));
  editor_.SetFieldText(core::Field::N, "1");
  editor_.Recalculate();
}

}  // namespace vane::window
