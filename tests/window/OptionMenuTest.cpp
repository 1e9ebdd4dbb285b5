// Option items store their value and regenerate at once; check marks are set only when a menu
// opens, from the job.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "core/job/JobFields.h"
#include "window/options/OptionTable.h"

namespace vane::window::test {
namespace {

using OptionMenus = WindowTest;

/// The checked items among the checkable items of a menu (its submenus not included).
std::set<std::string> CheckedItems(const QMenu* menu) {
  std::set<std::string> checked;
  for (const QAction* item : menu->actions()) {
    if (item->isCheckable() && item->isChecked()) checked.insert(item->objectName().toStdString());
  }
  return checked;
}

TEST_F(OptionMenus, ClickedItemIsInForceAndCheckedOnTheNextOpening) {
  struct Row {  // NOLINT(clang-analyzer-optin.performance.Padding): a short table, read in order
    const char* name;
    Program program;
    const char* item;
    int clicks;
    const char* menu;
    std::set<std::string> checked;  // after the menu opens again
    const char* line;               // a line the new listing holds, or nullptr
  };
  const Row rows[] = {
      {"C-P2", Program::Borevane, "CP21", 1, "ArcCentreDefinition1", {"CP21"}, "G91"},
      {"P1-C", Program::Studvane, "P1C1", 1, "ArcCentreDefinition1", {"P1C1"}, "G91.1"},
      {"close fit inside",
       Program::Borevane,
       "CloseFit1",
       1,
       "ThreadFit1",
       {"CloseFit1"},
       "(Thread Fit Specified: Close Fit - 5H)"},
      {"medium fit inside",
       Program::Borevane,
       "MediumFit1",
       1,
       "ThreadFit1",
       {"MediumFit1"},
       "(Thread Fit Specified: Medium Fit - 6H)"},
      {"free fit outside",
       Program::Studvane,
       "FreeFit1",
       1,
       "ThreadFit1",
       {"FreeFit1"},
       "(Thread Fit Specified: Free Fit - 8g)"},
      {"exact size again",
       Program::Studvane,
       "ExactSize1",
       1,
       "ThreadFit1",
       {"ExactSize1"},
       "(Thread Fit Specified: Machine to Size - default)"},
      {"left hand",
       Program::Borevane,
       "LeftHand1",
       1,
       "ThreadDirection1",
       {"LeftHand1"},
       "(Left Hand Thread)"},
      {"left hand stud",
       Program::Studvane,
       "LeftHand1",
       1,
       "ThreadDirection1",
       {"LeftHand1"},
       "(Left Hand Thread)"},
      {"right hand again",
       Program::Borevane,
       "RightHand1",
       1,
       "ThreadDirection1",
       {"RightHand1"},
       "(Internal Thread, 1 Start)"},
      {"G90.1 off", Program::Borevane, "ShowG9011", 1, "Edit1", {"ClimbMill1"}, "G17 G21 G90"},
      {"G90.1 off and on",
       Program::Borevane,
       "ShowG9011",
       2,
       "Edit1",
       {"ShowG9011", "ClimbMill1"},
       "G17 G21 G90 G90.1"},
      {"G90.1 off outside", Program::Studvane, "ShowG9011", 1, "Edit1", {}, "G17 G21 G90"},
      {"climb mill off", Program::Borevane, "ClimbMill1", 1, "Edit1", {"ShowG9011"}, nullptr},
  };
  for (const Row& row : rows) {
    auto form = OpenFresh(row.program);
    auto* item = Child<QAction>(*form, row.item);
    auto* menu = Child<QMenu>(*form, row.menu);
    emit menu->aboutToShow();
    const bool shownBefore = item->isChecked();
    const int recalculations = form->RecalculationCount();
    for (int click = 0; click < row.clicks; ++click) item->trigger();
    EXPECT_EQ(form->RecalculationCount(), recalculations + row.clicks) << row.name;
    EXPECT_EQ(item->isChecked(), shownBefore) << row.name << ": an item never checks itself";
    emit menu->aboutToShow();
    EXPECT_EQ(CheckedItems(menu), row.checked) << row.name;
    if (row.line != nullptr) EXPECT_TRUE(MemoLines(*form).contains(row.line)) << row.name;
    EXPECT_TRUE(boxes_.empty()) << row.name;
  }
}

TEST_F(OptionMenus, SettingsThatChangeNoWordLeaveTheListingAsItWas) {
  struct Row {
    const char* name;
    const char* item;
    int clicks;
  };
  for (const Row& row :
       {Row{"left hand and back", "LeftHand1", 1}, Row{"climb mill off and on", "ClimbMill1", 2},
        Row{"the mode in force", "Absolute1", 1}}) {
    auto form = OpenFresh(Program::Borevane);
    const QStringList first = MemoLines(*form);
    for (int click = 0; click < row.clicks; ++click) Child<QAction>(*form, row.item)->trigger();
    if (QByteArray(row.item) == "LeftHand1") Child<QAction>(*form, "RightHand1")->trigger();
    EXPECT_EQ(MemoLines(*form), first) << row.name;
  }
}

TEST_F(OptionMenus, ClimbMillingChangesTheArcDirection) {
  auto form = OpenFresh(Program::Borevane);
  auto hasArc = [&](const QString& word) {
    const QStringList lines = MemoLines(*form);
    return std::any_of(lines.begin(), lines.end(),
                       [&](const QString& line) { return line.startsWith(word + u' '); });
  };
  EXPECT_TRUE(hasArc("G3")) << "climb milling goes up, counter-clockwise";
  Child<QAction>(*form, "ClimbMill1")->trigger();
  EXPECT_TRUE(hasArc("G2")) << "conventional milling goes down, clockwise";
  EXPECT_FALSE(hasArc("G3"));
}

TEST_F(OptionMenus, ThreadDirectionIsShownAfterThreadFitAndStudvaneHasNoClimbMill) {
  for (Program program : {Program::Borevane, Program::Studvane}) {
    auto form = OpenFresh(program);
    const QAction* direction = Child<QMenu>(*form, "ThreadDirection1")->menuAction();
    EXPECT_TRUE(direction->isVisible());
    const QList<QAction*> items = Child<QMenu>(*form, "Edit1")->actions();
    const auto fit = items.indexOf(Child<QMenu>(*form, "ThreadFit1")->menuAction());
    ASSERT_GE(fit, 0);
    EXPECT_EQ(items.value(fit + 1), direction);
  }
  auto studvane = Open(Program::Studvane);
  EXPECT_EQ(studvane->findChild<QAction*>("ClimbMill1"), nullptr);
  EXPECT_EQ(studvane->findChild<QAction*>("N6"), nullptr);
}

// An unchecked option shows nothing beside its caption, not an empty check box.
TEST_F(OptionMenus, OnlyTheItemInForceCarriesAMarkAndTheOthersNoBox) {
  auto form = OpenFresh(Program::Studvane);
  Child<QAction>(*form, "CP21")->trigger();
  Q_EMIT Child<QMenu>(*form, "ArcCentreDefinition1")->aboutToShow();
  struct Row {
    const char* item;
    bool marked;
  };
  for (const Row& row : {Row{"Absolute1", false}, Row{"CP11", false}, Row{"P1C1", false},
                         Row{"CP21", true}, Row{"P2C1", false}}) {
    const auto* item = Child<QAction>(*form, row.item);
    EXPECT_EQ(item->isChecked(), row.marked) << row.item;
    EXPECT_EQ(item->isCheckable(), row.marked)
        << row.item << (row.marked ? " shows its mark" : " shows no box");
  }
}

// Every option item of the table, in each program that has it: the choice is in force at once,
// marked at the next opening, and kept by Data.ini into the next run where its member is kept
// (Finish Pass Only, a re-cut of one part, never is).
struct OptionCase {
  Program program;
  std::string item;
  std::string menu;
  bool toggle;
  bool kept;
};

std::vector<OptionCase> OptionCases() {
  std::vector<OptionCase> cases;
  for (const Program program : {Program::Borevane, Program::Studvane}) {
    const core::ProgramTraits& traits =
        program == Program::Borevane ? core::kBorevane : core::kStudvane;
    for (const OptionRow& row : OptionRows()) {
      if (row.kind != ItemKind::Choice && row.kind != ItemKind::Toggle) continue;
      const core::JobFieldRow* field = FieldRowOf(row.sets.front().member);
      if (field != nullptr && field->climbMillOnly && !traits.hasClimbMill) continue;
      cases.push_back({program, std::string(row.name), std::string(row.menu),
                       row.kind == ItemKind::Toggle,
                       field == nullptr || field->section != core::StoreSection::None});
    }
  }
  return cases;
}

class EveryOption : public WindowTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(EveryOption, IsInForceMarkedAndKeptForTheNextRun) {
  const OptionCase& option = GetParam();
  std::set<std::string> marked;
  {
    auto form = OpenFresh(option.program);
    auto* item = Child<QAction>(*form, option.item.c_str());
    auto* menu = Child<QMenu>(*form, option.menu.c_str());
    Q_EMIT menu->aboutToShow();
    const bool markedBefore = item->isChecked();
    const int recalculations = form->RecalculationCount();
    item->trigger();
    EXPECT_EQ(form->RecalculationCount(), recalculations + 1);
    Q_EMIT menu->aboutToShow();
    EXPECT_EQ(item->isChecked(), option.toggle ? !markedBefore : true);
    marked = CheckedItems(menu);
    if (!option.kept) marked.erase(option.item);
  }
  auto again = Open(option.program);
  auto* menu = Child<QMenu>(*again, option.menu.c_str());
  Q_EMIT menu->aboutToShow();
  EXPECT_EQ(CheckedItems(menu), marked);
  EXPECT_TRUE(boxes_.empty());
}

INSTANTIATE_TEST_SUITE_P(OptionTable, EveryOption, ::testing::ValuesIn(OptionCases()),
                         [](const ::testing::TestParamInfo<OptionCase>& info) {
                           return (info.param.program == Program::Borevane ? "Borevane_"
                                                                           : "Studvane_") +
                                  info.param.item;
                         });

}  // namespace
}  // namespace vane::window::test
