// Start-up fills the window from Data.ini and writes the first listing; closing writes Data.ini.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "tests/FileKinds.h"
#include "tests/FreshSettings.h"
#include "tests/RowName.h"
#include "window/preview/ToolpathPreview.h"

namespace vane::window::test {
namespace {

using StartUp = WindowTest;
using StartUpInEachProgram = EachProgramTest;

/// The non-blank lines of a settings file, so that blank lines between sections do not matter.
std::vector<std::string> NonBlankLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

struct StartRow {
  const char* name;  // of the program
  Program program;
  const char* firstLine;
};

class StartUpWithoutSettings : public WindowTest, public ::testing::WithParamInterface<StartRow> {};

TEST_P(StartUpWithoutSettings, ShowsTheInitialValuesAndOneListing) {
  const StartRow& c = GetParam();
  struct Row {
    const char* edit;
    const char* text;
  };
  const Row fields[] = {
      {"toolDEdit", "6.35"},
      {"toolD1Edit", "4"},
      {"toolLEdit", "12.5"},
      {"toolL1Edit", "1.5"},
      {"toolNEdit", "0"},
      {"CXEdit", "0"},
      {"CYEdit", "0"},
      {"CZEdit", "0"},
      {"FEdit", "100"},
      {"SAEdit", "0"},
      {"DEdit", "12"},
      {"GEdit", "2"},
      {"LEdit", "10"},
      {"NEdit", "1"},
      {"PEdit", "1"},
      {"GCodeHeaderEdit", ""},
      {"GCodeFooterEdit", "M2"},
  };
  auto form = OpenFresh(c.program);
  for (const Row& row : fields)
    EXPECT_EQ(Child<QLineEdit>(*form, row.edit)->text(), row.text) << row.edit;
  EXPECT_EQ(form->RecalculationCount(), 1) << "the field loading must start no recalculation";
  const QStringList lines = MemoLines(*form);
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines.front(), c.firstLine);
  EXPECT_EQ(lines.back(), "M2");
  EXPECT_EQ(Child<ListingEdit>(*form, "Memo1")->CursorPosition(), 0);
  EXPECT_TRUE(boxes_.empty());
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, StartUpWithoutSettings,
    ::testing::Values(StartRow{"Borevane", Program::Borevane, "(Internal Thread, 1 Start)"},
                      StartRow{"Studvane", Program::Studvane, "(External Thread, 1 Start)"}),
    tests::ByRowName{});

TEST_F(StartUp, ReadsTheStoredJob) {
  WriteSettings(
      "[Corvalin]\ntoolD=5\nUse G90.1=0\n"
      "[InternalThread]\nP=1.5\nL=20\nCentreType=7\nClimbMill=0\n"
      "[GCode]\nHeader=T1 M6\n");
  auto form = Open(Program::Borevane);
  EXPECT_EQ(Child<QLineEdit>(*form, "toolDEdit")->text(), "5");
  EXPECT_EQ(Child<QLineEdit>(*form, "PEdit")->text(), "1.5");
  // A thread longer than the tool: the field shows what was typed, the program the tool length.
  EXPECT_EQ(Child<QLineEdit>(*form, "LEdit")->text(), "20");
  EXPECT_EQ(form->Job().L, 12.5);
  EXPECT_TRUE(MemoLines(*form).contains("(M12x1.5, 12.5 Long)"));
  EXPECT_EQ(Child<QLineEdit>(*form, "GCodeHeaderEdit")->text(), "T1 M6");
  EXPECT_TRUE(MemoLines(*form).contains("G17 G21 G90"));

  emit Child<QMenu>(*form, "ArcCentreDefinition1")->aboutToShow();
  for (const char* item : {"Absolute1", "CP11", "P1C1", "CP21", "P2C1"}) {
    EXPECT_FALSE(Child<QAction>(*form, item)->isChecked()) << item << " with centre mode 7";
  }
  emit Child<QMenu>(*form, "Edit1")->aboutToShow();
  EXPECT_FALSE(Child<QAction>(*form, "ShowG9011")->isChecked());
  EXPECT_FALSE(Child<QAction>(*form, "ClimbMill1")->isChecked());
}

TEST_F(StartUp, ClosingWritesTheJobAsTheLastRecalculationLeftIt) {
  {
    auto form = OpenFresh(Program::Borevane);
    Retype(Child<QLineEdit>(*form, "GEdit"), "3");
    Retype(Child<QLineEdit>(*form, "GCodeHeaderEdit"), "G54");
  }
  const std::vector<std::string> expected = {
      "[Corvalin]", "toolD=6.35", "toolD1=4",     "toolL=12.5",
      "toolL1=1.5", "toolN=0",    "Use G90.1=1",  "[InternalThread]",
      "F=100",      "CX=0",       "CY=0",         "CZ=0",
      "SA=0",       "N=1",        "D=12",         "G=3",
      "L=10",       "P=1",        "CentreType=0", "ClimbMill=1",
      "[GCode]",    "Header=G54", "Footer=M2"};
  EXPECT_EQ(NonBlankLines(ReadSettings()), expected);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(StartUp, SettingsThatCannotBeWrittenAtCloseAreShownAndTheWindowStillCloses) {
  auto form = OpenFresh(Program::Studvane);
  std::filesystem::remove_all(folder_);  // Data.ini can no longer be written
  form.reset();
  const std::string path = (folder_ / "Data.ini").string();
  ASSERT_EQ(boxes_.size(), 1U);
  EXPECT_EQ(boxes_[0].caption, "Studvane");
  EXPECT_EQ(boxes_[0].icon, QMessageBox::Critical);
  EXPECT_EQ(boxes_[0].buttons, QMessageBox::Ok);
  EXPECT_EQ(boxes_[0].text.toStdString(), "Unable to write to " + path + ".");
}

TEST_F(StartUp, ExitClosesTheWindowAndTheJobIsStoredAsTheWindowGoes) {
  auto form = OpenFresh(Program::Studvane);
  Retype(Child<QLineEdit>(*form, "GEdit"), "3");
  Child<QAction>(*form, "Exit1")->trigger();
  EXPECT_FALSE(form->isVisible());
  form.reset();
  const std::vector<std::string> lines = NonBlankLines(ReadSettings());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "G=3"), lines.end());
  EXPECT_TRUE(boxes_.empty());
}

