// The Radial Passes submenu and the Positions dialog, driven with real pointer and key events:
// every choice regenerates the listing at once, the check marks follow the job when the menu
// opens, the dialog pastes rows (and refuses a bad one whole), reorders, makes a bolt circle,
// and Cancel puts everything back. What the windows keep in Data.ini comes back at the next
// start; an old Data.ini without the new keys gives today's listing and is written back as it
// was.

#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <set>
#include <string>

#include "WindowFixture.h"
#include "tests/FreshSettings.h"
#include "window/positions/PositionsDialog.h"

namespace vane::window::test {
namespace {

using ShopPassesWindow = WindowTest;

// Opens Edit with the pointer, then Radial Passes with the keys: up from the top comes round
// to Cutters…, Positions…, then Radial Passes; Right opens it.
QMenu* OpenPassesMenu(const ThreadForm& form) {
  auto* edit = Child<QMenu>(form, "Edit1");
  QMenuBar* bar = form.menuBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit->menuAction()).center());
  EXPECT_TRUE(QTest::qWaitForWindowExposed(edit));
  auto* passes = Child<QMenu>(form, "RadialPasses1");
  for (int step = 0; step < 3; ++step) QTest::keyClick(edit, Qt::Key_Up);
  EXPECT_EQ(edit->activeAction(), passes->menuAction());
  QTest::keyClick(edit, Qt::Key_Right);
  EXPECT_TRUE(QTest::qWaitFor([&] { return passes->isVisible(); }));
  return passes;
}

void ClickItem(const ThreadForm& form, QMenu* menu, const char* name) {
  QTest::mouseClick(menu, Qt::LeftButton, {},
                    menu->actionGeometry(Child<QAction>(form, name)).center());
}

std::set<std::string> Marked(const QMenu* menu) {
  std::set<std::string> marked;
  for (const QAction* item : menu->actions()) {
    if (item->isCheckable() && item->isChecked()) marked.insert(item->objectName().toStdString());
  }
  return marked;
}

bool HasLineStarting(const QStringList& lines, const QString& start) {
  for (const QString& line : lines) {
    if (line.startsWith(start)) return true;
  }
  return false;
}

TEST_F(ShopPassesWindow, RadialPassesMenuChoicesRegenerateAndAreMarked) {
  auto form = OpenFresh(Program::Borevane);
  QMenu* passes = OpenPassesMenu(*form);
  EXPECT_EQ(Marked(passes), (std::set<std::string>{"OnePass1"}));
  EXPECT_FALSE(HasLineStarting(MemoLines(*form), "(Pass "));
  int recalculations = form->RecalculationCount();
  ClickItem(*form, passes, "ThreePasses1");
  EXPECT_EQ(form->RecalculationCount(), recalculations + 1);
  EXPECT_EQ(form->Job().Passes, 3);
  EXPECT_TRUE(HasLineStarting(MemoLines(*form), "(Pass 3 of 3, tool path radius 2.93325mm)"));

  for (const char* option : {"EqualChipArea1", "SpringPass1", "ArcLeadIn1"}) {
    passes = OpenPassesMenu(*form);
    ClickItem(*form, passes, option);
  }
  const QStringList lines = MemoLines(*form);
  EXPECT_TRUE(form->Job().EqualChipArea);
  EXPECT_TRUE(HasLineStarting(lines, "(Spring Pass: the last pass again"));
  EXPECT_TRUE(lines.contains("(Quarter-circle lead-in onto the thread)"));
  passes = OpenPassesMenu(*form);
  EXPECT_EQ(Marked(passes),
            (std::set<std::string>{"ThreePasses1", "EqualChipArea1", "SpringPass1", "ArcLeadIn1"}));
  while (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);

  // More…: asks for up to ten; the answer is typed and taken with Enter.
  recalculations = form->RecalculationCount();
  TriggerAnswering(Child<QAction>(*form, "MorePasses1"), [](QWidget* dialog) {
    auto* input = qobject_cast<QInputDialog*>(dialog);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->inputMode(), QInputDialog::IntInput);
    auto* spin = input->findChild<QSpinBox*>();
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->maximum(), 10);
    spin->selectAll();
    QTest::keyClicks(spin, "7");
    QTest::keyClick(spin, Qt::Key_Return);
  });
  EXPECT_EQ(form->RecalculationCount(), recalculations + 1);
  EXPECT_EQ(form->Job().Passes, 7);
  EXPECT_TRUE(HasLineStarting(MemoLines(*form), "(Pass 7 of 7,"));
  passes = OpenPassesMenu(*form);
  EXPECT_EQ(Marked(passes),
            (std::set<std::string>{"MorePasses1", "EqualChipArea1", "SpringPass1", "ArcLeadIn1"}));
  EXPECT_EQ(Child<QAction>(*form, "MorePasses1")->text(), "More\u2026 (7 Passes)");
  while (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
  EXPECT_TRUE(boxes_.empty());
}

