#pragma once
// The job panel at the right end of the status bar: the error of a keystroke, the reason the
// job has no program, the count of warnings and of positions; a click lists them, and a warning
// that names a field takes the user there.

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
#include "core/job/ThreadJob.h"

namespace vane::window {

/// "1 warning", "3 warnings".
[[nodiscard]] QString WarningCount(std::size_t count);

class JobPanel final : public QObject {
  Q_OBJECT

 public:
  /// Adds the panel (object name "JobMessages") to the bar; `fields` in the order of
  /// core::Field.
  JobPanel(QStatusBar& statusBar, const std::array<QLineEdit*, core::kFieldCount>& fields);

  /// Shows the error, or else the warnings and the positions of the job; empty and no positions:
  /// the panel is hidden. A call that changes nothing repaints nothing.
  void Show(const QString& error, const std::vector<core::JobWarning>& warnings,
            const core::ThreadJob& job);
  /// What the panel says: "2 warnings, 6 positions", or nothing while it is hidden.
  [[nodiscard]] QString Message() const;

 Q_SIGNALS:
  /// The positions line of the list was chosen.
  void PositionsChosen();

 private:
  enum class Icon : std::uint8_t { None, Information, Warning, Error };
  void ShowIcon(Icon icon);
  void ListMessages();

  QToolButton* button_;
  std::array<QLineEdit*, core::kFieldCount> fields_;
  QString error_;
  std::vector<core::JobWarning> warnings_;
  std::size_t positions_ = 0;  // after CX, CY
  Icon icon_ = Icon::None;
};

}  // namespace vane::window