// Opens the Edit menu with Alt+E and walks it with the arrow keys, Right into each submenu of
// `path` and Enter on its last item, as a user at the keyboard would.
void ChooseFromEditMenu(ThreadForm& form, const std::vector<const char*>& path) {
  QApplication::setActiveWindow(&form);
  form.activateWindow();
  QTest::keyClick(&form, Qt::Key_E, Qt::AltModifier);
  auto* menu = Child<QMenu>(form, "Edit1");
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); })) << "Alt+E opened no menu";
  for (const char* name : path) {
    auto* submenu = form.findChild<QMenu*>(QString::fromLatin1(name));
    const QAction* item = submenu != nullptr ? submenu->menuAction() : Child<QAction>(form, name);
    for (int step = 0; step < 30 && menu->activeAction() != item; ++step)
      QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_EQ(menu->activeAction(), item) << name;
    if (submenu == nullptr) {
      QTest::keyClick(menu, Qt::Key_Return);
      return;
    }
    QTest::keyClick(menu, Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([&] { return submenu->isVisible(); })) << name;
    menu = submenu;
  }
}

TEST_F(StartUp, FitAndHandChosenFromTheEditMenuAreKeptOverARestart) {
  {
    auto form = OpenFresh(Program::Borevane);
    ChooseFromEditMenu(*form, {"ThreadFit1", "MediumFit1"});
    ChooseFromEditMenu(*form, {"ThreadDirection1", "LeftHand1"});
    ASSERT_EQ(form->Job().Fit, core::ThreadFit::Medium);
    ASSERT_EQ(form->Job().Hand, core::ThreadDirection::LeftHand);
  }
  const std::vector<std::string> lines = NonBlankLines(ReadSettings());
  const auto own = std::find(lines.begin(), lines.end(), "[InternalThread]");
  const auto gcode = std::find(lines.begin(), lines.end(), "[GCode]");
  EXPECT_NE(std::find(own, gcode, "Fit=2"), gcode) << "in Borevane's own section";
  EXPECT_NE(std::find(own, gcode, "Hand=1"), gcode);

  {
    auto form = Open(Program::Borevane);
    EXPECT_EQ(form->Job().Fit, core::ThreadFit::Medium);
    EXPECT_EQ(form->Job().Hand, core::ThreadDirection::LeftHand);
    emit Child<QMenu>(*form, "ThreadFit1")->aboutToShow();
    EXPECT_TRUE(Child<QAction>(*form, "MediumFit1")->isChecked());
    EXPECT_FALSE(Child<QAction>(*form, "ExactSize1")->isChecked());
    emit Child<QMenu>(*form, "ThreadDirection1")->aboutToShow();
    EXPECT_TRUE(Child<QAction>(*form, "LeftHand1")->isChecked());
    EXPECT_FALSE(Child<QAction>(*form, "RightHand1")->isChecked());
    const QStringList listing = MemoLines(*form);
    EXPECT_TRUE(listing.contains("(Left Hand Thread)"));
    EXPECT_TRUE(listing.contains("(Thread Fit Specified: Medium Fit - 6H)"));
  }
  // Studvane, with the same file, keeps its own choice.
  auto stud = Open(Program::Studvane);
  EXPECT_EQ(stud->Job().Fit, core::ThreadFit::ExactSize);
  EXPECT_EQ(stud->Job().Hand, core::ThreadDirection::RightHand);
  EXPECT_TRUE(boxes_.empty());
}

