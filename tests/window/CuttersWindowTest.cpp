// Edit, Cutters…: the library beside Data.ini, driven with real keys.

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "tests/RowName.h"
#include "tests/window/WindowFixture.h"

namespace vane::window::test {
namespace {

using CuttersWindow = WindowTest;
using CuttersWindowInEachProgram = EachProgramTest;

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

QStringList ListedNames(const QWidget& dialog) {
  const auto* list = Child<QTreeWidget>(dialog, "CutterList");
  QStringList names;
  for (int i = 0; i < list->topLevelItemCount(); ++i) names << list->topLevelItem(i)->text(0);
  return names;
}

// Opens Edit, Cutters… and hands the dialog, once it is active, to `answer`; a dialog that
// `answer` left open is cancelled, so that a failing test ends.
void AnswerCutters(const ThreadForm& form, const std::function<void(QDialog*)>& answer) {
  TriggerAnswering(Child<QAction>(form, "Cutters1"), [&](QWidget* widget) {
    auto* dialog = qobject_cast<QDialog*>(widget);
    if (dialog == nullptr) {
      ADD_FAILURE() << "the dialog did not come up";
      return;
    }
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    answer(dialog);
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the dialog was left open";
      dialog->reject();
    }
  });
}

// Presses the dialog's button with the space bar, as after tabbing to it.
void Press(const QDialog& dialog, const char* button) {
  auto* pushButton = Child<QPushButton>(dialog, button);
  pushButton->setFocus();
  QTest::keyClick(pushButton, Qt::Key_Space);
}

// Types a cutter into the dialog's fields, one key per character, and adds it.
void AddCutter(QDialog* dialog, const QString& name, const QString& td, const QString& rows,
               const QString& toolN) {
  Retype(Child<QLineEdit>(*dialog, "NameEdit"), name);
  Retype(Child<QLineEdit>(*dialog, "TDEdit"), td);
  Retype(Child<QLineEdit>(*dialog, "TD1Edit"), "5");
  Retype(Child<QLineEdit>(*dialog, "TLEdit"), "20");
  Retype(Child<QLineEdit>(*dialog, "TL1Edit"), "0.75");
  Retype(Child<QLineEdit>(*dialog, "RowsEdit"), rows);
  Retype(Child<QLineEdit>(*dialog, "PitchEdit"), "0");
  Retype(Child<QLineEdit>(*dialog, "ToolNEdit"), toolN);
  Press(*dialog, "AddButton");
}

// A cutter typed in and chosen fills the tool fields and the teeth, the listing follows at
// once, and both the cutter and the fields are there again after a restart.
TEST_P(CuttersWindowInEachProgram, ACutterAddedAndChosenFillsTheToolAndIsKeptOverARestart) {
  const Program program = GetParam();
  std::filesystem::remove(folder_ / "Cutters.ini");
  auto form = OpenFresh(program);
  const int recalculations = form->RecalculationCount();
  AnswerCutters(*form, [&](QDialog* dialog) {
    EXPECT_EQ(dialog->focusWidget(), Child<QLineEdit>(*dialog, "NameEdit"));
    AddCutter(dialog, "Vargus 10 rows", "8", "10", "7");
    EXPECT_EQ(ListedNames(*dialog), QStringList{"Vargus 10 rows"});
    Press(*dialog, "ChooseButton");
  });
  EXPECT_EQ(form->RecalculationCount(), recalculations + 1) << "one recalculation";
  EXPECT_EQ(Child<QLineEdit>(*form, "toolDEdit")->text(), "8");
  EXPECT_EQ(Child<QLineEdit>(*form, "toolD1Edit")->text(), "5");
  EXPECT_EQ(Child<QLineEdit>(*form, "toolLEdit")->text(), "20");
  EXPECT_EQ(Child<QLineEdit>(*form, "toolL1Edit")->text(), "0.75");
  EXPECT_EQ(Child<QLineEdit>(*form, "toolNEdit")->text(), "7");
  EXPECT_EQ(form->Job().TeethRows, 10);
  EXPECT_EQ(form->Job().ToothPitch, 1) << "a cutter of rows takes the job's pitch, M12x1's";
  EXPECT_TRUE(MemoLines(*form).contains("(Tool Dia 8mm)"));
  EXPECT_NE(ReadBytes(folder_ / "Cutters.ini").find("[Vargus 10 rows]\r\nTD=8\r\n"),
            std::string::npos);

  form.reset();  // File, Exit: Data.ini keeps the fields
  form = Open(program);
  EXPECT_EQ(Child<QLineEdit>(*form, "toolDEdit")->text(), "8");
  QStringList listed;
  AnswerCutters(*form, [&](QDialog* dialog) {
    listed = ListedNames(*dialog);
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
  });
  EXPECT_EQ(listed, QStringList{"Vargus 10 rows"});
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, CuttersWindowInEachProgram, kBothPrograms, ProgramName);

// A cutter of several rows has one pitch: added from an M10 job it keeps 1.5, which an M12 job
// refuses; one stored without its pitch is asked for it before it is chosen.
TEST_F(CuttersWindow, ALibraryCutterOfRowsHasOnePitch) {
  WriteSettings("[InternalThread]\r\nD=10\r\nP=1.5\r\n");
  std::ofstream(folder_ / "Cutters.ini", std::ios::binary)
      << "[Unground]\r\nTD=6\r\nTD1=4\r\nTL=20\r\nTL1=0.75\r\nTeethRows=8\r\n";
  auto form = Open(Program::Borevane);
  AnswerCutters(*form, [&](QDialog* dialog) {
    AddCutter(dialog, "Ground 1.5", "8", "10", "7");
    EXPECT_EQ(Child<QLineEdit>(*dialog, "PitchEdit")->text(), "1.5") << "taken from the job";
    // The stored cutter without a pitch is not taken; its pitch is asked for.
    auto* list = Child<QTreeWidget>(*dialog, "CutterList");
    list->setCurrentItem(list->topLevelItem(0));
    Press(*dialog, "ChooseButton");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(Child<QLabel>(*dialog, "ProblemLabel")
                    ->text()
                    .startsWith("\"Unground\" has 8 rows of teeth but no tooth pitch"));
    EXPECT_EQ(dialog->focusWidget(), Child<QLineEdit>(*dialog, "PitchEdit"));
    list->setCurrentItem(list->topLevelItem(1));
    Press(*dialog, "ChooseButton");
  });
  EXPECT_EQ(form->Job().ToothPitch, 1.5);
  EXPECT_TRUE(form->NoProgramReason().isEmpty()) << form->NoProgramReason().toStdString();
  EXPECT_NE(ReadBytes(folder_ / "Cutters.ini")
                .find("[Ground 1.5]\r\nTD=8\r\nTD1=5\r\nTL=20\r\n"
                      "TL1=0.75\r\nTeethRows=10\r\nToothPitch=1.5\r\n"),
            std::string::npos)
      << ReadBytes(folder_ / "Cutters.ini");

  Retype(Child<QLineEdit>(*form, "DEdit"), "12");
  Retype(Child<QLineEdit>(*form, "PEdit"), "1.75");
  EXPECT_TRUE(form->NoProgramReason().contains("has a tooth pitch of 1.5mm"))
      << form->NoProgramReason().toStdString();
}

// Rows of teeth are never a negative distance apart: neither a library cutter nor the job takes
// a negative tooth pitch, and the dialog says why and stays open.
TEST_F(CuttersWindow, ANegativeToothPitchIsRefused) {
  std::filesystem::remove(folder_ / "Cutters.ini");
  auto form = OpenFresh(Program::Borevane);
  AnswerCutters(*form, [&](QDialog* dialog) {
    AddCutter(dialog, "Ground 1.5", "8", "10", "7");
    Retype(Child<QLineEdit>(*dialog, "NameEdit"), "Minus");
    Retype(Child<QLineEdit>(*dialog, "PitchEdit"), "-1.75");
    Press(*dialog, "AddButton");
    EXPECT_EQ(ListedNames(*dialog), QStringList{"Ground 1.5"});
    auto* problem = Child<QLabel>(*dialog, "ProblemLabel");
    EXPECT_TRUE(problem->text().startsWith("The tooth pitch is the distance"))
        << problem->text().toStdString();
    Retype(Child<QLineEdit>(*dialog, "JobPitchEdit"), "-1.75");
    QTest::keyClick(Child<QLineEdit>(*dialog, "JobPitchEdit"), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(problem->text().startsWith("The tooth pitch is the distance"));
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
  });
  EXPECT_EQ(form->Job().ToothPitch, 0);
  EXPECT_FALSE(form->JobMessage().contains("-1.75"));
}

// A Cutters.ini with an unreadable section and a stray line: the dialog names both, lists the
// good cutter, and a save after an added cutter keeps every line it could not read. Cancel
// writes nothing; OK takes the job's teeth as typed.
struct CloseRow {
  const char* name;  // of the key that closes the dialog
  bool ok;
};

class UnreadableLibrary : public WindowTest, public ::testing::WithParamInterface<CloseRow> {};

TEST_P(UnreadableLibrary, IsNotedAndNothingOfItIsLostOnSave) {
  const CloseRow& row = GetParam();
  const std::string bad =
      "shop cutters\r\n"
      "[Old mill]\r\nTD=6,35mm\r\nTD1=4\r\nTL=12\r\nTL1=1\r\n"
      "[Good]\r\nTD=6\r\nTD1=4\r\nTL=12\r\nTL1=1\r\nTeethRows=4\r\nToolNumber=2\r\n";
  std::ofstream(folder_ / "Cutters.ini", std::ios::binary) << bad;
  auto form = OpenFresh(Program::Borevane);
  const std::string toolD = Child<QLineEdit>(*form, "toolDEdit")->text().toStdString();
  QString notes;
  AnswerCutters(*form, [&](QDialog* dialog) {
    const auto* label = Child<QLabel>(*dialog, "NotesLabel");
    notes = label->isVisible() ? label->text() : QString();
    EXPECT_EQ(ListedNames(*dialog), QStringList{"Good"});
    AddCutter(dialog, "New", "9", "1", "4");
    EXPECT_EQ(ListedNames(*dialog), (QStringList{"Good", "New"}));
    auto* rows = Child<QSpinBox>(*dialog, "JobRowsSpin");
    rows->setFocus();
    QTest::keyClick(rows, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(rows, "3");
    QTest::keyClick(rows, row.ok ? Qt::Key_Return : Qt::Key_Escape);
  });
  EXPECT_EQ(notes.count("stays in the file"), 2) << notes.toStdString();
  EXPECT_TRUE(notes.contains("'shop cutters'")) << notes.toStdString();
  EXPECT_TRUE(notes.contains("'Old mill'")) << notes.toStdString();
  const std::string saved = ReadBytes(folder_ / "Cutters.ini");
  EXPECT_EQ(Child<QLineEdit>(*form, "toolDEdit")->text().toStdString(), toolD)
      << "adding chooses nothing";
  if (!row.ok) {
    EXPECT_EQ(saved, bad);
    EXPECT_EQ(form->Job().TeethRows, 1);
    return;
  }
  EXPECT_EQ(form->Job().TeethRows, 3);
  for (const char* line : {"shop cutters\r\n", "[Old mill]\r\nTD=6,35mm\r\nTD1=4\r\n",
                           "[Good]\r\nTD=6\r\n", "[New]\r\nTD=9\r\n"}) {
    EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
  }
}

INSTANTIATE_TEST_SUITE_P(CuttersWindow, UnreadableLibrary,
                         ::testing::Values(CloseRow{"Cancel", false}, CloseRow{"OK", true}),
                         tests::ByRowName{});

}  // namespace
}  // namespace vane::window::test
