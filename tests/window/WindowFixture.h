#pragma once
// Opens either program's real window on the offscreen platform, with its Data.ini in a fresh
// folder and every message box caught instead of shown.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "window/ErrorBox.h"
#include "window/ThreadForm.h"
#include "window/listing/ListingEdit.h"

namespace vane::window::test {

enum class Program { Borevane, Studvane };

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Builds the program's window (which loads Data.ini and writes the first listing) and shows it.
  std::unique_ptr<ThreadForm> Open(Program program);
  /// Open without a Data.ini: a table row must not see what the window of the row before saved.
  std::unique_ptr<ThreadForm> OpenFresh(Program program);
  /// Writes Data.ini in the window's folder.
  void WriteSettings(const std::string& text) const;
  [[nodiscard]] std::string ReadSettings() const;

  std::filesystem::path folder_;
  std::vector<MessageBoxRequest> boxes_;  // every box the program asked for
};

/// A test run once in each program, each a case of its own: .../Borevane and .../Studvane.
class EachProgramTest : public WindowTest, public ::testing::WithParamInterface<Program> {};

inline const auto kBothPrograms = ::testing::Values(Program::Borevane, Program::Studvane);

inline std::string ProgramName(const ::testing::TestParamInfo<Program>& info) {
  return info.param == Program::Borevane ? "Borevane" : "Studvane";
}

/// The child of the form with that object name; throws when there is none.
template <class T>
T* Child(const QWidget& form, const char* name) {
  T* child = form.findChild<T*>(QString::fromLatin1(name));
  if (child == nullptr) throw std::runtime_error(std::string("no control ") + name);
  return child;
}

/// Replaces the field's text by keystrokes: Ctrl+A and Backspace (when it holds text), then
/// one key per character.
void Retype(QLineEdit* edit, const QString& text);

/// Triggers the menu item and hands the modal dialog it runs to `answer`, which must close it
/// (click a button, press Enter or Escape). The dialog is shown, but no modal loop runs: the
/// answer is given at once, and a dialog left open fails the test naming its class.
void TriggerAnswering(QAction* item, const std::function<void(QWidget* dialog)>& answer);

/// Runs `open`, which must bring up a modal dialog by the user's own pointer or keys, and hands
/// the dialog, shown and active, to `answer`, which must close it. False when no dialog came up.
/// A further dialog in the same `open` fails the test and is cancelled.
bool AnswerModal(const std::function<void()>& open,
                 const std::function<void(QWidget& dialog)>& answer);

/// Runs `open` and answers the dialogs it brings up, one after another, with `answers` in turn,
/// as AnswerModal does. Returns how many came up; one more than `answers` fails the test.
std::size_t AnswerEach(const std::function<void()>& open,
                       const std::vector<std::function<void(QWidget& dialog)>>& answers);

/// Runs `open`, which must pop up a list (the job panel's), and hands it to `answer`, which
/// returns the item it chooses or nullptr to close the list. False when no list came up.
bool AnswerMenu(const std::function<void()>& open,
                const std::function<QAction*(QMenu& list)>& answer);

/// The one way to answer a real modal loop, for the tests that prove the real dialog opens and
/// closes: runs `open`, and from the event loop hands the first modal widget of class `className`
/// to `answer`. A dialog still open 250 ms after an answer is answered again; one still open 5 s
/// after the first answer fails the test naming its class and is closed, so a dialog that does
/// not close never hangs the run. False when no such dialog came up.
bool AnswerRealModal(const std::function<void()>& open, const char* className,
                     const std::function<void(QWidget& dialog)>& answer);

/// How a test answers a dialog: at once through the window's seam, or in the real modal loop.
enum class Loop { AtOnce, Real };

/// AnswerModal or AnswerRealModal (for a dialog of class `className`), as `loop` says.
bool AnswerIn(Loop loop, const std::function<void()>& open, const char* className,
              const std::function<void(QWidget& dialog)>& answer);

/// The lines Memo1 holds (the final line break starts no further line).
[[nodiscard]] QStringList MemoLines(const QWidget& form);

}  // namespace vane::window::test
