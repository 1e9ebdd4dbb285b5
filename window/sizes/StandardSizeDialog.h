#pragma once
// The "Standard Size" dialog: the ISO metric or the Unified thread table, as the standard
// selector shows, narrowed as the user types a designation, from which one row is chosen.

#include <QDialog>
#include <cstdint>
#include <memory>

#include "core/catalogue/StandardSizes.h"
#include "core/catalogue/UnifiedThreads.h"
#include "core/model/ThreadJob.h"

namespace Ui {
class StandardSizeDialog;
}

class QTreeWidgetItem;

namespace vane::window {

class StandardSizeDialog final : public QDialog {
  Q_OBJECT

 public:
  /// The table of the job's standard is shown; the row of D and pitch, when there is one, starts
  /// selected.
  StandardSizeDialog(double D, double pitch,
                     core::ThreadStandardId standard = core::ThreadStandardId::IsoMetric,
                     QWidget* parent = nullptr);
  ~StandardSizeDialog() override;
  StandardSizeDialog(const StandardSizeDialog&) = delete;
  StandardSizeDialog& operator=(const StandardSizeDialog&) = delete;

  /// The selected ISO metric row, or none (also while the Unified table is shown).
  [[nodiscard]] const core::StandardSize* Chosen() const;
  /// The selected Unified row, or none (also while the ISO metric table is shown).
  [[nodiscard]] const core::UnifiedSize* ChosenUnified() const;
  /// The class (1 .. 3) the filter names after the size, "1/2-13 UNC-2A" or "M12-6g"; 0 for none.
  [[nodiscard]] std::int8_t ChosenClass() const { return chosenClass_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowTable(double D, double pitch);
  [[nodiscard]] bool ShowsUnified() const;
  void StandardBoxChange();
  void FilterEditChange();
  void SizeListSelectionChange();

  std::unique_ptr<Ui::StandardSizeDialog> ui_;
  std::int8_t chosenClass_ = 0;
};

}  // namespace vane::window
