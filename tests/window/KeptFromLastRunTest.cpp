// What the job carries that the fields do not show: positions kept from the last run, which
// are threaded only once the user has seen them, and the rows of teeth of the cutter, which are
// in sight at all times; and a window that keeps its size whatever the status bar says.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/job/JobWarnings.h"
#include "tests/RowName.h"
#include "tests/window/WindowFixture.h"
#include "window/preview/PreviewPlace.h"

namespace vane::window::test {
namespace {

using Answer = std::function<void(QWidget& dialog)>;

// A bolt circle of six holes left in Data.ini by the last run: CX, CY and five more.
const std::string kSixHoles =
    "[InternalThread]\r\nPositions=5\r\nPosition2=30,0\r\nPosition3=60,0\r\nPosition4=90,0\r\n"
    "Position5=120,0\r\nPosition6=150,0\r\n";

const QString kKept = "The program threads 6 positions kept from the last run";

bool Warned(const ThreadForm& form, std::string_view code) {
  for (const core::JobWarning& warning : form.Warnings()) {
    if (warning.code == code) return true;
  }
  return false;
}

// The output actions as File and Edit enable them, with the whole listing selected for Copy.
struct Action {
  const char* name;  // "Save", "Print", "Copy"
  const char* item;
  const char* dialogClass;  // the action's own dialog; nullptr: none
};
const Action kSave{"Save", "Save1", "QFileDialog"};
const Action kPrint{"Print", "Print1", "QPrintDialog"};
const Action kCopy{"Copy", "Copy1", nullptr};

// Runs the action; `question` says whether the question about kept positions is expected, and
// it is answered with `go` (the action's own button) or Cancel; the action's own dialog, if it
// comes, is cancelled. Returns the question's text (empty: none was asked).
QString RunAction(const ThreadForm& form, const Action& action, bool question, bool go) {
  emit Child<QMenu>(form, "Edit1")->aboutToShow();
  Child<QAction>(form, "SelectAll1")->trigger();
  emit Child<QMenu>(form, "File1")->aboutToShow();
  emit Child<QMenu>(form, "Edit1")->aboutToShow();
  QString asked;
  std::vector<Answer> answers;
  if (question) {
    answers.emplace_back([&](QWidget& dialog) {
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_NE(box, nullptr) << dialog.metaObject()->className();
      asked = box->text();
      EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Cancel));
      if (go) {
        for (QAbstractButton* button : box->buttons()) {
          if (box->buttonRole(button) != QMessageBox::RejectRole) button->click();
        }
      } else {
        box->button(QMessageBox::Cancel)->click();
      }
    });
  }
  if ((!question || go) && action.dialogClass != nullptr) {
    answers.emplace_back([&](QWidget& dialog) {
      EXPECT_TRUE(dialog.inherits(action.dialogClass)) << dialog.metaObject()->className();
      qobject_cast<QDialog*>(&dialog)->reject();
    });
  }
  const std::size_t came =
      AnswerEach([&] { Child<QAction>(form, action.item)->trigger(); }, answers);
  EXPECT_EQ(came, answers.size()) << action.name;
  return asked;
}

struct FirstRow {
  const char* name;
  Action first;
  Action later[2];
};

const FirstRow kFirstRows[] = {
    {"Save first", kSave, {kPrint, kCopy}},
    {"Print first", kPrint, {kCopy, kSave}},
    {"Copy first", kCopy, {kSave, kPrint}},
};

class KeptPositions : public WindowTest, public ::testing::WithParamInterface<FirstRow> {};

// After a restart the six holes of yesterday are a warning; the first Save, Print or Copy asks
// about them, once.
TEST_P(KeptPositions, TheFirstOutputAsksOnce) {
  const FirstRow& row = GetParam();
  WriteSettings(kSixHoles);
  auto form = Open(Program::Borevane);
  EXPECT_EQ(form->JobMessage(), "1 warning, 6 positions");
  EXPECT_TRUE(Warned(*form, core::kPositionsKept));
  EXPECT_TRUE(
      Child<QPushButton>(*form, "PositionsButton")->toolTip().contains("kept from the last run"));

  const QString asked = RunAction(*form, row.first, true, true);
  EXPECT_TRUE(asked.contains(kKept)) << asked.toStdString();
  EXPECT_TRUE(asked.endsWith(QStringLiteral("%1 it anyway?").arg(row.first.name)))
      << asked.toStdString();
  EXPECT_EQ(form->JobMessage(), "6 positions") << "seen: for information from now on";
  for (const Action& later : row.later) RunAction(*form, later, false, false);
  EXPECT_TRUE(boxes_.empty());
}

