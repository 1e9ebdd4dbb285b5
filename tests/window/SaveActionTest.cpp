// File, Save Code: the dialog, the ".nc" extension and the name proposed again.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "tests/RowName.h"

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

/// Goes to the folder of `path` and types its file name into the save dialog's name field, as a
/// user would. (selectFile with a whole path fills the field only while it has no focus, which
/// depends on when the dialog got it; a whole path typed into the field makes the dialog's
/// completion select a folder on the way.)
void TypeFileName(QWidget& modal, const QString& path) {
  auto* dialog = qobject_cast<QFileDialog*>(&modal);
  auto* field = modal.findChild<QLineEdit*>("fileNameEdit");
  ASSERT_TRUE(dialog != nullptr && field != nullptr) << "no save dialog with a file name field";
  const QFileInfo file(path);
  dialog->setDirectory(file.absolutePath());
  field->selectAll();
  QTest::keyClicks(field, file.fileName());
}

/// Runs File, Save Code and answers its dialog with `name` (empty: the name it proposes), after
/// choosing the file type entry `fileType` (-1: the one it offers); a question whether to
/// replace an existing file is answered with `replace`. The question comes from inside the
/// dialog's own accept(), so it always runs in its real modal loop.
void SaveAnswering(const QWidget& form, const QString& name, DialogSeen& seen, int fileType = -1,
                   bool replace = true, Loop loop = Loop::AtOnce) {
  bool first = true;  // what the dialog showed as it opened, not after an answer it ignored
  const bool opened = AnswerIn(
      loop, [&] { Child<QAction>(form, "Save1")->trigger(); }, "QFileDialog",
      [&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        auto* types = dialog == nullptr ? nullptr : dialog->findChild<QComboBox*>("fileTypeCombo");
        auto* files = dialog == nullptr ? nullptr : dialog->findChild<QFileSystemModel*>();
        if (types == nullptr || files == nullptr) {
          ADD_FAILURE() << "no save dialog";
          modal.close();
          return;
        }
        if (first) {
          first = false;
          seen.folder = dialog->directory().absolutePath();
          seen.proposed = dialog->selectedFiles().value(0);
          seen.question.clear();
          seen.fileTypes.clear();
          for (int i = 0; i < types->count(); ++i) seen.fileTypes << types->itemText(i);
          seen.fileType = types->currentText();
          seen.patterns = files->nameFilters();
        }
        if (fileType >= 0) dialog->selectNameFilter(dialog->nameFilters().value(fileType));
        if (!name.isEmpty()) TypeFileName(*dialog, name);
        AnswerRealModal(
            // QFileDialog::accept, as the Save button runs it
            [&] { static_cast<QDialog*>(dialog)->accept(); }, "QMessageBox",
            [&](QWidget& box) {
              auto* question = qobject_cast<QMessageBox*>(&box);
              seen.question = question->text();
              question->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
            });
        if (!replace) dialog->reject();  // the dialog stays open after a "No"
      });
  EXPECT_TRUE(opened) << "no save dialog came up";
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
  SaveAnswering(*form, part, seen, -1, true, Loop::Real);  // the real dialog opens and closes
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

// A last line without a line break may never run on some controllers: the saved file ends with
// one even when the user deleted it at the end of the listing.
TEST_F(SaveAction, KeepsTheFinalLineBreakTheUserDeleted) {
  auto form = OpenFresh(Program::Borevane);
  auto* memo = Child<ListingEdit>(*form, "Memo1");
  ASSERT_TRUE(memo->Text().endsWith(u'\n'));
  QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
  QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(memo, Qt::Key_Backspace);
  ASSERT_FALSE(memo->Text().endsWith(u'\n')) << "the final line break is still there";

  DialogSeen seen;
  SaveAnswering(*form, QString::fromStdString((folder_ / "part.nc").string()), seen);
  std::string expected;
  for (const QString& line : MemoLines(*form)) expected += line.toStdString() + "\r\n";
  EXPECT_TRUE(expected.ends_with("M2\r\n"));
  EXPECT_EQ(FileBytes(folder_ / "part.nc"), expected);
  EXPECT_TRUE(boxes_.empty());
}

// Memo1 holds a listing as a plain text area always held it, so a saved header keeps the bytes
// it always had: a text area reads a non-breaking space back as a space. A carriage return is a
// control byte a sender acts on: the job is refused and nothing can be saved.
struct HeaderRow {
  const char* name;
  const char* header;
  const char* saved;  // the header's bytes in the file; none: refused
};

const HeaderRow kHeaderRows[] = {
    {"plain text", "(made by hand)", "(made by hand)\r\n"},
    {"non-breaking space", "G0\xA0X1", "G0 X1\r\n"},
    {"carriage return", "G0\rX1", nullptr},
    {"carriage return and line feed", "G0\r\nX1", nullptr},
};

class SavedHeader : public WindowTest, public ::testing::WithParamInterface<HeaderRow> {};

TEST_P(SavedHeader, IsAsTheTextAreaHeldIt) {
  const HeaderRow& row = GetParam();
  auto form = OpenFresh(Program::Borevane);
  const std::filesystem::path part = folder_ / "part.nc";
  DialogSeen seen;
  form->SetFieldText(core::Field::Header, row.header);
  Retype(Child<QLineEdit>(*form, "PEdit"), "1.5");  // a new listing with the header
  if (row.saved == nullptr) {
    EXPECT_TRUE(
        form->JobMessage().startsWith("The G Code Header holds the control character 13 (Ctrl-M)"))
        << form->JobMessage().toStdString();
    EXPECT_FALSE(Child<QAction>(*form, "Save1")->isEnabled());
    return;
  }
  std::filesystem::remove(part);
  SaveAnswering(*form, QString::fromStdString(part.string()), seen);
  const std::string bytes = FileBytes(part);
  EXPECT_NE(bytes.find(std::string("\r\n") + row.saved), std::string::npos) << bytes.substr(0, 80);
  EXPECT_TRUE(bytes.ends_with("M2\r\n"));
  EXPECT_TRUE(boxes_.empty());
}

INSTANTIATE_TEST_SUITE_P(SaveAction, SavedHeader, ::testing::ValuesIn(kHeaderRows),
                         tests::ByRowName{});

// The warnings of a job are read again before its program is saved; Enter keeps Cancel.
TEST_F(SaveAction, AJobWithWarningsAsksFirstAndCancelIsTheDefault) {
  auto form = OpenFresh(Program::Borevane);
  Retype(Child<QLineEdit>(*form, "FEdit"), "abc");
  Retype(Child<QLineEdit>(*form, "GEdit"), "0");
  ASSERT_EQ(form->Warnings().size(), 2u);
  QString asked;
  // The real question, in its modal loop: Enter keeps Cancel, and no file dialog follows.
  const bool questioned =
      AnswerRealModal([&] { Child<QAction>(*form, "Save1")->trigger(); }, "QMessageBox",
                      [&](QWidget& box) {
                        auto* question = qobject_cast<QMessageBox*>(&box);
                        asked = question->text();
                        EXPECT_EQ(question->defaultButton(), question->button(QMessageBox::Cancel));
                        QTest::keyClick(question, Qt::Key_Return);
                      });
  EXPECT_TRUE(questioned);
  EXPECT_EQ(asked,
            "The program was made with 2 warnings:\n\n"
            "\u2022 The text of Feed Rate F is not a number: 100 is used\n"
            "\u2022 The clearance G is 0: the rapid moves reach the top of the work or go below "
            "it\n\nSave it anyway?");

  // Save anyway: the file dialog follows, and the program is written.
  const std::filesystem::path part = folder_ / "warned.nc";
  const std::size_t dialogs = AnswerEach(
      [&] { Child<QAction>(*form, "Save1")->trigger(); },
      {[](QWidget& box) { qobject_cast<QMessageBox*>(&box)->button(QMessageBox::Save)->click(); },
       [&](QWidget& dialog) {
         TypeFileName(dialog, QString::fromStdString(part.string()));
         qobject_cast<QDialog*>(&dialog)->accept();
       }});
  EXPECT_EQ(dialogs, 2U);
  std::string expected;
  for (const QString& line : MemoLines(*form)) expected += line.toStdString() + "\r\n";
  EXPECT_EQ(FileBytes(part), expected);
  EXPECT_TRUE(boxes_.empty());
}

// A size that is not an ISO standard is information: its program is saved without a question.
TEST_F(SaveAction, ANoteAloneAsksNothing) {
  auto form = OpenFresh(Program::Studvane);
  Retype(Child<QLineEdit>(*form, "DEdit"), "13.5");
  ASSERT_EQ(form->Warnings().size(), 1u);
  ASSERT_EQ(form->Warnings()[0].code, core::kNonStandardSize);
  DialogSeen seen;
  SaveAnswering(*form, QString::fromStdString((folder_ / "odd").string()), seen);
  EXPECT_FALSE(FileBytes(folder_ / "odd.nc").empty());
}

// Replacing a file whole needs a new name in its folder; where the folder admits none, the save
// is refused rather than written in place, and the box says why and that the old file is kept.
TEST_F(SaveAction, OverAFileInAFolderThatAdmitsNoNewFileIsRefusedAndSaysWhy) {
  auto form = OpenFresh(Program::Studvane);
  const std::filesystem::path part = folder_ / "part.nc";
  DialogSeen seen;
  SaveAnswering(*form, QString::fromStdString(part.string()), seen);
  const std::string old = FileBytes(part);
  ASSERT_FALSE(old.empty());

  // Root may create a name in any folder whose permission bits forbid it, but not in an
  // immutable one.
  const bool root = ::geteuid() == 0;
  const std::string folder = "'" + folder_.string() + "'";
  const bool closed = root ? std::system(("chattr +i " + folder + " 2>/dev/null").c_str()) == 0
                           : ::chmod(folder_.c_str(), 0555) == 0;
  if (!closed) GTEST_SKIP() << "the folder cannot be closed to new names here";
  Retype(Child<QLineEdit>(*form, "PEdit"), "1.5");  // a new listing, saved over the old file
  SaveAnswering(*form, QString(), seen);
  if (root) {
    [[maybe_unused]] const int opened = std::system(("chattr -i " + folder).c_str());
  } else {
    ::chmod(folder_.c_str(), 0755);
  }

  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].icon, QMessageBox::Critical);
  EXPECT_EQ(boxes_[0].text.toStdString(),
            "Cannot replace file " + part.string() +
                ": the folder does not allow a new file, and the old file is unchanged.");
  EXPECT_EQ(FileBytes(part), old);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, std::vector<std::string>{"part.nc"}) << "no temporary file is left";
}

}  // namespace
}  // namespace vane::window::test
