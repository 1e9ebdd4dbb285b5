#include "window/ThreadForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStatusTipEvent>
#include <QStyle>
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/catalogue/ControllerPresets.h"
#include "core/catalogue/StandardSizes.h"
#include "core/path/ThreadOutline.h"
#include "core/settings/CutterLibrary.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "core/settings/SettingsPlace.h"
#include "core/text/NumberText.h"
#include "window/ErrorBox.h"
#include "window/ProgramStart.h"
#include "window/cutters/CuttersDialog.h"
#include "window/machine/MachineSetUpDialog.h"
#include "window/output/OutputActions.h"
#include "window/positions/PositionsDialog.h"
#include "window/preview/ToolpathPreview.h"
#include "window/sizes/StandardSizeDialog.h"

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

/// The pixmap in the format of the screen's backing store, its transparent parts on `background`:
/// painted with a plain copy rather than a blend, and never converted again.
QPixmap ScreenPixmap(const QPixmap& pixmap, const QColor& background) {
  QImage image(pixmap.size(), QImage::Format_RGB32);
  image.setDevicePixelRatio(pixmap.devicePixelRatio());
  image.fill(background);
  QPainter painter(&image);
  painter.drawPixmap(0, 0, pixmap);
  painter.end();
  return QPixmap::fromImage(std::move(image));
}

/// A check mark as the menu shows it: a checked item carries the mark, an unchecked one shows
/// nothing at all rather than an empty box.
void ShowCheck(QAction* item, bool checked) {
  item->setCheckable(checked);
  item->setChecked(checked);
}

// The locale in force: the system's, unless the program set another (as the tests do).
core::NumberFormat SystemNumberFormat() { return {DecimalSeparatorOf(QLocale())}; }

QString WarningCount(std::size_t count) {
  return count == 1 ? QStringLiteral("1 warning") : QStringLiteral("%1 warnings").arg(count);
}

/// Where the positions button stands in GroupBox2: under the "Centre Point" caption, level with
/// CZ, clear of the fields and of the diagram's drawing.
constexpr QRect kPositionsButtonPlace(262, 174, 84, 20);

/// The job's positions for the job panel: "6 positions" (CX, CY counted).
QString PositionCount(const core::ThreadJob& job) {
  return QStringLiteral("%1 positions").arg(job.Positions.size() + 1);
}

/// A reason for no program as the hints of Save and Print end it:
///   "No program: the pitch P is 0."  -> "the pitch P is 0."
QString ReasonInHint(const QString& reason) {
  static const QString kPrefix = QStringLiteral("No program: ");
  return reason.startsWith(kPrefix) ? reason.mid(kPrefix.size()) : reason;
}

/// Sets an item's state and hint, touching the item only when one of them changes (every
/// keystroke comes here).
void ShowItemState(QAction* item, bool enabled, const QString& hint) {
  if (item->isEnabled() != enabled) item->setEnabled(enabled);
  if (item->statusTip() != hint) item->setStatusTip(hint);
}

/// An item's name as the form names menu items: the letters and digits of its caption and 1.
///   "Siemens Sinumerik (ISO dialect)" -> "SiemensSinumerikISOdialect1"
QString ItemNameOf(std::string_view caption) {
  QString name;
  for (char c : caption) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) name += QLatin1Char(c);
  }
  return name + u'1';
}

/// The status-bar hint of a preset: what it sets, and the manual that says so.
///   "Absolute arc centres, with G90.1 and G91.1 codes. From: LinuxCNC G-Code reference (...)"
QString PresetHint(const core::ControllerPreset& preset) {
  const core::CentreModeName* mode = core::CentreModeNamed(preset.centreType);
  const std::string hint = std::string(mode != nullptr ? mode->caption : "Unknown") +
                           " arc centres, " + (preset.useG901 ? "with" : "without") +
                           " G90.1 and G91.1 codes. From: " + std::string(preset.manual);
  return QString::fromStdString(hint);
}

}  // namespace

QString DocumentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QDir(documents).exists() ? documents : QDir::homePath();
}

