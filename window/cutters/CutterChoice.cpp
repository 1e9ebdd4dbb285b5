#include "window/cutters/CutterChoice.h"

#include <QIcon>
#include <QStyle>
#include <array>
#include <string>
#include <system_error>
#include <utility>

#include "core/path/ToothLevels.h"
#include "window/FormLook.h"
#include "window/ModalRun.h"
#include "window/cutters/CuttersDialog.h"

namespace vane::window {

namespace {

/// Where the button stands in the tool box: left of the "Tool Number" caption, level with its
/// field, clear of the fields above and of the diagram below.
constexpr QRect kButtonPlace(8, 113, 96, 20);

QString Text(double value, core::NumberFormat format) {
  return QString::fromStdString(core::GeneralText(value, format));
}

// The tool fields a cutter sets, with the name the fields' captions give them.
struct ToolValue {
  const char* name;
  double core::ThreadJob::*job;
  double core::Cutter::*cutter;
};
constexpr std::array<ToolValue, 4> kToolValues{{
    {"TD", &core::ThreadJob::toolD, &core::Cutter::toolD},
    {"TD1", &core::ThreadJob::toolD1, &core::Cutter::toolD1},
    {"TL", &core::ThreadJob::toolL, &core::Cutter::toolL},
    {"TL1", &core::ThreadJob::toolL1, &core::Cutter::toolL1},
}};

// The fields a cutter fills.
constexpr std::array<core::Field, 5> kToolFields{core::Field::toolD, core::Field::toolD1,
                                                 core::Field::toolL, core::Field::toolL1,
                                                 core::Field::toolN};

}  // namespace

CutterChoice::CutterChoice(QWidget& toolBox, JobEditor& editor)
    : QObject(&toolBox),
      button_(AddJobButton(toolBox, "TeethButton", kButtonPlace)),
      editor_(editor) {
  connect(button_, &QPushButton::clicked, this, &CutterChoice::OpenAsked);
}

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
  core::ThreadJob& job = editor_.EditedJob();
  if (const std::optional<core::Cutter>& cutter = dialog.Chosen()) {
    chosen_ = cutter;
    // The job takes the cutter, and the tool fields, which the recalculation reads, show it.
    core::ApplyCutter(job, *cutter);
    for (const core::Field field : kToolFields) {
      editor_.SetFieldText(field, core::MemberText(core::RowOf(field), job, format));
    }
  }
  job.TeethRows = dialog.TeethRows();
  job.ToothPitch = dialog.ToothPitch();
  editor_.Recalculate();
}

bool CutterChoice::TeethFrom(const core::Cutter& cutter, const core::ThreadJob& job) const {
  return job.TeethRows == cutter.teethRows && job.ToothPitch == cutter.toothPitch;
}

const core::Cutter* CutterChoice::Claimed(const core::ThreadJob& job) const {
  if (!chosen_ || !TeethFrom(*chosen_, job)) return nullptr;
  for (const ToolValue& value : kToolValues) {
    if (job.*value.job != *chosen_.*value.cutter) return nullptr;
  }
  return &*chosen_;
}

std::optional<core::JobWarning> CutterChoice::KeptTeethWarning(const core::ThreadJob& job) const {
  if (!chosen_ || !core::IsMultiTooth(job) || !TeethFrom(*chosen_, job)) return std::nullopt;
  const core::NumberFormat format = editor_.FieldFormat();
  for (const ToolValue& value : kToolValues) {
    if (job.*value.job == *chosen_.*value.cutter) continue;
    const std::string message = "The " + std::to_string(job.TeethRows) + " rows of teeth at " +
                                core::GeneralText(core::ToothPitchOf(job), format) +
                                " were kept from the cutter \"" + chosen_->name + "\", but " +
                                value.name + " is " + core::GeneralText(job.*value.job, format) +
                                ", not its " + core::GeneralText(*chosen_.*value.cutter, format) +
                                ": set the teeth of the cutter in use (Edit, Cutters…)";
    return core::JobWarning{core::kTeethKept, std::nullopt, message};
  }
  return std::nullopt;
}

QString CutterChoice::TeethText(const core::ThreadJob& job) const {
  if (!core::IsMultiTooth(job)) return {};
  return QStringLiteral("%1 rows at %2")
      .arg(job.TeethRows)
      .arg(Text(core::ToothPitchOf(job), editor_.FieldFormat()));
}

QString CutterChoice::TeethLine(const core::ThreadJob& job) const {
  if (!core::IsMultiTooth(job)) return {};
  const core::Cutter* cutter = Claimed(job);
  const QString who =
      cutter != nullptr
          ? QStringLiteral("The cutter \"%1\" has").arg(QString::fromStdString(cutter->name))
          : QStringLiteral("The cutter has");
  return QStringLiteral("%1 %2 rows of teeth at %3 mm%4 (Edit, Cutters…)")
      .arg(who)
      .arg(job.TeethRows)
      .arg(Text(core::ToothPitchOf(job), editor_.FieldFormat()),
           job.ToothPitch == 0 ? QStringLiteral(", the thread's pitch") : QString());
}

void CutterChoice::ShowTeeth(const core::ThreadJob& job) {
  const bool multi = core::IsMultiTooth(job);
  if (multi) {
    const QString text = TeethText(job) + u'…';
    const QString tip = KeptTeethWarning(job)
                            ? QString::fromStdString(KeptTeethWarning(job)->message)
                            : TeethLine(job);
    if (button_->text() != text) button_->setText(text);
    if (button_->statusTip() != tip) {
      button_->setStatusTip(tip);
      button_->setToolTip(tip);
    }
  }
  if (button_->isHidden() == multi) button_->setHidden(!multi);
}

}  // namespace vane::window
