// File, Save Code: the dialog, the ".nc" extension and the name proposed again.

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "WindowFixture.h"

namespace vane::window::test {
namespace {

using SaveAction = WindowTest;

/// Answers the next save dialog with `name` (empty: the name it proposes); `proposed` receives
/// the name it offered.
void AnswerSaveDialog(const QString& name, QString& proposed, QStringList& filters) {
  QTimer::singleShot(0, [name, &proposed, &filters] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      ADD_FAILURE() << "no save dialog";
      return;
    }
    proposed = dialog->selectedFiles().value(0);
    filters = dialog->nameFilters();
    if (!name.isEmpty()) dialog->selectFile(name);
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, as the Save button runs it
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
  QString proposed;
  QStringList filters;
  AnswerSaveDialog(part, proposed, filters);
  Child<QAction>(*form, "Save1")->trigger();
  EXPECT_EQ(filters, QStringList({"Toolpath Files (*.nc)", "All Files (*.*)"}));

  std::string expected;
  for (const QString& line : MemoLines(*form)) expected += line.toStdString() + "\r\n";
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(FileBytes(folder_ / "part.nc"), expected);

  Retype(Child<QLineEdit>(*form, "PEdit"), "1.5");  // a new listing, saved over the old file
  AnswerSaveDialog(QString(), proposed, filters);
  Child<QAction>(*form, "Save1")->trigger();
  EXPECT_EQ(proposed, part + ".nc") << "the last file is proposed again";
  std::string replaced;
  for (const QString& line : MemoLines(*form)) replaced += line.toStdString() + "\r\n";
  EXPECT_NE(replaced, expected);
  EXPECT_EQ(FileBytes(folder_ / "part.nc"), replaced);
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace vane::window::test