INSTANTIATE_TEST_SUITE_P(KeptFromLastRun, KeptPositions, ::testing::ValuesIn(kFirstRows),
                         tests::ByRowName{});

using KeptFromLastRun = WindowTest;

TEST_F(KeptFromLastRun, PositionsSeenInTheDialogAskNothing) {
  WriteSettings(kSixHoles);
  auto form = Open(Program::Borevane);
  ASSERT_TRUE(Warned(*form, core::kPositionsKept));
  auto* button = Child<QPushButton>(*form, "PositionsButton");
  EXPECT_TRUE(AnswerModal([&] { QTest::mouseClick(button, Qt::LeftButton); },
                          [](QWidget& dialog) { qobject_cast<QDialog*>(&dialog)->reject(); }));
  EXPECT_FALSE(Warned(*form, core::kPositionsKept));
  EXPECT_EQ(form->JobMessage(), "6 positions");
  for (const Action& action : {kSave, kPrint, kCopy}) RunAction(*form, action, false, false);
}

TEST_F(KeptFromLastRun, ACancelledQuestionIsAskedAgain) {
  WriteSettings(kSixHoles);
  auto form = Open(Program::Borevane);
  QGuiApplication::clipboard()->setText("before");
  EXPECT_TRUE(RunAction(*form, kCopy, true, false).contains(kKept));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before") << "nothing copied";
  EXPECT_TRUE(Warned(*form, core::kPositionsKept));
  // The copy key of the listing asks as Edit, Copy does.
  auto* listing = Child<ListingEdit>(*form, "Memo1");
  listing->SelectAll();
  EXPECT_TRUE(AnswerModal([&] { QTest::keyClick(listing, Qt::Key_C, Qt::ControlModifier); },
                          [](QWidget& dialog) {
                            auto* box = qobject_cast<QMessageBox*>(&dialog);
                            ASSERT_NE(box, nullptr);
                            EXPECT_TRUE(box->text().contains(kKept));
                            box->button(QMessageBox::Save)->click();
                          }));
  const QString copied = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(copied.startsWith(MemoLines(*form).value(0)) && copied.size() > 100)
      << copied.left(100).toStdString();
}

// The listing's own menu, as a right click on its text asks for it.
void OpenContextMenu(ListingEdit& listing) {
  const QPoint at(40, 20);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, listing.viewport()->mapToGlobal(at));
  QApplication::sendEvent(listing.viewport(), &event);
}

