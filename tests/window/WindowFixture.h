#pragma once
// Opens either program's real window on the offscreen platform, with its Data.ini in a fresh
// folder and every message box caught instead of shown.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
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

/// Triggers the menu item and, once its modal dialog is up, hands the dialog to `answer`, which
/// must close it.
void TriggerAnswering(QAction* item, const std::function<void(QWidget* dialog)>& answer);

/// Runs `open`, which must bring up a modal dialog by the user's own pointer or keys, and hands
/// the dialog, once it is up and active, to `answer`, which must close it. False when no dialog
/// came up.
bool AnswerModal(const std::function<void()>& open,
                 const std::function<void(QWidget& dialog)>& answer);

/// The lines Memo1 holds (the final line break starts no further line).
[[nodiscard]] QStringList MemoLines(const QWidget& form);

}  // namespace vane::window::test