// A user who never sets the fit or the hand finds Data.ini as it was; one who set them and
// went back finds the keys following the value.
TEST_P(StartUpInEachProgram, FitAndHandUntouchedKeepDataIniByteForByte) {
  const Program program = GetParam();
  const std::string& fresh =
      program == Program::Borevane ? testing::kFreshBorevane : testing::kFreshStudvane;
  WriteSettings(fresh);
  { auto form = Open(program); }
  EXPECT_EQ(ReadSettings(), fresh);
}

TEST_F(StartUp, FitAndHandSetAndSetBackKeepDataIniByteForByte) {
  {
    auto form = OpenFresh(Program::Borevane);
    ChooseFromEditMenu(*form, {"ThreadDirection1", "LeftHand1"});
    ChooseFromEditMenu(*form, {"ThreadDirection1", "RightHand1"});
  }
  EXPECT_EQ(ReadSettings(), testing::kFreshBorevane) << "the key is written only once it differs";
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, StartUpInEachProgram, kBothPrograms, ProgramName);

// Data.ini as a FIFO takes every byte written to it as it stands, so a close that wrote the
// file twice, or the preview's section apart from the job, would show as more than one file.
TEST_F(StartUp, ClosingWritesDataIniOnce) {
  testing::FifoReader fifo(folder_ / "Data.ini");
  ASSERT_TRUE(fifo.Made());
  QRect place;
  {
    auto form = Open(Program::Borevane);
    Child<QAction>(*form, "ToolpathPreview1")->trigger();
    ASSERT_NE(form->Preview(), nullptr);
    place = form->Preview()->geometry();
  }
  EXPECT_EQ(fifo.Take(), testing::kFreshBorevane +
                             QStringLiteral("\r\n[ToolpathPreview]\r\nOpen=1\r\nLeft=%1\r\nTop=%2"
                                            "\r\nWidth=%3\r\nHeight=%4\r\nRapidRate=5000\r\n")
                                 .arg(place.x())
                                 .arg(place.y())
                                 .arg(place.width())
                                 .arg(place.height())
                                 .toStdString());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(StartUp, StoredZeroStartsInBorevaneOpensWithFilledFieldsAndNoListing) {
  WriteSettings("[InternalThread]\nN=0\n");
  auto form = Open(Program::Borevane);
  ASSERT_EQ(boxes_.size(), 1U);
  EXPECT_EQ(boxes_[0].caption, "Borevane");
  EXPECT_EQ(boxes_[0].text,
            "Number of Starts N is 0: there is no thread to cut (floating point division by "
            "zero)");
  EXPECT_EQ(Child<QLineEdit>(*form, "NEdit")->text(), "0");
  EXPECT_EQ(Child<QLineEdit>(*form, "DEdit")->text(), "12");
  EXPECT_TRUE(MemoLines(*form).isEmpty());
  EXPECT_TRUE(form->RecalcEnabled());
  Retype(Child<QLineEdit>(*form, "NEdit"), "2");
  EXPECT_EQ(MemoLines(*form).value(0), "(Internal Thread, 2 Start)")
      << "live after the failed first listing";
}

}  // namespace
}  // namespace vane::window::test
