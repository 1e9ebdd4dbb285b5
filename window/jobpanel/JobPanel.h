#pragma once
// The job panel at the right end of the status bar: the error of a keystroke, the reason the
// job has no program, the count of warnings and notes, the positions and the rows of teeth; a
// click lists them, and a warning that names a field takes the user there. However long its
// text, the panel never widens the window: it is elided, whole in its tooltip and its list.

#include <QLineEdit>
#include <QObject>
#include <QStatusBar>
#include <QString>
#include <QToolButton>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/job/JobFields.h"
#include "core/job/JobWarnings.h"

namespace vane::window {

/// "1 warning", "3 warnings", "1 warning and 1 note": core::WarningCountText.
[[nodiscard]] QString WarningCount(const std::vector<core::JobWarning>& warnings);

/// What the panel shows besides the warnings, for information.
struct JobFacts {
  std::size_t positions = 0;  // after CX, CY
  QString teeth;              // "10 rows at 1.5" for a multi-tooth cutter, else empty
  QString teethLine;          // the teeth's line in the list
};

class JobPanel final : public QObject {
  Q_OBJECT

 public:
  /// Adds the panel (object name "JobMessages") to the bar; `fields` in the order of
  /// core::Field.
  JobPanel(QStatusBar& statusBar, const std::array<QLineEdit*, core::kFieldCount>& fields);

  /// Shows the error, or else the warnings, the positions and the teeth of the job; empty and
  /// nothing else: the panel is hidden. A call that changes nothing repaints nothing.
  void Show(const QString& error, const std::vector<core::JobWarning>& warnings,
            const JobFacts& facts);
  /// What the panel says, whole: "2 warnings, 6 positions", or nothing while it is hidden.
  [[nodiscard]] QString Message() const;
  /// The messages as the panel's list shows them, one per line (tests, tooltips).
  [[nodiscard]] QStringList Lines() const;

 Q_SIGNALS:
  /// The positions line of the list (or the warning about kept positions) was chosen.
  void PositionsChosen();
  /// The teeth line (or the warning about kept teeth) was chosen.
  void CuttersChosen();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Icon : std::uint8_t { None, Information, Warning, Error };
  void ShowIcon(Icon icon);
  void ShowText();
  void ListMessages();
  [[nodiscard]] QStringList NotesBesideError() const;
  [[nodiscard]] QString PositionsLine() const;

  QToolButton* button_;
  QStatusBar& statusBar_;
  std::array<QLineEdit*, core::kFieldCount> fields_;
  QString error_;
  QString text_;  // whole; the button shows it elided
  std::vector<core::JobWarning> warnings_;
  JobFacts facts_;
  bool positionsWarned_ = false;  // a warning stands for the positions line
  Icon icon_ = Icon::None;
};

}  // namespace vane::window