void Click(QWidget& dialog, const char* button) {
  QTest::mouseClick(Child<QPushButton>(dialog, button), Qt::LeftButton);
}

QStringList TableRows(QWidget& dialog) {
  auto* table = Child<QTableWidget>(dialog, "PositionTable");
  QStringList rows;
  for (int row = 0; row < table->rowCount(); ++row)
    rows << table->item(row, 0)->text() + u' ' + table->item(row, 1)->text();
  return rows;
}

TEST_F(ShopPassesWindow, PositionsDialogPastesReordersMakesABoltCircleAndIsKept) {
  auto form = OpenFresh(Program::Studvane);
  boxes_.clear();
  EXPECT_TRUE(Child<QPushButton>(*form, "PositionsButton")->isHidden());
  TriggerAnswering(Child<QAction>(*form, "Positions1"), [&](QWidget* dialog) {
    ASSERT_NE(qobject_cast<PositionsDialog*>(dialog), nullptr);
    // A bolt circle copied from a spreadsheet: a header, tabs, a blank line.
    QApplication::clipboard()->setText("X\tY\n60\t0\n\n30\t51.96152\n-30\t51.96152\n");
    Click(*dialog, "PasteButton");
    EXPECT_EQ(TableRows(*dialog), (QStringList{"60 0", "30 51.96152", "-30 51.96152"}));
    EXPECT_TRUE(MemoLines(*form).contains("(Position 4 of 4 at X-30.00000 Y51.96152)"))
        << "the listing follows at once";

    // A bad row: nothing is pasted, and the box names the line.
    QApplication::clipboard()->setText("1,2\n3,four\n");
    auto* table = Child<QTableWidget>(*dialog, "PositionTable");
    table->setFocus();
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(boxes_.front().text.contains("Line 2 of the clipboard"))
        << boxes_.front().text.toStdString();
    EXPECT_EQ(table->rowCount(), 3);

    // The last position one earlier, the first removed.
    table->setCurrentCell(2, 0);
    Click(*dialog, "UpButton");
    EXPECT_EQ(TableRows(*dialog), (QStringList{"60 0", "-30 51.96152", "30 51.96152"}));
    table->setCurrentCell(0, 0);
    Click(*dialog, "RemoveButton");
    EXPECT_EQ(TableRows(*dialog), (QStringList{"-30 51.96152", "30 51.96152"}));
    EXPECT_TRUE(MemoLines(*form).contains("(Position 2 of 3 at X-30.00000 Y51.96152)"));

    // A retract height typed in.
    QTest::keyClicks(Child<QLineEdit>(*dialog, "RetractEdit"), "25");
    EXPECT_TRUE(MemoLines(*form).contains("G0 Z25"));

    // Four holes of radius 30 about X100 Y0 from 90 degrees: the first becomes CX, CY.
    auto* count = Child<QSpinBox>(*dialog, "BoltCountSpin");
    count->selectAll();
    QTest::keyClicks(count, "4");
    for (const auto& [edit, text] :
         {std::pair{"BoltRadiusEdit", "30"}, std::pair{"BoltAngleEdit", "90"},
          std::pair{"BoltCentreXEdit", "100"}}) {
      Retype(Child<QLineEdit>(*dialog, edit), text);
    }
    Click(*dialog, "BoltCircleButton");
    EXPECT_EQ(TableRows(*dialog), (QStringList{"70 0", "100 -30", "130 0"}));
    EXPECT_EQ(Child<QLineEdit>(*form, "CXEdit")->text(), "100");
    EXPECT_EQ(Child<QLineEdit>(*form, "CYEdit")->text(), "30");
    EXPECT_TRUE(MemoLines(*form).contains("(Position 4 of 4 at X130.00000 Y0.00000)"));
    QTest::keyClick(dialog, Qt::Key_Return);  // OK
  });
  EXPECT_EQ(form->Job().Positions.size(), 3u);
  EXPECT_EQ(form->Job().RetractHeight, 25);

  form.reset();  // closing writes Data.ini
  const std::string stored = ReadSettings();
  for (const char* key : {"Positions=3\r\n", "Position2=70,0\r\n", "Position3=100,-30\r\n",
                          "Position4=130,0\r\n", "RetractHeight=25\r\n", "CX=100\r\n"}) {
    EXPECT_NE(stored.find(key), std::string::npos) << key << " in\n" << stored;
  }
  EXPECT_EQ(stored.find("Passes="), std::string::npos) << "an option never set is not written";
  form = Open(Program::Studvane);
  EXPECT_TRUE(MemoLines(*form).contains("(Position 4 of 4 at X130.00000 Y0.00000)"));

  // Kept positions are never out of sight: the button beside the centre fields and the job
  // panel say how many; Clear in the dialog it opens leaves CX, CY alone.
  auto* indicator = Child<QPushButton>(*form, "PositionsButton");
  EXPECT_TRUE(indicator->isVisible());
  EXPECT_EQ(indicator->text(), "4 positions\u2026");
  EXPECT_TRUE(form->JobMessage().endsWith("4 positions")) << form->JobMessage().toStdString();
  // The button opens the real dialog, in its modal loop.
  const bool opened = AnswerRealModal([&] { QTest::mouseClick(indicator, Qt::LeftButton); },
                                      "vane::window::PositionsDialog",
                                      [&](QWidget& dialog) {
                                        Click(dialog, "ClearButton");
                                        EXPECT_TRUE(TableRows(dialog).isEmpty());
                                        QTest::keyClick(&dialog, Qt::Key_Return);  // OK
                                      });
  EXPECT_TRUE(opened);
  EXPECT_TRUE(form->Job().Positions.empty());
  EXPECT_FALSE(indicator->isVisible()) << "one hole shows the form as it always was";
  EXPECT_FALSE(form->JobMessage().contains("positions"));
  EXPECT_FALSE(HasLineStarting(MemoLines(*form), "(Position "));
  EXPECT_EQ(Child<QLineEdit>(*form, "CXEdit")->text(), "100");
}

