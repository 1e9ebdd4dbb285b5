#include "window/sizes/SizeChoice.h"

#include "core/catalogue/StandardSizes.h"
#include "core/catalogue/UnifiedThreads.h"
#include "window/ModalRun.h"
#include "window/sizes/StandardSizeDialog.h"

namespace vane::window {

void SizeChoice::Open(QWidget* parent) {
  const core::ThreadJob& job = editor_.EditedJob();
  StandardSizeDialog dialog(job.D, core::ThreadPitch(job), job.Standard, parent);
  if (RunModal(dialog) != QDialog::Accepted) return;
  const core::NumberFormat format = editor_.FieldFormat();
  if (const core::StandardSize* size = dialog.Chosen()) {
    editor_.EditedJob().Standard = core::ThreadStandardId::IsoMetric;
    editor_.EditedJob().SizeDesignation = size->designation;
    editor_.SetFieldText(core::Field::D, core::GeneralText(size->D, format));
    editor_.SetFieldText(core::Field::P, core::GeneralText(size->pitch, format));
  } else if (const core::UnifiedSize* unified = dialog.ChosenUnified()) {
    // D in mm as the field takes it, P in threads per inch, kept exact; the Thread Fit menu
    // gives the class.
    editor_.EditedJob().Standard = core::ThreadStandardId::Unified;
    editor_.EditedJob().SizeDesignation = core::DesignationText(*unified);
    editor_.SetFieldText(core::Field::D,
                         core::GeneralText(unified->D * core::kMillimetresPerInch, format));
    editor_.SetFieldText(core::Field::P, core::GeneralText(unified->tpi, format) + "tpi");
  } else {
    return;
  }
  if (dialog.ChosenClass() != 0)
    editor_.EditedJob().Fit = static_cast<core::ThreadFit>(dialog.ChosenClass());
  editor_.SetFieldText(core::Field::N, "1");
  editor_.Recalculate();
}

}  // namespace vane::window