char DecimalSeparatorOf(const QLocale& locale) {
  const QString point = locale.decimalPoint();
  if (point.isEmpty()) return '.';
  const char16_t c = point.front().unicode();
  const bool usable = c > u' ' && c <= 0xFF && c != 0x7F && !(c >= u'0' && c <= u'9') &&
                      c != u'+' && c != u'-' && c != u'e' && c != u'E';
  return usable ? static_cast<char>(c) : '.';
}

ThreadForm::ThreadForm(const FormProgram& program, QString settingsFolder)
    : program_(program),
      settingsFolder_(std::move(settingsFolder)),
      format_(SystemNumberFormat()) {}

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
  AddControllerItems();
  FitAutoSizeLabels(*this);
  for (QLabel* label : findChildren<QLabel*>()) {
    const QPixmap diagram = label->pixmap();
    if (!diagram.isNull())
      label->setPixmap(ScreenPixmap(diagram, label->palette().color(QPalette::Window)));
  }
  for (QGroupBox* box : findChildren<QGroupBox*>())
    box->setStyleSheet(QString::fromLatin1(kGroupBoxStyle));

  // The job panel: errors of a keystroke, the reason for no program, the count of warnings.
  JobMessages = new QToolButton(controls_.StatusBar1);
  JobMessages->setObjectName(QStringLiteral("JobMessages"));
  JobMessages->setAutoRaise(true);
  JobMessages->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  JobMessages->setFocusPolicy(Qt::NoFocus);  // never takes the focus from a field
  JobMessages->setStatusTip(QStringLiteral("Warnings and errors of the job. Click to list them."));
  JobMessages->setVisible(false);
  controls_.StatusBar1->addPermanentWidget(JobMessages);
  connect(JobMessages, &QToolButton::clicked, this, &ThreadForm::JobMessagesClick);

  // A job that threads several positions says so beside the centre fields at all times; the
  // button opens the Positions dialog. A single hole shows the form as it always was.
  PositionsButton = new QPushButton(controls_.GroupBox2);
  PositionsButton->setObjectName(QStringLiteral("PositionsButton"));
  PositionsButton->setGeometry(kPositionsButtonPlace);
  PositionsButton->setAutoDefault(false);
  PositionsButton->setFocusPolicy(Qt::NoFocus);  // the fields' tab order stays as it is
  PositionsButton->setHidden(true);
  connect(PositionsButton, &QPushButton::clicked, this, &ThreadForm::Positions1Click);
  saveHint_ = controls_.Save1->statusTip();
  printHint_ = controls_.Print1->statusTip();

  // An edit ends at Enter, when the focus leaves the field, or when a menu opens: then the
  // corrections of the job are written into the fields.
  for (QLineEdit* edit : controls_.edits) {
    connect(edit, &QLineEdit::editingFinished, this, &ThreadForm::ApplyPendingRewrites);
  }
  for (QMenu* menu : controls_.menus) {
    connect(menu, &QMenu::aboutToShow, this, &ThreadForm::ApplyPendingRewrites);
  }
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
  connect(controls_.StandardSize1, &QAction::triggered, this, &ThreadForm::StandardSize1Click);
  connect(controls_.Controller1, &QMenu::aboutToShow, this, &ThreadForm::Controller1Click);
  connect(controls_.RadialPasses1, &QMenu::aboutToShow, this, &ThreadForm::RadialPasses1Click);
  for (QAction* item : controls_.passItems)
    connect(item, &QAction::triggered, this, &ThreadForm::PassItemClick);
  connect(controls_.MorePasses1, &QAction::triggered, this, &ThreadForm::MorePasses1Click);
  connect(controls_.EqualChipArea1, &QAction::triggered, this, &ThreadForm::EqualChipArea1Click);
  connect(controls_.SpringPass1, &QAction::triggered, this, &ThreadForm::SpringPass1Click);
  connect(controls_.ArcLeadIn1, &QAction::triggered, this, &ThreadForm::ArcLeadIn1Click);
  connect(controls_.Positions1, &QAction::triggered, this, &ThreadForm::Positions1Click);
  connect(controls_.Cutters1, &QAction::triggered, this, &ThreadForm::Cutters1Click);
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
  connect(controls_.Memo1, &ListingEdit::textChanged, this, &ThreadForm::MemoChanged);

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
    const core::FieldTexts texts = core::TextsFromJob(job_, format_);
    for (const core::Field field : core::kAllFields)
      SetFieldText(field, core::TextOf(texts, field));
    recalcEnabled_ = true;
    SetRecalcOnChange(true);
    RecalculateNow();
    previewLoaded_ = core::LoadPreviewSettings(SettingsPath());
    previewShown_ = previewLoaded_;
  });
}

