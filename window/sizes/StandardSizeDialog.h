#pragma once
// The "Standard Size" dialog: the ISO metric thread table, narrowed as the user types a
// designation, from which one row is chosen.

#include <QDialog>
#include <memory>

#include "core/catalogue/StandardSizes.h"

namespace Ui {
class StandardSizeDialog;
}

class QTreeWidgetItem;

namespace vane::window {

class StandardSizeDialog final : public QDialog {
  Q_OBJECT

 public:
  /// The row of D and pitch, when there is one, starts selected.
  StandardSizeDialog(double D, double pitch, QWidget* parent = nullptr);
  ~StandardSizeDialog() override;
  StandardSizeDialog(const StandardSizeDialog&) = delete;
  StandardSizeDialog& operator=(const StandardSizeDialog&) = delete;

  /// The selected row, or none.
  [[nodiscard]] const core::StandardSize* Chosen() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FilterEditChange();
  void SizeListSelectionChange();

  std::unique_ptr<Ui::StandardSizeDialog> ui_;
};

}  // namespace vane::window
