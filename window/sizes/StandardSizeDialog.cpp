#include "window/sizes/StandardSizeDialog.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>
#include <cstddef>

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

StandardSizeDialog::StandardSizeDialog(double D, double pitch, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::StandardSizeDialog>()) {
  ui_->setupUi(this);
  const auto sizes = core::StandardSizes();
  QTreeWidgetItem* current = nullptr;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const core::StandardSize& size = sizes[i];
    auto* item = new QTreeWidgetItem(
        ui_->SizeList, {QString::fromLatin1(size.designation.data(),
                                            static_cast<qsizetype>(size.designation.size())),
                        SeriesText(size), Text(size.D), Text(size.pitch), Text(size.tappingDrill)});
    item->setData(0, Qt::UserRole, QVariant::fromValue(i));
    if (size.thirdChoice) {
      for (int column = 0; column < ui_->SizeList->columnCount(); ++column)
        item->setToolTip(column, QStringLiteral("ISO 261 third choice: a standard size, to be "
                                                "avoided where a first or second choice will do"));
    }
    for (int column = 2; column < 5; ++column)
      item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    if (current == nullptr && std::abs(size.D - D) <= 1e-6 && std::abs(size.pitch - pitch) <= 1e-6)
      current = item;
  }
  for (int column = 0; column < ui_->SizeList->columnCount(); ++column)
    ui_->SizeList->resizeColumnToContents(column);
  // As wide as its columns, so that the figures stand beside their headings.
  QTreeWidget* list = ui_->SizeList;
  list->setMinimumWidth(list->header()->length() + 2 * list->frameWidth() +
                        list->verticalScrollBar()->sizeHint().width());
  resize(minimumSizeHint().width(), height());

  connect(ui_->FilterEdit, &QLineEdit::textChanged, this, &StandardSizeDialog::FilterEditChange);
  connect(ui_->SizeList, &QTreeWidget::itemSelectionChanged, this,
          &StandardSizeDialog::SizeListSelectionChange);
  connect(ui_->SizeList, &QTreeWidget::itemActivated, this, &QDialog::accept);
  connect(ui_->ButtonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(ui_->ButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  ui_->FilterEdit->installEventFilter(this);

  if (current != nullptr) {
    ui_->SizeList->setCurrentItem(current);
    ui_->SizeList->scrollToItem(current, QAbstractItemView::PositionAtCenter);
  }
  SizeListSelectionChange();
  ui_->FilterEdit->setFocus();
}

StandardSizeDialog::~StandardSizeDialog() = default;

const core::StandardSize* StandardSizeDialog::Chosen() const {
  const QList<QTreeWidgetItem*> selected = ui_->SizeList->selectedItems();
  if (selected.isEmpty() || selected.front()->isHidden()) return nullptr;
  return &core::StandardSizes()[RowOf(selected.front())];
}

void StandardSizeDialog::FilterEditChange() {
  RunGuarded([&] {
    const std::string filter = ui_->FilterEdit->text().toStdString();
    QTreeWidgetItem* firstShown = nullptr;
    for (int i = 0; i < ui_->SizeList->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = ui_->SizeList->topLevelItem(i);
      const bool shown = core::StandardSizeMatches(core::StandardSizes()[RowOf(item)], filter);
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
  RunGuarded(
      [&] { ui_->ButtonBox->button(QDialogButtonBox::Ok)->setEnabled(Chosen() != nullptr); });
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
