#pragma once
// The window behaviour both programs share: the seventeen fields wired to live recalculation,
// start-up and shut-down, the output actions and the hints. Its parts each live in a class of
// their own: the option menus (window/options), the job panel (window/jobpanel), the preview
// (window/preview), the positions (window/positions), the size and cutter choices
// (window/sizes, window/cutters). Each program's form adds only its .ui and a FormProgram.

#include <QFileDialog>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/job/JobFields.h"
#include "core/job/JobWarnings.h"
#include "core/job/Recalculation.h"
#include "core/listing/ProgramListing.h"
#include "core/model/ThreadJob.h"
#include "core/settings/SettingsPlace.h"
#include "core/text/NumberText.h"
#include "window/FormControls.h"
#include "window/JobEditor.h"
#include "window/cutters/CutterChoice.h"
#include "window/options/OptionTable.h"
#include "window/sizes/SizeChoice.h"

class QPrinter;
class QPrintDialog;

namespace vane::window {

class JobPanel;
class OptionMenus;
class PositionsChoice;
class SizeCorrectionChoice;
class PreviewOwner;
class ToolpathPreview;

/// What one program's window differs in, besides its form.
struct FormProgram {
  core::ProgramTraits traits;
  core::Generator generate;
  core::GeometryOf geometry;
  const char* printJobTitle;       // "Internal Thread G Code"
  bool internalThread;             // chooses the help text and the texts of the option items
  bool threadBoxFollowsRightEdge;  // GroupBox2 widens with the window
};

class ThreadForm : public QMainWindow, private JobEditor {
  Q_OBJECT

 public:
  ~ThreadForm() override;  // runs ShutDown while every control is intact
  ThreadForm(const ThreadForm&) = delete;
  ThreadForm& operator=(const ThreadForm&) = delete;

  // Field texts are single-byte (Latin-1) characters.
  [[nodiscard]] std::string FieldText(core::Field field) const override;
  /// Writes a field without starting a recalculation.
  void SetFieldText(core::Field field, const std::string& text) override;
  /// Attach (true) or detach (false) the recalculation from the change events of all fields.
  void SetRecalcOnChange(bool on);
  [[nodiscard]] bool RecalcEnabled() const { return recalcEnabled_; }

  [[nodiscard]] const core::ThreadJob& Job() const { return job_; }
  /// The warnings of the job the listing was last written for, with the window's own (positions
  /// kept from the last run, teeth kept from a library cutter) and the notes.
  [[nodiscard]] const std::vector<core::JobWarning>& Warnings() const { return warnings_; }
  /// The message of the status bar's job panel, whole: an error, "No program: ...",
  /// "2 warnings", "1 warning and 1 note", "6 positions", "2 warnings, 6 positions", or nothing.
  [[nodiscard]] QString JobMessage() const;
  /// The lines of the job panel's list.
  [[nodiscard]] QStringList JobLines() const;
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
  void Recalculate() override;
  /// Writes the start angle, brought into one turn, into its field, once.
  void ApplyPendingRewrites();
  void ShowHint(const QString& hint);
  void OnFileMenu();
  void OnEditMenu();
  void OnViewMenu();
  void OnOptionChosen();
  void OnCommand(vane::window::MenuCommand command);
  void OnSave();
  void OnPrint();
  void OnExit();
  void OnSelectAll();
  void OnCopy();
  void OnHelp();
  void OnTogglePreview();

 protected:
  /// settingsFolder empty: decided from the folders around the running program.
  ThreadForm(const FormProgram& program, QString settingsFolder);
  /// Takes the form's controls (after setupUi), makes the parts and wires them.
  void Attach(const FormControls& controls);
  /// Start-up: settings, fields, live recalculation on, the first listing.
  void StartUp();
  /// Shut-down: settings written, live recalculation off.
  void ShutDown();

  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // JobEditor, for the parts that change the job.
  [[nodiscard]] core::ThreadJob& EditedJob() override { return job_; }
  [[nodiscard]] core::NumberFormat FieldFormat() const override { return format_; }
  /// Where the reason for no program shows besides the job panel: nowhere, or (at start-up)
  /// in an error box.
  enum class ReasonBox : std::uint8_t { None, AtStart };
  void RecalculateShowing(ReasonBox box);
  void ShowRecalculation(const core::Recalculation& result, ReasonBox box);

