// File, Save Code: the dialog, the ".nc" extension and the name proposed again.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <fstream>
#include <sstream>
#include <string>

#include "WindowFixture.h"

namespace vane::window::test {
namespace {

using SaveAction = WindowTest;

/// What a save dialog showed when it opened.
struct DialogSeen {
  QString folder;         // the folder it opened in
  QString proposed;       // the file name it offered
  QString question;       // the question it asked before replacing a file; empty: none
  QStringList fileTypes;  // the entries of its file type list, as shown
  QString fileType;       // the entry chosen
  QStringList patterns;   // the name patterns of the chosen entry
};

/// Runs File, Save Code and answers its dialog with `name` (empty: the name it proposes), after
/// choosing the file type entry `fileType` (-1: the one it offers); a question whether to
/// replace an existing file is answered with `replace`.
void SaveAnswering(const QWidget& form, const QString& name, DialogSeen& seen, int fileType = -1,
                   bool replace = true) {
  TriggerAnswering(Child<QAction>(form, "Save1"), [&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    auto* types = dialog == nullptr ? nullptr : dialog->findChild<QComboBox*>("fileTypeCombo");
    auto* files = dialog == nullptr ? nullptr : dialog->findChild<QFileSystemModel*>();
    if (types == nullptr || files == nullptr) {
      ADD_FAILURE() << "no save dialog";
      if (modal != nullptr) modal->close();
      return;
    }
    seen.folder = dialog->directory().absolutePath();
    seen.proposed = dialog->selectedFiles().value(0);
    seen.question.clear();
    seen.fileTypes.clear();
    for (int i = 0; i < types->count(); ++i) seen.fileTypes << types->itemText(i);
    seen.fileType = types->currentText();
    seen.patterns = files->nameFilters();
    if (fileType >= 0) dialog->selectNameFilter(dialog->nameFilters().value(fileType));
    if (!name.isEmpty()) dialog->selectFile(name);
    QTimer answerQuestion;  // the question, if any, is asked inside accept()
    answerQuestion.setSingleShot(true);
    QObject::connect(&answerQuestion, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      seen.question = box->text();
      box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    answerQuestion.start(0);
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, as the Save button runs it
    if (!replace) dialog->reject();           // the dialog stays open after a "No"
  });
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST_F(SaveAction, WritesTheListingAsNcFileAndProposesTheNameAgain) {
  auto form = OpenFresh(Program::Studvane);
  const QString part = QString::fromStdString((folder_ / "part").string());
  DialogSeen seen;
  SaveAnswering(*form, part, seen);
  EXPECT_EQ(seen.folder, QDir(DocumentsFolder()).absolutePath())
      << "the first save of a run opens in the user's documents";
  EXPECT_TRUE(seen.question.isEmpty()) << "a new file needs no question";
  EXPECT_EQ(seen.fileTypes, QStringList({"Toolpath Files", "All Files (*.*)"}));
  EXPECT_EQ(seen.fileType, "Toolpath Files");
  EXPECT_EQ(seen.patterns, QStringList({"*.nc"}));

  std::string expected;
  for (const QString& line : MemoLines(*form)) expected += line.toStdString() + "\r\n";
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(FileBytes(folder_ / "part.nc"), expected);

  Retype(Child<QLineEdit>(*form, "PEdit"), "1.5");  // a new listing, saved over the old file
  SaveAnswering(*form, QString(), seen, -1, false);
  EXPECT_TRUE(seen.question.contains("part.nc")) << "replacing a file is asked first";
  EXPECT_EQ(FileBytes(folder_ / "part.nc"), expected) << "answered No, the old file stays";

  SaveAnswering(*form, QString(), seen);
  EXPECT_EQ(seen.folder, QString::fromStdString(folder_.string())) << "where the last save went";
  EXPECT_EQ(seen.proposed, part + ".nc") << "the last file is proposed again";
  EXPECT_TRUE(seen.question.contains("part.nc"));
  std::string replaced;
  for (const QString& line : MemoLines(*form)) replaced += line.toStdString() + "\r\n";
  EXPECT_NE(replaced, expected);
  EXPECT_EQ(FileBytes(folder_ / "part.nc"), replaced);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(SaveAction, AllFilesListsEveryNameAndIsProposedAgain) {
  auto form = OpenFresh(Program::Borevane);
  const QString part = QString::fromStdString((folder_ / "part").string());
  DialogSeen seen;
  SaveAnswering(*form, part, seen, 1);
  EXPECT_TRUE(std::filesystem::exists(folder_ / "part.nc")) << "a name without extension gets .nc";

  SaveAnswering(*form, QString(), seen);
  EXPECT_EQ(seen.fileType, "All Files (*.*)") << "the entry chosen last is chosen again";
  EXPECT_EQ(seen.patterns, QStringList({"*"})) << "names without a dot are listed too";
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace vane::window::test
