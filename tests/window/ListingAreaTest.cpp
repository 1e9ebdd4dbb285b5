// Memo1 draws a new listing straight from its buffer. Keys and the pointer must move, select
// and scroll in it as they do in an ordinary text area holding the same text (the area Memo1
// was), the first edit must land where the cursor stood, and the listing must look the same.

#include <gtest/gtest.h>

#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "WindowFixture.h"
#include "tests/RowName.h"

namespace vane::window::test {
namespace {

// An ordinary text area holding what Memo1 holds, with Memo1's font, size and scroll bars.
class PlainArea {
 public:
  explicit PlainArea(const ListingEdit& memo) {
    area_.setLineWrapMode(QPlainTextEdit::NoWrap);
    area_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area_.setFont(memo.font());
    area_.resize(memo.size());
    area_.show();
    Reset(memo);
  }
  void Reset(const ListingEdit& memo) { area_.setPlainText(memo.Text()); }
  QPlainTextEdit* operator->() { return &area_; }
  QPlainTextEdit* get() { return &area_; }
  [[nodiscard]] QString SelectedText() const {
    return area_.textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
  }

 private:
  QPlainTextEdit area_;
};

struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

class ListingArea : public WindowTest {
 protected:
  // A new listing: Memo1 back at its start, drawn from the buffer.
  void Recalculate(ThreadForm& form) {
    auto* pitch = Child<QLineEdit>(form, "PEdit");
    QTest::keyClick(pitch, Qt::Key_0);
    QTest::keyClick(pitch, Qt::Key_Backspace);
  }
};

struct KeyRow {
  const char* name;
  std::vector<Key> keys;
};

const KeyRow kKeyRows[] = {
    {"down twice and to the end of the line", {{Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_End}}},
    {"right thrice, then two characters selected",
     {{Qt::Key_Right},
      {Qt::Key_Right},
      {Qt::Key_Right},
      {Qt::Key_Right, Qt::ShiftModifier},
      {Qt::Key_Right, Qt::ShiftModifier}}},
    {"two whole lines selected",
     {{Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Down, Qt::ShiftModifier}}},
    {"a line selected back to its start",
     {{Qt::Key_Down}, {Qt::Key_End}, {Qt::Key_Home, Qt::ShiftModifier}}},
    {"end of the line, then right crosses the line break", {{Qt::Key_End}, {Qt::Key_Right}}},
    {"left ends a selection at its start", {{Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Left}}},
    {"right ends a selection at its end", {{Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Right}}},
    {"words",
     {{Qt::Key_Right, Qt::ControlModifier},
      {Qt::Key_Right, Qt::ControlModifier},
      {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier}}},
    {"word back over a line break", {{Qt::Key_Down}, {Qt::Key_Left, Qt::ControlModifier}}},
    {"down keeps the column over shorter lines",
     {{Qt::Key_End}, {Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Down}}},
    {"end of the listing", {{Qt::Key_End, Qt::ControlModifier}}},
    {"end and back to the start",
     {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Home, Qt::ControlModifier}}},
    {"up from the end selects the last line",
     {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Up, Qt::ShiftModifier}}},
    {"a page down", {{Qt::Key_PageDown}}},
    {"two pages down and one up", {{Qt::Key_PageDown}, {Qt::Key_PageDown}, {Qt::Key_PageUp}}},
    {"a page selected from the end upwards",
     {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_PageUp, Qt::ShiftModifier}}},
    {"select all", {{Qt::Key_A, Qt::ControlModifier}}},
};

class ListingAreaKeys : public ListingArea, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(ListingAreaKeys, MoveSelectAndEditAsInAPlainTextArea) {
  const KeyRow& row = GetParam();
  auto form = OpenFresh(Program::Borevane);
  auto* memo = Child<ListingEdit>(*form, "Memo1");
  PlainArea plain(*memo);
  Recalculate(*form);
  ASSERT_TRUE(memo->ShowsBuffer());
  plain.Reset(*memo);
  for (const Key& key : row.keys) {
    QTest::keyClick(memo, key.key, key.modifiers);
    QTest::keyClick(plain.get(), key.key, key.modifiers);
  }
  EXPECT_EQ(memo->CursorPosition(), plain->textCursor().position());
  EXPECT_EQ(memo->SelectedText(), plain.SelectedText());
  EXPECT_EQ(memo->verticalScrollBar()->value(), plain->verticalScrollBar()->value());
  EXPECT_TRUE(memo->ShowsBuffer()) << "moving is no edit";

  // The first edit replaces the selection, or goes in where the cursor stands.
  QTest::keyClicks(memo, "#");
  QTest::keyClicks(plain.get(), "#");
  EXPECT_FALSE(memo->ShowsBuffer());
  EXPECT_EQ(memo->Text(), plain->toPlainText());
  EXPECT_EQ(memo->CursorPosition(), plain->textCursor().position());
  EXPECT_EQ(memo->verticalScrollBar()->value(), plain->verticalScrollBar()->value());
}

INSTANTIATE_TEST_SUITE_P(ListingArea, ListingAreaKeys, ::testing::ValuesIn(kKeyRows),
                         tests::ByRowName{});

struct PointerRow {
  const char* name;
  QPoint press;
  QPoint release;  // a drag when it differs from press
  bool shiftClickAfter = false;
  bool doubleClick = false;
};

const PointerRow kPointerRows[] = {
    {"top left corner", {1, 1}, {1, 1}},
    {"inside the first line", {60, 8}, {60, 8}},
    {"a later line", {200, 100}, {200, 100}},
    {"right of a line's end", {700, 40}, {700, 40}},
    {"below the last line", {30, 260}, {30, 260}},
    {"dragged over lines", {40, 20}, {150, 120}},
    {"dragged backwards", {150, 120}, {40, 20}},
    {"shift-click extends", {40, 20}, {40, 20}, true},
    {"double click selects a word", {30, 40}, {30, 40}, false, true},
};

