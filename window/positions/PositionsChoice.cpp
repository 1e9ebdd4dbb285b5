#include "window/positions/PositionsChoice.h"

#include <QIcon>
#include <QStyle>
#include <string>
#include <vector>

#include "window/FormLook.h"
#include "window/ModalRun.h"
#include "window/positions/PositionsDialog.h"

namespace vane::window {

namespace {

/// Where the button stands in the thread box: under the "Centre Point" caption, level with
/// CZ, clear of the fields and of the diagram's drawing.
constexpr QRect kButtonPlace(262, 174, 84, 20);

}  // namespace

QString PositionCount(std::size_t after) { return QStringLiteral("%1 positions").arg(after + 1); }

PositionsChoice::PositionsChoice(QWidget& threadBox, JobEditor& editor)
    : QObject(&threadBox),
      button_(AddJobButton(threadBox, "PositionsButton", kButtonPlace)),
      editor_(editor) {
  connect(button_, &QPushButton::clicked, this, &PositionsChoice::OpenAsked);
}

void PositionsChoice::ShowCount(const core::ThreadJob& job) {
  const bool several = !job.Positions.empty();
  if (several) {
    const QString count = PositionCount(job.Positions.size());
    const bool kept = Kept(job);
    const QString tip =
        QStringLiteral("The program threads %1%2: CX, CY and %3 more. Click to see or change them.")
            .arg(count, kept ? QStringLiteral(" kept from the last run") : QString())
            .arg(job.Positions.size());
    if (button_->text() != count + u'…') button_->setText(count + u'…');
    if (button_->statusTip() != tip) {
      button_->setStatusTip(tip);
      button_->setToolTip(tip);
      button_->setIcon(kept ? button_->style()->standardIcon(QStyle::SP_MessageBoxWarning)
                            : QIcon());
    }
  }
  if (button_->isHidden() == several) button_->setHidden(!several);
}

void PositionsChoice::Open() {
  kept_ = false;
  core::ThreadJob& job = editor_.EditedJob();
  const std::vector<core::Position> positions = job.Positions;
  const double retract = job.RetractHeight;
  const std::string cx = editor_.FieldText(core::Field::CX);
  const std::string cy = editor_.FieldText(core::Field::CY);
  const core::NumberFormat format = editor_.FieldFormat();
  PositionsDialog::State state{positions, retract, std::nullopt};
  PositionsDialog dialog(
      state, format,
      [&](const PositionsDialog::State& changed) {
        job.Positions = changed.positions;
        job.RetractHeight = changed.retractHeight;
        if (changed.centre) {
          editor_.SetFieldText(core::Field::CX, core::GeneralText(changed.centre->x, format));
          editor_.SetFieldText(core::Field::CY, core::GeneralText(changed.centre->y, format));
        }
        editor_.Recalculate();
      },
      button_->window());
  if (RunModal(dialog) == QDialog::Accepted) return;
  job.Positions = positions;
  job.RetractHeight = retract;
  editor_.SetFieldText(core::Field::CX, cx);
  editor_.SetFieldText(core::Field::CY, cy);
  editor_.Recalculate();
}

}  // namespace vane::window
