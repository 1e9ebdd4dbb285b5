#pragma once
// The window behaviour both programs share: the seventeen fields wired to live recalculation,
// the option menus and their states, start-up and shut-down, the output actions and the hints.
// Each program's form adds only its .ui and a FormProgram.

#include <QFileDialog>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QToolButton>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/job/JobFields.h"
#include "core/job/JobWarnings.h"
#include "core/job/Recalculation.h"
#include "core/job/ThreadJob.h"
#include "core/listing/ProgramListing.h"
#include "core/settings/PreviewSettings.h"
#include "core/settings/SettingsPlace.h"
#include "core/text/NumberText.h"
#include "window/FormControls.h"

class QPrinter;
class QPrintDialog;

namespace vane::window {

class ToolpathPreview;

/// What one program's window differs in, besides its form.
struct FormProgram {
  core::ProgramTraits traits;
  core::Generator generate;
  core::GeometryOf geometry;
  const char* printJobTitle;       // "Internal Thread G Code"
  bool internalThread;             // chooses the help text
  bool groupBox2FollowsRightEdge;  // GroupBox2 widens with the window
};

class ThreadForm : public QMainWindow {
  Q_OBJECT

 public:
  ~ThreadForm() override;  // runs FormDestroy while every control is intact
  ThreadForm(const ThreadForm&) = delete;
  ThreadForm& operator=(const ThreadForm&) = delete;

  // Field texts are single-byte (Latin-1) characters.
  [[nodiscard]] std::string FieldText(core::Field field) const;
  /// Writes a field without starting a recalculation.
  void SetFieldText(core::Field field, const std::string& text);
  /// Attach (true) or detach (false) the recalculation from the change events of all fields.
  void SetRecalcOnChange(bool on);
  [[nodiscard]] bool RecalcEnabled() const { return recalcEnabled_; }

  [[nodiscard]] const core::ThreadJob& Job() const { return job_; }
  /// The warnings of the job the listing was last written for.
  [[nodiscard]] const std::vector<core::JobWarning>& Warnings() const { return warnings_; }
  /// The message of the status bar's job panel: an error, "No program: ...", "2 warnings",
  /// "6 positions", "2 warnings, 6 positions", or nothing.
  [[nodiscard]] QString JobMessage() const;
  /// Why the job has no program to save or print (as the job panel shows it); empty when it has
  /// one.
  [[nodiscard]] const QString& NoProgramReason() const { return noProgramReason_; }
  /// How many recalculations have run since the window was built.
  [[nodiscard]] int RecalculationCount() const { return recalculationCount_; }
  /// Data.ini in the settings folder given to the window, or else where core::SettingsPlaceFor
  /// puts it for the running program (beside it, or in the user's configuration folder).
  [[nodiscard]] std::filesystem::path SettingsPath() const;
  /// The toolpath preview while it is open, else null.
  [[nodiscard]] ToolpathPreview* Preview() const;

 public Q_SLOTS:  // NOLINT(readability-redundant-access-specifiers): moc needs the mark
  /// After a keystroke: an error goes to the job panel of the status bar, never to a box.
  void Recalculate();
  /// Writes the corrections of the last recalculation into their fields, once.
  void ApplyPendingRewrites();
  void JobMessagesClick();
  void StatusBar1Hint(const QString& hint);
  void File1Click();
  void Edit1Click();
  void ArcCentreDefinition1Click();
  void ThreadFit1Click();
  void ThreadDirection1Click();
  void Absolute1Click();
  void ExactSize1Click();
  void RightHand1Click();
  void ShowG9011Click();
  void ClimbMill1Click();
  void StandardSize1Click();
  void Controller1Click();
  void ControllerItemClick();
  void MachineSetUp1Click();
  void RadialPasses1Click();
  void PassItemClick();
  void MorePasses1Click();
  void EqualChipArea1Click();
  void SpringPass1Click();
  void ArcLeadIn1Click();
  void Positions1Click();
  void Cutters1Click();
  void Save1Click();
  void Print1Click();
  void Exit1Click();
  void SelectAll1Click();
  void Copy1Click();
  void Help2Click();
  void View1Click();
  void ToolpathPreview1Click();

 protected:
  /// settingsFolder empty: decided from the folders around the running program.
  ThreadForm(const FormProgram& program, QString settingsFolder);
  /// Takes the form's controls (after setupUi) and wires the menus.
  void Attach(const FormControls& controls);
  /// Start-up: settings, fields, live recalculation on, the first listing.
  void FormCreate();
  /// Shut-down: settings written, live recalculation off.
  void FormDestroy();

  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  /// One recalculation; an error is shown in the job panel and then thrown on.
  void RecalculateNow();
  [[nodiscard]] core::SettingsPlace Settings() const;
  void ShowListing();
  void ShowJobMessage(const QString& error);
  /// Save and Print follow the job: off, with a hint that says why, while it has no program.
  void ShowOutputState();
  /// The positions button beside the centre fields: shown while the job has several positions.
  void ShowPositionCount();
  /// Save of a job with warnings asks first; true when the user chose to save.
  bool ConfirmSaveWithWarnings();
  QAction* ClickedItem();
  void FollowEdges();
  void AddControllerItems();
  void OpenPreview();
  void ClosePreview();
  void ShowPreview();
  void MemoChanged();
  [[nodiscard]] core::PreviewSettings PreviewState() const;

  FormProgram program_;
  QString settingsFolder_;
  FormControls controls_;
  core::ThreadJob job_;
  core::ProgramListing listing_{core::MoveRecording::On};  // the preview draws its moves
  core::NumberFormat format_;  // the fields' number format, from the regional settings
  std::vector<core::FieldRewrite> pendingRewrites_;
  std::vector<core::JobWarning> warnings_;
  QToolButton* JobMessages = nullptr;      // the job panel at the right end of the status bar
  QPushButton* PositionsButton = nullptr;  // "6 positions…" beside the centre fields
  QString noProgramReason_;                // the job panel's error or "No program: ..." text
  QString saveHint_;                       // the hints of Save and Print as the form has them
  QString printHint_;
  bool created_ = false;  // FormCreate ran, so FormDestroy runs
  bool recalcEnabled_ = false;
  bool hintsAttached_ = false;
  int recalculationCount_ = 0;
  int memoHeight_ = 0;
  int groupBox2RightGap_ = 0;
  QPointer<QFileDialog> SaveDialog1;
  std::unique_ptr<QPrinter> printer_;
  QPointer<QPrintDialog> PrintDialog1;
  QPointer<ToolpathPreview> preview_;
  core::PreviewSettings previewLoaded_;  // as Data.ini held it at start-up
  core::PreviewSettings previewShown_;   // place and rate the preview last had
  bool showingListing_ = false;          // Memo1 changes because the listing is shown
  bool memoHandEdited_ = false;
  bool previewReopened_ = false;  // the preview left open at the last run was opened again
  enum class JobIcon : std::uint8_t { None, Information, Warning, Error };
  JobIcon jobIcon_ = JobIcon::None;  // what the job panel shows now
};

/// The folder the first save of a run opens in: the user's documents, or home without them.
[[nodiscard]] QString DocumentsFolder();

/// The regional decimal separator: the first character of the locale's, or '.' when that
/// cannot serve as a single-byte separator.
///   German -> ','    English -> '.'    Arabic (Egypt, U+066B) -> '.'
[[nodiscard]] char DecimalSeparatorOf(const QLocale& locale);

}  // namespace vane::window