class ListingAreaPointer : public ListingArea, public ::testing::WithParamInterface<PointerRow> {};

TEST_P(ListingAreaPointer, PlacesAndSelectsAsInAPlainTextArea) {
  const PointerRow& row = GetParam();
  auto form = OpenFresh(Program::Studvane);
  auto* memo = Child<ListingEdit>(*form, "Memo1");
  PlainArea plain(*memo);
  Recalculate(*form);
  plain.Reset(*memo);
  for (QWidget* area : {memo->viewport(), plain->viewport()}) {
    if (row.doubleClick) {
      QTest::mouseDClick(area, Qt::LeftButton, {}, row.press);
      continue;
    }
    QTest::mousePress(area, Qt::LeftButton, {}, row.press);
    if (row.release != row.press) QTest::mouseMove(area, row.release);
    QTest::mouseRelease(area, Qt::LeftButton, {}, row.release);
    if (row.shiftClickAfter)
      QTest::mouseClick(area, Qt::LeftButton, Qt::ShiftModifier, QPoint(120, 90));
  }
  EXPECT_EQ(memo->CursorPosition(), plain->textCursor().position());
  EXPECT_EQ(memo->SelectedText(), plain.SelectedText());
  EXPECT_TRUE(memo->ShowsBuffer());
}

INSTANTIATE_TEST_SUITE_P(ListingArea, ListingAreaPointer, ::testing::ValuesIn(kPointerRows),
                         tests::ByRowName{});

// Font, margins, line spacing, selection colours: the listing drawn from its buffer is the
// picture the text area draws of the same text, at the top and scrolled to the end.
struct ViewRow {
  const char* name;
  std::vector<Key> keys;  // from the top of a new listing
};

const ViewRow kViews[] = {
    {"top", {}},
    {"two lines and a character selected",
     {{Qt::Key_Down, Qt::ShiftModifier},
      {Qt::Key_Down, Qt::ShiftModifier},
      {Qt::Key_Right, Qt::ShiftModifier}}},
    {"the last line selected at the end",
     {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Up, Qt::ShiftModifier}}},
};

// Each view in each program.
class ListingAreaView : public ListingArea,
                        public ::testing::WithParamInterface<std::tuple<Program, ViewRow>> {};

TEST_P(ListingAreaView, LooksAsThePlainTextAreaDrawsIt) {
  const Program program = std::get<0>(GetParam());
  const ViewRow& view = std::get<1>(GetParam());
  auto form = OpenFresh(program);
  auto* memo = Child<ListingEdit>(*form, "Memo1");
  PlainArea plain(*memo);
  Recalculate(*form);
  plain.Reset(*memo);
  for (const Key& key : view.keys) {
    QTest::keyClick(memo, key.key, key.modifiers);
    QTest::keyClick(plain.get(), key.key, key.modifiers);
  }
  memo->clearFocus();
  plain->clearFocus();
  const QImage drawn = memo->viewport()->grab().toImage();
  const QImage expected = plain->viewport()->grab().toImage();
  EXPECT_EQ(drawn.size(), expected.size());
  EXPECT_TRUE(drawn == expected);
  // The vertical scroll bar, drawn in bands, too.
  EXPECT_TRUE(memo->verticalScrollBar()->grab().toImage() ==
              plain->verticalScrollBar()->grab().toImage());
}

std::string ViewName(const ::testing::TestParamInfo<ListingAreaView::ParamType>& info) {
  return (std::get<0>(info.param) == Program::Borevane ? "Borevane_" : "Studvane_") +
         tests::RowName(std::get<1>(info.param).name);
}

INSTANTIATE_TEST_SUITE_P(ListingArea, ListingAreaView,
                         ::testing::Combine(kBothPrograms, ::testing::ValuesIn(kViews)), ViewName);

// The lines drawn before are kept laid out: a new font must still draw every line in it.
TEST_F(ListingArea, ANewFontDrawsEveryLineInIt) {
  auto form = OpenFresh(Program::Borevane);
  auto* memo = Child<ListingEdit>(*form, "Memo1");
  (void)memo->viewport()->grab();  // the lines laid out in the window's font
  QFont larger = memo->font();
  larger.setPixelSize(larger.pixelSize() > 0 ? larger.pixelSize() + 5 : 16);
  memo->setFont(larger);
  PlainArea plain(*memo);
  memo->clearFocus();
  plain->clearFocus();
  EXPECT_TRUE(memo->viewport()->grab().toImage() == plain->viewport()->grab().toImage());
}

// A scroll bar shown as needed comes with a listing longer than the area and goes with a short
// one, as in an ordinary text area.
TEST_F(ListingArea, ScrollBarShownAsNeededFollowsTheListing) {
  ListingEdit area;
  area.setLineWrapMode(QPlainTextEdit::NoWrap);
  area.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area.resize(300, 120);
  area.show();
  const auto listing = [](int lines) {
    std::pair<std::string, std::vector<std::size_t>> text;
    for (int line = 0; line < lines; ++line) {
      text.second.push_back(text.first.size());
      text.first += "G1 X" + std::to_string(line) + "\n";
    }
    return text;
  };
  const auto shortOne = listing(2);
  const auto longOne = listing(200);
  for (const auto* shown : {&longOne, &shortOne, &longOne}) {
    area.ShowListing(shown->first, shown->second);
    QCoreApplication::processEvents();
    EXPECT_EQ(area.verticalScrollBar()->isVisible(), shown == &longOne)
        << shown->second.size() << " lines";
  }
}

}  // namespace
}  // namespace vane::window::test
