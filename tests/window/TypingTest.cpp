// What the user types stays as typed while the edit lasts: the listing follows every keystroke
// with the corrected job, the fields take the corrections when the edit ends, an error of a
// keystroke goes to the job panel of the status bar, and no key is lost to a box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "WindowFixture.h"
#include "core/job/JobFields.h"
#include "core/job/JobWarnings.h"
#include "tests/RowName.h"

namespace vane::window::test {
namespace {

using Typing = WindowTest;

// The field text and the job value a field holds while typing and after the edit ends.
struct TypingRow {
  const char* name;
  Program program;
  std::vector<std::pair<const char*, const char*>> before;  // fields set first, edits ended
  const char* edit;
  const char* typed;
  const char* headerLine;  // the listing's line that echoes the job while typing
  const char* afterEdit;   // the field's text once the edit ends
  const char* otherEdit;   // a field a correction could have rewritten, and its text
  const char* otherText;
};

const std::vector<TypingRow> kRows{
    // After the "1" the diameter is raised to what a 6 mm cutter needs; the "0" still lands
    // on what the user typed.
    {"diameter typed over a raise",
     Program::Borevane,
     {{"toolDEdit", "6"}, {"PEdit", "1.5"}},
     "DEdit",
     "10",
     "(M10x1.5, 10 Long)",
     "10",
     "DEdit",
     "10"},
    {"negative start angle",
     Program::Studvane,
     {},
     "SAEdit",
     "-45",
     "(Centre X0, Y0, Z0, Start Angle 315deg.)",
     "315",
     "SAEdit",
     "315"},
    // 18 -> 25 passes through "" and "2", which cut L to 12 and 2 in the listing only.
    {"tool length retyped",
     Program::Studvane,
     {{"toolLEdit", "18"}, {"LEdit", "15"}},
     "toolLEdit",
     "25",
     "(M12x1, 15 Long)",
     "25",
     "LEdit",
     "15"},
};

class TypedField : public WindowTest, public ::testing::WithParamInterface<TypingRow> {};

TEST_P(TypedField, KeepsWhatIsTypedUntilTheEditEnds) {
  const TypingRow& row = GetParam();
  auto form = OpenFresh(row.program);
  for (const auto& [name, text] : row.before) {
    auto* edit = Child<QLineEdit>(*form, name);
    Retype(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  auto* edit = Child<QLineEdit>(*form, row.edit);
  Retype(edit, row.typed);
  EXPECT_EQ(edit->text(), row.typed) << "every key lands";
  EXPECT_TRUE(MemoLines(*form).contains(row.headerLine))
      << MemoLines(*form).join('\n').toStdString();
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(edit->text(), row.afterEdit);
  EXPECT_EQ(Child<QLineEdit>(*form, row.otherEdit)->text(), row.otherText);
  EXPECT_TRUE(boxes_.empty());
}

INSTANTIATE_TEST_SUITE_P(Typing, TypedField, ::testing::ValuesIn(kRows), tests::ByRowName{});

TEST_F(Typing, ANegativePitchIsShownInThePanelAndNoKeyIsLost) {
  auto form = OpenFresh(Program::Borevane);
  auto* pitch = Child<QLineEdit>(*form, "PEdit");
  Retype(pitch, "-1");
  EXPECT_EQ(form->JobMessage(), "The pitch P must not be negative.");
  QTest::keyClicks(pitch, ".5");
  EXPECT_EQ(pitch->text(), "-1.5");
  EXPECT_TRUE(boxes_.empty()) << "no box while typing";
  EXPECT_EQ(form->JobMessage(), "The pitch P must not be negative.");
  Retype(pitch, "1.5");
  EXPECT_EQ(form->JobMessage(), "") << "the next good recalculation clears it";
  Retype(pitch, "0");
  EXPECT_EQ(form->JobMessage(), "No program: the pitch P is 0.");
}

// An input that would crash the tool or cut nothing, typed into either window: no program, and
// the panel names the field; the diameter of a hole is no longer raised from 0 or below.
struct CrashTyping {
  const char* edit;
  const char* typed;
  const char* message;  // how the panel's message starts
};

class CrashTyped : public WindowTest, public ::testing::WithParamInterface<Program> {};

TEST_P(CrashTyped, LeavesNoProgramAndNamesTheField) {
  const CrashTyping rows[] = {
      {"GEdit", "-2", "Gap/Clearance G is -2: the rapids to the clearance height would go 2 mm"},
      {"toolL1Edit", "-3", "Length below point TL1 is -3: "},
      {"toolDEdit", "-6", "Tool Diameter TD is -6: "},
      {"toolLEdit", "0", "Tool Length TL is 0: "},
      {"DEdit", "-12", "Diameter D is -12: "},
      {"LEdit", "-5", "Length of Thread L is -5: "},
      {"FEdit", "-100", "Feed Rate F is -100: "},
  };
  auto form = OpenFresh(GetParam());
  for (const CrashTyping& row : rows) {
    SCOPED_TRACE(row.edit);
    auto* edit = Child<QLineEdit>(*form, row.edit);
    const QString before = edit->text();
    Retype(edit, row.typed);
    EXPECT_TRUE(form->JobMessage().startsWith(row.message)) << form->JobMessage().toStdString();
    EXPECT_TRUE(MemoLines(*form).isEmpty());
    EXPECT_EQ(edit->text(), row.typed);
    Retype(edit, before);
    EXPECT_FALSE(MemoLines(*form).isEmpty());
  }
  EXPECT_TRUE(boxes_.empty());
}

INSTANTIATE_TEST_SUITE_P(Typing, CrashTyped, kBothPrograms, ProgramName);

TEST_F(Typing, ThePanelCountsTheWarningsAndListsThemWhenClicked) {
  auto form = OpenFresh(Program::Studvane);
  Retype(Child<QLineEdit>(*form, "FEdit"), "abc");
  Retype(Child<QLineEdit>(*form, "GEdit"), "0");
  EXPECT_EQ(form->JobMessage(), "2 warnings");
  auto* panel = Child<QToolButton>(*form, "JobMessages");
  QStringList listed;
  const bool listedAny = AnswerMenu([&] { QTest::mouseClick(panel, Qt::LeftButton); },
                                    [&](QMenu& list) -> QAction* {
                                      for (QAction* item : list.actions()) listed << item->text();
                                      return nullptr;
                                    });
  EXPECT_TRUE(listedAny) << "a click on the panel lists nothing";
  EXPECT_EQ(listed, QStringList({"The text of Feed Rate F is not a number: 100 is used",
                                 "The clearance G is 0: the rapid moves reach the top of the "
                                 "work or go below it"}));
  Retype(Child<QLineEdit>(*form, "GEdit"), "2");
  Retype(Child<QLineEdit>(*form, "FEdit"), "100");
  EXPECT_EQ(form->JobMessage(), "");
}

// Under a locale with a decimal comma the fields read and show commas, while the program and
// Data.ini are written with points.
TEST_F(Typing, CommaLocaleFieldsProgramAndSettings) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  {
    auto form = OpenFresh(Program::Studvane);
    EXPECT_EQ(Child<QLineEdit>(*form, "toolDEdit")->text(), "6,35");
    Retype(Child<QLineEdit>(*form, "PEdit"), "1,5");
    Retype(Child<QLineEdit>(*form, "toolD1Edit"), "3,5");
    const QStringList lines = MemoLines(*form);
    EXPECT_EQ(lines.value(1), "(Tool Dia 6.35mm)");
    EXPECT_EQ(lines.value(2), "(M12x1.5, 10 Long)");
    for (const QString& line : lines) {
      EXPECT_FALSE(line.contains(QRegularExpression("[0-9],[0-9]"))) << line.toStdString();
    }
    form->close();
  }
  QLocale::setDefault(QLocale::c());
  const std::string settings = ReadSettings();
  EXPECT_NE(settings.find("toolD1=3.5\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("P=1.5\r\n"), std::string::npos) << settings;
  // Read back under a point locale: the same job.
  auto form = Open(Program::Studvane);
  EXPECT_EQ(form->Job().toolD1, 3.5);
  EXPECT_EQ(form->Job().P, 1.5);
}

// Under a decimal comma, "6.35" and "10.5" are no numbers: the job cuts with the empty-field
// values 6 and 12, the header echoes those, and the job panel keeps both warnings. An empty
// diameter is echoed as its 12 as well.
TEST_F(Typing, TextsNotReadWholeAreEchoedAsTheValuesUsed) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  auto form = OpenFresh(Program::Borevane);
  auto* toolDiameter = Child<QLineEdit>(*form, "toolDEdit");
  auto* diameter = Child<QLineEdit>(*form, "DEdit");
  Retype(toolDiameter, "6.35");
  Retype(diameter, "10.5");
  EXPECT_EQ(toolDiameter->text(), "6.35") << "the field keeps what was typed";
  EXPECT_EQ(form->Job().toolD, 6);
  EXPECT_EQ(form->Job().D, 12);
  QStringList lines = MemoLines(*form);
  EXPECT_EQ(lines.value(1), "(Tool Dia 6mm)");
  EXPECT_EQ(lines.value(2), "(M12x1, 10 Long)");
  EXPECT_EQ(form->JobMessage(), "2 warnings");
  std::vector<std::pair<std::string_view, std::optional<core::Field>>> warned;
  for (const core::JobWarning& warning : form->Warnings()) {
    warned.emplace_back(warning.code, warning.field);
  }
  const std::vector<std::pair<std::string_view, std::optional<core::Field>>> expected{
      {core::kTextDefault, core::Field::toolD}, {core::kTextDefault, core::Field::D}};
  EXPECT_EQ(warned, expected);

  Retype(toolDiameter, "6,35");
  Retype(diameter, "");
  lines = MemoLines(*form);
  EXPECT_EQ(lines.value(1), "(Tool Dia 6.35mm)") << "a text read whole stays as typed";
  EXPECT_EQ(lines.value(2), "(M12x1, 10 Long)");
  ASSERT_EQ(form->Warnings().size(), 1U);
  EXPECT_EQ(form->Warnings()[0].message, "Diameter D is empty: 12 is used");
  QLocale::setDefault(QLocale::c());
}

// A menu opened from the keyboard shows the hint of its highlighted item at once, even with
// the pointer resting on a field.
TEST_F(Typing, MenuOpenedFromTheKeyboardShowsTheHintOfItsFirstItem) {
  auto form = OpenFresh(Program::Borevane);
  auto* status = Child<QStatusBar>(*form, "StatusBar1");
  auto* field = Child<QLineEdit>(*form, "toolDEdit");
  QTest::mouseMove(form.get(), field->mapTo(form.get(), QPoint(20, 8)));
  QApplication::processEvents();
  ASSERT_EQ(status->currentMessage(), " Diameter of Cutter Tips");
  form->activateWindow();
  field->setFocus();
  QTest::keyClick(form.get(), Qt::Key_F, Qt::AltModifier);
  auto* menu = Child<QMenu>(*form, "File1");
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  QTRY_COMPARE(status->currentMessage(), QString(" Save G Code as Text File"));
  QTest::keyClick(menu, Qt::Key_Escape);
  QTest::keyClick(form->menuBar(), Qt::Key_Escape);
}

}  // namespace
}  // namespace vane::window::test
