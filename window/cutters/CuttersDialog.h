#pragma once
// The "Cutters" dialog: the shop's thread mills (core/settings/CutterLibrary.h), added, edited,
// removed and chosen for the job, and the teeth of the cutter the job uses. It changes no file and
// no job: its owner saves Library() and applies Chosen() and the teeth once it closes with OK.

#include <QDialog>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/model/ThreadJob.h"
#include "core/settings/CutterLibrary.h"
#include "core/text/NumberText.h"

namespace Ui {
class CuttersDialog;
}

namespace vane::window {

class CuttersDialog final : public QDialog {
  Q_OBJECT

 public:
  /// The fields start with the job's cutter (no name), the job's teeth below; numbers are shown
  /// and read with `format`'s separator, as the window's fields are.
  CuttersDialog(core::CutterLibrary library, const core::ThreadJob& job, core::NumberFormat format,
                QWidget* parent = nullptr);
  ~CuttersDialog() override;
  CuttersDialog(const CuttersDialog&) = delete;
  CuttersDialog& operator=(const CuttersDialog&) = delete;

  /// The library as the dialog leaves it.
  [[nodiscard]] const core::CutterLibrary& Library() const { return library_; }
  /// The cutter taken with Choose (or a double click), if any.
  [[nodiscard]] const std::optional<core::Cutter>& Chosen() const { return chosen_; }
  /// The job's teeth as the dialog shows them: rows, and the tooth pitch (0 follows the thread).
  [[nodiscard]] std::int32_t TeethRows() const;
  [[nodiscard]] double ToothPitch() const;

 private:
  void ShowList(int selectedRow);
  [[nodiscard]] int SelectedRow() const;
  /// The cutter the fields describe, or nullopt after ProblemLabel says why.
  [[nodiscard]] std::optional<core::Cutter> CutterOfFields(const core::Cutter* renamed) const;
  void ShowProblem(const QString& problem) const;
  void CutterListSelectionChange();
  void AddButtonClick();
  void EditButtonClick();
  void RemoveButtonClick();
  void ChooseButtonClick();
  void OkClick();

  std::unique_ptr<Ui::CuttersDialog> ui_;
  core::CutterLibrary library_;
  core::NumberFormat format_;
  double jobPitch_;  // the thread's pitch P / N, which a new cutter of several rows takes
  std::optional<core::Cutter> chosen_;
};

}  // namespace vane::window
