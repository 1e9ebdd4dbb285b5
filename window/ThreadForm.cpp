#include "window/ThreadForm.h"

#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusTipEvent>
#include <QTextCursor>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <utility>

#include "core/NumberText.h"
#include "core/Settings.h"
#include "core/ThreadOutline.h"
#include "window/ErrorBox.h"
#include "window/output/OutputActions.h"
#include "window/preview/ToolpathPreview.h"

namespace vane::window {

namespace {

QString Latin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

/// The "tag" property the form gives an option item; 0 when it has none.
int TagOf(const QAction* item) { return item == nullptr ? 0 : item->property("tag").toInt(); }

/// A label without a fixed width is as wide as its text in the font in use; a right-aligned
/// one keeps its right edge 7 pixels before its field.
void FitAutoSizeLabels(const QWidget& form) {
  for (QLabel* label : form.findChildren<QLabel*>()) {
    if (!label->property("autoSize").toBool()) continue;
    const QRect place = label->geometry();
    const int width = label->sizeHint().width();
    const int left =
        (label->alignment() & Qt::AlignRight) != 0 ? place.x() + place.width() - width : place.x();
    label->setGeometry(left, place.y(), width, place.height());
  }
}

// The caption stands on the frame line, so that the first row of fields, 16 pixels below the
// box's top, lies inside the frame and clear of it.
constexpr const char* kGroupBoxStyle =
    "QGroupBox { border: 1px solid palette(mid); margin-top: 6px; }"
    "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 8px; top: "
    "0px;"
    " padding: 0px; background-color: palette(window); }";

/// A check mark as the menu shows it: a checked item carries the mark, an unchecked one shows
/// nothing at all rather than an empty box.
void ShowCheck(QAction* item, bool checked) {
  item->setCheckable(checked);
  item->setChecked(checked);
}

void ApplySystemDecimalSeparator() {
  core::SetDecimalSeparator(DecimalSeparatorOf(QLocale::system()));
}

}  // namespace

char DecimalSeparatorOf(const QLocale& locale) {
  const QString point = locale.decimalPoint();
  if (point.isEmpty()) return '.';
  const char16_t c = point.front().unicode();
  const bool usable = c > u' ' && c <= 0xFF && c != 0x7F && !(c >= u'0' && c <= u'9') &&
                      c != u'+' && c != u'-' && c != u'e' && c != u'E';
  return usable ? static_cast<char>(c) : '.';
}

ThreadForm::ThreadForm(const FormProgram& program, QString settingsFolder)
    : program_(program), settingsFolder_(std::move(settingsFolder)) {
  ApplySystemDecimalSeparator();
}

ThreadForm::~ThreadForm() {
  if (created_) FormDestroy();
}

void ThreadForm::Attach(const FormControls& controls) {
  controls_ = controls;
  for (QLineEdit* edit : controls_.edits) {
    if (edit == nullptr) throw std::logic_error("The form lacks an edit field");
    edit->setMaxLength(std::numeric_limits<int>::max());  // a field's text has no length limit
  }
  // The form holds each submenu's hint on the menu; Qt shows the hint of its item.
  for (QMenu* menu : controls_.menus) {
    menu->menuAction()->setStatusTip(menu->statusTip());
    menu->setStatusTip(QString());
  }
  controls_.ThreadDirection1->menuAction()->setVisible(false);
  FitAutoSizeLabels(*this);
  for (QGroupBox* box : findChildren<QGroupBox*>())
    box->setStyleSheet(QString::fromLatin1(kGroupBoxStyle));

  connect(controls_.File1, &QMenu::aboutToShow, this, &ThreadForm::File1Click);
  connect(controls_.Edit1, &QMenu::aboutToShow, this, &ThreadForm::Edit1Click);
  connect(controls_.ArcCentreDefinition1, &QMenu::aboutToShow, this,
          &ThreadForm::ArcCentreDefinition1Click);
  connect(controls_.ThreadFit1, &QMenu::aboutToShow, this, &ThreadForm::ThreadFit1Click);
  connect(controls_.ThreadDirection1, &QMenu::aboutToShow, this,
          &ThreadForm::ThreadDirection1Click);
  for (QAction* item : controls_.centreItems)
    connect(item, &QAction::triggered, this, &ThreadForm::Absolute1Click);
  for (QAction* item : controls_.fitItems)
    connect(item, &QAction::triggered, this, &ThreadForm::ExactSize1Click);
  for (QAction* item : controls_.handItems)
    connect(item, &QAction::triggered, this, &ThreadForm::RightHand1Click);
  connect(controls_.ShowG9011, &QAction::triggered, this, &ThreadForm::ShowG9011Click);
  if (controls_.ClimbMill1 != nullptr)
    connect(controls_.ClimbMill1, &QAction::triggered, this, &ThreadForm::ClimbMill1Click);
  connect(controls_.Save1, &QAction::triggered, this, &ThreadForm::Save1Click);
  connect(controls_.Print1, &QAction::triggered, this, &ThreadForm::Print1Click);
  connect(controls_.Exit1, &QAction::triggered, this, &ThreadForm::Exit1Click);
  connect(controls_.SelectAll1, &QAction::triggered, this, &ThreadForm::SelectAll1Click);
  connect(controls_.Copy1, &QAction::triggered, this, &ThreadForm::Copy1Click);
  connect(controls_.Help2, &QAction::triggered, this, &ThreadForm::Help2Click);
  connect(controls_.View1, &QMenu::aboutToShow, this, &ThreadForm::View1Click);
  connect(controls_.ToolpathPreview1, &QAction::triggered, this,
          &ThreadForm::ToolpathPreview1Click);
  connect(controls_.Memo1, &QPlainTextEdit::textChanged, this, &ThreadForm::MemoChanged);

  // The form is laid out for a client area whose bottom edge is that of Memo1.
  const QRect memo = controls_.Memo1->geometry();
  const QRect box = controls_.GroupBox2->geometry();
  memoHeight_ = memo.height();
  groupBox2RightGap_ = memo.width() - (box.x() + box.width());
  centralWidget()->installEventFilter(this);
  resize(memo.width(), menuBar()->sizeHint().height() + memo.y() + memo.height() +
                           controls_.StatusBar1->height());
}

// --- Start-up and shut-down -------------------------------------------------------------------

void ThreadForm::FormCreate() {
  created_ = true;
  RunGuarded([&] {
    hintsAttached_ = true;
    core::LoadSettings(job_, SettingsPath(), program_.traits);
    job_.Fit = core::ThreadFit::ExactSize;
    job_.Hand = core::ThreadDirection::RightHand;
    core::LoadFieldsFromJob(job_, *this);
    recalcEnabled_ = true;
    SetRecalcOnChange(true);
    Recalculate();
    previewLoaded_ = core::LoadPreviewSettings(SettingsPath());
    previewShown_ = previewLoaded_;
  });
}

void ThreadForm::FormDestroy() {
  RunGuarded([&] {
    core::SaveSettings(job_, SettingsPath(), program_.traits);
    // Only a user who changed the preview's state finds its section in Data.ini.
    if (const core::PreviewSettings state = PreviewState(); !(state == previewLoaded_))
      core::SavePreviewSettings(state, SettingsPath());
    // Qualified: this runs from the destructor, where no override may be called.
    ThreadForm::SetRecalcOnChange(false);
  });
}

std::filesystem::path ThreadForm::SettingsPath() const {
  const QString folder =
      settingsFolder_.isEmpty() ? QCoreApplication::applicationDirPath() : settingsFolder_;
  return {QFile::encodeName(folder + QStringLiteral("/Data.ini")).toStdString()};
}

// --- Fields and live recalculation --------------------------------------------------------------

std::string ThreadForm::FieldText(core::Field field) const {
  return controls_.edits[static_cast<std::size_t>(field)]->text().toLatin1().toStdString();
}

void ThreadForm::SetFieldText(core::Field field, const std::string& text) {
  controls_.edits[static_cast<std::size_t>(field)]->setText(Latin1(text));
}

void ThreadForm::SetRecalcOnChange(bool on) {
  for (QLineEdit* edit : controls_.edits) {
    if (on) {
      connect(edit, &QLineEdit::textChanged, this, &ThreadForm::Recalculate, Qt::UniqueConnection);
    } else {
      disconnect(edit, &QLineEdit::textChanged, this, &ThreadForm::Recalculate);
    }
  }
}

void ThreadForm::Recalculate() {
  RunGuarded([&] {
    ++recalculationCount_;
    const unsigned before = listing_.Revision();
    try {
      core::Recalculate(job_, *this, program_.traits, program_.generate, listing_);
    } catch (...) {
      // A generator that stopped half-way leaves what it wrote; an earlier stop leaves the old
      // text.
      if (listing_.Revision() != before) ShowListing();
      throw;
    }
    ShowListing();
  });
}

void ThreadForm::ShowListing() {
  showingListing_ = true;
  memoHandEdited_ = false;
  std::string text;
  std::size_t size = 0;
  for (const std::string& line : listing_.Lines()) size += line.size() + 1;
  text.reserve(size);
  for (const std::string& line : listing_.Lines()) {
    text += line;
    text += '\n';
  }
  controls_.Memo1->setPlainText(Latin1(text));
  controls_.Memo1->moveCursor(QTextCursor::Start);
  showingListing_ = false;
  ShowPreview();
}

// --- Toolpath preview ---------------------------------------------------------------------------

ToolpathPreview* ThreadForm::Preview() const {
  return preview_ != nullptr && preview_->isVisible() ? preview_.data() : nullptr;
}

void ThreadForm::OpenPreview() {
  if (preview_ == nullptr) {
    preview_ = new ToolpathPreview(this);
    preview_->SetRapidRate(previewShown_.rapidRate);
    connect(preview_, &ToolpathPreview::Closed, this,
            [this] { RunGuarded([&] { ClosePreview(); }); });
    if (previewShown_.hasPlace) {
      preview_->setGeometry(previewShown_.left, previewShown_.top, previewShown_.width,
                            previewShown_.height);
    } else {
      // Beside the main window, its top edge level with the window's.
      const QRect frame = frameGeometry();
      preview_->move(frame.right() + 8, frame.top());
    }
  }
  preview_->show();
  ShowPreview();
}

void ThreadForm::ClosePreview() {
  if (preview_ == nullptr) return;
  previewShown_ = PreviewState();
  previewShown_.open = false;
  preview_->hide();
  preview_->deleteLater();
  preview_ = nullptr;
}

void ThreadForm::ShowPreview() {
  ToolpathPreview* preview = Preview();
  if (preview == nullptr) return;
  preview->SetPath(listing_.Moves(), core::ThreadOutlineOf(job_, listing_.Moves()));
  preview->SetHandEdited(memoHandEdited_);
}

void ThreadForm::MemoChanged() {
  RunGuarded([&] {
    if (showingListing_ || memoHandEdited_) return;
    memoHandEdited_ = true;
    if (ToolpathPreview* preview = Preview()) preview->SetHandEdited(true);
  });
}

core::PreviewSettings ThreadForm::PreviewState() const {
  core::PreviewSettings state = previewShown_;
  state.open = Preview() != nullptr;
  if (state.open) {
    const QRect place = preview_->geometry();
    state.hasPlace = true;
    state.left = place.x();
    state.top = place.y();
    state.width = place.width();
    state.height = place.height();
    state.rapidRate = preview_->RapidRate();
  }
  return state;
}

// --- Option menus -------------------------------------------------------------------------------

QAction* ThreadForm::ClickedItem() {
  auto* item = qobject_cast<QAction*>(sender());
  // Qt flips a checkable item as it is clicked; here a check mark only shows the job, set
  // when its menu opens.
  if (item != nullptr && item->isCheckable()) item->setChecked(!item->isChecked());
  return item;
}

void ThreadForm::Absolute1Click() {
  RunGuarded([&] {
    job_.CentreType = static_cast<std::int8_t>(TagOf(ClickedItem()));
    Recalculate();
  });
}

void ThreadForm::ExactSize1Click() {
  RunGuarded([&] {
    job_.Fit = static_cast<core::ThreadFit>(TagOf(ClickedItem()));
    Recalculate();
  });
}

void ThreadForm::RightHand1Click() {
  RunGuarded([&] {
    job_.Hand = static_cast<core::ThreadDirection>(TagOf(ClickedItem()));
    Recalculate();
  });
}

void ThreadForm::ShowG9011Click() {
  RunGuarded([&] {
    ClickedItem();
    job_.UseG901 = !job_.UseG901;
    Recalculate();
  });
}

void ThreadForm::ClimbMill1Click() {
  RunGuarded([&] {
    ClickedItem();
    job_.ClimbMill = !job_.ClimbMill;
    Recalculate();
  });
}

// The menu-state and output handlers change the window's controls, so none of them is const.
// NOLINTBEGIN(readability-make-member-function-const)
void ThreadForm::File1Click() {
  RunGuarded([&] { controls_.Save1->setEnabled(!controls_.Memo1->document()->isEmpty()); });
}

void ThreadForm::Edit1Click() {
  RunGuarded([&] {
    controls_.SelectAll1->setEnabled(!controls_.Memo1->document()->isEmpty());
    controls_.Copy1->setEnabled(controls_.Memo1->textCursor().hasSelection());
    ShowCheck(controls_.ShowG9011, job_.UseG901);
    if (controls_.ClimbMill1 != nullptr) ShowCheck(controls_.ClimbMill1, job_.ClimbMill);
  });
}

void ThreadForm::ArcCentreDefinition1Click() {
  RunGuarded([&] {
    for (QAction* item : controls_.centreItems) ShowCheck(item, job_.CentreType == TagOf(item));
  });
}

void ThreadForm::ThreadFit1Click() {
  RunGuarded([&] {
    for (QAction* item : controls_.fitItems)
      ShowCheck(item, static_cast<int>(job_.Fit) == TagOf(item));
  });
}

void ThreadForm::ThreadDirection1Click() {
  RunGuarded([&] {
    for (QAction* item : controls_.handItems)
      ShowCheck(item, static_cast<int>(job_.Hand) == TagOf(item));
  });
}

// NOLINTEND(readability-make-member-function-const)

// --- Output actions -----------------------------------------------------------------------------

void ThreadForm::Save1Click() {
  RunGuarded([&] {
    if (SaveDialog1.isNull()) {
      SaveDialog1 = new QFileDialog(this);
      SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
      // Shown as "Toolpath Files" and "All Files (*.*)"; the last bracket of each is its pattern,
      // and "*" lists every name, with or without a dot.
      SaveDialog1->setNameFilters(
          {QStringLiteral("Toolpath Files (*.nc)"), QStringLiteral("All Files (*.*) (*)")});
      SaveDialog1->setOption(QFileDialog::HideNameFilterDetails);
      SaveDialog1->setDefaultSuffix(QStringLiteral("nc"));
      SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty()) return;
    const QString path = SaveDialog1->selectedFiles().constFirst();
    SaveDialog1->selectFile(path);  // proposed again at the next save of this run
    SaveListingFile(path, controls_.Memo1->toPlainText());
  });
}

void ThreadForm::Print1Click() {
  RunGuarded([&] {
    if (printer_ == nullptr) printer_ = std::make_unique<QPrinter>();
    if (PrintDialog1.isNull()) PrintDialog1 = new QPrintDialog(printer_.get(), this);
    if (PrintDialog1->exec() != QDialog::Accepted) return;
    PrintListing(*printer_, controls_.Memo1->toPlainText(), controls_.Memo1->font(),
                 QString::fromLatin1(program_.printJobTitle));
  });
}

void ThreadForm::Exit1Click() {
  RunGuarded([&] { close(); });
}

// NOLINTBEGIN(readability-make-member-function-const)
void ThreadForm::SelectAll1Click() {
  RunGuarded([&] { controls_.Memo1->selectAll(); });
}

void ThreadForm::Copy1Click() {
  RunGuarded([&] { controls_.Memo1->copy(); });
}

void ThreadForm::Help2Click() {
  RunGuarded([&] {
    ShowMessageBox({QMessageBox::NoIcon, QStringLiteral("Help"), HelpText(program_.internalThread),
                    QMessageBox::Ok | QMessageBox::Cancel});
  });
}

void ThreadForm::View1Click() {
  RunGuarded([&] { ShowCheck(controls_.ToolpathPreview1, Preview() != nullptr); });
}

void ThreadForm::ToolpathPreview1Click() {
  RunGuarded([&] {
    ClickedItem();
    if (Preview() != nullptr) {
      ClosePreview();
    } else {
      OpenPreview();
    }
  });
}

void ThreadForm::StatusBar1Hint(const QString& hint) {
  RunGuarded([&] { controls_.StatusBar1->showMessage(u' ' + hint.mid(hint.indexOf(u'|') + 1)); });
}

// NOLINTEND(readability-make-member-function-const)

// --- Events -------------------------------------------------------------------------------------

bool ThreadForm::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip && hintsAttached_) {
    StatusBar1Hint(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}

void ThreadForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A preview left open opens beside the window once the window has its place.
  if (previewLoaded_.open && !previewReopened_) {
    previewReopened_ = true;
    RunGuarded([&] { OpenPreview(); });
  }
}

void ThreadForm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) RunGuarded([] { ApplySystemDecimalSeparator(); });
  QMainWindow::changeEvent(event);
}

bool ThreadForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == centralWidget() && event->type() == QEvent::Resize)
    RunGuarded([&] { FollowEdges(); });
  return QMainWindow::eventFilter(watched, event);
}

void ThreadForm::FollowEdges() {
  const QSize client = centralWidget()->size();
  controls_.Memo1->setGeometry(0, client.height() - memoHeight_, client.width(), memoHeight_);
  if (program_.groupBox2FollowsRightEdge) {
    const QRect box = controls_.GroupBox2->geometry();
    controls_.GroupBox2->resize(client.width() - box.x() - groupBox2RightGap_, box.height());
  }
}

}  // namespace vane::window
