// The Edit menu's "Standard Size…" dialog and "Controller" submenu, driven by pointer and
// keys: the fields and the listing that follow a choice, and the marks on the next opening.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "WindowFixture.h"
#ifdef VANE_RS274
#include "Rs274.h"
#endif
#include "window/sizes/StandardSizeDialog.h"

namespace vane::window::test {
namespace {

using SizeAndController = WindowTest;

QMenu* OpenMenu(const ThreadForm& form, const char* name) {
  auto* menu = Child<QMenu>(form, name);
  QMenuBar* bar = form.menuBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
  EXPECT_TRUE(QTest::qWaitForWindowExposed(menu)) << name;
  return menu;
}

QMenu* OpenControllerMenu(const ThreadForm& form) {
  QMenu* edit = OpenMenu(form, "Edit1");
  auto* controller = Child<QMenu>(form, "Controller1");
  // Up from the top comes round to the last entries, Cutters, Positions and Radial Passes,
  // then to Controller; Right opens it.
  for (int step = 0; step < 4; ++step) QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(edit->activeAction(), controller->menuAction());
  QTest::keyClick(edit, Qt::Key_Right);
  EXPECT_TRUE(QTest::qWaitFor([&] { return controller->isVisible(); }));
  return controller;
}

void CloseMenus(const ThreadForm& form) {
  while (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
  QTest::keyClick(form.menuBar(), Qt::Key_Escape);
}

std::set<std::string> Marked(const QMenu* menu) {
  std::set<std::string> marked;
  for (const QAction* item : menu->actions()) {
    if (item->isCheckable() && item->isChecked()) marked.insert(item->objectName().toStdString());
  }
  return marked;
}

/// Clicks Edit, then "Standard Size…", and hands the dialog, once it is up, to `answer`, which
/// must close it.
void ChooseSize(const ThreadForm& form, const std::function<void(StandardSizeDialog&)>& answer) {
  QMenu* edit = OpenMenu(form, "Edit1");
  const bool answered = AnswerModal(
      [&] {
        QTest::mouseClick(edit, Qt::LeftButton, {},
                          edit->actionGeometry(Child<QAction>(form, "StandardSize1")).center());
      },
      [&](QWidget& dialog) {
        auto* sizes = qobject_cast<StandardSizeDialog*>(&dialog);
        ASSERT_NE(sizes, nullptr);
        answer(*sizes);
      });
  EXPECT_TRUE(answered) << "the dialog came up";
}

QStringList ShownSizes(const StandardSizeDialog& dialog) {
  const auto* list = Child<QTreeWidget>(dialog, "SizeList");
  QStringList shown;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = list->topLevelItem(i);
    if (!item->isHidden()) shown << item->text(0) + u' ' + item->text(1);
  }
  return shown;
}

QTreeWidgetItem* ShownRow(const StandardSizeDialog& dialog, const QString& designation) {
  const auto* list = Child<QTreeWidget>(dialog, "SizeList");
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    if (list->topLevelItem(i)->text(0) == designation) return list->topLevelItem(i);
  }
  throw std::runtime_error("no row " + designation.toStdString());
}

QString FieldText(const ThreadForm& form, const char* name) {
  return Child<QLineEdit>(form, name)->text();
}

enum class Choice { Keys, Pointer, Cancel };

// The job starts as a two-start M20 hole; typing "M12" leaves the four M12 rows; Down Down
// and Enter, or a click on the row and on OK, take M12x1.25.
TEST_F(SizeAndController, SizeDialogNarrowsTheListAndSetsDiameterPitchAndOneStart) {
  struct Row {
    const char* name;
    Program program;
    Choice choice;
    const char* listed;  // the header line of the size, nullptr when cancelled
  };
  const Row rows[] = {
      {"keys in Borevane", Program::Borevane, Choice::Keys, "(M12x1.25, 10 Long)"},
      {"pointer in Studvane", Program::Studvane, Choice::Pointer, "(M12x1.25, 10 Long)"},
      {"cancelled", Program::Borevane, Choice::Cancel, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto form = OpenFresh(row.program);
    Retype(Child<QLineEdit>(*form, "DEdit"), "20");
    Retype(Child<QLineEdit>(*form, "PEdit"), "5");
    Retype(Child<QLineEdit>(*form, "NEdit"), "2");
    const QStringList before = MemoLines(*form);
    const int recalculations = form->RecalculationCount();

    QStringList narrowed;
    ChooseSize(*form, [&](StandardSizeDialog& dialog) {
      auto* filter = Child<QLineEdit>(dialog, "FilterEdit");
      EXPECT_EQ(dialog.focusWidget(), filter) << "typing goes to the filter";
      QTest::keyClicks(filter, "M12");
      narrowed = ShownSizes(dialog);
      if (row.choice == Choice::Keys) {
        QTest::keyClick(filter, Qt::Key_Down);
        QTest::keyClick(filter, Qt::Key_Down);
        QTest::keyClick(filter, Qt::Key_Return);
      } else if (row.choice == Choice::Pointer) {
        auto* list = Child<QTreeWidget>(dialog, "SizeList");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(ShownRow(dialog, "M12x1.25")).center());
        auto* box = Child<QDialogButtonBox>(dialog, "ButtonBox");
        QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
      } else {
        QTest::keyClick(filter, Qt::Key_Escape);
      }
    });
    EXPECT_EQ(narrowed, QStringList({"M12 coarse", "M12x1.5 fine", "M12x1.25 fine", "M12x1 fine"}));
    if (row.listed == nullptr) {
      EXPECT_EQ(MemoLines(*form), before);
      EXPECT_EQ(form->RecalculationCount(), recalculations);
      EXPECT_EQ(FieldText(*form, "NEdit"), "2");
      continue;
    }
    EXPECT_EQ(FieldText(*form, "DEdit"), "12");
    EXPECT_EQ(FieldText(*form, "PEdit"), "1.25");
    EXPECT_EQ(FieldText(*form, "NEdit"), "1");
    EXPECT_EQ(form->RecalculationCount(), recalculations + 1) << "one recalculation for three";
    const QStringList lines = MemoLines(*form);
    EXPECT_TRUE(lines.contains(row.listed));
    EXPECT_TRUE(lines.contains(row.program == Program::Borevane ? "(Internal Thread, 1 Start)"
                                                                : "(External Thread, 1 Start)"));
    EXPECT_TRUE(boxes_.empty());

    // The next opening starts on the size in force.
    ChooseSize(*form, [&](StandardSizeDialog& dialog) {
      const auto* list = Child<QTreeWidget>(dialog, "SizeList");
      ASSERT_NE(list->currentItem(), nullptr);
      EXPECT_EQ(list->currentItem()->text(0), "M12x1.25");
      EXPECT_EQ(dialog.Chosen(), core::FindStandardSize("M12x1.25"));
      QTest::keyClick(Child<QLineEdit>(dialog, "FilterEdit"), Qt::Key_Escape);
    });
  }
}

// A size chosen by name keeps its diameter: an 8 mm cutter is refused for M10 with the largest
// that fits (10 - 1.515544457 x 1.5 = 7.7266833145), until the diameter is typed, which is then
// raised as ever.
TEST_F(SizeAndController, ACutterTooLargeForAChosenSizeIsRefusedUntilTheDiameterIsTyped) {
  auto form = OpenFresh(Program::Borevane);
  Retype(Child<QLineEdit>(*form, "toolDEdit"), "8");
  ChooseSize(*form, [&](StandardSizeDialog& dialog) {
    auto* filter = Child<QLineEdit>(dialog, "FilterEdit");
    QTest::keyClicks(filter, "M10");
    QTest::keyClick(filter, Qt::Key_Return);
  });
  EXPECT_EQ(FieldText(*form, "DEdit"), "10");
  EXPECT_EQ(form->JobMessage(),
            "The cutter (Tool Diameter TD 8) is too large for M10: it does not fit in the hole "
            "with the thread's depth around it; put in a cutter of at most 7.7266 mm, or type "
            "the diameter D to have it raised.");
  EXPECT_TRUE(MemoLines(*form).isEmpty());
  Retype(Child<QLineEdit>(*form, "toolDEdit"), "7.7266");
  EXPECT_TRUE(MemoLines(*form).contains("(M10x1.5, 10 Long)"));
  Retype(Child<QLineEdit>(*form, "toolDEdit"), "8");
  EXPECT_TRUE(MemoLines(*form).isEmpty());
  Retype(Child<QLineEdit>(*form, "DEdit"), "10");
  EXPECT_TRUE(MemoLines(*form).contains("(M10.2733166855x1.5, 10 Long)"));
  EXPECT_TRUE(boxes_.empty());
}

// The standard selector brings the Unified table: "1/4-" leaves the three 1/4 in rows, Enter
// takes the first; the job becomes Unified, P shows threads per inch, the Thread Fit menu names
// the classes, and the class chosen there goes into the header. The next opening starts on the
// Unified table at that size; going back to ISO metric makes the job metric again.
TEST_F(SizeAndController, UnifiedSizesAreChosenFromTheirOwnTable) {
  auto form = OpenFresh(Program::Borevane);
  // A cutter that fits a 1/4 in hole, so that D stays as chosen.
  Retype(Child<QLineEdit>(*form, "toolDEdit"), "4");
  Retype(Child<QLineEdit>(*form, "toolD1Edit"), "2");
  ChooseSize(*form, [&](StandardSizeDialog& dialog) {
    auto* standard = Child<QComboBox>(dialog, "StandardBox");
    EXPECT_EQ(standard->currentText(), "ISO metric");
    QTest::keyClick(standard, Qt::Key_Down);
    EXPECT_EQ(standard->currentText(), "Unified");
    auto* filter = Child<QLineEdit>(dialog, "FilterEdit");
    QTest::keyClicks(filter, "1/4-");
    EXPECT_EQ(ShownSizes(dialog), QStringList({"1/4 20", "1/4 28", "1/4 32"}));
    QTest::keyClick(filter, Qt::Key_Return);
  });
  EXPECT_EQ(form->Job().Standard, core::ThreadStandardId::Unified);
  EXPECT_EQ(FieldText(*form, "DEdit"), "6.35");
  EXPECT_EQ(FieldText(*form, "PEdit"), "20tpi");
  EXPECT_TRUE(MemoLines(*form).contains("(1/4-20 UNC, 10 Long)"));

  emit Child<QMenu>(*form, "ThreadFit1")->aboutToShow();
  EXPECT_EQ(Child<QAction>(*form, "MediumFit1")->text(), "Class 2B");
  Child<QAction>(*form, "MediumFit1")->trigger();
  EXPECT_TRUE(MemoLines(*form).contains("(1/4-20 UNC-2B, 10 Long)"));
  EXPECT_TRUE(MemoLines(*form).contains("(Tapping drill #5: 0.2055 in, 5.2197 mm)"));

  ChooseSize(*form, [&](StandardSizeDialog& dialog) {
    EXPECT_EQ(Child<QComboBox>(dialog, "StandardBox")->currentText(), "Unified");
    EXPECT_EQ(dialog.ChosenUnified(), core::ReadUnifiedDesignation("1/4-20")->size);
    auto* standard = Child<QComboBox>(dialog, "StandardBox");
    QTest::keyClick(standard, Qt::Key_Up);
    auto* filter = Child<QLineEdit>(dialog, "FilterEdit");
    QTest::keyClicks(filter, "M6");
    QTest::keyClick(filter, Qt::Key_Return);
  });
  EXPECT_EQ(form->Job().Standard, core::ThreadStandardId::IsoMetric);
  EXPECT_TRUE(MemoLines(*form).contains("(M6x1, 10 Long)"));
  emit Child<QMenu>(*form, "ThreadFit1")->aboutToShow();
  EXPECT_EQ(Child<QAction>(*form, "MediumFit1")->text(), "Medium Fit - 6H");
}

// A designation typed whole with its class selects the row and the class: a 1/2-13 stud of
// class 2A, and an M10 nut of the free fit (7H), each taken with Enter.
TEST_F(SizeAndController, FilterTakesAWholeDesignationWithItsClass) {
  auto studvane = OpenFresh(Program::Studvane);
  ChooseSize(*studvane, [&](StandardSizeDialog& dialog) {
    QTest::keyClick(Child<QComboBox>(dialog, "StandardBox"), Qt::Key_Down);
    auto* filter = Child<QLineEdit>(dialog, "FilterEdit");
    QTest::keyClicks(filter, "1/2-13 UNC-2A");
    EXPECT_EQ(ShownSizes(dialog), QStringList({"1/2 13"}));
    QTest::keyClick(filter, Qt::Key_Return);
  });
  EXPECT_EQ(studvane->Job().Standard, core::ThreadStandardId::Unified);
  EXPECT_EQ(studvane->Job().Fit, core::ThreadFit::Medium);
  EXPECT_EQ(FieldText(*studvane, "DEdit"), "12.7");
  EXPECT_TRUE(MemoLines(*studvane).contains("(1/2-13 UNRC-2A, 10 Long)"))
      << MemoLines(*studvane).join("\n").toStdString();

  auto borevane = OpenFresh(Program::Borevane);
  ChooseSize(*borevane, [&](StandardSizeDialog& dialog) {
    auto* filter = Child<QLineEdit>(dialog, "FilterEdit");
    QTest::keyClicks(filter, "M10-7H");
    ASSERT_FALSE(ShownSizes(dialog).isEmpty());
    EXPECT_EQ(ShownSizes(dialog).front(), "M10 coarse") << "the rows of M10, the first selected";
    QTest::keyClick(filter, Qt::Key_Return);
  });
  EXPECT_EQ(borevane->Job().Fit, core::ThreadFit::Free);
  EXPECT_EQ(FieldText(*borevane, "DEdit"), "10");
}

// ISO 261's third choice is in the list and says so; taking one brings no warning that the
// thread is not standard. First and second choices carry no mark.
TEST_F(SizeAndController, ThirdChoiceSizesAreListedMarkedAndTaken) {
  auto form = OpenFresh(Program::Studvane);
  ChooseSize(*form, [&](StandardSizeDialog& dialog) {
    auto* filter = Child<QLineEdit>(dialog, "FilterEdit");
    QTest::keyClicks(filter, "M24");
    EXPECT_EQ(ShownSizes(dialog),
              QStringList({"M24 coarse", "M24x2 fine", "M24x1.5 fine", "M24x1 fine"}));
    QTest::keyClick(filter, Qt::Key_Backspace);
    QTest::keyClicks(filter, "5");
    EXPECT_EQ(ShownSizes(dialog),
              QStringList({"M25x2 fine, third choice", "M25x1.5 fine, third choice",
                           "M25x1 fine, third choice"}));
    EXPECT_FALSE(ShownRow(dialog, "M25x1.5")->toolTip(0).isEmpty());
    QTest::keyClick(filter, Qt::Key_Down);
    QTest::keyClick(filter, Qt::Key_Return);
  });
  EXPECT_EQ(FieldText(*form, "DEdit"), "25");
  EXPECT_EQ(FieldText(*form, "PEdit"), "1.5");
  EXPECT_TRUE(MemoLines(*form).contains("(M25x1.5, 10 Long)"));
  for (const core::JobWarning& warning : form->Warnings())
    EXPECT_EQ(warning.message.find("not a standard"), std::string::npos) << warning.message;
}

TEST_F(SizeAndController, FilterThatKeepsNothingLeavesNothingToChoose) {
  auto form = OpenFresh(Program::Studvane);
  const QStringList before = MemoLines(*form);
  ChooseSize(*form, [&](StandardSizeDialog& dialog) {
    auto* filter = Child<QLineEdit>(dialog, "FilterEdit");
    QTest::keyClicks(filter, "M99");
    EXPECT_TRUE(ShownSizes(dialog).isEmpty());
    EXPECT_FALSE(
        Child<QDialogButtonBox>(dialog, "ButtonBox")->button(QDialogButtonBox::Ok)->isEnabled());
    QTest::keyClick(filter, Qt::Key_Return);  // takes nothing
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(filter, Qt::Key_Backspace);
    QTest::keyClick(filter, Qt::Key_Backspace);
    QTest::keyClicks(filter, "30x2");
    EXPECT_EQ(ShownSizes(dialog), QStringList({"M30x2 fine"}));
    QTest::keyClick(filter, Qt::Key_Return);
  });
  EXPECT_EQ(FieldText(*form, "DEdit"), "30");
  EXPECT_EQ(FieldText(*form, "PEdit"), "2");
  EXPECT_NE(MemoLines(*form), before);
}

bool HasWarning(const ThreadForm& form, const std::string& text) {
  for (const core::JobWarning& warning : form.Warnings()) {
    if (warning.message.find(text) != std::string::npos) return true;
  }
  return false;
}

// A preset is one choice: a fresh job has none ("No preset" marked). Choosing GRBL writes its
// dialect with C-P1 arcs and no G90.1, and marks GRBL alone, though four other presets share the
// pair. A hand change of the centre mode keeps GRBL's dialect and warns; "No preset" by keys
// returns to the default program.
TEST_F(SizeAndController, ControllerIsOneChoiceMarkedAlone) {
  auto form = OpenFresh(Program::Borevane);
  QMenu* controller = OpenControllerMenu(*form);
  EXPECT_EQ(Marked(controller), (std::set<std::string>{"NoPreset1"}));
  const QStringList before = MemoLines(*form);
  const int recalculations = form->RecalculationCount();
  QTest::mouseClick(controller, Qt::LeftButton, {},
                    controller->actionGeometry(Child<QAction>(*form, "GRBL1")).center());
  EXPECT_EQ(form->RecalculationCount(), recalculations + 1);
  EXPECT_EQ(form->Job().Controller, "grbl");
  EXPECT_EQ(form->Job().CentreType, 1);
  EXPECT_FALSE(form->Job().UseG901);
  QStringList lines = MemoLines(*form);
  EXPECT_TRUE(lines.contains("G17 G21 G90"));
  EXPECT_TRUE(lines.contains("G91"));
  EXPECT_FALSE(lines.contains("G91.1"));
  EXPECT_FALSE(lines.contains("G90.1"));
  EXPECT_TRUE(lines.contains("G0 Z3.500")) << "GRBL's number rule";

  controller = OpenControllerMenu(*form);
  EXPECT_EQ(Marked(controller), (std::set<std::string>{"GRBL1"}));
  CloseMenus(*form);

  // Absolute centres by hand: GRBL cannot read them, so the job is refused, naming the mode
  // and GRBL, and there is no listing until the choice changes.
  Child<QAction>(*form, "Absolute1")->trigger();
  EXPECT_EQ(form->Job().Controller, "grbl");
  EXPECT_TRUE(form->JobMessage().contains(
      "GRBL reads I and J only as incremental from the start point (C-P1): the Absolute centre "
      "mode would cut wrong arcs"))
      << form->JobMessage().toStdString();
  EXPECT_TRUE(MemoLines(*form).isEmpty());
  controller = OpenControllerMenu(*form);
  EXPECT_EQ(Marked(controller), (std::set<std::string>{"GRBL1"}));

  // Opened by keys, the submenu stands on its first item; eight steps down (the separator is
  // passed over) reach "No preset".
  for (int step = 0; step < 8; ++step) QTest::keyClick(controller, Qt::Key_Down);
  EXPECT_EQ(controller->activeAction(), Child<QAction>(*form, "NoPreset1"));
  QTest::keyClick(controller, Qt::Key_Return);
  EXPECT_EQ(form->Job().Controller, "");
  EXPECT_EQ(form->Job().CentreType, 0) << "the arc pair stays as it was";
  EXPECT_FALSE(HasWarning(*form, "expects"));
  lines = MemoLines(*form);
  EXPECT_FALSE(lines.contains("G0 Z3.500"));
  EXPECT_TRUE(lines.contains("G0 Z3.5"));
  for (const auto& box : boxes_) EXPECT_TRUE(box.text.contains("GRBL reads I and J"));
  EXPECT_NE(before, lines) << "absolute centres without G90.1 now";
}

void ChooseController(const ThreadForm& form, const char* item) {
  QMenu* controller = OpenControllerMenu(form);
  QTest::mouseClick(controller, Qt::LeftButton, {},
                    controller->actionGeometry(Child<QAction>(form, item)).center());
}

const char kFanucSinceNone[] =
    "The Controller is Fanuc since this program last closed (it was No preset): both programs "
    "write for one control";

// One machine, one control: Fanuc chosen in Borevane opens marked and framed again, and
// Studvane writes for Fanuc too, saying so in its panel once, as a note.
TEST_F(SizeAndController, ChoiceIsKeptOverARestartForBothPrograms) {
  ChooseController(*OpenFresh(Program::Borevane), "Fanuc1");
  auto borevane = Open(Program::Borevane);
  EXPECT_EQ(borevane->Job().Controller, "fanuc");
  const QStringList lines = MemoLines(*borevane);
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines[0], "%");
  EXPECT_EQ(lines[1], "O0001");
  EXPECT_EQ(lines.back(), "%");
  QMenu* controller = OpenControllerMenu(*borevane);
  EXPECT_EQ(Marked(controller), (std::set<std::string>{"Fanuc1"}));
  CloseMenus(*borevane);
  EXPECT_FALSE(HasWarning(*borevane, "since this program last closed"));
  borevane.reset();
  {
    auto studvane = Open(Program::Studvane);
    controller = OpenControllerMenu(*studvane);
    EXPECT_EQ(Marked(controller), (std::set<std::string>{"Fanuc1"}));
    CloseMenus(*studvane);
    // Studvane's own absolute centres are refused under Fanuc; the note stands beside the
    // refusal, saying why the control is Fanuc.
    EXPECT_TRUE(studvane->JobMessage().startsWith("Fanuc reads I and J only as incremental"))
        << studvane->JobMessage().toStdString();
    const QStringList panel = studvane->JobLines();
    ASSERT_EQ(panel.size(), 2) << panel.join("\n").toStdString();
    EXPECT_TRUE(panel[1].startsWith(kFanucSinceNone));
    ChooseController(*studvane, "Fanuc1");  // C-P1, as Fanuc reads it
    EXPECT_FALSE(MemoLines(*studvane).isEmpty());
    EXPECT_TRUE(studvane->JobMessage().contains("1 note")) << studvane->JobMessage().toStdString();
  }
  auto studvane = Open(Program::Studvane);
  EXPECT_EQ(studvane->Job().Controller, "fanuc");
  EXPECT_FALSE(HasWarning(*studvane, "since this program last closed")) << "said once";
}