// Save, Print and every Copy of a job with warnings ask one question that lists them, the
// finish pass alone among them, Cancel the default. A Copy asks once for each state of the job:
// the next change asks again, and one line (a comment, a block for the MDI) asks nothing.
TEST_F(KeptFromLastRun, EveryOutputAsksAlike) {
  auto form = OpenFresh(Program::Borevane);
  Retype(Child<QLineEdit>(*form, "GEdit"), "0");
  Child<QAction>(*form, "FinishOnly1")->trigger();
  ASSERT_EQ(form->JobMessage(), "Finish pass only, 2 warnings");
  const QString listed = QStringLiteral(
      "The program was made with 2 warnings:\n\n"
      "\u2022 The clearance G is 0: the rapid moves reach the top of the work or go below it\n"
      "\u2022 Finish pass only: the program cuts the final pass alone, to re-cut a part already "
      "threaded; turn it off (Edit) before cutting a new part\n\n");
  for (const Action& action : {kSave, kPrint, kCopy}) {
    EXPECT_EQ(RunAction(*form, action, true, false), listed + action.name + " it anyway?");
  }

  auto* listing = Child<ListingEdit>(*form, "Memo1");
  QGuiApplication::clipboard()->setText("before");
  QString asked;
  const Answer cancel = [&](QWidget& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    ASSERT_NE(box, nullptr) << dialog.metaObject()->className();
    asked = box->text();
    QTest::keyClick(box, Qt::Key_Return);  // Cancel, the default
  };
  listing->SelectAll();
  EXPECT_TRUE(
      AnswerModal([&] { QTest::keyClick(listing, Qt::Key_C, Qt::ControlModifier); }, cancel));
  EXPECT_EQ(asked, listed + "Copy it anyway?");
  // The listing's own menu: its Copy asks the same.
  asked.clear();
  const auto copyFromMenu = [&] {
    return AnswerMenu([&] { OpenContextMenu(*listing); },
                      [](QMenu& menu) -> QAction* {
                        for (QAction* item : menu.actions()) {
                          if (item->objectName() == QStringLiteral("edit-copy")) return item;
                        }
                        ADD_FAILURE() << "the listing's menu has no Copy";
                        return nullptr;
                      });
  };
  EXPECT_TRUE(AnswerModal([&] { EXPECT_TRUE(copyFromMenu()); }, cancel));
  EXPECT_EQ(asked, listed + "Copy it anyway?");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before") << "nothing copied";

  // Copy chosen once: this state of the job copies without a further word.
  listing->SelectAll();
  EXPECT_EQ(AnswerEach([&] { QTest::keyClick(listing, Qt::Key_C, Qt::ControlModifier); },
                       {[](QWidget& dialog) {
                         qobject_cast<QMessageBox*>(&dialog)->button(QMessageBox::Save)->click();
                       }}),
            1U);
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(MemoLines(*form).value(0)));
  QGuiApplication::clipboard()->setText("before");
  EXPECT_FALSE(AnswerModal([&] { EXPECT_TRUE(copyFromMenu()); }, cancel));
  EXPECT_NE(QGuiApplication::clipboard()->text(), "before");
  RunAction(*form, kCopy, false, false);

  // A change of the job asks again; a single line asks nothing.
  Retype(Child<QLineEdit>(*form, "LEdit"), "9");
  EXPECT_TRUE(RunAction(*form, kCopy, true, false).endsWith(QStringLiteral("Copy it anyway?")));
  for (const QString& line :
       {MemoLines(*form).value(0), MemoLines(*form).filter(u"G0 X").value(0)}) {
    ASSERT_FALSE(line.isEmpty());
    const QString text = listing->Text();
    const auto at = text.indexOf(line);
    QGuiApplication::clipboard()->setText("before");
    listing->setFocus();
    // Select the line by keys: from the start of the listing, down to it, then Shift+End.
    QTest::keyClick(listing, Qt::Key_Home, Qt::ControlModifier);
    for (qsizetype i = 0; i < text.left(at).count(u'\n'); ++i)
      QTest::keyClick(listing, Qt::Key_Down);
    QTest::keyClick(listing, Qt::Key_End, Qt::ShiftModifier);
    ASSERT_EQ(listing->SelectedText(), line);
    EXPECT_FALSE(
        AnswerModal([&] { QTest::keyClick(listing, Qt::Key_C, Qt::ControlModifier); }, cancel))
        << line.toStdString();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), line + "\r\n");
  }

  // A drag of the selection out of the edited listing asks before it starts; Cancel starts none.
  EXPECT_TRUE(
      AnswerMenu([&] { OpenContextMenu(*listing); }, [](QMenu&) -> QAction* { return nullptr; }));
  ASSERT_FALSE(listing->ShowsBuffer()) << "the listing's menu makes it a document";
  QTest::keyClick(listing, Qt::Key_A, Qt::ControlModifier);
  asked.clear();
  EXPECT_TRUE(AnswerModal(
      [&] {
        QTest::mousePress(listing->viewport(), Qt::LeftButton, {}, QPoint(40, 20));
        QTest::mouseMove(listing->viewport(), QPoint(90, 20));
      },
      cancel));
  QTest::mouseRelease(listing->viewport(), Qt::LeftButton, {}, QPoint(90, 20));
  EXPECT_EQ(asked, listed + "Copy it anyway?");
}

// Positions made in this run are the user's own: information, as the panel has always said.
// After File, Exit and a restart they are kept from the last run: an M6 hole typed at CX 0,
// CY 0 asks before Ctrl+S saves a program that threads the other five.
TEST_F(KeptFromLastRun, PositionsOfTheLastRunAskWhereThoseOfThisRunDoNot) {
  {
    auto form = OpenFresh(Program::Borevane);
    EXPECT_TRUE(
        AnswerModal([&] { Child<QAction>(*form, "Positions1")->trigger(); },
                    [](QWidget& dialog) {
                      QGuiApplication::clipboard()->setText("30,0\n60,0\n90,0\n120,0\n150,0\n");
                      QTest::mouseClick(Child<QPushButton>(dialog, "PasteButton"), Qt::LeftButton);
                      qobject_cast<QDialog*>(&dialog)->accept();
                    }));
    EXPECT_EQ(form->JobMessage(), "6 positions");
    EXPECT_FALSE(Warned(*form, core::kPositionsKept));
    EXPECT_TRUE(AnswerModal([&] { Child<QAction>(*form, "Exit1")->trigger(); },
                            [](QWidget& dialog) { qobject_cast<QDialog*>(&dialog)->reject(); }) ==
                false)
        << "File, Exit asks nothing";
  }
  auto form = Open(Program::Borevane);
  Retype(Child<QLineEdit>(*form, "toolDEdit"), "4");  // an M6 cutter
  Retype(Child<QLineEdit>(*form, "toolD1Edit"), "2");
  Retype(Child<QLineEdit>(*form, "DEdit"), "6");
  Retype(Child<QLineEdit>(*form, "PEdit"), "1");
  EXPECT_EQ(MemoLines(*form).value(2), "(M6x1, 10 Long)");
  EXPECT_EQ(form->JobMessage().toStdString(), "1 warning, 6 positions");
  QString asked;
  EXPECT_TRUE(AnswerModal(
      [&] { QTest::keyClick(Child<QLineEdit>(*form, "PEdit"), Qt::Key_S, Qt::ControlModifier); },
      [&](QWidget& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_NE(box, nullptr) << dialog.metaObject()->className();
        asked = box->text();
        QTest::keyClick(box, Qt::Key_Return);  // Cancel, the default
      }))
      << "Ctrl+S saved without a question";
  EXPECT_EQ(asked.toStdString(), ("The program was made with 1 warning:\n\n\u2022 " + kKept +
                                  ": CX, CY and 5 more (Edit, Positions\u2026)\n\nSave it anyway?")
                                     .toStdString());
}

