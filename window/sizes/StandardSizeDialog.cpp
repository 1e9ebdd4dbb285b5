#include "window/sizes/StandardSizeDialog.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

#include "core/catalogue/ThreadStandards.h"
#include "core/text/NumberText.h"
#include "ui_StandardSizeDialog.h"
#include "window/ErrorBox.h"

namespace vane::window {

namespace {

QString Text(double value) { return QString::fromStdString(core::GeneralText(value)); }

/// The pitch series, and the third choice where the row is one.
///   M12x1.25 -> "fine"    M9 -> "coarse, third choice"
QString SeriesText(const core::StandardSize& size) {
  const QString series = size.coarse ? QStringLiteral("coarse") : QStringLiteral("fine");
  return size.thirdChoice ? series + QStringLiteral(", third choice") : series;
}

/// The row's place in the size table.
std::size_t RowOf(const QTreeWidgetItem* item) {
  return item->data(0, Qt::UserRole).value<std::size_t>();
}

}  // namespace

StandardSizeDialog::StandardSizeDialog(double D, double pitch, core::ThreadStandardId standard,
                                       QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::StandardSizeDialog>()) {
  ui_->setupUi(this);
  // The selector lists the standards in the order of their ids.
  ui_->StandardBox->setCurrentIndex(static_cast<int>(standard));
  ShowTable(D, pitch);

  connect(ui_->StandardBox, &QComboBox::currentIndexChanged, this,
          &StandardSizeDialog::StandardBoxChange);
  connect(ui_->FilterEdit, &QLineEdit::textChanged, this, &StandardSizeDialog::FilterEditChange);
  connect(ui_->SizeList, &QTreeWidget::itemSelectionChanged, this,
          &StandardSizeDialog::SizeListSelectionChange);
  connect(ui_->SizeList, &QTreeWidget::itemActivated, this, &QDialog::accept);
  connect(ui_->ButtonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(ui_->ButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  ui_->FilterEdit->installEventFilter(this);
  SizeListSelectionChange();
  ui_->FilterEdit->setFocus();
}

bool StandardSizeDialog::ShowsUnified() const {
  return ui_->StandardBox->currentIndex() == static_cast<int>(core::ThreadStandardId::Unified);
}

// The rows of the standard shown, the one of D and pitch selected; the filter applies at once.
void StandardSizeDialog::ShowTable(double D, double pitch) {
  QTreeWidget* list = ui_->SizeList;
  list->clear();
  QTreeWidgetItem* current = nullptr;
  const auto add = [&](const QStringList& texts, std::size_t row, bool chosen) {
    auto* item = new QTreeWidgetItem(list, texts);
    item->setData(0, Qt::UserRole, QVariant::fromValue(row));
    // The figures to the right: from D on, and a Unified row's threads per inch.
    for (int column = 1; column < list->columnCount(); ++column) {
      const bool figure = ShowsUnified() ? column == 1 || column >= 4 : column >= 2;
      if (figure) item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (current == nullptr && chosen) current = item;
    return item;
  };
  if (ShowsUnified()) {
    list->setHeaderLabels({tr("Size"), tr("Threads/in"), tr("Series"), tr("Classes"), tr("D mm"),
                           tr("Pitch mm"), tr("Drill 2B")});
    const auto sizes = core::UnifiedSizes();
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      const core::UnifiedSize& size = sizes[i];
      const double Dmm = size.D * core::kMillimetresPerInch;
      const core::InternalLimits nut = core::InternalLimitsOf(size.D, size.tpi, 2, size.series);
      const auto drill = core::TappingDrill(nut.minorMin, nut.minorMax);
      add({QString::fromStdString(std::string(size.size)), Text(size.tpi),
           QString::fromStdString(std::string(core::SeriesLetters(size.series))),
           QStringLiteral("1A 2A 3A, 1B 2B 3B"), Text(Dmm),
           QString::fromStdString(core::FixedText(core::PitchOfTpi(size.tpi), 4)),
           drill ? QString::fromStdString(drill->name) : QString()},
          i, std::abs(Dmm - D) <= 1e-6 && std::abs(core::PitchOfTpi(size.tpi) - pitch) <= 1e-6);
    }
    ui_->FilterEdit->setPlaceholderText(tr("1/4-20, #10, UNF or 2B"));
    ui_->NoteLabel->setText(
        tr("Unified inch threads of ASME B1.1, #0 to 4 in. Choosing one sets D (in mm), P in "
           "threads per inch and one start; the Thread Fit menu gives its class, or type it "
           "after the size: 1/2-13 UNC-2A."));
  } else {
    list->setHeaderLabels(
        {tr("Size"), tr("Series"), tr("D mm"), tr("Pitch mm"), tr("Tapping drill mm")});
    const auto sizes = core::StandardSizes();
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      const core::StandardSize& size = sizes[i];
      QTreeWidgetItem* item =
          add({QString::fromLatin1(size.designation.data(),
                                   static_cast<qsizetype>(size.designation.size())),
               SeriesText(size), Text(size.D), Text(size.pitch), Text(size.tappingDrill)},
              i, std::abs(size.D - D) <= 1e-6 && std::abs(size.pitch - pitch) <= 1e-6);
      if (size.thirdChoice) {
        for (int column = 0; column < list->columnCount(); ++column)
          item->setToolTip(column, tr("ISO 261 third choice: a standard size, to be avoided "
                                      "where a first or second choice will do"));
      }
    }
    ui_->FilterEdit->setPlaceholderText(tr("M12 or M12x1.25"));
    ui_->NoteLabel->setText(
        tr("ISO 261 metric threads; a third choice is to be avoided where a "
           "first or second choice will do. Choosing one sets D and P and "
           "one start; a class typed after the size sets the fit: M10-6H."));
  }
  for (int column = 0; column < list->columnCount(); ++column) list->resizeColumnToContents(column);
  // As wide as its columns, so that the figures stand beside their headings.
  list->setMinimumWidth(list->header()->length() + 2 * list->frameWidth() +
                        list->verticalScrollBar()->sizeHint().width());
  resize(std::max(width(), minimumSizeHint().width()), height());
  if (current != nullptr) {
    list->setCurrentItem(current);
    list->scrollToItem(current, QAbstractItemView::PositionAtCenter);
  }
  if (!ui_->FilterEdit->text().isEmpty()) FilterEditChange();
}

void StandardSizeDialog::StandardBoxChange() {
  RunGuarded([&] {
    ShowTable(0, 0);
    FilterEditChange();
  });
}

StandardSizeDialog::~StandardSizeDialog() = default;

const core::StandardSize* StandardSizeDialog::Chosen() const {
  const QList<QTreeWidgetItem*> selected = ui_->SizeList->selectedItems();
  if (ShowsUnified() || selected.isEmpty() || selected.front()->isHidden()) return nullptr;
  return &core::StandardSizes()[RowOf(selected.front())];
}

const core::UnifiedSize* StandardSizeDialog::ChosenUnified() const {
  const QList<QTreeWidgetItem*> selected = ui_->SizeList->selectedItems();
  if (!ShowsUnified() || selected.isEmpty() || selected.front()->isHidden()) return nullptr;
  return &core::UnifiedSizes()[RowOf(selected.front())];
}

void StandardSizeDialog::FilterEditChange() {
  RunGuarded([&] {
    // A whole designation may end in its class, which is taken with the row.
    std::string filter = ui_->FilterEdit->text().toStdString();
    const std::optional<core::SizeWithClass> split =
        core::SplitClass(core::StandardRow(ShowsUnified() ? core::ThreadStandardId::Unified
                                                          : core::ThreadStandardId::IsoMetric),
                         filter);
    chosenClass_ = split ? split->threadClass : std::int8_t{0};
    if (split) filter = split->size;
    QTreeWidgetItem* firstShown = nullptr;
    for (int i = 0; i < ui_->SizeList->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = ui_->SizeList->topLevelItem(i);
      const bool shown =
          ShowsUnified() ? core::UnifiedSizeMatches(core::UnifiedSizes()[RowOf(item)], filter)
                         : core::StandardSizeMatches(core::StandardSizes()[RowOf(item)], filter);
      item->setHidden(!shown);
      if (shown && firstShown == nullptr) firstShown = item;
    }
    // The first row that is left stands selected, so that Enter takes it.
    const QTreeWidgetItem* current = ui_->SizeList->currentItem();
    if (current == nullptr || current->isHidden() || !current->isSelected())
      ui_->SizeList->setCurrentItem(firstShown);
    if (firstShown == nullptr) ui_->SizeList->clearSelection();
    SizeListSelectionChange();
  });
}

void StandardSizeDialog::SizeListSelectionChange() {
  RunGuarded([&] {
    ui_->ButtonBox->button(QDialogButtonBox::Ok)
        ->setEnabled(Chosen() != nullptr || ChosenUnified() != nullptr);
  });
}

// Up and Down in the filter move through the list, so that a size is chosen without leaving
// the keyboard's home row.
bool StandardSizeDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->FilterEdit && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
        key == Qt::Key_PageDown) {
      QApplication::sendEvent(ui_->SizeList, event);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace vane::window