// A window opened before the other program's choice and closed after it leaves that choice.
TEST_F(SizeAndController, ProgramClosedLastKeepsTheOthersChoice) {
  auto studvane = OpenFresh(Program::Studvane);
  ChooseController(*Open(Program::Borevane), "Fanuc1");
  studvane.reset();
  EXPECT_NE(ReadSettings().find("[GCode]\r\nHeader=\r\nFooter=M2\r\nController=fanuc\r\n"),
            std::string::npos)
      << ReadSettings();
  studvane = Open(Program::Studvane);
  EXPECT_EQ(studvane->Job().Controller, "fanuc");
  EXPECT_TRUE(HasWarning(*studvane, kFanucSinceNone));
}

// The G90.1 option and the control are shared by the two programs, and the centre mode is not:
// LinuxCNC chosen in Studvane, then GRBL in Borevane, leaves Studvane with GRBL and its own
// absolute centres, which GRBL cannot read: the job is refused, saying so.
TEST_F(SizeAndController, PresetInOneProgramKeepsTheOthersCentreMode) {
  ChooseController(*OpenFresh(Program::Studvane), "LinuxCNC1");
  ChooseController(*Open(Program::Borevane), "GRBL1");
  auto studvane = Open(Program::Studvane);
  EXPECT_EQ(studvane->Job().Controller, "grbl");
  EXPECT_EQ(studvane->Job().CentreType, 0);
  EXPECT_FALSE(studvane->Job().UseG901);
  EXPECT_TRUE(studvane->JobMessage().contains(
      "GRBL reads I and J only as incremental from the start point (C-P1): the Absolute centre "
      "mode would cut wrong arcs"))
      << studvane->JobMessage().toStdString();
  EXPECT_TRUE(MemoLines(*studvane).isEmpty());
  QMenu* controller = OpenControllerMenu(*studvane);
  EXPECT_EQ(Marked(controller), (std::set<std::string>{"GRBL1"}));
  CloseMenus(*studvane);
}