// A library cutter of ten rows: its teeth are shown beside the tool fields and in the panel;
// typed tool values that are not the cutter's keep its teeth with a warning, and no longer name
// it; a pitch its teeth cannot cut empties the listing without a box, even from a menu.
TEST_F(KeptFromLastRun, TheTeethOfAChosenCutterStayInSight) {
  std::ofstream(folder_ / "Cutters.ini", std::ios::binary)
      << "[Vargus 10 rows]\r\nTD=8\r\nTD1=5\r\nTL=20\r\nTL1=0.75\r\nTeethRows=10\r\n"
         "ToothPitch=1.5\r\nToolNumber=3\r\n";
  auto form = OpenFresh(Program::Borevane);
  Retype(Child<QLineEdit>(*form, "PEdit"), "1.5");
  auto* teeth = Child<QPushButton>(*form, "TeethButton");
  EXPECT_TRUE(teeth->isHidden()) << "a single-profile cutter shows the form as it always was";
  TriggerAnswering(Child<QAction>(*form, "Cutters1"), [](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    auto* list = Child<QTreeWidget>(*dialog, "CutterList");
    list->setCurrentItem(list->topLevelItem(0));
    QTest::mouseClick(Child<QPushButton>(*dialog, "ChooseButton"), Qt::LeftButton);
  });
  ASSERT_EQ(form->Job().TeethRows, 10);
  EXPECT_FALSE(teeth->isHidden());
  EXPECT_EQ(teeth->text(), "10 rows at 1.5…");
  EXPECT_TRUE(teeth->toolTip().contains("Vargus 10 rows")) << teeth->toolTip().toStdString();
  EXPECT_EQ(form->JobMessage(), "10 rows at 1.5");
  EXPECT_TRUE(form->JobLines().contains(
      "The cutter \"Vargus 10 rows\" has 10 rows of teeth at 1.5 mm (Edit, Cutters…)"));

  Retype(Child<QLineEdit>(*form, "toolDEdit"), "6.35");
  Retype(Child<QLineEdit>(*form, "toolD1Edit"), "4");
  Retype(Child<QLineEdit>(*form, "toolL1Edit"), "1.5");
  EXPECT_TRUE(Warned(*form, core::kTeethKept));
  EXPECT_EQ(form->JobMessage(), "1 warning, 10 rows at 1.5");
  for (const QString& line : form->JobLines()) {
    if (line.startsWith("The cutter ")) {
      EXPECT_EQ(line, "The cutter has 10 rows of teeth at 1.5 mm (Edit, Cutters…)");
    }
  }
  EXPECT_FALSE(teeth->isHidden());
  EXPECT_TRUE(teeth->toolTip().contains("were kept from the cutter"))
      << teeth->toolTip().toStdString();

  Retype(Child<QLineEdit>(*form, "PEdit"), "1.25");  // the teeth are 1.5 apart
  EXPECT_TRUE(MemoLines(*form).isEmpty());
  const QString reason = form->JobMessage();
  EXPECT_FALSE(reason.isEmpty());
  emit Child<QMenu>(*form, "Edit1")->aboutToShow();
  Child<QAction>(*form, "ClimbMill1")->trigger();
  EXPECT_TRUE(boxes_.empty()) << "the reason goes to the panel, no box over the menu";
  EXPECT_EQ(form->JobMessage(), reason);

  EXPECT_TRUE(AnswerModal([&] { QTest::mouseClick(teeth, Qt::LeftButton); },
                          [](QWidget& dialog) {
                            EXPECT_NE(dialog.findChild<QTreeWidget*>("CutterList"), nullptr);
                            qobject_cast<QDialog*>(&dialog)->reject();
                          }))
      << "the teeth button opens Cutters…";
}