void ThreadForm::FormDestroy() {
  RunGuarded([&] {
    ThreadForm::ApplyPendingRewrites();
    const core::SettingsPlace place = Settings();
    if (place.perUser) {
      // Created on the first close; a folder that cannot be made shows as the failed write.
      std::error_code ignored;
      std::filesystem::create_directories(place.file.parent_path(), ignored);
    }
    // The job and the preview's section go to the file in one write.
    const core::PreviewSettings state = PreviewState();
    core::IniFile::Update(place.file, [&](core::IniFile& ini) {
      core::StoreSettings(job_, ini, program_.traits);
      // Only a user who changed the preview's state finds its section in Data.ini.
      if (!(state == previewLoaded_)) core::StorePreviewSettings(state, ini);
    });
    // Qualified: this runs from the destructor, where no override may be called.
    ThreadForm::SetRecalcOnChange(false);
  });
}

std::filesystem::path ThreadForm::SettingsPath() const { return Settings().file; }

core::SettingsPlace ThreadForm::Settings() const {
  const auto local = [](const QString& folder) {
    return std::filesystem::path(QFile::encodeName(folder).toStdString());
  };
  if (!settingsFolder_.isEmpty()) return {local(settingsFolder_) / core::kSettingsFileName, false};
  return core::SettingsPlaceFor(
      local(QCoreApplication::applicationDirPath()),
      local(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
}

// --- Fields and live recalculation --------------------------------------------------------------

std::string ThreadForm::FieldText(core::Field field) const {
  return controls_.edits[static_cast<std::size_t>(field)]->text().toLatin1().toStdString();
}

void ThreadForm::SetFieldText(core::Field field, const std::string& text) {
  QLineEdit* edit = controls_.edits[static_cast<std::size_t>(field)];
  const QSignalBlocker quiet(edit);  // a program-made write starts no recalculation
  edit->setText(Latin1(text));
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
  try {
    RecalculateNow();
  } catch (...) {  // NOLINT(bugprone-empty-catch): RecalculateNow showed it in the job panel
  }
}

void ThreadForm::RecalculateNow() {
  ++recalculationCount_;
  core::FieldTexts texts;
  for (const core::Field field : core::kAllFields) core::TextOf(texts, field) = FieldText(field);
  const core::Recalculation result = core::RecalculateJob(
      job_, texts, program_.traits, format_, program_.generate, program_.geometry, &listing_);
  pendingRewrites_ = result.reading.rewrites;
  warnings_ = result.warnings;
  // Neither the program of an earlier job nor the lines written before an error: a job that
  // fails has no program, so nothing can be saved or printed that is not this job's.
  if (result.failed) listing_.Clear();
  ShowListing();
  noProgramReason_ =
      result.noProgram ? ErrorBoxText(QString::fromStdString(*result.noProgram)) : QString();
  ShowJobMessage(noProgramReason_);
  ShowOutputState();
  ShowPositionCount();
  if (result.failed) throw std::runtime_error(*result.noProgram);
}

void ThreadForm::ShowOutputState() {
  const bool program = noProgramReason_.isEmpty();
  const QString why = ReasonInHint(noProgramReason_);
  ShowItemState(controls_.Save1, program,
                program ? saveHint_ : QStringLiteral("Nothing to save: ") + why);
  ShowItemState(controls_.Print1, program,
                program ? printHint_ : QStringLiteral("Nothing to print: ") + why);
}

void ThreadForm::ShowPositionCount() {
  const bool several = !job_.Positions.empty();
  if (several) {
    const QString count = PositionCount(job_);
    if (PositionsButton->text() != count + u'…') {
      PositionsButton->setText(count + u'…');
      PositionsButton->setStatusTip(
          QStringLiteral("The program threads %1: CX, CY and %2 more. Click to see or change them.")
              .arg(count)
              .arg(job_.Positions.size()));
    }
  }
  if (PositionsButton->isHidden() == several) PositionsButton->setHidden(!several);
}

void ThreadForm::ApplyPendingRewrites() {
  RunGuarded([&] {
    const std::vector<core::FieldRewrite> rewrites = std::exchange(pendingRewrites_, {});
    for (const core::FieldRewrite& rewrite : rewrites) SetFieldText(rewrite.field, rewrite.text);
  });
}

QString ThreadForm::JobMessage() const {
  return JobMessages->isVisible() ? JobMessages->text() : QString();
}

void ThreadForm::ShowJobMessage(const QString& error) {
  JobIcon icon = JobIcon::Error;
  QString text = error;
  if (text.isEmpty()) {
    icon = JobIcon::None;
    if (!warnings_.empty()) {
      text = WarningCount(warnings_.size());
      icon = JobIcon::Warning;
    }
    if (!job_.Positions.empty()) {  // for information: no warning, but never out of sight
      text =
          text.isEmpty() ? PositionCount(job_) : text + QStringLiteral(", ") + PositionCount(job_);
      if (icon == JobIcon::None) icon = JobIcon::Information;
    }
  }
  // A keystroke that leaves the panel as it was repaints nothing of the status bar: a new icon
  // or text would lay out and repaint the whole bar.
  if (text != JobMessages->text()) JobMessages->setText(text);
  if (icon != jobIcon_) {
    jobIcon_ = icon;
    if (icon == JobIcon::None) {
      JobMessages->setIcon(QIcon());
    } else {
      const QStyle::StandardPixmap kind = icon == JobIcon::Error ? QStyle::SP_MessageBoxCritical
                                          : icon == JobIcon::Warning
                                              ? QStyle::SP_MessageBoxWarning
                                              : QStyle::SP_MessageBoxInformation;
      // Drawn once at the panel's size, not scaled again at every paint.
      JobMessages->setIcon(QIcon(style()->standardIcon(kind).pixmap(JobMessages->iconSize())));
    }
  }
  JobMessages->setVisible(!text.isEmpty());
}

void ThreadForm::JobMessagesClick() {
  RunGuarded([&] {
    QMenu list(this);
    list.setObjectName(QStringLiteral("JobMessagesList"));
    const bool positions = noProgramReason_.isEmpty() && !job_.Positions.empty();
    if (warnings_.empty() && !positions) list.addAction(JobMessages->text())->setEnabled(false);
    for (const core::JobWarning& warning : warnings_) {
      QAction* item = list.addAction(QString::fromStdString(warning.message));
      if (warning.field) {
        QLineEdit* edit = controls_.edits[static_cast<std::size_t>(*warning.field)];
        connect(item, &QAction::triggered, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
      } else {
        item->setEnabled(false);
      }
    }
    if (positions) {
      if (!warnings_.empty()) list.addSeparator();
      QAction* item = list.addAction(
          QStringLiteral("The program threads %1: CX, CY and %2 more (Edit, Positions…)")
              .arg(PositionCount(job_))
              .arg(job_.Positions.size()));
      connect(item, &QAction::triggered, this, &ThreadForm::Positions1Click);
    }
    list.exec(JobMessages->mapToGlobal(QPoint(0, 0)) - QPoint(0, list.sizeHint().height()));
  });
}

void ThreadForm::ShowListing() {
  showingListing_ = true;
  memoHandEdited_ = false;
  // Memo1 draws the lines in view straight from the listing's buffer: no text document of the
  // whole listing is built until the user edits it.
  controls_.Memo1->ShowListing(listing_.Text(), listing_.LineStarts());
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
    // Where it stood when it was last closed, else beside the main window, its top edge level
    // with the window's; but always whole on a screen, whatever screens there are now. Its
    // frame is taken to be as wide as the main window's, which the same desktop draws.
    const QRect frame = frameGeometry();
    const QMargins margins(geometry().left() - frame.left(), geometry().top() - frame.top(),
                           frame.right() - geometry().right(),
                           frame.bottom() - geometry().bottom());
    QRect wanted =
        previewShown_.hasPlace
            ? QRect(previewShown_.left, previewShown_.top, previewShown_.width,
                    previewShown_.height)
            : QRect(QPoint(frame.right() + 8, frame.top()) + QPoint(margins.left(), margins.top()),
                    preview_->size());
    wanted.setSize(wanted.size().expandedTo(preview_->minimumSizeHint()));  // as Qt would
    const QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (screen == nullptr) screen = this->screen();
    preview_->setGeometry(PlaceInside(wanted.marginsAdded(margins), screen->availableGeometry())
                              .marginsRemoved(margins));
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
  QStringList warnings;
  for (const core::JobWarning& warning : warnings_) {
    warnings << QString::fromStdString(warning.message);
  }
  preview->SetWarnings(warnings);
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
    RecalculateNow();
  });
}

void ThreadForm::ExactSize1Click() {
  RunGuarded([&] {
    job_.Fit = static_cast<core::ThreadFit>(TagOf(ClickedItem()));
    RecalculateNow();
  });
}

void ThreadForm::RightHand1Click() {
  RunGuarded([&] {
    job_.Hand = static_cast<core::ThreadDirection>(TagOf(ClickedItem()));
    RecalculateNow();
  });
}

void ThreadForm::ShowG9011Click() {
  RunGuarded([&] {
    ClickedItem();
    job_.UseG901 = !job_.UseG901;
    RecalculateNow();
  });
}

void ThreadForm::ClimbMill1Click() {
  RunGuarded([&] {
    ClickedItem();
    job_.ClimbMill = !job_.ClimbMill;
    RecalculateNow();
  });
}

void ThreadForm::StandardSize1Click() {
  RunGuarded([&] {
    StandardSizeDialog dialog(job_.D, core::ThreadPitch(job_), this);
    if (dialog.exec() != QDialog::Accepted || dialog.Chosen() == nullptr) return;
    const core::StandardSize& size = *dialog.Chosen();
    // Written as the user would type them, then one recalculation for the three.
    SetFieldText(core::Field::D, core::GeneralText(size.D, format_));
    SetFieldText(core::Field::P, core::GeneralText(size.pitch, format_));
    SetFieldText(core::Field::N, "1");
    RecalculateNow();
  });
}

void ThreadForm::PassItemClick() {
  RunGuarded([&] {
    job_.Passes = TagOf(ClickedItem());
    RecalculateNow();
  });
}

void ThreadForm::MorePasses1Click() {
  RunGuarded([&] {
    ClickedItem();
    bool chosen = false;
    const int passes = QInputDialog::getInt(
        this, QStringLiteral("Radial Passes"),
        QString::fromStdString("Number of passes (" + core::RangeText(1, core::kMaxPasses) + "):"),
        job_.Passes, 1, core::kMaxPasses, 1, &chosen);
    if (!chosen) return;
    job_.Passes = passes;
    RecalculateNow();
  });
}

void ThreadForm::EqualChipArea1Click() {
  RunGuarded([&] {
    ClickedItem();
    job_.EqualChipArea = !job_.EqualChipArea;
    RecalculateNow();
  });
}

void ThreadForm::SpringPass1Click() {
  RunGuarded([&] {
    ClickedItem();
    job_.SpringPass = !job_.SpringPass;
    RecalculateNow();
  });
}

void ThreadForm::ArcLeadIn1Click() {
  RunGuarded([&] {
    ClickedItem();
    job_.ArcLeadIn = !job_.ArcLeadIn;
    RecalculateNow();
  });
}

// Every change in the dialog regenerates the listing as a keystroke does (an error goes to the
// job panel); Cancel puts back the positions, the retract height and CX, CY as they were.
void ThreadForm::Positions1Click() {
  RunGuarded([&] {
    const std::vector<core::Position> positions = job_.Positions;
    const double retract = job_.RetractHeight;
    const std::string cx = FieldText(core::Field::CX);
    const std::string cy = FieldText(core::Field::CY);
    PositionsDialog::State state{positions, retract, std::nullopt};
    PositionsDialog dialog(
        state, format_,
        [this](const PositionsDialog::State& changed) {
          job_.Positions = changed.positions;
          job_.RetractHeight = changed.retractHeight;
          if (changed.centre) {
            SetFieldText(core::Field::CX, core::GeneralText(changed.centre->x, format_));
            SetFieldText(core::Field::CY, core::GeneralText(changed.centre->y, format_));
          }
          Recalculate();
        },
        this);
    if (dialog.exec() == QDialog::Accepted) return;
    job_.Positions = positions;
    job_.RetractHeight = retract;
    SetFieldText(core::Field::CX, cx);
    SetFieldText(core::Field::CY, cy);
    Recalculate();
  });
}

// The library beside Data.ini is read at each opening and written when the dialog closes with
// OK (or Choose) and holds a change; a chosen cutter's values go into the fields as the user
// would type them, then one recalculation for them and the teeth.
void ThreadForm::Cutters1Click() {
  RunGuarded([&] {
    const std::filesystem::path path = core::CutterLibraryPath(SettingsPath());
    const core::CutterLibrary library = core::LoadCutterLibrary(path);
    CuttersDialog dialog(library, job_, format_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    if (core::CutterLibraryText(dialog.Library()) != core::CutterLibraryText(library)) {
      std::error_code ignored;  // a per-user folder made at the first save, as at close
      std::filesystem::create_directories(path.parent_path(), ignored);
      core::SaveCutterLibrary(dialog.Library(), path);
    }
    if (const std::optional<core::Cutter>& cutter = dialog.Chosen()) {
      SetFieldText(core::Field::toolD, core::GeneralText(cutter->toolD, format_));
      SetFieldText(core::Field::toolD1, core::GeneralText(cutter->toolD1, format_));
      SetFieldText(core::Field::toolL, core::GeneralText(cutter->toolL, format_));
      SetFieldText(core::Field::toolL1, core::GeneralText(cutter->toolL1, format_));
      SetFieldText(core::Field::toolN, core::IntegerText(cutter->toolN));
    }
    job_.TeethRows = dialog.TeethRows();
    job_.ToothPitch = dialog.ToothPitch();
    RecalculateNow();
  });
}

// A preset is one choice, kept with the job: its dialect and its arc pair. "No preset" (tag -1)
// returns to the default program and leaves the arc pair as it is.
void ThreadForm::ControllerItemClick() {
  RunGuarded([&] {
    const auto presets = core::ControllerPresets();
    const int tag = TagOf(ClickedItem());
    const auto row = static_cast<std::size_t>(tag);
    if (tag < 0) {
      job_.Controller.clear();
    } else if (row < presets.size()) {
      job_.Controller = std::string(presets[row].key);
      job_.CentreType = presets[row].centreType;
      job_.UseG901 = presets[row].useG901;
    }
    RecalculateNow();
  });
}

// --- Machine Set-up: the dialog's item sits in the Edit menu before the Controller submenu. ---
void ThreadForm::MachineSetUp1Click() {
  RunGuarded([&] {
    MachineSetUpDialog dialog(job_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    dialog.ApplyTo(job_);
    RecalculateNow();
  });
}

// It adds items to the window's menu, so it is not const.
void ThreadForm::AddControllerItems() {  // NOLINT(readability-make-member-function-const)
  const auto presets = core::ControllerPresets();
  for (std::size_t row = 0; row < presets.size(); ++row) {
    const core::ControllerPreset& preset = presets[row];
    QAction* item = controls_.Controller1->addAction(
        QString::fromLatin1(preset.caption.data(), static_cast<qsizetype>(preset.caption.size())));
    item->setObjectName(ItemNameOf(preset.caption));
    item->setProperty("tag", static_cast<int>(row));
    item->setStatusTip(PresetHint(preset));
    connect(item, &QAction::triggered, this, &ThreadForm::ControllerItemClick);
  }
  // --- Machine Set-up: "No preset", and the Edit menu's "Machine Set-up…" item. ---
  controls_.Controller1->menuAction()->setStatusTip(
      QStringLiteral("Write the program in a controller's dialect: its arc centre mode, numbers, "
                     "framing and words."));
  controls_.Controller1->addSeparator()->setObjectName(QStringLiteral("NA"));
  QAction* none = controls_.Controller1->addAction(QStringLiteral("No preset"));
  none->setObjectName(QStringLiteral("NoPreset1"));
  none->setProperty("tag", -1);
  none->setStatusTip(
      QStringLiteral("The program as the options above set it, in no "
                     "controller's dialect"));
  connect(none, &QAction::triggered, this, &ThreadForm::ControllerItemClick);
  auto* setUp = new QAction(QStringLiteral("Machine Set-up…"), this);
  setUp->setObjectName(QStringLiteral("MachineSetUp1"));
  setUp->setStatusTip(
      QStringLiteral("Tool call, spindle, coolant, safe start, end retract, "
                     "O-number and least increment of the program"));
  controls_.Edit1->insertAction(controls_.Controller1->menuAction(), setUp);
  connect(setUp, &QAction::triggered, this, &ThreadForm::MachineSetUp1Click);
}

// The menu-state and output handlers change the window's controls, so none of them is const.
// NOLINTBEGIN(readability-make-member-function-const)
void ThreadForm::File1Click() {
  RunGuarded([&] {
    ShowOutputState();
    if (noProgramReason_.isEmpty()) {
      controls_.Save1->setEnabled(!controls_.Memo1->IsEmpty());
    } else {
      // The style shows no hint for an item that is off, so the menu says why as it opens.
      controls_.StatusBar1->showMessage(u' ' + controls_.Save1->statusTip());
    }
  });
}

void ThreadForm::Edit1Click() {
  RunGuarded([&] {
    controls_.SelectAll1->setEnabled(!controls_.Memo1->IsEmpty());
    controls_.Copy1->setEnabled(controls_.Memo1->HasSelection());
    ShowCheck(controls_.ShowG9011, job_.UseG901);
    if (controls_.ClimbMill1 != nullptr) ShowCheck(controls_.ClimbMill1, job_.ClimbMill);
  });
}

void ThreadForm::ArcCentreDefinition1Click() {
  RunGuarded([&] {
    for (QAction* item : controls_.centreItems) ShowCheck(item, job_.CentreType == TagOf(item));
  });
}

// The chosen preset alone carries the mark; "No preset" carries it when none is chosen.
void ThreadForm::Controller1Click() {
  RunGuarded([&] {
    const auto presets = core::ControllerPresets();
    const core::ControllerPreset* chosen =
        job_.Controller.empty() ? nullptr : core::FindControllerPreset(job_.Controller);
    for (QAction* item : controls_.Controller1->actions()) {
      if (item->isSeparator()) continue;
      const int tag = TagOf(item);
      const auto row = static_cast<std::size_t>(tag);
      ShowCheck(item,
                tag < 0 ? chosen == nullptr : row < presets.size() && chosen == &presets[row]);
    }
  });
}

void ThreadForm::RadialPasses1Click() {
  RunGuarded([&] {
    for (QAction* item : controls_.passItems) ShowCheck(item, job_.Passes == TagOf(item));
    const bool more = job_.Passes > static_cast<int>(controls_.passItems.size());
    ShowCheck(controls_.MorePasses1, more);
    controls_.MorePasses1->setText(more ? QStringLiteral("More… (%1 Passes)").arg(job_.Passes)
                                        : QStringLiteral("More…"));
    ShowCheck(controls_.EqualChipArea1, job_.EqualChipArea);
    ShowCheck(controls_.SpringPass1, job_.SpringPass);
    ShowCheck(controls_.ArcLeadIn1, job_.ArcLeadIn);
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
    if (!noProgramReason_.isEmpty()) {  // the item is off then; a shortcut may still come here
      controls_.StatusBar1->showMessage(u' ' + controls_.Save1->statusTip());
      return;
    }
    if (!ConfirmSaveWithWarnings()) return;
    if (SaveDialog1.isNull()) {
      SaveDialog1 = new QFileDialog(this);
      SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
      // Shown as "Toolpath Files" and "All Files (*.*)"; the last bracket of each is its pattern,
      // and "*" lists every name, with or without a dot.
      SaveDialog1->setNameFilters(
          {QStringLiteral("Toolpath Files (*.nc)"), QStringLiteral("All Files (*.*) (*)")});
      SaveDialog1->setOption(QFileDialog::HideNameFilterDetails);
      SaveDialog1->setDefaultSuffix(QStringLiteral("nc"));
      // The first save of a run opens in the user's documents; later ones where the last went.
      SaveDialog1->setDirectory(DocumentsFolder());
    }
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty()) return;
    const QString path = SaveDialog1->selectedFiles().constFirst();
    SaveDialog1->selectFile(path);  // proposed again at the next save of this run
    SaveListingBytes(path, controls_.Memo1->FileBytes());
  });
}

bool ThreadForm::ConfirmSaveWithWarnings() {
  QStringList asking;
  for (const core::JobWarning& warning : warnings_) {
    // A size that is not in the ISO table is information, not a fault of the program.
    if (warning.code != core::kNonStandardSize) asking << QString::fromStdString(warning.message);
  }
  if (asking.isEmpty()) return true;
  const QString text = QStringLiteral("The program was made with %1:\n\n• %2\n\nSave it anyway?")
                           .arg(WarningCount(static_cast<std::size_t>(asking.size())),
                                asking.join(QStringLiteral("\n• ")));
  QMessageBox question(QMessageBox::Warning,
                       QString::fromLatin1(program_.traits.name.data(),
                                           static_cast<qsizetype>(program_.traits.name.size())),
                       text, QMessageBox::Save | QMessageBox::Cancel, this);
  question.setObjectName(QStringLiteral("SaveWarningsQuestion"));
  question.setDefaultButton(QMessageBox::Cancel);
  question.setEscapeButton(QMessageBox::Cancel);
  return question.exec() == QMessageBox::Save;
}

void ThreadForm::Print1Click() {
  RunGuarded([&] {
    if (!noProgramReason_.isEmpty()) {
      controls_.StatusBar1->showMessage(u' ' + controls_.Print1->statusTip());
      return;
    }
    if (printer_ == nullptr) printer_ = std::make_unique<QPrinter>();
    if (PrintDialog1.isNull()) PrintDialog1 = new QPrintDialog(printer_.get(), this);
    if (PrintDialog1->exec() != QDialog::Accepted) return;
    PrintListing(*printer_, controls_.Memo1->Text(), controls_.Memo1->font(),
                 QString::fromLatin1(program_.printJobTitle));
  });
}

void ThreadForm::Exit1Click() {
  RunGuarded([&] { close(); });
}

// NOLINTBEGIN(readability-make-member-function-const)
void ThreadForm::SelectAll1Click() {
  RunGuarded([&] { controls_.Memo1->SelectAll(); });
}

void ThreadForm::Copy1Click() {
  RunGuarded([&] { controls_.Memo1->Copy(); });
}

void ThreadForm::Help2Click() {
  RunGuarded([&] {
    ShowMessageBox({QMessageBox::NoIcon, HelpCaption(), HelpText(program_.internalThread),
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
  if (event->type() == QEvent::LocaleChange) RunGuarded([&] { format_ = SystemNumberFormat(); });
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
