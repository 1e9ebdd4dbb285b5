// What was typed stays typed: a correction changes the value the program uses, never the
// field's text, and lasts exactly as long as its cause.

#include <gtest/gtest.h>

#include <QMenu>
#include <QPalette>
#include <QTest>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/job/JobWarnings.h"
#include "tests/RowName.h"
#include "tests/window/WindowFixture.h"

namespace vane::window::test {
namespace {

using Typed = std::vector<std::pair<const char*, const char*>>;  // edit name, text

struct CorrectionRow {
  const char* name;
  Program program;
  Typed setUp;         // typed first, no correction applies
  Typed cause;         // then this, which makes the correction apply
  const char* edit;    // the field whose value is corrected
  const char* header;  // the header's thread line while it applies
  const char* hint;    // the field's hint while it applies
  std::string_view code;
  Typed cure;               // then this, which removes the cause
  const char* curedHeader;  // and the thread line after it
};

const CorrectionRow kCorrectionRows[] = {
    {"diameter raised by the pitch",
     Program::Borevane,
     {{"DEdit", "10"}, {"PEdit", "1.5"}},
     {{"PEdit", "3"}},
     "DEdit",
     "(M10.896633371x3, 10 Long)",
     "10 is raised to 10.8966 for this cutter and pitch",
     core::kDiameterRaised,
     {{"PEdit", "1.5"}},
     "(M10x1.5, 10 Long)"},
    {"diameter raised by the cutter",
     Program::Borevane,
     {{"DEdit", "10"}, {"PEdit", "1.5"}},
     {{"toolDEdit", "9"}},
     "DEdit",
     "(M11.2733166855x1.5, 10 Long)",
     "10 is raised to 11.2733 for this cutter and pitch",
     core::kDiameterRaised,
     {{"toolDEdit", "6.35"}},
     "(M10x1.5, 10 Long)"},
    {"diameter raised for one start",
     Program::Borevane,
     {{"DEdit", "8"}, {"PEdit", "1.5"}, {"NEdit", "2"}},
     {{"NEdit", "1"}},
     "DEdit",
     "(M8.6233166855x1.5, 10 Long)",
     "8 is raised to 8.6233 for this cutter and pitch",
     core::kDiameterRaised,
     {{"NEdit", "2"}},
     "(M8x1.5, 10 Long)"},
    // A letter O for a zero: the field keeps the typo in sight until it is put right.
    {"diameter typed as 1O",
     Program::Borevane,
     {{"toolDEdit", "4"}},
     {{"DEdit", "1O"}},
     "DEdit",
     "(M5.515544457x1, 10 Long)",
     "1 is raised to 5.5155 for this cutter and pitch",
     core::kDiameterRaised,
     {{"DEdit", "10"}},
     "(M10x1, 10 Long)"},
    {"Borevane length longer than the tool",
     Program::Borevane,
     {},
     {{"LEdit", "13"}},
     "LEdit",
     "(M12x1, 12.5 Long)",
     "13 is cut to 12.5, the tool length TL",
     core::kLengthCut,
     {{"toolLEdit", "20"}},
     "(M12x1, 13 Long)"},
    {"Studvane length longer than the tool",
     Program::Studvane,
     {},
     {{"LEdit", "13"}},
     "LEdit",
     "(M12x1, 12.5 Long)",
     "13 is cut to 12.5, the tool length TL",
     core::kLengthCut,
     {{"toolLEdit", "20"}},
     "(M12x1, 13 Long)"},
    {"Studvane tool shortened below the length",
     Program::Studvane,
     {},
     {{"toolLEdit", "8"}},
     "LEdit",
     "(M12x1, 8 Long)",
     "10 is cut to 8, the tool length TL",
     core::kLengthCut,
     {{"toolLEdit", "12.5"}},
     "(M12x1, 10 Long)"},
};

class Correction : public WindowTest, public ::testing::WithParamInterface<CorrectionRow> {
 protected:
  // Types the texts as a user would, and notes the last text each field was given.
  void Type(const ThreadForm& form, const Typed& typed) {
    for (const auto& [edit, text] : typed) {
      Retype(Child<QLineEdit>(form, edit), QString::fromLatin1(text));
      typed_[edit] = QString::fromLatin1(text);
    }
  }
  std::map<std::string, QString> typed_;
};

bool Warned(const ThreadForm& form, std::string_view code) {
  for (const core::JobWarning& warning : form.Warnings()) {
    if (warning.code == code) return true;
  }
  return false;
}

// Every field shows what was typed into it, whatever the program uses.
void ExpectTextsAsTyped(const ThreadForm& form, const std::map<std::string, QString>& typed,
                        const char* when) {
  for (const auto& [edit, text] : typed)
    EXPECT_EQ(Child<QLineEdit>(form, edit.c_str())->text(), text) << edit << " " << when;
}

TEST_P(Correction, ChangesTheProgramNotTheFieldAndEndsWithItsCause) {
  const CorrectionRow& row = GetParam();
  auto form = OpenFresh(row.program);
  auto* edit = Child<QLineEdit>(*form, row.edit);
  const QColor plain = edit->palette().color(QPalette::Base);
  Type(*form, row.setUp);
  ASSERT_FALSE(Warned(*form, row.code)) << "the set-up alone corrects nothing";

  Type(*form, row.cause);
  EXPECT_EQ(MemoLines(*form).value(2), row.header) << "the header echoes the value used";
  EXPECT_TRUE(Warned(*form, row.code));
  EXPECT_EQ(edit->toolTip(), row.hint);
  EXPECT_NE(edit->palette().color(QPalette::Base), plain) << "the field shows the correction";
  // The edit ends, a menu opens: nothing is written into the field.
  QTest::keyClick(Child<QLineEdit>(*form, row.cause.back().first), Qt::Key_Return);
  emit Child<QMenu>(*form, "Edit1")->aboutToShow();
  ExpectTextsAsTyped(*form, typed_, "while the correction applies");

  Type(*form, row.cure);
  EXPECT_EQ(MemoLines(*form).value(2), row.curedHeader) << "the correction ends with its cause";
  EXPECT_FALSE(Warned(*form, row.code));
  EXPECT_EQ(edit->toolTip(), "");
  EXPECT_EQ(edit->palette().color(QPalette::Base), plain);
  ExpectTextsAsTyped(*form, typed_, "after the cause is gone");
  EXPECT_TRUE(boxes_.empty());
}

INSTANTIATE_TEST_SUITE_P(KeptAsTyped, Correction, ::testing::ValuesIn(kCorrectionRows),
                         tests::ByRowName{});

using KeptAsTyped = WindowTest;

// A pitch typed by mistake and put right gives the diameter typed back, in the program and in
// Data.ini; a correction in force at close comes back, with its warning, at the next start.
TEST_F(KeptAsTyped, DataIniKeepsWhatWasTypedSoTheNextStartCorrectsItAgain) {
  {
    auto form = OpenFresh(Program::Borevane);
    Retype(Child<QLineEdit>(*form, "DEdit"), "10");
    Retype(Child<QLineEdit>(*form, "LEdit"), "12");
    Retype(Child<QLineEdit>(*form, "PEdit"), "3");
    EXPECT_EQ(MemoLines(*form).value(2), "(M10.896633371x3, 12 Long)");
    Retype(Child<QLineEdit>(*form, "PEdit"), "1.5");
    EXPECT_EQ(MemoLines(*form).value(2), "(M10x1.5, 12 Long)");
    EXPECT_EQ(form->JobMessage(), "") << "an ISO M10x1.5 and nothing corrected";
    Retype(Child<QLineEdit>(*form, "PEdit"), "3");  // closed while the correction applies
  }
  const std::string settings = ReadSettings();
  EXPECT_NE(settings.find("\r\nD=10\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("\r\nP=3\r\n"), std::string::npos) << settings;

  auto form = Open(Program::Borevane);
  EXPECT_EQ(Child<QLineEdit>(*form, "DEdit")->text(), "10");
  EXPECT_EQ(MemoLines(*form).value(2), "(M10.896633371x3, 12 Long)");
  EXPECT_TRUE(Warned(*form, core::kDiameterRaised));
  Retype(Child<QLineEdit>(*form, "PEdit"), "1.5");
  EXPECT_EQ(MemoLines(*form).value(2), "(M10x1.5, 12 Long)");
  EXPECT_FALSE(Warned(*form, core::kDiameterRaised));
}

}  // namespace
}  // namespace vane::window::test
