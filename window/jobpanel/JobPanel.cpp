#include "window/jobpanel/JobPanel.h"

#include <QEvent>
#include <QIcon>
#include <QMenu>
#include <QStyle>
#include <algorithm>

#include "window/ErrorBox.h"
#include "window/ModalRun.h"
#include "window/positions/PositionsChoice.h"

namespace vane::window {

namespace {

// The panel takes at most this share of the status bar, so that hints keep room beside it.
constexpr double kWidestShare = 0.5;

}  // namespace

QString WarningCount(const std::vector<core::JobWarning>& warnings) {
  return QString::fromStdString(core::WarningCountText(warnings));
}

JobPanel::JobPanel(QStatusBar& statusBar, const std::array<QLineEdit*, core::kFieldCount>& fields)
    : QObject(&statusBar),
      button_(new QToolButton(&statusBar)),
      statusBar_(statusBar),
      fields_(fields) {
  button_->setObjectName(QStringLiteral("JobMessages"));
  button_->setAutoRaise(true);
  button_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button_->setFocusPolicy(Qt::NoFocus);  // never takes the focus from a field
  button_->setStatusTip(QStringLiteral("Warnings and errors of the job. Click to list them."));
  button_->setVisible(false);
  statusBar.addPermanentWidget(button_);
  statusBar.installEventFilter(this);
  connect(button_, &QToolButton::clicked, this, [this] { RunGuarded([&] { ListMessages(); }); });
}

QString JobPanel::Message() const { return button_->isVisible() ? text_ : QString(); }

void JobPanel::Show(const QString& error, const std::vector<core::JobWarning>& warnings,
                    const JobFacts& facts) {
  error_ = error;
  warnings_ = warnings;
  facts_ = facts;
  positionsWarned_ = std::any_of(warnings.begin(), warnings.end(), [](const auto& warning) {
    return warning.code == core::kPositionsKept;
  });
  Icon icon = Icon::Error;
  QString text = error;
  if (text.isEmpty()) {
    icon = Icon::None;
    QStringList parts;
    // A re-cut of the last pass alone is named, never only counted: it must not be left on.
    const bool finishOnly = std::any_of(warnings_.begin(), warnings_.end(),
                                        [](const auto& w) { return w.code == core::kFinishOnly; });
    if (finishOnly) parts << QStringLiteral("Finish pass only");
    if (!warnings_.empty()) parts << WarningCount(warnings_);
    const bool faults = std::any_of(warnings_.begin(), warnings_.end(),
                                    [](const auto& warning) { return !core::IsNote(warning); });
    // For information: no warning, but never out of sight.
    if (facts_.positions > 0) parts << PositionCount(facts_.positions);
    if (!facts_.teeth.isEmpty()) parts << facts_.teeth;
    text = parts.join(QStringLiteral(", "));
    if (faults) {
      icon = Icon::Warning;
    } else if (!text.isEmpty()) {
      icon = Icon::Information;
    }
  }
  if (text != text_) {
    text_ = text;
    // A keystroke that leaves the panel as it was repaints nothing of the status bar: a new
    // icon or text would lay out and repaint the whole bar.
    ShowText();
  }
  ShowIcon(icon);
  button_->setVisible(!text.isEmpty());
}

// The whole text while it fits its share of the bar, else elided; the tooltip holds it whole.
void JobPanel::ShowText() {
  const int widest = static_cast<int>(statusBar_.width() * kWidestShare) -
                     button_->iconSize().width() -
                     4 * button_->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button_);
  const QString shown =
      button_->fontMetrics().elidedText(text_, Qt::ElideRight, std::max(widest, 80));
  if (shown != button_->text()) button_->setText(shown);
  const QString tip = shown == text_ ? QString() : text_;
  if (tip != button_->toolTip()) button_->setToolTip(tip);
}

bool JobPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &statusBar_ && event->type() == QEvent::Resize) RunGuarded([&] { ShowText(); });
  return QObject::eventFilter(watched, event);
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

QString JobPanel::PositionsLine() const {
  return QStringLiteral("The program threads %1: CX, CY and %2 more (Edit, Positions…)")
      .arg(PositionCount(facts_.positions))
      .arg(facts_.positions);
}

// A refusal hides the warnings, but not the note that the controller changed since the last
// close, which tells why the program is written for a control the user did not choose here.
QStringList JobPanel::NotesBesideError() const {
  QStringList notes;
  for (const core::JobWarning& warning : warnings_) {
    if (warning.code == core::kControllerChanged) notes << QString::fromStdString(warning.message);
  }
  return notes;
}

QStringList JobPanel::Lines() const {
  QStringList lines;
  if (!error_.isEmpty()) return QStringList{error_} + NotesBesideError();
  for (const core::JobWarning& warning : warnings_)
    lines << QString::fromStdString(warning.message);
  if (facts_.positions > 0 && !positionsWarned_) lines << PositionsLine();
  if (!facts_.teethLine.isEmpty()) lines << facts_.teethLine;
  return lines;
}

void JobPanel::ListMessages() {
  QMenu list(button_->window());
  list.setObjectName(QStringLiteral("JobMessagesList"));
  if (!error_.isEmpty()) {
    list.addAction(error_)->setEnabled(false);
    for (const QString& note : NotesBesideError()) list.addAction(note)->setEnabled(false);
  } else {
    for (const core::JobWarning& warning : warnings_) {
      QAction* item = list.addAction(QString::fromStdString(warning.message));
      if (warning.code == core::kPositionsKept) {
        connect(item, &QAction::triggered, this, &JobPanel::PositionsChosen);
      } else if (warning.code == core::kTeethKept) {
        connect(item, &QAction::triggered, this, &JobPanel::CuttersChosen);
      } else if (warning.field) {
        QLineEdit* edit = fields_[static_cast<std::size_t>(*warning.field)];
        connect(item, &QAction::triggered, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
      } else {
        item->setEnabled(false);
      }
    }
    const bool positions = facts_.positions > 0 && !positionsWarned_;
    if ((positions || !facts_.teethLine.isEmpty()) && !warnings_.empty()) list.addSeparator();
    if (positions) {
      connect(list.addAction(PositionsLine()), &QAction::triggered, this,
              &JobPanel::PositionsChosen);
    }
    if (!facts_.teethLine.isEmpty()) {
      connect(list.addAction(facts_.teethLine), &QAction::triggered, this,
              &JobPanel::CuttersChosen);
    }
  }
  RunMenu(list, button_->mapToGlobal(QPoint(0, 0)) - QPoint(0, list.sizeHint().height()));
}

}  // namespace vane::window
