#include "window/cutters/CutterChoice.h"

#include <optional>
#include <system_error>

#include "core/settings/CutterLibrary.h"
#include "window/ModalRun.h"
#include "window/cutters/CuttersDialog.h"

namespace vane::window {

void CutterChoice::Open(QWidget* parent, const std::filesystem::path& settingsFile) {
  const std::filesystem::path path = core::CutterLibraryPath(settingsFile);
  const core::CutterLibrary library = core::LoadCutterLibrary(path);
  const core::NumberFormat format = editor_.FieldFormat();
  CuttersDialog dialog(library, editor_.EditedJob(), format, parent);
  if (RunModal(dialog) != QDialog::Accepted) return;
  if (core::CutterLibraryText(dialog.Library()) != core::CutterLibraryText(library)) {
    std::error_code ignored;  // a per-user folder made at the first save, as at close
    std::filesystem::create_directories(path.parent_path(), ignored);
    core::SaveCutterLibrary(dialog.Library(), path);
  }
  if (const std::optional<core::Cutter>& cutter = dialog.Chosen()) {
    editor_.SetFieldText(core::Field::toolD, core::GeneralText(cutter->toolD, format));
    editor_.SetFieldText(core::Field::toolD1, core::GeneralText(cutter->toolD1, format));
    editor_.SetFieldText(core::Field::toolL, core::GeneralText(cutter->toolL, format));
    editor_.SetFieldText(core::Field::toolL1, core::GeneralText(cutter->toolL1, format));
    editor_.SetFieldText(core::Field::toolN, core::IntegerText(cutter->toolN));
  }
  core::ThreadJob& job = editor_.EditedJob();
  job.TeethRows = dialog.TeethRows();
  job.ToothPitch = dialog.ToothPitch();
  editor_.RecalculateNow();
}

}  // namespace vane::window