#ifdef VANE_RS274
// LinuxCNC chosen in Borevane is Studvane's control after a restart, and the stud's program, in
// Studvane's own centre mode, runs through LinuxCNC's interpreter without a complaint.
TEST_F(SizeAndController, StudvaneWritesForTheControlChosenInBorevane) {
  ChooseController(*OpenFresh(Program::Borevane), "LinuxCNC1");
  auto studvane = Open(Program::Studvane);
  EXPECT_EQ(studvane->Job().Controller, "linuxcnc");
  const QStringList lines = MemoLines(*studvane);
  ASSERT_FALSE(lines.isEmpty()) << studvane->JobMessage().toStdString();
  EXPECT_TRUE(lines.join("\n").contains("G90.1")) << "absolute centres, said so";
  std::vector<std::string> program;
  for (const QString& line : lines) program.push_back(line.toStdString());
  const testing::Interpretation run = testing::Interpret(testing::AsLinuxCncReadsIt(program));
  EXPECT_EQ(run.complaints, "");
  EXPECT_TRUE(run.trace.programEnded);
  const std::vector<testing::CanonicalMove> arcs = testing::Arcs(run.trace);
  ASSERT_FALSE(arcs.empty());
  for (const testing::CanonicalMove& arc : arcs) {  // about the stud's axis, CX 0, CY 0
    EXPECT_NEAR(arc.centreX, 0, 1e-4);
    EXPECT_NEAR(arc.centreY, 0, 1e-4);
  }
}
#endif

}  // namespace
}  // namespace vane::window::test
