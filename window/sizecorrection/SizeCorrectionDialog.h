#pragma once
// The "Size Correction" dialog: from what the first part measured to the correction of the next
// one. It shows the target (the middle of the fit's pitch-diameter band), what was measured and
// the difference, and adds the difference to the job's size correction. A pitch diameter may be
// measured directly; a stud (Studvane) also over three wires, a hole (Borevane) with a go /
// no-go gauge.

#include <QDialog>
#include <memory>
#include <optional>

#include "core/catalogue/ThreadStandards.h"
#include "core/model/ThreadJob.h"

namespace Ui {
class SizeCorrectionDialog;
}

namespace vane::window {

class SizeCorrectionDialog final : public QDialog {
  Q_OBJECT

 public:
  /// The method items, in the order of the combo: the direct measurement, then the hole's
  /// gauge or the stud's wires.
  enum class Method : std::uint8_t { Direct, Gauge, Wires };

  /// Shows the job's band and its current size correction; `internal`: a hole.
  SizeCorrectionDialog(const core::ThreadJob& job, bool internal, QWidget* parent = nullptr);
  ~SizeCorrectionDialog() override;
  SizeCorrectionDialog(const SizeCorrectionDialog&) = delete;
  SizeCorrectionDialog& operator=(const SizeCorrectionDialog&) = delete;

  /// The method shown: the one chosen at the last opening (a method the program does not
  /// offer leaves the direct measurement).
  void SetMethod(Method method);
  [[nodiscard]] Method ChosenMethod() const;

  /// The size correction the dialog holds, to the micrometre.
  [[nodiscard]] double Correction() const;

 private:
  // Reads the method's fields and shows target, measured and difference.
  void ShowReading();
  // The difference of the last reading to the target; none where there is no number.
  std::optional<double> difference_;

  std::unique_ptr<Ui::SizeCorrectionDialog> ui_;
  const core::ThreadJob& job_;
  bool internal_;
  std::optional<core::ClassBand> band_;
};

}  // namespace vane::window
