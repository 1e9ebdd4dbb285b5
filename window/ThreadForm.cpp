#include "window/ThreadForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStatusTipEvent>
#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "core/listing/ProgramDialect.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "window/ErrorBox.h"
#include "window/FormLook.h"
#include "window/ModalRun.h"
#include "window/ProgramStart.h"
#include "window/jobpanel/JobPanel.h"
#include "window/machine/MachineSetUpDialog.h"
#include "window/options/OptionMenus.h"
#include "window/output/OutputActions.h"
#include "window/positions/PositionsChoice.h"
#include "window/preview/PreviewOwner.h"
#include "window/sizecorrection/SizeCorrectionChoice.h"

namespace vane::window {

namespace {

QString Latin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The locale in force: the system's, unless the program set another (as the tests do).
core::NumberFormat SystemNumberFormat() { return {DecimalSeparatorOf(QLocale())}; }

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
  if (created_) ShutDown();
}

// --- Wiring -------------------------------------------------------------------------------------

void ThreadForm::Attach(const FormControls& controls) {
  controls_ = controls;
  for (QLineEdit* edit : controls_.edits) {
    if (edit == nullptr) throw std::logic_error("The form lacks an edit field");
    edit->setMaxLength(std::numeric_limits<int>::max());  // a field's text has no length limit
  }
  MakeParts();
  PrepareFormLook(*this);
  ConnectFields();
  ConnectMenus();
  LayOutClientArea();
}

void ThreadForm::MakeParts() {
  options_ =
      new OptionMenus(*this, *controls_.editMenu, program_.traits, program_.internalThread, job_);
  connect(options_, &OptionMenus::OptionChosen, this, &ThreadForm::OnOptionChosen);
  connect(options_, &OptionMenus::CommandChosen, this, &ThreadForm::OnCommand);
  jobPanel_ = new JobPanel(*controls_.statusBar, controls_.edits);
  // A job that threads several positions says so beside the centre fields at all times, and
  // one cut by a multi-tooth cutter beside the tool fields.
  positions_ = new PositionsChoice(*controls_.threadBox, *this);
  connect(positions_, &PositionsChoice::OpenAsked, this,
          [this] { RunGuarded([&] { OpenPositions(); }); });
  connect(jobPanel_, &JobPanel::PositionsChosen, this,
          [this] { RunGuarded([&] { OpenPositions(); }); });
  // A size correction shows beside the diameter while it is not 0.
  sizeCorrection_ = new SizeCorrectionChoice(*controls_.threadBox, *this, program_.internalThread);
  connect(sizeCorrection_, &SizeCorrectionChoice::OpenAsked, this,
          [this] { RunGuarded([&] { sizeCorrection_->Open(); }); });
  cutters_ = new CutterChoice(*controls_.toolBox, *this);
  connect(cutters_, &CutterChoice::OpenAsked, this, [this] { RunGuarded([&] { OpenCutters(); }); });
  connect(jobPanel_, &JobPanel::CuttersChosen, this,
          [this] { RunGuarded([&] { OpenCutters(); }); });
  preview_ = new PreviewOwner(*this);
  preview_->SetKeptInView({controls_.edits.begin(), controls_.edits.end()}, controls_.threadBox);
  connect(preview_, &PreviewOwner::Opened, this, &ThreadForm::ShowPreview);
  saveHint_ = controls_.save->statusTip();
  printHint_ = controls_.print->statusTip();
}

// An edit ends at Enter, when the focus leaves the field, or when a menu opens: then the
// corrections of the job are written into the fields.
void ThreadForm::ConnectFields() {
  for (QLineEdit* edit : controls_.edits) {
    connect(edit, &QLineEdit::editingFinished, this, &ThreadForm::ApplyPendingRewrites);
  }
  // A size chosen by name lasts until its diameter, pitch or starts are typed. Connected before
  // the recalculation, which therefore reads the job without it.
  for (const core::Field field : {core::Field::D, core::Field::P, core::Field::N}) {
    connect(controls_.edits[static_cast<std::size_t>(field)], &QLineEdit::textChanged, this,
            [this] { job_.SizeDesignation.clear(); });
  }
  std::vector<QMenu*> menus{controls_.fileMenu, controls_.editMenu, controls_.helpMenu};
  menus.insert(menus.end(), options_->Submenus().begin(), options_->Submenus().end());
  for (QMenu* menu : menus) {
    connect(menu, &QMenu::aboutToShow, this, &ThreadForm::ApplyPendingRewrites);
  }
  connect(controls_.listingView, &ListingEdit::textChanged, this, &ThreadForm::ListingChanged);
  controls_.listingView->SetMenuRunner([](QMenu& menu, QPoint at) { RunMenu(menu, at); });
  // The copy key, the listing's own menu and a drag ask as Edit, Copy does.
  controls_.listingView->SetCopyCheck([this] {
    bool go = false;
    RunGuarded([&] { go = ConfirmCopy(); });
    return go;
  });
}

void ThreadForm::ConnectMenus() {  // NOLINT(readability-make-member-function-const): connects
  connect(controls_.fileMenu, &QMenu::aboutToShow, this, &ThreadForm::OnFileMenu);
  connect(controls_.editMenu, &QMenu::aboutToShow, this, &ThreadForm::OnEditMenu);
  connect(controls_.viewMenu, &QMenu::aboutToShow, this, &ThreadForm::OnViewMenu);
  connect(controls_.save, &QAction::triggered, this, &ThreadForm::OnSave);
  connect(controls_.print, &QAction::triggered, this, &ThreadForm::OnPrint);
  connect(controls_.exit, &QAction::triggered, this, &ThreadForm::OnExit);
  connect(controls_.selectAll, &QAction::triggered, this, &ThreadForm::OnSelectAll);
  connect(controls_.copy, &QAction::triggered, this, &ThreadForm::OnCopy);
  connect(controls_.help, &QAction::triggered, this, &ThreadForm::OnHelp);
  connect(controls_.toolpathPreview, &QAction::triggered, this, &ThreadForm::OnTogglePreview);
}

// The form is laid out for a client area whose bottom edge is that of the listing view.
void ThreadForm::LayOutClientArea() {
  const QRect listing = controls_.listingView->geometry();
  const QRect box = controls_.threadBox->geometry();
  listingHeight_ = listing.height();
  threadBoxRightGap_ = listing.width() - (box.x() + box.width());
  centralWidget()->installEventFilter(this);
  resize(listing.width(), menuBar()->sizeHint().height() + listing.y() + listing.height() +
                              controls_.statusBar->height());
}

// --- Start-up and shut-down -------------------------------------------------------------------

void ThreadForm::StartUp() {
  created_ = true;
  RunGuarded([&] {
    hintsAttached_ = true;
    const core::IniFile settings = core::IniFile::Read(SettingsPath());
    core::LoadSettings(job_, settings, program_.traits);
    // A re-cut left on by an earlier version is off, and the panel says so.
    finishOnlyTurnedOff_ = core::FinishOnlyWasKept(settings, program_.traits);
    // The machine's control, which the other program may have changed since this one closed.
    controllerAtStart_ = job_.Controller;
    controllerBefore_ = core::ControllerBeforeChange(settings, program_.traits);
    // Positions of an earlier run are threaded only once the user has seen them.
    positions_->SetKept(!job_.Positions.empty());
    const core::FieldTexts texts = core::TextsFromJob(job_, format_);
    for (const core::Field field : core::kAllFields)
      SetFieldText(field, core::TextOf(texts, field));
    recalcEnabled_ = true;
    SetRecalcOnChange(true);
    RecalculateShowing(ReasonBox::AtStart);
    preview_->SetLoaded(core::LoadPreviewSettings(SettingsPath()));
  });
}

void ThreadForm::ShutDown() {
  RunGuarded([&] {
    ThreadForm::ApplyPendingRewrites();
    const core::SettingsPlace place = Settings();
    if (place.perUser) {
      // Created on the first close; a folder that cannot be made shows as the failed write.
      std::error_code ignored;
      std::filesystem::create_directories(place.file.parent_path(), ignored);
    }
    // The job and the preview's section go to the file in one write.
    const core::PreviewSettings state = preview_->State();
    const bool previewChanged = preview_->Changed();
    // What was typed is kept, not what a correction made of it: the next start reads the same
    // texts and corrects them again while their cause lasts.
    core::ThreadJob typed = job_;
    core::UndoCorrections(typed, reading_);
    core::IniFile::Update(place.file, [&](core::IniFile& ini) {
      core::StoreSettings(typed, ini, program_.traits, controllerAtStart_);
      // Only a user who changed the preview's state finds its section in Data.ini.
      if (previewChanged) core::StorePreviewSettings(state, ini);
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

void ThreadForm::Recalculate() { RecalculateShowing(ReasonBox::None); }

void ThreadForm::RecalculateShowing(ReasonBox box) {
  ++recalculationCount_;
  core::FieldTexts texts;
  for (const core::Field field : core::kAllFields) core::TextOf(texts, field) = FieldText(field);
  ShowRecalculation(core::RecalculateJob(job_, texts, program_.traits, format_, program_.generate,
                                         program_.geometry, &listing_),
                    box);
}

// The one place that decides where a recalculation's outcome shows, the same after a keystroke,
// a menu choice or a dialog: the listing, and the reason for no program or the warnings in the
// job panel. Only at start-up does an error also open a box (thrown to the start-up's guard),
// since no keystroke of the user's led to it.
void ThreadForm::ShowRecalculation(const core::Recalculation& result, ReasonBox box) {
  pendingRewrites_ = result.reading.rewrites;
  reading_ = result.reading;
  jobWarnings_ = result.warnings;
  // Neither the program of an earlier job nor the lines written before an error: a job that
  // fails has no program, so nothing can be saved or printed that is not this job's.
  if (result.failed) listing_.Clear();
  noProgramReason_ =
      result.noProgram ? ErrorBoxText(QString::fromStdString(*result.noProgram)) : QString();
  ShowJob();
  if (result.failed && box == ReasonBox::AtStart) throw std::runtime_error(*result.noProgram);
}

void ThreadForm::ShowJob() {
  CollectWarnings();
  ShowListing();
  ShowJobState();
}

void ThreadForm::CollectWarnings() {
  // The window's own warnings go before the notes, which close the list.
  warnings_ = jobWarnings_;
  std::vector<core::JobWarning> own;
  if (positions_->Kept(job_)) own.push_back(core::PositionsKeptWarning(job_.Positions.size()));
  if (auto teeth = cutters_->KeptTeethWarning(job_)) own.push_back(std::move(*teeth));
  const auto notes = std::find_if(warnings_.begin(), warnings_.end(), core::IsNote);
  warnings_.insert(notes, own.begin(), own.end());
  // Said until the user chooses the re-cut again.
  if (job_.FinishOnly) finishOnlyTurnedOff_ = false;
  if (finishOnlyTurnedOff_) warnings_.push_back(core::FinishOnlyTurnedOffNote());
  if (job_.Controller != controllerAtStart_) controllerBefore_.reset();
  if (controllerBefore_) {
    warnings_.push_back(core::ControllerChangedNote(job_.Controller, *controllerBefore_));
  }
}

// Everything that shows the job around the listing: the panel, Save and Print, the corrected
// fields, the positions and teeth buttons.
void ThreadForm::ShowJobState() {
  jobPanel_->Show(noProgramReason_, warnings_,
                  {job_.Positions.size(), cutters_->TeethText(job_), cutters_->TeethLine(job_)});
  ShowOutputState();
  ShowCorrections();
  positions_->ShowCount(job_);
  sizeCorrection_->ShowCorrection(job_);
  cutters_->ShowTeeth(job_);
}

void ThreadForm::ShowCorrections() {
  for (const core::Field field : core::kAllFields) {
    QLineEdit* edit = controls_.edits[static_cast<std::size_t>(field)];
    QString note;
    for (const core::Correction& correction : reading_.corrections) {
      if (correction.field == field && correction.kind != core::CorrectionKind::AngleReduced)
        note = QString::fromStdString(core::CorrectionNote(correction, format_));
    }
    if (edit->toolTip() == note) continue;
    edit->setToolTip(note);
    // A tint the user sees at a glance; the text stays as typed.
    QPalette look = edit->palette();
    look.setColor(QPalette::Base,
                  note.isEmpty() ? palette().color(QPalette::Base) : QColor(255, 229, 153));
    edit->setPalette(look);
  }
}

void ThreadForm::ShowOutputState() {
  const bool program = noProgramReason_.isEmpty();
  const QString why = ReasonInHint(noProgramReason_);
  ShowItemState(controls_.save, program,
                program ? saveHint_ : QStringLiteral("Nothing to save: ") + why);
  ShowItemState(controls_.print, program,
                program ? printHint_ : QStringLiteral("Nothing to print: ") + why);
}

void ThreadForm::ApplyPendingRewrites() {
  RunGuarded([&] {
    const std::vector<core::FieldRewrite> rewrites = std::exchange(pendingRewrites_, {});
    for (const core::FieldRewrite& rewrite : rewrites) {
      ThreadForm::SetFieldText(rewrite.field, rewrite.text);  // also as the window closes
    }
  });
}

QString ThreadForm::JobMessage() const { return jobPanel_->Message(); }

QStringList ThreadForm::JobLines() const { return jobPanel_->Lines(); }

void ThreadForm::ShowListing() {
  showingListing_ = true;
  listingHandEdited_ = false;
  // The listing view draws the lines in view straight from the listing's buffer: no text
  // document of the whole listing is built until the user edits it.
  controls_.listingView->ShowListing(listing_.Text(), listing_.LineStarts());
  showingListing_ = false;
  ShowPreview();
}

// --- Toolpath preview ---------------------------------------------------------------------------

ToolpathPreview* ThreadForm::Preview() const { return preview_->Shown(); }

void ThreadForm::ShowPreview() {
  preview_->ShowJob(listing_.Moves(), job_, warnings_, listingHandEdited_);
}

void ThreadForm::ListingChanged() {
  RunGuarded([&] {
    if (showingListing_ || listingHandEdited_) return;
    listingHandEdited_ = true;
    if (ToolpathPreview* preview = Preview()) preview->SetHandEdited(true);
  });
}

// --- Menus --------------------------------------------------------------------------------------

// A menu choice recalculates as a keystroke does: a job left without a program says why in
// the job panel, never in a box over the menus.
void ThreadForm::OnOptionChosen() {
  RunGuarded([&] { Recalculate(); });
}

void ThreadForm::OpenPositions() {
  positions_->Open();
  ShowWarnings();  // seen: no longer kept from the last run
}

void ThreadForm::ShowWarnings() {
  CollectWarnings();
  ShowJobState();
  ShowPreview();
}

void ThreadForm::OpenCutters() { cutters_->Open(this, SettingsPath()); }

void ThreadForm::AcceptPositions() {
  if (!positions_->Kept(job_)) return;
  positions_->SetKept(false);
  ShowWarnings();  // the listing and its selection stay as they are
}

void ThreadForm::OnCommand(MenuCommand command) {
  RunGuarded([&] {
    switch (command) {
      case MenuCommand::StandardSize:
        sizes_.Open(this);
        break;
      case MenuCommand::MachineSetUp:
        OpenMachineSetUp();
        break;
      case MenuCommand::Positions:
        OpenPositions();
        break;
      case MenuCommand::Cutters:
        OpenCutters();
        break;
      case MenuCommand::SizeCorrection:
        sizeCorrection_->Open();
        break;
      case MenuCommand::None:
        break;
    }
  });
}

// The set-up of the machine that runs the program: tool call, spindle, coolant, framing.
void ThreadForm::OpenMachineSetUp() {
  MachineSetUpDialog dialog(job_, this);
  if (RunModal(dialog) != QDialog::Accepted) return;
  dialog.ApplyTo(job_);
  Recalculate();
}

// The menu-state and output handlers change the window's controls, so none of them is const.
// NOLINTBEGIN(readability-make-member-function-const)
void ThreadForm::OnFileMenu() {
  RunGuarded([&] {
    ShowOutputState();
    if (noProgramReason_.isEmpty()) {
      controls_.save->setEnabled(!controls_.listingView->IsEmpty());
    } else {
      // The style shows no hint for an item that is off, so the menu says why as it opens.
      controls_.statusBar->showMessage(u' ' + controls_.save->statusTip());
    }
  });
}

// The option items' marks are set by OptionMenus as the menu opens.
void ThreadForm::OnEditMenu() {
  RunGuarded([&] {
    controls_.selectAll->setEnabled(!controls_.listingView->IsEmpty());
    controls_.copy->setEnabled(controls_.listingView->HasSelection());
  });
}

void ThreadForm::OnViewMenu() {
  RunGuarded([&] { ShowCheck(controls_.toolpathPreview, Preview() != nullptr); });
}

void ThreadForm::OnTogglePreview() {
  RunGuarded([&] {
    // Qt flips a checkable item as it is clicked; its mark is set when the menu opens.
    QAction* item = controls_.toolpathPreview;
    if (item->isCheckable()) item->setChecked(!item->isChecked());
    if (Preview() != nullptr) {
      preview_->Close();
    } else {
      preview_->Open();
    }
  });
}

// --- Output actions -----------------------------------------------------------------------------

void ThreadForm::OnSave() {
  RunGuarded([&] {
    if (!noProgramReason_.isEmpty()) {  // the item is off then; a shortcut may still come here
      controls_.statusBar->showMessage(u' ' + controls_.save->statusTip());
      return;
    }
    if (!ConfirmOutput(QStringLiteral("Save"))) return;
    if (saveDialog_.isNull()) {
      saveDialog_ = new QFileDialog(this);
      saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
      // Shown as "Toolpath Files" and "All Files (*.*)"; the last bracket of each is its pattern,
      // and "*" lists every name, with or without a dot.
      saveDialog_->setNameFilters(
          {QStringLiteral("Toolpath Files (*.nc)"), QStringLiteral("All Files (*.*) (*)")});
      saveDialog_->setOption(QFileDialog::HideNameFilterDetails);
      saveDialog_->setDefaultSuffix(QStringLiteral("nc"));
      // The first save of a run opens in the user's documents; later ones where the last went.
      saveDialog_->setDirectory(DocumentsFolder());
    }
    if (RunModal(*saveDialog_) != QDialog::Accepted || saveDialog_->selectedFiles().isEmpty())
      return;
    const QString path = saveDialog_->selectedFiles().constFirst();
    saveDialog_->selectFile(path);  // proposed again at the next save of this run
    SaveListingBytes(path, controls_.listingView->FileBytes());
  });
}

bool ThreadForm::ConfirmOutput(const QString& verb) {
  // A size that is not in the ISO table is information, not a fault of the program: listed and
  // counted as a note, as the job panel does, but alone it asks nothing.
  if (std::none_of(warnings_.begin(), warnings_.end(),
                   [](const core::JobWarning& warning) { return !core::IsNote(warning); }))
    return true;
  QStringList listed;
  for (const core::JobWarning& warning : warnings_)
    listed << QString::fromStdString(warning.message);
  const QString text = QStringLiteral("The program was made with %1:\n\n• %2\n\n%3 it anyway?")
                           .arg(WarningCount(warnings_), listed.join(QStringLiteral("\n• ")), verb);
  return AskToGoOn("OutputQuestion", text, verb);
}

bool ThreadForm::ConfirmCopy() {
  if (copyAnsweredState_ == recalculationCount_) return true;
  // One line (a comment, a block for the control's MDI) is no program to run.
  QStringList lines = controls_.listingView->SelectedText().split(u'\n');
  lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
  if (lines.size() < 2 || std::none_of(lines.begin(), lines.end(), [](const QString& line) {
        return core::MovesTheTool(line.toLatin1().toStdString());
      }))
    return true;
  if (!ConfirmOutput(QStringLiteral("Copy"))) return false;
  copyAnsweredState_ = recalculationCount_;  // asked again after a change
  return true;
}

bool ThreadForm::AskToGoOn(const char* name, const QString& text, const QString& verb) {
  QMessageBox question(QMessageBox::Warning,
                       QString::fromLatin1(program_.traits.name.data(),
                                           static_cast<qsizetype>(program_.traits.name.size())),
                       text, QMessageBox::Save | QMessageBox::Cancel, this);
  question.setObjectName(QString::fromLatin1(name));
  question.button(QMessageBox::Save)->setText(u'&' + verb);
  question.setDefaultButton(QMessageBox::Cancel);
  question.setEscapeButton(QMessageBox::Cancel);
  if (RunModal(question) != QMessageBox::Save) return false;
  AcceptPositions();  // the positions were listed: seen
  return true;
}

void ThreadForm::OnPrint() {
  RunGuarded([&] {
    if (!noProgramReason_.isEmpty()) {
      controls_.statusBar->showMessage(u' ' + controls_.print->statusTip());
      return;
    }
    if (!ConfirmOutput(QStringLiteral("Print"))) return;
    if (printer_ == nullptr) printer_ = std::make_unique<QPrinter>();
    if (printDialog_.isNull()) printDialog_ = new QPrintDialog(printer_.get(), this);
    if (RunModal(*printDialog_) != QDialog::Accepted) return;
    PrintListing(*printer_, controls_.listingView->Text(), controls_.listingView->font(),
                 QString::fromLatin1(program_.printJobTitle));
  });
}

void ThreadForm::OnExit() {
  RunGuarded([&] { close(); });
}

void ThreadForm::OnSelectAll() {
  RunGuarded([&] { controls_.listingView->SelectAll(); });
}

void ThreadForm::OnCopy() {
  RunGuarded([&] {
    if (!ConfirmCopy()) return;
    controls_.listingView->Copy();
  });
}

void ThreadForm::OnHelp() {
  RunGuarded([&] {
    ShowMessageBox({QMessageBox::NoIcon, HelpCaption(), HelpText(program_.internalThread),
                    QMessageBox::Ok | QMessageBox::Cancel});
  });
}

void ThreadForm::ShowHint(const QString& hint) {
  RunGuarded([&] { controls_.statusBar->showMessage(u' ' + hint.mid(hint.indexOf(u'|') + 1)); });
}

// NOLINTEND(readability-make-member-function-const)

// --- Events -------------------------------------------------------------------------------------

bool ThreadForm::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip && hintsAttached_) {
    ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}

void ThreadForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A preview left open opens beside the window once the window has its place.
  RunGuarded([&] { preview_->ReopenIfLeftOpen(); });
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
  controls_.listingView->setGeometry(0, client.height() - listingHeight_, client.width(),
                                     listingHeight_);
  if (program_.threadBoxFollowsRightEdge) {
    const QRect box = controls_.threadBox->geometry();
    controls_.threadBox->resize(client.width() - box.x() - threadBoxRightGap_, box.height());
  }
}

}  // namespace vane::window
