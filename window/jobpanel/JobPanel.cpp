#include "window/jobpanel/JobPanel.h"

#include <QIcon>
#include <QMenu>
#include <QStyle>

#include "window/ErrorBox.h"
#include "window/ModalRun.h"
#include "window/positions/PositionsChoice.h"

namespace vane::window {

QString WarningCount(std::size_t count) {
  return count == 1 ? QStringLiteral("1 warning") : QStringLiteral("%1 warnings").arg(count);
}

JobPanel::JobPanel(QStatusBar& statusBar, const std::array<QLineEdit*, core::kFieldCount>& fields)
    : QObject(&statusBar), button_(new QToolButton(&statusBar)), fields_(fields) {
  button_->setObjectName(QStringLiteral("JobMessages"));
  button_->setAutoRaise(true);
  button_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button_->setFocusPolicy(Qt::NoFocus);  // never takes the focus from a field
  button_->setStatusTip(QStringLiteral("Warnings and errors of the job. Click to list them."));
  button_->setVisible(false);
  statusBar.addPermanentWidget(button_);
  connect(button_, &QToolButton::clicked, this, [this] { RunGuarded([&] { ListMessages(); }); });
}

QString JobPanel::Message() const { return button_->isVisible() ? button_->text() : QString(); }

void JobPanel::Show(const QString& error, const std::vector<core::JobWarning>& warnings,
                    const core::ThreadJob& job) {
  error_ = error;
  warnings_ = warnings;
  positions_ = job.Positions.size();
  Icon icon = Icon::Error;
  QString text = error;
  if (text.isEmpty()) {
    icon = Icon::None;
    if (!warnings_.empty()) {
      text = WarningCount(warnings_.size());
      icon = Icon::Warning;
    }
    if (positions_ > 0) {  // for information: no warning, but never out of sight
      const QString count = PositionCount(positions_);
      text = text.isEmpty() ? count : text + QStringLiteral(", ") + count;
      if (icon == Icon::None) icon = Icon::Information;
    }
  }
  // A keystroke that leaves the panel as it was repaints nothing of the status bar: a new icon
  // or text would lay out and repaint the whole bar.
  if (text != button_->text()) button_->setText(text);
  ShowIcon(icon);
  button_->setVisible(!text.isEmpty());
}

void JobPanel::ShowIcon(Icon icon) {
  if (icon == icon_) return;
  icon_ = icon;
  if (icon == Icon::None) {
    button_->setIcon(QIcon());
    return;
  }
  const QStyle::StandardPixmap kind = icon == Icon::Error     ? QStyle::SP_MessageBoxCritical
                                      : icon == Icon::Warning ? QStyle::SP_MessageBoxWarning
                                                              : QStyle::SP_MessageBoxInformation;
  // Drawn once at the panel's size, not scaled again at every paint.
  button_->setIcon(QIcon(button_->style()->standardIcon(kind).pixmap(button_->iconSize())));
}

void JobPanel::ListMessages() {
  QMenu list(button_->window());
  list.setObjectName(QStringLiteral("JobMessagesList"));
  const bool positions = error_.isEmpty() && positions_ > 0;
  if (warnings_.empty() && !positions) list.addAction(button_->text())->setEnabled(false);
  for (const core::JobWarning& warning : warnings_) {
    QAction* item = list.addAction(QString::fromStdString(warning.message));
    if (warning.field) {
      QLineEdit* edit = fields_[static_cast<std::size_t>(*warning.field)];
      connect(item, &QAction::triggered, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
    } else {
      item->setEnabled(false);
    }
  }
  if (positions) {
    if (!warnings_.empty()) list.addSeparator();
    QAction* item = list.addAction(
        QStringLiteral("The program threads %1: CX, CY and %2 more (Edit, Positions…)")
            .arg(PositionCount(positions_))
            .arg(positions_));
    connect(item, &QAction::triggered, this, &JobPanel::PositionsChosen);
  }
  RunMenu(list, button_->mapToGlobal(QPoint(0, 0)) - QPoint(0, list.sizeHint().height()));
}

}  // namespace vane::window