TEST_F(ShopPassesWindow, CancelPutsThePositionsBack) {
  auto form = OpenFresh(Program::Borevane);
  const QStringList before = MemoLines(*form);
  TriggerAnswering(Child<QAction>(*form, "Positions1"), [&](QWidget* dialog) {
    Retype(Child<QLineEdit>(*dialog, "BoltRadiusEdit"), "40");
    Click(*dialog, "BoltCircleButton");
    EXPECT_NE(MemoLines(*form), before);
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  EXPECT_TRUE(form->Job().Positions.empty());
  EXPECT_EQ(Child<QLineEdit>(*form, "CXEdit")->text(), "0");
  EXPECT_EQ(MemoLines(*form), before);
}

TEST_F(ShopPassesWindow, PassOptionsAreKeptAndAnOldDataIniStaysAsItWas) {
  // Written as today's programs write it: none of the new keys.
  const std::string old = vane::testing::kFreshBorevane;
  WriteSettings(old);
  auto form = Open(Program::Borevane);
  EXPECT_FALSE(HasLineStarting(MemoLines(*form), "(Pass "));
  EXPECT_FALSE(HasLineStarting(MemoLines(*form), "(Position "));
  form.reset();
  EXPECT_EQ(ReadSettings(), old);

  form = Open(Program::Borevane);
  QMenu* passes = OpenPassesMenu(*form);
  ClickItem(*form, passes, "TwoPasses1");
  passes = OpenPassesMenu(*form);
  ClickItem(*form, passes, "SpringPass1");
  form.reset();
  const std::string stored = ReadSettings();
  EXPECT_NE(stored.find("Passes=2\r\nSpringPass=1\r\n"), std::string::npos) << stored;
  form = Open(Program::Borevane);
  EXPECT_EQ(form->Job().Passes, 2);
  EXPECT_TRUE(form->Job().SpringPass);
  EXPECT_TRUE(HasLineStarting(MemoLines(*form), "(Spring Pass:"));
}

}  // namespace
}  // namespace vane::window::test