// However long a reason, the window keeps its width: the panel shows it elided and whole in
// its tooltip.
TEST_F(KeptFromLastRun, ALongReasonNeverWidensTheWindow) {
  auto form = OpenFresh(Program::Studvane);
  const int width = form->width();
  Retype(Child<QLineEdit>(*form, "CZEdit"), "1e12");
  const QString reason = form->JobMessage();
  ASSERT_GT(reason.size(), 80) << reason.toStdString();
  QApplication::processEvents();
  EXPECT_EQ(form->width(), width);
  EXPECT_LE(form->minimumSizeHint().width(), width);
  auto* panel = Child<QToolButton>(*form, "JobMessages");
  EXPECT_EQ(panel->toolTip(), reason);
  EXPECT_NE(panel->text(), reason);
  Retype(Child<QLineEdit>(*form, "CZEdit"), "0");
  EXPECT_EQ(form->JobMessage(), "");
  EXPECT_EQ(form->width(), width);
}

// The Save question counts what it lists as the panel does: warnings and notes.
TEST_F(KeptFromLastRun, TheSaveQuestionCountsAsThePanelDoes) {
  auto form = OpenFresh(Program::Studvane);
  Retype(Child<QLineEdit>(*form, "DEdit"), "13.5");  // not an ISO size: a note
  Retype(Child<QLineEdit>(*form, "GEdit"), "0");     // a warning
  EXPECT_EQ(form->JobMessage(), "1 warning and 1 note");
  QString asked;
  Child<QAction>(*form, "Save1")->setEnabled(true);
  EXPECT_TRUE(AnswerModal([&] { Child<QAction>(*form, "Save1")->trigger(); },
                          [&](QWidget& dialog) {
                            auto* box = qobject_cast<QMessageBox*>(&dialog);
                            ASSERT_NE(box, nullptr);
                            asked = box->text();
                            box->button(QMessageBox::Cancel)->click();
                          }));
  ASSERT_EQ(form->Warnings().size(), 2U);
  EXPECT_EQ(asked, QStringLiteral("The program was made with 1 warning and 1 note:\n\n• %1\n• "
                                  "%2\n\nSave it anyway?")
                       .arg(QString::fromStdString(form->Warnings()[0].message),
                            QString::fromStdString(form->Warnings()[1].message)));
}

// A new preview opens beside the window where the screen has room; else where it hides the
// fewest fields, never over Thread Data.
struct PlaceRow {
  const char* name;
  QRect screen;
  QRect expected;  // empty: anywhere clear of Thread Data and of the fields
};

const QRect kWindow(0, 0, 800, 680);
const QRect kThreadData(280, 30, 514, 337);
const std::vector<QRect> kFields{{176, 40, 81, 21},  {176, 64, 81, 21},  {176, 88, 81, 21},
                                 {176, 112, 81, 21}, {176, 136, 81, 21}, {88, 320, 185, 21},
                                 {88, 344, 185, 21}, {432, 40, 97, 21},  {432, 64, 97, 21}};

class PreviewPlacement : public ::testing::TestWithParam<PlaceRow> {};

TEST_P(PreviewPlacement, BesideTheWindowOrOverTheFewestFields) {
  const PlaceRow& row = GetParam();
  const QRect place =
      PreviewPlace({row.screen, kWindow, kFields, kThreadData}, QSize(480, 420), QSize(300, 260));
  EXPECT_TRUE(row.screen.contains(place));
  EXPECT_FALSE(place.intersects(kThreadData));
  if (!row.expected.isEmpty()) {
    EXPECT_EQ(place, row.expected);
  } else {
    for (const QRect& field : kFields) EXPECT_FALSE(place.intersects(field));
  }
}

INSTANTIATE_TEST_SUITE_P(
    KeptFromLastRun, PreviewPlacement,
    ::testing::Values(
        PlaceRow{"room on the right", QRect(0, 0, 1920, 1040), QRect(808, 0, 480, 420)},
        PlaceRow{"room on the left only", QRect(-600, 0, 1400, 1040), QRect(-488, 0, 480, 420)},
        PlaceRow{"no room beside, the listing below", QRect(0, 0, 1024, 768), {}},
        PlaceRow{"a small screen", QRect(0, 0, 820, 700), {}}),
    tests::ByRowName{});

}  // namespace
}  // namespace vane::window::test
