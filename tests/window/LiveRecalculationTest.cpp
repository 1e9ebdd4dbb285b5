// Every keystroke in a field regenerates the listing once; the program's own rewrite of the
// start angle starts no second recalculation, and no other field is ever rewritten.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

#include "WindowFixture.h"
#include "core/model/ThreadJob.h"
#include "tests/RowName.h"

namespace vane::window::test {
namespace {

using LiveRecalculation = WindowTest;
using LiveRecalculationInEachProgram = EachProgramTest;

// The job panel's text for N 0, in either program: the named error, whose bracket ends it.
const QString kNoStarts =
    "Number of Starts N is 0: there is no thread to cut (floating point division by zero)";

TEST_P(LiveRecalculationInEachProgram, ThreadLongerThanToolIsCutAtOnceAndTheFieldKeepsItsText) {
  const Program program = GetParam();
  auto form = OpenFresh(program);
  auto* length = Child<QLineEdit>(*form, "LEdit");
  Retype(length, "2");
  const int before = form->RecalculationCount();
  QTest::keyClicks(length, "0");  // 20 is longer than the tool's 12.5
  EXPECT_EQ(form->RecalculationCount(), before + 1);
  EXPECT_EQ(form->Job().L, 12.5);
  EXPECT_EQ(MemoLines(*form).value(2), "(M12x1, 12.5 Long)");
  QTest::keyClick(length, Qt::Key_Return);  // the edit ends
  emit Child<QMenu>(*form, "Edit1")->aboutToShow();
  EXPECT_EQ(length->text(), "20") << "the field keeps what was typed";
  EXPECT_EQ(form->RecalculationCount(), before + 1);
  EXPECT_TRUE(boxes_.empty());
}

TEST_P(LiveRecalculationInEachProgram, StartAngleIsRewrittenIntoOneTurnWhenTheEditEnds) {
  auto form = OpenFresh(GetParam());
  auto* angle = Child<QLineEdit>(*form, "SAEdit");
  Retype(angle, "-3");
  const int before = form->RecalculationCount();
  QTest::keyClicks(angle, "0");
  EXPECT_EQ(form->RecalculationCount(), before + 1);
  EXPECT_EQ(angle->text(), "-30") << "the field is not rewritten while the user types";
  EXPECT_EQ(MemoLines(*form).value(3), "(Centre X0, Y0, Z0, Start Angle 330deg.)");
  QTest::keyClick(angle, Qt::Key_Return);  // the edit ends
  EXPECT_EQ(angle->text(), "330");
  EXPECT_EQ(form->RecalculationCount(), before + 1) << "the rewrite starts no recalculation";
}

TEST_P(LiveRecalculationInEachProgram, LoneMinusInCentreXRegeneratesWithZero) {
  const Program program = GetParam();
  auto form = OpenFresh(program);
  auto* centreX = Child<QLineEdit>(*form, "CXEdit");
  const QStringList withZero = MemoLines(*form);  // CX is 0 at the start
  Retype(centreX, "-");
  ASSERT_EQ(withZero.value(3), "(Centre X0, Y0, Z0, Start Angle 0deg.)");
  // The header echoes the 0 used, not the lone minus.
  EXPECT_EQ(MemoLines(*form), withZero);
  EXPECT_EQ(centreX->text(), "-");
  EXPECT_TRUE(boxes_.empty());

  QTest::keyClicks(centreX, "5");
  EXPECT_EQ(form->Job().CX, -5.0);
  EXPECT_EQ(MemoLines(*form).value(3), "(Centre X-5, Y0, Z0, Start Angle 0deg.)");
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, LiveRecalculationInEachProgram, kBothPrograms, ProgramName);

struct ClearedFieldRow {
  const char* name;
  Program program;
  const char* edit;
  double core::ThreadJob::*member;
  double expected;
};

const ClearedFieldRow kClearedFieldRows[] = {
    {"tool diameter", Program::Borevane, "toolDEdit", &core::ThreadJob::toolD, 6},
    {"neck diameter", Program::Studvane, "toolD1Edit", &core::ThreadJob::toolD1, 4},
    {"tool length", Program::Borevane, "toolLEdit", &core::ThreadJob::toolL, 12},
    {"length below point", Program::Studvane, "toolL1Edit", &core::ThreadJob::toolL1, 2},
    {"feed", Program::Borevane, "FEdit", &core::ThreadJob::F, 100},
    {"gap", Program::Studvane, "GEdit", &core::ThreadJob::G, 2},
    {"diameter", Program::Borevane, "DEdit", &core::ThreadJob::D, 12},
    {"centre Z", Program::Borevane, "CZEdit", &core::ThreadJob::CZ, 0},
    {"start angle", Program::Studvane, "SAEdit", &core::ThreadJob::SA, 0},
    {"thread length is the tool length", Program::Borevane, "LEdit", &core::ThreadJob::L, 12.5},
    {"Borevane pitch", Program::Borevane, "PEdit", &core::ThreadJob::P, 0},
    {"Studvane pitch", Program::Studvane, "PEdit", &core::ThreadJob::P, 1},
};

class ClearedField : public WindowTest, public ::testing::WithParamInterface<ClearedFieldRow> {};

TEST_P(ClearedField, GivesItsEmptyFieldValue) {
  const ClearedFieldRow& row = GetParam();
  auto form = OpenFresh(row.program);
  auto* edit = Child<QLineEdit>(*form, row.edit);
  Retype(edit, "7");  // a value other than the empty-field value first
  Retype(edit, "");
  EXPECT_EQ(form->Job().*row.member, row.expected);
  EXPECT_EQ(edit->text(), "") << "the field keeps what the user left";
  EXPECT_TRUE(boxes_.empty());
}

INSTANTIATE_TEST_SUITE_P(LiveRecalculation, ClearedField, ::testing::ValuesIn(kClearedFieldRows),
                         tests::ByRowName{});

TEST_F(LiveRecalculation, PastedHeaderIsKeptWholeHoweverLong) {
  auto form = OpenFresh(Program::Studvane);
  const QString header(40000, u'X');  // longer than a Qt line edit takes by default
  QGuiApplication::clipboard()->setText(header);
  auto* edit = Child<QLineEdit>(*form, "GCodeHeaderEdit");
  const int before = form->RecalculationCount();
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(form->RecalculationCount(), before + 1);
  EXPECT_EQ(form->Job().Header.size(), 40000U);
  EXPECT_EQ(MemoLines(*form).value(1), header);
}

/// Save and Print as File shows them: enabled, and the hint of each.
struct OutputState {
  bool save = false;
  bool print = false;
  QString saveHint;
  QString printHint;
};

OutputState OutputStateOf(const ThreadForm& form) {
  Child<QMenu>(form, "File1")->aboutToShow();  // the states are set as the menu opens
  const auto* save = Child<QAction>(form, "Save1");
  const auto* print = Child<QAction>(form, "Print1");
  return {save->isEnabled(), print->isEnabled(), save->statusTip(), print->statusTip()};
}

TEST_F(LiveRecalculation, ZeroStartsInBorevaneEmptiesTheListingUntilTheJobHasAProgram) {
  auto form = OpenFresh(Program::Borevane);
  auto* starts = Child<QLineEdit>(*form, "NEdit");
  Retype(starts, "");
  QTest::keyClicks(starts, "0");
  EXPECT_TRUE(boxes_.empty()) << "a keystroke's error opens no box";
  const QString reason = form->JobMessage();
  EXPECT_EQ(reason, kNoStarts);
  EXPECT_EQ(form->NoProgramReason(), reason);
  EXPECT_TRUE(MemoLines(*form).isEmpty()) << "no program of an earlier job stays to be saved";

  // Another field changed while N is still 0: the reason stays, and nothing can be saved.
  Retype(Child<QLineEdit>(*form, "DEdit"), "20");
  EXPECT_EQ(form->JobMessage(), reason);
  EXPECT_TRUE(MemoLines(*form).isEmpty());
  const OutputState off = OutputStateOf(*form);
  EXPECT_FALSE(off.save);
  EXPECT_FALSE(off.print);
  EXPECT_EQ(off.saveHint, "Nothing to save: " + reason);
  EXPECT_EQ(off.printHint, "Nothing to print: " + reason);
  EXPECT_EQ(Child<QStatusBar>(*form, "StatusBar1")->currentMessage(), u' ' + off.saveHint)
      << "the item that is off shows no hint of its own: File says why as it opens";
  // as a shortcut would run it
  const bool opened = AnswerModal([&] { form->OnSave(); }, [](QWidget& dialog) { dialog.close(); });
  EXPECT_FALSE(opened) << "Save opened a dialog with nothing to save";
  EXPECT_EQ(Child<QStatusBar>(*form, "StatusBar1")->currentMessage(), u' ' + off.saveHint);

  // A menu choice that leaves the job without a program says why in the panel, as a key does:
  // no box opens over the menus.
  Child<QAction>(*form, "CP11")->trigger();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(form->JobMessage(), reason);
  EXPECT_EQ(form->Job().CentreType, 1);

  QTest::keyClicks(starts, "\b1");  // the next good recalculation brings the program back
  EXPECT_EQ(form->JobMessage(), "");
  EXPECT_TRUE(MemoLines(*form).contains("(M20x1, 10 Long)"));
  const OutputState on = OutputStateOf(*form);
  EXPECT_TRUE(on.save);
  EXPECT_TRUE(on.print);
  EXPECT_EQ(on.saveHint, "Save G Code as Text File");
  EXPECT_EQ(on.printHint, "Print G Code.");
}

TEST_F(LiveRecalculation, AnErrorWhileWritingLeavesNoHalfProgram) {
  auto form = OpenFresh(Program::Studvane);
  auto* starts = Child<QLineEdit>(*form, "NEdit");
  Retype(starts, "");
  QTest::keyClicks(starts, "0");  // the path radius would divide by the number of starts
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(form->NoProgramReason().isEmpty());
  EXPECT_EQ(form->JobMessage(), form->NoProgramReason());
  EXPECT_EQ(form->JobMessage(), kNoStarts);
  EXPECT_TRUE(MemoLines(*form).isEmpty());
  EXPECT_FALSE(OutputStateOf(*form).save);

  Retype(starts, "1");
  Retype(Child<QLineEdit>(*form, "DEdit"), "0");  // refused before anything divides by it
  EXPECT_EQ(form->JobMessage(),
            "Diameter D is 0: the path is placed from the thread's diameter, so the cutter would "
            "run across the part; type the thread's diameter.");
  EXPECT_TRUE(MemoLines(*form).isEmpty());
}

TEST_F(LiveRecalculation, APitchOfZeroHasNothingToSaveOrPrint) {
  auto form = OpenFresh(Program::Studvane);
  Retype(Child<QLineEdit>(*form, "PEdit"), "0");
  EXPECT_EQ(form->JobMessage(), "No program: the pitch P is 0.");
  const OutputState off = OutputStateOf(*form);
  EXPECT_FALSE(off.save);
  EXPECT_FALSE(off.print);
  EXPECT_EQ(off.saveHint, "Nothing to save: the pitch P is 0.");
  EXPECT_EQ(off.printHint, "Nothing to print: the pitch P is 0.");
  Retype(Child<QLineEdit>(*form, "PEdit"), "1");
  EXPECT_TRUE(OutputStateOf(*form).print);
}

TEST_F(LiveRecalculation, EmptyListingDisablesSaveAndSelectAll) {
  auto form = OpenFresh(Program::Borevane);
  auto* save = Child<QAction>(*form, "Save1");
  auto* selectAll = Child<QAction>(*form, "SelectAll1");
  Retype(Child<QLineEdit>(*form, "PEdit"), "");  // no pitch, no program
  emit Child<QMenu>(*form, "File1")->aboutToShow();
  emit Child<QMenu>(*form, "Edit1")->aboutToShow();
  EXPECT_FALSE(save->isEnabled());
  EXPECT_FALSE(selectAll->isEnabled());

  QTest::keyClicks(Child<QLineEdit>(*form, "PEdit"), "2");
  emit Child<QMenu>(*form, "File1")->aboutToShow();
  emit Child<QMenu>(*form, "Edit1")->aboutToShow();
  EXPECT_TRUE(save->isEnabled());
  EXPECT_TRUE(selectAll->isEnabled());
}

TEST_F(LiveRecalculation, CopyIsEnabledOnlyWhileTheListingHasASelection) {
  auto form = OpenFresh(Program::Studvane);
  auto* memo = Child<ListingEdit>(*form, "Memo1");
  auto* copy = Child<QAction>(*form, "Copy1");
  auto* edit = Child<QMenu>(*form, "Edit1");
  emit edit->aboutToShow();
  EXPECT_FALSE(copy->isEnabled());

  QTest::keyClick(memo, Qt::Key_Down, Qt::ShiftModifier);
  emit edit->aboutToShow();
  EXPECT_TRUE(copy->isEnabled());

  QTest::keyClicks(Child<QLineEdit>(*form, "FEdit"), "0");
  emit edit->aboutToShow();
  EXPECT_FALSE(copy->isEnabled()) << "a recalculation replaces the text and its selection";
}

}  // namespace
}  // namespace vane::window::test
