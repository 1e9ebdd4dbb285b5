// Start-up fills the window from Data.ini and writes the first listing; closing writes Data.ini.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "WindowFixture.h"

namespace vane::window::test {
namespace {

using StartUp = WindowTest;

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

TEST_F(StartUp, WithoutSettingsFileShowsTheInitialValuesAndOneListing) {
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
  struct Case {
    Program program;
    const char* firstLine;
  };
  for (const Case& c : {Case{Program::Borevane, "(Internal Thread, 1 Start)"},
                        Case{Program::Studvane, "(External Thread, 1 Start)"}}) {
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
}

TEST_F(StartUp, ReadsTheStoredJob) {
  WriteSettings(
      "[Corvalin]\ntoolD=5\nUse G90.1=0\n"
      "[InternalThread]\nP=1.5\nL=20\nCentreType=7\nClimbMill=0\n"
      "[GCode]\nHeader=T1 M6\n");
  auto form = Open(Program::Borevane);
  EXPECT_EQ(Child<QLineEdit>(*form, "toolDEdit")->text(), "5");
  EXPECT_EQ(Child<QLineEdit>(*form, "PEdit")->text(), "1.5");
  EXPECT_EQ(Child<QLineEdit>(*form, "LEdit")->text(), "12.5") << "a thread longer than the tool";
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

TEST_F(StartUp, FitAndHandStartAtExactSizeAndRightHandEveryRun) {
  {
    auto form = OpenFresh(Program::Studvane);
    Child<QAction>(*form, "FreeFit1")->trigger();
    Child<QAction>(*form, "LeftHand1")->trigger();
    ASSERT_EQ(form->Job().Fit, core::ThreadFit::Free);
  }
  auto form = Open(Program::Studvane);
  EXPECT_EQ(form->Job().Fit, core::ThreadFit::ExactSize);
  EXPECT_EQ(form->Job().Hand, core::ThreadDirection::RightHand);
  emit Child<QMenu>(*form, "ThreadFit1")->aboutToShow();
  EXPECT_TRUE(Child<QAction>(*form, "ExactSize1")->isChecked());
  EXPECT_FALSE(Child<QAction>(*form, "FreeFit1")->isChecked());
  EXPECT_TRUE(MemoLines(*form).contains("(Thread Fit Specified: Machine to Size - default)"));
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