  void MakeParts();
  void ConnectFields();
  void ConnectMenus();
  void LayOutClientArea();
  void OpenMachineSetUp();
  [[nodiscard]] core::SettingsPlace Settings() const;
  /// The listing, the job panel, Save and Print, the positions and the preview after a
  /// recalculation.
  void ShowJob();
  /// The warnings of the last recalculation with the window's own.
  void CollectWarnings();
  void ShowJobState();
  /// The warnings again, after a change of the window's own (positions seen), without a
  /// recalculation.
  void ShowWarnings();
  void ShowListing();
  /// Save and Print follow the job: off, with a hint that says why, while it has no program.
  void ShowOutputState();
  /// Save, Print and Copy of a job with warnings (positions kept from the last run and the
  /// finish pass alone among them) list them and ask first (`verb`: "Save", "Print", "Copy");
  /// true when the user chose to go on. Notes alone ask nothing.
  bool ConfirmOutput(const QString& verb);
  /// A Copy asks as ConfirmOutput does when the selection holds two lines or more, one of them
  /// a move, and only once for each state of the job.
  bool ConfirmCopy();
  /// A warning question with `verb` ("Save", "Print", "Copy") and Cancel, the default; true when
  /// the user chose to go on, and the kept positions, which every such question lists, are seen.
  bool AskToGoOn(const char* name, const QString& text, const QString& verb);
  /// The positions were seen: they are the user's own of this run from now on.
  void AcceptPositions();
  /// Every field whose value a correction changed is tinted, its hint saying what was used.
  void ShowCorrections();
  void OpenPositions();
  void OpenCutters();
  void FollowEdges();
  void ShowPreview();
  void ListingChanged();

  FormProgram program_;
  QString settingsFolder_;
  FormControls controls_;
  core::ThreadJob job_;
  core::ProgramListing listing_{core::MoveRecording::On};  // the preview draws its moves
  core::NumberFormat format_;  // the fields' number format, from the regional settings
  std::vector<core::FieldRewrite> pendingRewrites_;
  core::JobReading reading_;                   // of the last recalculation
  std::vector<core::JobWarning> jobWarnings_;  // the recalculation's
  std::vector<core::JobWarning> warnings_;     // with the window's
  QString noProgramReason_;                    // the job panel's error or "No program: ..." text
  QString saveHint_;                           // the hints of Save and Print as the form has them
  QString printHint_;
  bool created_ = false;  // StartUp ran, so ShutDown runs
  bool finishOnlyTurnedOff_ = false;
  std::string controllerAtStart_;  // the job's preset as Data.ini gave it at start
  // The preset this program last closed with, where Data.ini names another at start; said in
  // the panel until a controller is chosen.
  std::optional<std::string> controllerBefore_;
  int copyAnsweredState_ = -1;  // the recalculation whose Copy the user chose  // Data.ini held
                                // Finish Pass Only on, which is never kept
  bool recalcEnabled_ = false;
  bool hintsAttached_ = false;
  int recalculationCount_ = 0;
  int listingHeight_ = 0;
  int threadBoxRightGap_ = 0;
  // The parts; Qt owns them as children of the window.
  JobPanel* jobPanel_ = nullptr;
  PositionsChoice* positions_ = nullptr;
  SizeCorrectionChoice* sizeCorrection_ = nullptr;
  OptionMenus* options_ = nullptr;
  PreviewOwner* preview_ = nullptr;
  CutterChoice* cutters_ = nullptr;
  SizeChoice sizes_{*this};
  QPointer<QFileDialog> saveDialog_;
  std::unique_ptr<QPrinter> printer_;
  QPointer<QPrintDialog> printDialog_;
  bool showingListing_ = false;  // the listing view changes because the listing is shown
  bool listingHandEdited_ = false;
};

/// The folder the first save of a run opens in: the user's documents, or home without them.
[[nodiscard]] QString DocumentsFolder();

/// The regional decimal separator: the first character of the locale's, or '.' when that
/// cannot serve as a single-byte separator.
///   German -> ','    English -> '.'    Arabic (Egypt, U+066B) -> '.'
[[nodiscard]] char DecimalSeparatorOf(const QLocale& locale);

}  // namespace vane::window
