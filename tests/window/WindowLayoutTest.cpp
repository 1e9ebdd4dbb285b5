// The window's places, hints and output actions as the user meets them.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolTip>
#include <string>
#include <utility>
#include <vector>

#include "WindowFixture.h"
#include "tests/RowName.h"

namespace vane::window::test {
namespace {

using WindowLayout = WindowTest;
using WindowLayoutInEachProgram = EachProgramTest;

struct ClientAreaRow {
  const char* name;  // of the program
  Program program;
  QSize client;  // below the menu bar, status bar included
  int memoHeight;
  bool groupBox2Widens;
};

const ClientAreaRow kClientAreaRows[] = {
    {"Borevane", Program::Borevane, {803, 654}, 283, true},
    {"Studvane", Program::Studvane, {849, 594}, 223, false},
};

class ClientAreaOfEachProgram : public WindowTest,
                                public ::testing::WithParamInterface<ClientAreaRow> {};

TEST_P(ClientAreaOfEachProgram, HasItsSizeAndTheControlsFollowTheEdges) {
  const ClientAreaRow& row = GetParam();
  auto form = OpenFresh(row.program);
  auto* memo = Child<QPlainTextEdit>(*form, "Memo1");
  auto* box = Child<QGroupBox>(*form, "GroupBox2");
  auto* status = Child<QStatusBar>(*form, "StatusBar1");
  EXPECT_EQ(form->centralWidget()->width(), row.client.width());
  EXPECT_EQ(form->centralWidget()->height() + status->height(), row.client.height());
  EXPECT_EQ(status->height(), 19);
  EXPECT_EQ(memo->geometry(), QRect(0, 352, row.client.width(), row.memoHeight));
  const int boxWidth = box->width();

  form->resize(form->width() + 100, form->height() + 50);
  QApplication::processEvents();
  EXPECT_EQ(memo->geometry(), QRect(0, 402, row.client.width() + 100, row.memoHeight));
  EXPECT_EQ(status->height(), 19);
  EXPECT_EQ(box->width(), row.groupBox2Widens ? boxWidth + 100 : boxWidth);
  EXPECT_EQ(Child<QGroupBox>(*form, "GroupBox1")->geometry(), QRect(8, 8, 265, 281));
}

INSTANTIATE_TEST_SUITE_P(WindowLayout, ClientAreaOfEachProgram,
                         ::testing::ValuesIn(kClientAreaRows), tests::ByRowName{});

// A control's text in each program.
struct ProgramTextRow {
  const char* control;
  const char* borevane;
  const char* studvane;
};

const ProgramTextRow kCaptionRows[] = {
    {"GroupBox1", " Tool/Cutter Data ", " Tool/Cutter Data "},
    {"GroupBox2", " Thread Data  ", " Thread Data  "},
    {"Label1", "Tool Diamater TD (mm)", "Tool Diamater TD (mm)"},
    {"Label12", "Lead/Pitch P (mm)", "Pitch P (mm)"},
    {"Label11", "Start Angle SA, Degrees", "Start Angle SA, Degrees"},
    {"Label7", "Centre Point", "Centre Point"},
    {"File1", "&File", "&File"},
    {"Save1", "&Save Code", "&Save Code"},
    {"Exit1", "E&xit", "E&xit"},
    {"SelectAll1", "Select &All", "Select &All"},
    {"ShowG9011", "Use G90.1 and G91.1 Codes", "Use G90.1 and G91.1 Codes"},
    {"ExactSize1", "Exact Size - Clearance from Cutter", "Exact Size - Clearance from Cutter"},
    {"CloseFit1", "Close Fit - 5H", "Close Fit - 4h"},
    {"MediumFit1", "Medium Fit - 6H", "Medium Fit - 6g"},
    {"FreeFit1", "Free Fit - 7H", "Free Fit - 8g"},
    {"CP11", "C-P1", "C-P1"},
    {"P2C1", "P2-C", "P2-C"},
};

// Both programs' windows, each row looked at in both.
class BothPrograms : public WindowTest, public ::testing::WithParamInterface<ProgramTextRow> {};

std::string ControlName(const ::testing::TestParamInfo<ProgramTextRow>& info) {
  return info.param.control;
}

using Caption = BothPrograms;

TEST_P(Caption, IsThatOfEachProgram) {
  const ProgramTextRow& row = GetParam();
  auto borevane = OpenFresh(Program::Borevane);
  auto studvane = Open(Program::Studvane);
  auto caption = [&](const QWidget& form) {
    if (auto* item = form.findChild<QAction*>(row.control)) return item->text();
    if (auto* menu = form.findChild<QMenu*>(row.control)) return menu->title();
    if (auto* box = form.findChild<QGroupBox*>(row.control)) return box->title();
    return Child<QLabel>(form, row.control)->text();
  };
  EXPECT_EQ(caption(*borevane), row.borevane);
  EXPECT_EQ(caption(*studvane), row.studvane);
}

INSTANTIATE_TEST_SUITE_P(WindowLayout, Caption, ::testing::ValuesIn(kCaptionRows), ControlName);

TEST_F(WindowLayout, TitlesOfEachProgram) {
  auto borevane = OpenFresh(Program::Borevane);
  auto studvane = Open(Program::Studvane);
  EXPECT_EQ(borevane->windowTitle(), "Borevane G Code Generator");
  EXPECT_EQ(studvane->windowTitle(), "Studvane G Code Generator");
  EXPECT_EQ(Child<QAction>(*borevane, "ClimbMill1")->text(), "Climb Mill");
}

TEST_P(WindowLayoutInEachProgram, TabVisitsTheFieldsInOrderFromTheListing) {
  const QStringList expected = {
      "toolDEdit", "toolD1Edit", "toolLEdit", "toolL1Edit",      "toolNEdit",       "FEdit",
      "CXEdit",    "CYEdit",     "CZEdit",    "SAEdit",          "PEdit",           "DEdit",
      "GEdit",     "LEdit",      "NEdit",     "GCodeHeaderEdit", "GCodeFooterEdit", "Memo1"};
  const Program program = GetParam();
  auto form = OpenFresh(program);
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  Child<QPlainTextEdit>(*form, "Memo1")->setFocus();
  QStringList visited;
  for (int key = 0; key < 18; ++key) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(visited, expected);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, WindowLayoutInEachProgram, kBothPrograms, ProgramName);

struct LabelRow {
  const char* label;
  const char* edit;
};

const LabelRow kRightAlignedRows[] = {{"Label1", "toolDEdit"},
                                      {"Label6", "toolNEdit"},
                                      {"Label12", "PEdit"},
                                      {"Label16", "NEdit"},
                                      {"Label17", "GCodeHeaderEdit"}};

class RightAlignedLabel : public WindowTest, public ::testing::WithParamInterface<LabelRow> {};

TEST_P(RightAlignedLabel, EndsSevenPixelsBeforeItsField) {
  const LabelRow& row = GetParam();
  auto form = OpenFresh(Program::Borevane);
  const auto* label = Child<QLabel>(*form, row.label);
  EXPECT_EQ(label->geometry().right() + 1 + 7, Child<QLineEdit>(*form, row.edit)->x());
  EXPECT_GE(label->width(), label->sizeHint().width()) << "the label shows its whole caption";
}

INSTANTIATE_TEST_SUITE_P(WindowLayout, RightAlignedLabel, ::testing::ValuesIn(kRightAlignedRows),
                         [](const ::testing::TestParamInfo<LabelRow>& info) {
                           return std::string(info.param.label);
                         });

const ProgramTextRow kHintRows[] = {
    {"toolDEdit", "Diameter of Cutter Tips", "Diameter of cutter tips"},
    {"toolL1Edit", "Defines tool form & clearance.", "Defines tool form & clearance"},
    {"FEdit", "Machine's surface feedrate.", "Machine's surface feedrate"},
    {"PEdit", "Pitch of single helix in multi start threads.",
     "Pitch of single helix of thread in multi start threads."},
    {"GEdit", "Clearance between bottom of tool and top of work.",
     "Clearance between bottom  of tool and top of work."},
    {"CXEdit", "Centre of thread, X Co-ordinate.", "Centre of thread, X Co-ordinate"},
    {"CYEdit", "Centre of thread, Y Co-ordinate", "Centre of thread, Y Co-ordinate."},
    {"Image2", "Thread definition, shows single thread.", "Thread definition, shows single thread"},
    {"Image3", "Top view of thread", "Top view of thread."},
    {"Memo1", "G Code for thread. Copy or Save", "G Code for thread. Copy or Save."},
    {"Save1", "Save G Code as Text File", "Save G Code as text file."},
    {"Print1", "Print G Code.", "Print G Code"},
    {"Exit1", "Leave Program", "Leave Program."},
    {"Copy1", "Copy All G Code", "Copy Selected G Code"},
    {"Absolute1", "Absolute Arc Definition.", "Absolute Arc Definition"},
    {"P1C1", "Arc Start defined relative to Arc Centre", "Arc Start defined relative to Centre"},
    {"P2C1", "Arc End defined relative to Arc Centre", "Arc End defined relative to Centre"},
    {"Help2", "View 'Help' box. It won't help much, they never do.",
     "View 'Help' Box. It won't help much, they never do."},
    {"ExactSize1", "", ""},
    {"Label1", "", ""},
    {"GroupBox1", "", ""},
};

using Hint = BothPrograms;

TEST_P(Hint, IsThatOfEachProgram) {
  const ProgramTextRow& row = GetParam();
  auto borevane = Open(Program::Borevane);
  auto studvane = Open(Program::Studvane);
  auto hint = [&](const QWidget& form) {
    if (auto* item = form.findChild<QAction*>(row.control)) return item->statusTip();
    return Child<QWidget>(form, row.control)->statusTip();
  };
  EXPECT_EQ(hint(*borevane), row.borevane);
  EXPECT_EQ(hint(*studvane), row.studvane);
}

INSTANTIATE_TEST_SUITE_P(WindowLayout, Hint, ::testing::ValuesIn(kHintRows), ControlName);

TEST_F(WindowLayout, MenuHintsOfEachProgram) {
  auto borevane = Open(Program::Borevane);
  auto studvane = Open(Program::Studvane);
  EXPECT_EQ(Child<QMenu>(*borevane, "ArcCentreDefinition1")->menuAction()->statusTip(),
            "Define How Arc Centres are specified in program.");
  EXPECT_EQ(Child<QMenu>(*studvane, "ArcCentreDefinition1")->menuAction()->statusTip(),
            "Define how Arc Centres are specified in program.");
}

TEST_F(WindowLayout, StatusBarShowsABlankThenTheHint) {
  auto form = OpenFresh(Program::Borevane);
  auto* status = Child<QStatusBar>(*form, "StatusBar1");
  QStatusTipEvent edit(Child<QLineEdit>(*form, "toolDEdit")->statusTip());
  QApplication::sendEvent(Child<QLineEdit>(*form, "toolDEdit"), &edit);
  EXPECT_EQ(status->currentMessage(), " Diameter of Cutter Tips");
  Child<QMenu>(*form, "ThreadFit1")->menuAction()->showStatusText(form.get());
  EXPECT_EQ(status->currentMessage(), " ") << "an item without a hint";
  Child<QAction>(*form, "Print1")->showStatusText(form.get());
  EXPECT_EQ(status->currentMessage(), " Print G Code.");
}

// Hints go to the status bar only: asking any control, or any menu of the menu bar, for its
// tip shows no pop-up.
TEST_F(WindowLayout, NoControlShowsAPopUpTip) {
  auto form = OpenFresh(Program::Borevane);
  std::vector<std::pair<QWidget*, QPoint>> places;
  for (QWidget* control : form->findChildren<QWidget*>()) {
    if (control->isVisible()) places.emplace_back(control, control->rect().center());
  }
  QMenuBar* bar = form->menuBar();
  for (QAction* menu : bar->actions()) places.emplace_back(bar, bar->actionGeometry(menu).center());
  for (const auto& [control, at] : places) {
    QHelpEvent ask(QEvent::ToolTip, at, control->mapToGlobal(at));
    QApplication::sendEvent(control, &ask);
    EXPECT_FALSE(QToolTip::isVisible())
        << control->objectName().toStdString() << " shows " << QToolTip::text().toStdString();
    QToolTip::hideText();
  }
}

// When a menu closes, the status bar shows the hint of the control now under the pointer.
TEST_F(WindowLayout, ClosedMenuHandsTheHintBackToTheControlUnderThePointer) {
  auto form = OpenFresh(Program::Borevane);
  auto* status = Child<QStatusBar>(*form, "StatusBar1");
  auto* menu = Child<QMenu>(*form, "Edit1");
  QMenuBar* bar = form->menuBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  const QWidget* field = Child<QWidget>(*form, "toolD1Edit");
  const QPoint over = menu->mapFromGlobal(field->mapToGlobal(field->rect().center()));
  ASSERT_TRUE(menu->rect().contains(over)) << "the open menu covers the field";
  QTest::mouseMove(menu, over);
  QTest::keyClick(menu, Qt::Key_Escape);
  QTest::keyClick(bar, Qt::Key_Escape);
  QTRY_COMPARE(
      status->currentMessage(),
      QString(" Diameter of cutter neck, it defines maximum thread depth, and hence pitch."));
}

TEST_F(WindowLayout, SelectAllThenCopyPutsTheWholeListingOnTheClipboard) {
  auto form = OpenFresh(Program::Studvane);
  auto* memo = Child<ListingEdit>(*form, "Memo1");
  auto* pitch = Child<QLineEdit>(*form, "PEdit");
  pitch->setFocus();
  QGuiApplication::clipboard()->setText("old");
  Child<QAction>(*form, "SelectAll1")->trigger();
  Child<QAction>(*form, "Copy1")->trigger();
  // What Save would write, as text.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(memo->FileBytes()));
  EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith("M2\r\n"));
  EXPECT_EQ(memo->SelectedText().size(), memo->Text().size()) << "the selection stays";
  EXPECT_TRUE(pitch->hasFocus()) << "select all leaves the focus where it was";
}

struct HelpBoxRow {
  const char* name;  // of the program
  Program program;
  qsizetype lines;
};

class HelpBoxOfEachProgram : public WindowTest, public ::testing::WithParamInterface<HelpBoxRow> {};

TEST_P(HelpBoxOfEachProgram, HasNoIconAndOkAndCancel) {
  const HelpBoxRow& row = GetParam();
  auto form = OpenFresh(row.program);
  const QString before = MemoLines(*form).join(u'\n');
  Child<QAction>(*form, "Help2")->trigger();
  ASSERT_EQ(boxes_.size(), 1U);
  // The box's text is as it always was; the caption adds the version set in CMake.
  EXPECT_EQ(boxes_[0].caption, QStringLiteral("Help - %1 %2").arg(row.name, VANE_PROJECT_VERSION));
  EXPECT_EQ(boxes_[0].icon, QMessageBox::NoIcon);
  EXPECT_EQ(boxes_[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
  EXPECT_EQ(boxes_[0].text.split(u'\n').size(), row.lines);
  EXPECT_EQ(MemoLines(*form).join(u'\n'), before);
}

INSTANTIATE_TEST_SUITE_P(WindowLayout, HelpBoxOfEachProgram,
                         ::testing::Values(HelpBoxRow{"Borevane", Program::Borevane, 21},
                                           HelpBoxRow{"Studvane", Program::Studvane, 11}),
                         tests::ByRowName{});

// The pointer moving over the window: the status bar follows the control under it; over a
// label or a group box it holds a single blank; a scroll bar of the listing gives the
// listing's hint.
TEST_F(WindowLayout, StatusBarFollowsThePointer) {
  struct Row {
    const char* control;  // where the pointer goes, in this order
    QPoint at;            // in the control's own coordinates
    const char* shown;
  };
  const Row rows[] = {
      {"toolDEdit", {40, 10}, " Diameter of Cutter Tips"},
      {"Label1", {50, 6}, " "},
      {"Image3", {100, 70}, " Top view of thread"},
      {"GroupBox2", {4, 200}, " "},
      {"Memo1", {300, 100}, " G Code for thread. Copy or Save"},
      {"Memo1", {797, 100}, " G Code for thread. Copy or Save"},  // on the vertical scroll bar
      {"GCodeFooterEdit", {90, 10}, " G Code Footer for additional commands on finishing."},
      {"Label18", {40, 6}, " "},
  };
  auto form = OpenFresh(Program::Borevane);
  auto* status = Child<QStatusBar>(*form, "StatusBar1");
  for (const Row& row : rows) {
    QTest::mouseMove(form.get(), Child<QWidget>(*form, row.control)->mapTo(form.get(), row.at));
    QApplication::processEvents();
    EXPECT_EQ(status->currentMessage(), row.shown)
        << row.control << " at " << row.at.x() << "," << row.at.y();
  }
}

// A highlighted menu item puts its hint in the status bar; "Thread Fit" has none.
struct MenuHintRow {
  const char* menu;
  const char* item;
  const char* shown;
};

const MenuHintRow kMenuHintRows[] = {
    {"Edit1", "ShowG9011",
     " Only for modern controllers. Older controllers may be confused by these codes."},
    {"Edit1", "ThreadFit1", " "},
    {"Edit1", "ArcCentreDefinition1", " Define How Arc Centres are specified in program."},
    {"File1", "Print1", " Print G Code."},
    {"Help1", "Help2", " View 'Help' box. It won't help much, they never do."},
};

class HighlightedMenuItem : public WindowTest, public ::testing::WithParamInterface<MenuHintRow> {};

TEST_P(HighlightedMenuItem, ShowsItsHint) {
  const MenuHintRow& row = GetParam();
  auto form = OpenFresh(Program::Borevane);
  auto* status = Child<QStatusBar>(*form, "StatusBar1");
  auto* menu = Child<QMenu>(*form, row.menu);
  const auto* submenu = form->findChild<QMenu*>(row.item);
  QAction* item = submenu != nullptr ? submenu->menuAction() : Child<QAction>(*form, row.item);
  status->showMessage("before");
  QMenuBar* bar = form->menuBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu)) << row.menu;
  QTest::mouseMove(menu, menu->actionGeometry(item).center());
  QApplication::processEvents();
  EXPECT_EQ(status->currentMessage(), row.shown) << row.item;
  menu->hide();
}

INSTANTIATE_TEST_SUITE_P(WindowLayout, HighlightedMenuItem, ::testing::ValuesIn(kMenuHintRows),
                         [](const ::testing::TestParamInfo<MenuHintRow>& info) {
                           return std::string(info.param.item);
                         });

}  // namespace
}  // namespace vane::window::test
