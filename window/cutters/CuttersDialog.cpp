#include "window/cutters/CuttersDialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidgetItem>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "ui_CuttersDialog.h"
#include "window/ErrorBox.h"

namespace vane::window {

namespace {

// The rows of teeth of a cutter are a distance apart, never a negative one.
const QString kNegativeToothPitch = QStringLiteral(
    "The tooth pitch is the distance between the rows of teeth: 0 or more (0: the thread's "
    "pitch)");

QString Text(double value, core::NumberFormat format) {
  return QString::fromStdString(core::GeneralText(value, format));
}

/// A row of the list: name, TD, TD1, TL, TL1, rows, tooth pitch (empty: the thread's), tool.
QStringList RowTexts(const core::Cutter& cutter, core::NumberFormat format) {
  return {QString::fromStdString(cutter.name),
          Text(cutter.toolD, format),
          Text(cutter.toolD1, format),
          Text(cutter.toolL, format),
          Text(cutter.toolL1, format),
          QString::number(cutter.teethRows),
          cutter.toothPitch == 0 ? QString() : Text(cutter.toothPitch, format),
          QString::number(cutter.toolN)};
}

}  // namespace

CuttersDialog::CuttersDialog(core::CutterLibrary library, const core::ThreadJob& job,
                             core::NumberFormat format, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::CuttersDialog>()),
      library_(std::move(library)),
      format_(format),
      jobPitch_(core::ThreadPitch(job)) {
  ui_->setupUi(this);
  // What could not be read stays in the file; the user hears of it here, once per opening.
  QStringList notes;
  for (const std::string& note : library_.notes) {
    QString sentence = QString::fromStdString(note);
    sentence[0] = sentence[0].toUpper();
    notes << sentence + u'.';
  }
  ui_->NotesLabel->setText(notes.join(u'\n'));
  ui_->NotesLabel->setHidden(notes.isEmpty());
  library_.notes.clear();
  ui_->ProblemLabel->setHidden(true);

  ui_->TDEdit->setText(Text(job.toolD, format_));
  ui_->TD1Edit->setText(Text(job.toolD1, format_));
  ui_->TLEdit->setText(Text(job.toolL, format_));
  ui_->TL1Edit->setText(Text(job.toolL1, format_));
  ui_->RowsEdit->setText(QString::number(job.TeethRows));
  ui_->PitchEdit->setText(Text(job.ToothPitch, format_));
  ui_->ToolNEdit->setText(QString::number(job.toolN));
  ui_->JobRowsSpin->setValue(job.TeethRows);
  ui_->JobPitchEdit->setText(job.ToothPitch == 0 ? QString() : Text(job.ToothPitch, format_));

  connect(ui_->CutterList, &QTreeWidget::itemSelectionChanged, this,
          &CuttersDialog::CutterListSelectionChange);
  connect(ui_->CutterList, &QTreeWidget::itemActivated, this, &CuttersDialog::ChooseButtonClick);
  connect(ui_->AddButton, &QPushButton::clicked, this, &CuttersDialog::AddButtonClick);
  connect(ui_->EditButton, &QPushButton::clicked, this, &CuttersDialog::EditButtonClick);
  connect(ui_->RemoveButton, &QPushButton::clicked, this, &CuttersDialog::RemoveButtonClick);
  connect(ui_->ChooseButton, &QPushButton::clicked, this, &CuttersDialog::ChooseButtonClick);
  connect(ui_->ButtonBox, &QDialogButtonBox::accepted, this, &CuttersDialog::OkClick);
  connect(ui_->ButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  ShowList(-1);
  ui_->NameEdit->setFocus();
}

CuttersDialog::~CuttersDialog() = default;

std::int32_t CuttersDialog::TeethRows() const { return ui_->JobRowsSpin->value(); }

double CuttersDialog::ToothPitch() const {
  const std::string text = ui_->JobPitchEdit->text().toStdString();
  return core::StrictNumber(text, format_).value_or(0);
}

void CuttersDialog::ShowList(int selectedRow) {
  QTreeWidget* list = ui_->CutterList;
  list->clear();
  for (const core::Cutter& cutter : library_.cutters) {
    auto item = std::make_unique<QTreeWidgetItem>(RowTexts(cutter, format_));
    for (int column = 1; column < list->columnCount(); ++column)
      item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    list->addTopLevelItem(item.release());  // the list owns its items from here on
  }
  for (int column = 0; column < list->columnCount(); ++column) list->resizeColumnToContents(column);
  if (selectedRow >= 0 && selectedRow < list->topLevelItemCount())
    list->setCurrentItem(list->topLevelItem(selectedRow));
  CutterListSelectionChange();
}

int CuttersDialog::SelectedRow() const {
  const QList<QTreeWidgetItem*> selected = ui_->CutterList->selectedItems();
  return selected.isEmpty() ? -1 : ui_->CutterList->indexOfTopLevelItem(selected.front());
}

std::optional<core::Cutter> CuttersDialog::CutterOfFields(const core::Cutter* renamed) const {
  core::Cutter cutter;
  cutter.name = ui_->NameEdit->text().trimmed().toStdString();
  if (const std::string problem = core::CutterNameProblem(library_, cutter.name, renamed);
      !problem.empty()) {
    ShowProblem(QString::fromStdString(problem));
    return std::nullopt;
  }
  const std::pair<QLineEdit*, double*> reals[] = {{ui_->TDEdit, &cutter.toolD},
                                                  {ui_->TD1Edit, &cutter.toolD1},
                                                  {ui_->TLEdit, &cutter.toolL},
                                                  {ui_->TL1Edit, &cutter.toolL1},
                                                  {ui_->PitchEdit, &cutter.toothPitch}};
  for (const auto& [edit, member] : reals) {
    const std::optional<double> value = core::StrictNumber(edit->text().toStdString(), format_);
    if (!value) {
      ShowProblem(QStringLiteral("'%1' is not a number").arg(edit->text()));
      edit->setFocus();
      return std::nullopt;
    }
    *member = *value;
  }
  if (cutter.toothPitch < 0) {
    ShowProblem(kNegativeToothPitch);
    ui_->PitchEdit->setFocus();
    return std::nullopt;
  }
  bool rowsRead = false;
  bool toolRead = false;
  cutter.teethRows = ui_->RowsEdit->text().trimmed().toInt(&rowsRead);
  cutter.toolN = ui_->ToolNEdit->text().trimmed().toInt(&toolRead);
  if (!rowsRead || cutter.teethRows < 1 || !toolRead || cutter.toolN < 0) {
    ShowProblem(QStringLiteral("Teeth rows is a whole number from 1, the tool number one from 0"));
    return std::nullopt;
  }
  // Ground for one pitch: a cutter of several rows takes the job's where none is typed.
  if (core::LacksToothPitch(cutter) && std::isfinite(jobPitch_) && jobPitch_ > 0) {
    cutter.toothPitch = jobPitch_;
    ui_->PitchEdit->setText(Text(jobPitch_, format_));
  }
  if (renamed != nullptr) cutter.otherLines = renamed->otherLines;
  ShowProblem({});
  return cutter;
}

void CuttersDialog::ShowProblem(const QString& problem) const {
  ui_->ProblemLabel->setText(problem);
  ui_->ProblemLabel->setHidden(problem.isEmpty());
}

// The fields follow the selected cutter, so that Edit starts from its values.
void CuttersDialog::CutterListSelectionChange() {
  RunGuarded([&] {
    const int row = SelectedRow();
    for (QPushButton* button : {ui_->EditButton, ui_->RemoveButton, ui_->ChooseButton})
      button->setEnabled(row >= 0);
    if (row < 0) return;
    const QStringList texts = RowTexts(library_.cutters[static_cast<std::size_t>(row)], format_);
    QLineEdit* const edits[] = {ui_->NameEdit, ui_->TDEdit,   ui_->TD1Edit,   ui_->TLEdit,
                                ui_->TL1Edit,  ui_->RowsEdit, ui_->PitchEdit, ui_->ToolNEdit};
    for (int i = 0; i < texts.size(); ++i) edits[i]->setText(texts[i]);
    if (ui_->PitchEdit->text().isEmpty()) ui_->PitchEdit->setText(QStringLiteral("0"));
  });
}

void CuttersDialog::AddButtonClick() {
  RunGuarded([&] {
    const std::optional<core::Cutter> cutter = CutterOfFields(nullptr);
    if (!cutter) return;
    library_.cutters.push_back(*cutter);
    ShowList(static_cast<int>(library_.cutters.size()) - 1);
  });
}

void CuttersDialog::EditButtonClick() {
  RunGuarded([&] {
    const int row = SelectedRow();
    if (row < 0) return;
    core::Cutter& old = library_.cutters[static_cast<std::size_t>(row)];
    const std::optional<core::Cutter> cutter = CutterOfFields(&old);
    if (!cutter) return;
    old = *cutter;
    ShowList(row);
  });
}

void CuttersDialog::RemoveButtonClick() {
  RunGuarded([&] {
    const int row = SelectedRow();
    if (row < 0) return;
    library_.cutters.erase(library_.cutters.begin() + row);
    ShowList(std::min(row, static_cast<int>(library_.cutters.size()) - 1));
  });
}

// Choose closes the dialog as OK does, with the cutter's teeth as the job's.
void CuttersDialog::ChooseButtonClick() {
  RunGuarded([&] {
    const int row = SelectedRow();
    if (row < 0) return;
    const core::Cutter& cutter = library_.cutters[static_cast<std::size_t>(row)];
    if (core::LacksToothPitch(cutter)) {  // a cutter to complete: its pitch is asked for
      ShowProblem(QStringLiteral("\"%1\" has %2 rows of teeth but no tooth pitch: type the pitch "
                                 "its teeth are ground for in Tooth pitch, press Edit, then "
                                 "Choose")
                      .arg(QString::fromStdString(cutter.name))
                      .arg(cutter.teethRows));
      ui_->PitchEdit->clear();
      ui_->PitchEdit->setFocus();
      return;
    }
    chosen_ = cutter;
    ui_->JobRowsSpin->setValue(chosen_->teethRows);
    ui_->JobPitchEdit->setText(chosen_->toothPitch == 0 ? QString()
                                                        : Text(chosen_->toothPitch, format_));
    accept();
  });
}

void CuttersDialog::OkClick() {
  RunGuarded([&] {
    const QString pitch = ui_->JobPitchEdit->text().trimmed();
    const std::optional<double> value = core::StrictNumber(pitch.toStdString(), format_);
    if (!pitch.isEmpty() && (!value || *value < 0)) {
      ShowProblem(value ? kNegativeToothPitch
                        : QStringLiteral("The job's tooth pitch '%1' is not a number").arg(pitch));
      ui_->JobPitchEdit->setFocus();
      return;
    }
    accept();
  });
}

}  // namespace vane::window
