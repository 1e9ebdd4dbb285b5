#include "window/listing/ListingEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionSlider>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "window/listing/BandedScrollBarStyle.h"
#include "window/output/OutputActions.h"

namespace vane::window {

namespace {

// The format beside the text of a copy or drag from this area: the selected text as it stands.
constexpr const char* kOwnSelectionFormat = "application/x-vane-listing-selection";

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A document stores a carriage return as a line break and reads a non-breaking space back as
// a space: a text holding either goes into the document, where it reads back as it always did.
bool DocumentAltersText(std::string_view text) {
  return std::memchr(text.data(), '\r', text.size()) != nullptr ||
         std::memchr(text.data(), '\xA0', text.size()) != nullptr;
}

// The keys that change the text; any other key only moves, selects, copies or is not ours.
bool EditsText(const QKeyEvent& key) {
  if (key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Cut) ||
      key.matches(QKeySequence::Delete) || key.matches(QKeySequence::DeleteStartOfWord) ||
      key.matches(QKeySequence::DeleteEndOfWord) || key.matches(QKeySequence::DeleteEndOfLine) ||
      key.matches(QKeySequence::DeleteCompleteLine) ||
      key.matches(QKeySequence::InsertParagraphSeparator) ||
      key.matches(QKeySequence::InsertLineSeparator)) {
    return true;
  }
  switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return true;
    default:
      break;
  }
  const QString text = key.text();
  return !text.isEmpty() && text.front().isPrint() &&
         (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) == 0;
}

}  // namespace

ListingEdit::ListingEdit(QWidget* parent) : QPlainTextEdit(parent) {
  // The background is filled here in strips low enough for Qt to fill each on this thread:
  // a taller fill is split over Qt's pool of worker threads, whose hand-over costs more than
  // the fill itself.
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // The vertical scroll bar, as tall as the area and repainted whenever a new listing changes
  // the line count, is likewise drawn in bands.
  BandedScrollBarStyle::Install(*verticalScrollBar());
  // A new range makes the area lay its scroll bars out again, raising both: each then repaints
  // whole, with the window beneath it, though only the slider moved. The lay-out changes nothing
  // for a scroll bar that is always shown (or never), so it is done only for one that comes and
  // goes with its range.
  for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
    if (disconnect(bar, SIGNAL(rangeChanged(int, int)), this, SLOT(_q_showOrHideScrollBars()))) {
      connect(bar, &QScrollBar::rangeChanged, this, &ListingEdit::ScrollBarRangeChanged,
              Qt::QueuedConnection);
    }
  }
  // Anything that puts text into the document while it is empty behind a shown listing (a
  // program's setPlainText) leaves the listing behind: the document is what the area holds.
  connect(document(), &QTextDocument::contentsChanged, this, [this] {
    if (viewing_ && !document()->isEmpty()) {
      viewing_ = false;
      viewport()->update();
    }
  });
}

void ListingEdit::ScrollBarRangeChanged() {
  const auto comesAndGoes = [](Qt::ScrollBarPolicy policy, const QScrollBar& bar) {
    QStyleOptionSlider option;
    option.initFrom(&bar);
    return policy == Qt::ScrollBarAsNeeded ||
           (policy == Qt::ScrollBarAlwaysOn &&
            bar.style()->styleHint(QStyle::SH_ScrollBar_Transient, &option, &bar) != 0);
  };
  if (comesAndGoes(verticalScrollBarPolicy(), *verticalScrollBar()) ||
      comesAndGoes(horizontalScrollBarPolicy(), *horizontalScrollBar())) {
    setVerticalScrollBarPolicy(verticalScrollBarPolicy());  // lays the scroll bars out again
  }
}

// --- What the area holds --------------------------------------------------------------------

void ListingEdit::ShowListing(std::string_view text, std::span<const std::size_t> lineStarts) {
  if (!document()->isEmpty()) {
    // An edited text (or one a document had to hold) gives way to the new listing.
    viewing_ = false;
    document()->setUndoRedoEnabled(false);
    setPlainText(QString());
    document()->setUndoRedoEnabled(true);
  }
  text_ = text;
  starts_ = lineStarts;
  anchor_ = position_ = 0;
  top_ = 0;
  desiredX_ = -1;
  pageY_ = -1;
  if (text.empty()) widest_ = 0;
  if (DocumentAltersText(text)) {
    const bool undo = document()->isUndoRedoEnabled();
    document()->setUndoRedoEnabled(false);
    setPlainText(Latin1(text));
    document()->setUndoRedoEnabled(undo);
    moveCursor(QTextCursor::Start);
    return;
  }
  viewing_ = true;
  const bool was = std::exchange(adjusting_, true);
  horizontalScrollBar()->setValue(0);
  adjusting_ = was;
  AdjustScrollBars();
  viewport()->update();
  RestartBlink(hasFocus());
}

QString ListingEdit::Text() const { return viewing_ ? Latin1(text_) : toPlainText(); }

bool ListingEdit::IsEmpty() const { return viewing_ ? text_.empty() : document()->isEmpty(); }

QByteArray ListingEdit::FileBytes() const {
  return viewing_ ? ListingFileBytes(text_) : ListingFileBytes(toPlainText());
}

int ListingEdit::CursorPosition() const {
  return viewing_ ? static_cast<int>(position_) : textCursor().position();
}

bool ListingEdit::HasSelection() const {
  return viewing_ ? anchor_ != position_ : textCursor().hasSelection();
}

QString ListingEdit::SelectedText() const {
  if (!viewing_) {
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
  }
  const std::size_t from = std::min(anchor_, position_);
  return Latin1(text_.substr(from, std::max(anchor_, position_) - from));
}

void ListingEdit::SelectAll() {
  if (!viewing_) {
    selectAll();
    return;
  }
  anchor_ = 0;
  MoveCursor(text_.size(), true, false, false);  // selecting all scrolls nowhere
}

void ListingEdit::Copy() {
  if (HasSelection()) QGuiApplication::clipboard()->setMimeData(createMimeDataFromSelection());
}

QByteArray ListingEdit::SelectedFileBytes() const { return ListingFileBytes(SelectedText()); }

QMimeData* ListingEdit::createMimeDataFromSelection() const {
  // The standard menu's Copy and a drag hand out what Copy does; the selection as it stands
  // rides along, so that a drop or paste back into this area inserts it without the CR LF.
  auto* data = new QMimeData;
  data->setText(ClipboardText(SelectedFileBytes()));
  data->setData(QString::fromLatin1(kOwnSelectionFormat), SelectedText().toUtf8());
  return data;
}

void ListingEdit::BecomeDocument() {
  if (!viewing_) return;
  const int top = static_cast<int>(top_);
  const int left = horizontalScrollBar()->value();
  viewing_ = false;
  blink_.stop();
  const QSignalBlocker quiet(this);  // the text is the same: no textChanged for it
  const bool undo = document()->isUndoRedoEnabled();
  document()->setUndoRedoEnabled(false);
  setPlainText(Latin1(text_));
  document()->setUndoRedoEnabled(undo);
  QTextCursor cursor(document());
  cursor.setPosition(static_cast<int>(anchor_));
  cursor.setPosition(static_cast<int>(position_), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
  verticalScrollBar()->setValue(top);
  horizontalScrollBar()->setValue(left);
}

// --- Lines ------------------------------------------------------------------------------------

std::size_t ListingEdit::LineStart(std::size_t line) const {
  return line < starts_.size() ? starts_[line] : text_.size();
}

std::string_view ListingEdit::LineText(std::size_t line) const {
  const std::size_t start = LineStart(line);
  const std::size_t end = line + 1 < LineCount() ? LineStart(line + 1) - 1 : text_.size();
  return text_.substr(start, end - start);
}

std::size_t ListingEdit::LineOf(std::size_t position) const {
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), position);
  if (position >= text_.size() && (text_.empty() || text_.back() == '\n')) return LineCount() - 1;
  return static_cast<std::size_t>(after - starts_.begin()) - 1;
}

const QTextLayout& ListingEdit::LaidOut(std::size_t line) const {
  const std::string_view text = LineText(line);
  if (const auto kept = laidOut_.find(text); kept != laidOut_.end()) return *kept->second;
  if (laidOut_.size() >= kLaidOutLines) laidOut_.clear();
  auto layout = std::make_unique<QTextLayout>(QString(), font(), viewport());
  LayOut(*layout, line);
  return *laidOut_.emplace(std::string(text), std::move(layout)).first->second;
}

void ListingEdit::LayOut(QTextLayout& layout, std::size_t line) const {
  const qreal margin = document()->documentMargin();
  layout.setText(Latin1(LineText(line)));
  layout.setFont(font());
  layout.setTextOption(document()->defaultTextOption());
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine row = layout.createLine();
  row.setLeadingIncluded(true);
  row.setLineWidth(qreal(INT_MAX) - 2 * margin);
  row.setPosition(QPointF(margin, 0));
  layout.endLayout();
}

qreal ListingEdit::LineTop(std::size_t line) const {
  const qreal first = top_ == 0 ? document()->documentMargin() : 0;
  return first + (static_cast<qreal>(line) - static_cast<qreal>(top_)) * lineHeight_;
}

// As many whole lines as fit above the bottom margin, the last line's margin included.
int ListingEdit::LinesInView() const {
  const qreal margin = document()->documentMargin();
  const qreal room = viewport()->height() - margin - 1 - margin;
  if (lineHeight_ <= 0 || room < lineHeight_) return 0;
  return static_cast<int>(std::floor(room / lineHeight_));
}

std::size_t ListingEdit::PositionAt(QPoint point) const {
  const qreal y = point.y() - LineTop(top_);
  std::size_t line = top_;
  if (y >= 0)
    line += static_cast<std::size_t>(y / lineHeight_);
  else if (top_ > 0)
    line -= std::min(top_, static_cast<std::size_t>(-y / lineHeight_) + 1);
  line = std::min(line, LineCount() - 1);
  return PositionAtX(line, point.x() + horizontalScrollBar()->value());
}

qreal ListingEdit::CursorX(std::size_t position) const {
  const std::size_t line = LineOf(position);
  QTextLayout layout(QString(), font(), viewport());
  LayOut(layout, line);
  return layout.lineAt(0).cursorToX(static_cast<int>(position - LineStart(line)));
}

std::size_t ListingEdit::PositionAtX(std::size_t line, qreal x) const {
  QTextLayout layout(QString(), font(), viewport());
  LayOut(layout, line);
  return LineStart(line) + static_cast<std::size_t>(layout.lineAt(0).xToCursor(x));
}

// --- Cursor and selection ---------------------------------------------------------------------

void ListingEdit::MoveCursor(std::size_t position, bool keepAnchor, bool keepX, bool show) {
  const bool hadSelection = HasSelection();
  const std::size_t before = position_;
  position_ = std::min(position, text_.size());
  if (!keepAnchor) anchor_ = position_;
  if (!keepX) desiredX_ = -1;
  pageY_ = -1;
  if (show) EnsureCursorVisible();
  RestartBlink(true);  // as the text area: a moved cursor shows at once
  viewport()->update();
  if (position_ != before) emit cursorPositionChanged();
  if (keepAnchor || hadSelection) emit selectionChanged();
  if (hadSelection != HasSelection()) emit copyAvailable(HasSelection());
}

void ListingEdit::EnsureCursorVisible() {
  // As the text area scrolls: a line above the view becomes the top one; a line that reaches
  // the bottom edge becomes the last whole line of the view.
  const std::size_t line = LineOf(position_);
  std::size_t top = top_;
  if (line < top_) {
    top = line;
  } else if (LineTop(line) + lineHeight_ >= viewport()->height()) {
    const auto fit = static_cast<std::size_t>(
        std::max(1.0, std::floor(viewport()->height() / std::max<qreal>(lineHeight_, 1))));
    top = line + 1 >= fit ? line + 1 - fit : 0;
  }
  if (top != top_) verticalScrollBar()->setValue(static_cast<int>(top));
  // Sideways as the text area does: the cursor just inside the visible width.
  QScrollBar& bar = *horizontalScrollBar();
  const qreal x = CursorX(position_);
  const int width = viewport()->width();
  if (x + document()->documentMargin() > widest_) {
    widest_ = x + document()->documentMargin();
    AdjustScrollBars();
  }
  if (x < bar.value()) bar.setValue(static_cast<int>(std::max<qreal>(0, x - width / 2.0)));
  if (x > bar.value() + width - 1) bar.setValue(static_cast<int>(x - width / 2.0));
}

// The navigation keys: each standard key that moves the cursor, with the one that selects as it
// moves.
enum class ListingEdit::KeyMove : std::uint8_t {
  Left,
  Right,
  WordLeft,
  WordRight,
  Up,
  Down,
  Home,
  End,
  Top,
  Bottom,
  PageUp,
  PageDown
};

namespace {

struct KeyBinding {
  QKeySequence::StandardKey move;
  QKeySequence::StandardKey select;
};

}  // namespace

std::optional<ListingEdit::KeyPress> ListingEdit::KeyPressOf(const QKeyEvent& event) {
  struct Row {
    KeyBinding keys;
    KeyMove move;
  };
  static const Row kRows[] = {
      {{QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar}, KeyMove::Left},
      {{QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar}, KeyMove::Right},
      {{QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord}, KeyMove::WordLeft},
      {{QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord}, KeyMove::WordRight},
      {{QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine}, KeyMove::Up},
      {{QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine}, KeyMove::Down},
      {{QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine}, KeyMove::Home},
      {{QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine}, KeyMove::End},
      {{QKeySequence::MoveToStartOfBlock, QKeySequence::SelectStartOfBlock}, KeyMove::Home},
      {{QKeySequence::MoveToEndOfBlock, QKeySequence::SelectEndOfBlock}, KeyMove::End},
      {{QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument}, KeyMove::Top},
      {{QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument}, KeyMove::Bottom},
      {{QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage}, KeyMove::PageUp},
      {{QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage}, KeyMove::PageDown},
  };
  for (const Row& row : kRows) {
    if (event.matches(row.keys.move)) return KeyPress{row.move, false};
    if (event.matches(row.keys.select)) return KeyPress{row.move, true};
  }
  return std::nullopt;
}

// Moves the cursor for a navigation key; false for any other key.
bool ListingEdit::MoveByKey(QKeyEvent* event) {
  const std::optional<KeyPress> press = KeyPressOf(*event);
  if (!press) return false;
  const std::size_t line = LineOf(position_);
  std::size_t to = 0;
  bool keepX = false;
  bool paging = false;
  switch (press->move) {
    case KeyMove::Left:
    case KeyMove::Right:
      to = CharTarget(press->move == KeyMove::Right, press->select);
      break;
    case KeyMove::WordLeft:
    case KeyMove::WordRight:
      to = WordTarget(press->move == KeyMove::WordRight);
      break;
    case KeyMove::Up:
    case KeyMove::Down:
      to = LineTarget(press->move == KeyMove::Down ? 1 : -1);
      keepX = true;
      break;
    case KeyMove::Home:
      to = LineStart(line);
      break;
    case KeyMove::End:
      to = LineStart(line) + LineText(line).size();
      break;
    case KeyMove::Top:
      to = 0;
      break;
    case KeyMove::Bottom:
      to = text_.size();
      break;
    case KeyMove::PageUp:
    case KeyMove::PageDown:
      to = PageTarget(press->move == KeyMove::PageDown);
      keepX = true;
      paging = true;
      break;
  }
  const qreal pageY = pageY_;
  MoveCursor(to, press->select, keepX);
  if (paging) pageY_ = pageY;
  if (press->select) OfferSelection();
  return true;
}

// A step left or right; without Shift a selection collapses to its edge on that side.
std::size_t ListingEdit::CharTarget(bool right, bool select) const {
  if (!select && HasSelection())
    return right ? std::max(anchor_, position_) : std::min(anchor_, position_);
  if (right) return std::min(position_ + 1, text_.size());
  return position_ > 0 ? position_ - 1 : 0;
}

// To the start of the word before or after the cursor, over line ends as the text area does.
std::size_t ListingEdit::WordTarget(bool right) const {
  const std::size_t line = LineOf(position_);
  const std::size_t start = LineStart(line);
  const auto offset = static_cast<int>(position_ - start);
  QTextLayout layout(QString(), font(), viewport());
  LayOut(layout, line);
  if (!right) {
    return offset == 0 ? (line == 0 ? 0 : start - 1)
                       : start + static_cast<std::size_t>(
                                     layout.previousCursorPosition(offset, QTextLayout::SkipWords));
  }
  return static_cast<std::size_t>(offset) == LineText(line).size()
             ? std::min(position_ + 1, text_.size())
             : start + static_cast<std::size_t>(
                           layout.nextCursorPosition(offset, QTextLayout::SkipWords));
}

// The line `by` lines away, at the place Up and Down aim for; the cursor stays at the ends.
std::size_t ListingEdit::LineTarget(std::ptrdiff_t by) {
  const auto target = static_cast<std::ptrdiff_t>(LineOf(position_)) + by;
  if (target < 0 || target >= static_cast<std::ptrdiff_t>(LineCount())) return position_;
  if (desiredX_ < 0) desiredX_ = CursorX(position_);
  return PositionAtX(static_cast<std::size_t>(target), desiredX_);
}

// A page is the lines wholly in view; the view scrolls by it and the cursor keeps its place in
// the view, where it stood when the first of these page keys was pressed.
std::size_t ListingEdit::PageTarget(bool down) {
  const std::size_t line = LineOf(position_);
  const qreal margin = document()->documentMargin();
  const qreal room = viewport()->height() - (top_ == 0 ? margin : 0);
  const qreal step = std::max<qreal>(lineHeight_, 1);
  const auto page = static_cast<std::ptrdiff_t>(std::max(1.0, std::floor(room / step)));
  const auto oldTop = static_cast<std::ptrdiff_t>(top_);
  const auto last = static_cast<std::ptrdiff_t>(LineCount()) - 1;
  std::ptrdiff_t newTop = oldTop;
  std::ptrdiff_t target = 0;
  if (pageY_ < 0) pageY_ = LineTop(line);
  const qreal cursorY = pageY_;
  if (down) {
    target = last;
    if (oldTop + page <= last) {
      newTop = std::min<std::ptrdiff_t>(oldTop + page, verticalScrollBar()->maximum());
      // The first line at or below the cursor's place; one line down at least.
      const qreal first = newTop == 0 ? margin : 0;
      const auto below =
          static_cast<std::ptrdiff_t>(std::ceil(std::max<qreal>(0, cursorY - first) / step));
      target = std::clamp(newTop + below, static_cast<std::ptrdiff_t>(line) + 1, last);
    }
  } else if (oldTop > 0) {
    newTop = std::max<std::ptrdiff_t>(0, oldTop - page);
    // The last line at or above the cursor's place; one line up at least.
    const qreal first = newTop == 0 ? margin : 0;
    const auto above = static_cast<std::ptrdiff_t>(std::floor((cursorY - first) / step));
    target = std::clamp(newTop + above, std::ptrdiff_t{0},
                        std::max<std::ptrdiff_t>(0, static_cast<std::ptrdiff_t>(line) - 1));
  }
  if (desiredX_ < 0) desiredX_ = CursorX(position_);
  verticalScrollBar()->setValue(static_cast<int>(newTop));
  return PositionAtX(static_cast<std::size_t>(target), desiredX_);
}

void ListingEdit::OfferSelection() const {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard->supportsSelection() && HasSelection())
    clipboard->setText(SelectedText(), QClipboard::Selection);
}

void ListingEdit::RestartBlink(bool on) {
  cursorOn_ = on;
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  if (viewing_ && hasFocus() && flash >= 2) {
    blink_.start(flash / 2, this);
  } else {
    blink_.stop();
  }
}

// --- Scrolling and drawing --------------------------------------------------------------------

void ListingEdit::AdjustScrollBars() {
  if (!viewing_) return;
  lineHeight_ = 0;
  QTextLayout probe(QStringLiteral("0"), font(), viewport());
  probe.setTextOption(document()->defaultTextOption());
  probe.beginLayout();
  QTextLine row = probe.createLine();
  row.setLeadingIncluded(true);
  probe.endLayout();
  lineHeight_ = row.height();

  const bool was = std::exchange(adjusting_, true);
  const auto inView = std::min<std::size_t>(static_cast<std::size_t>(LinesInView()), LineCount());
  const auto most = static_cast<int>(LineCount() - inView);
  QScrollBar& down = *verticalScrollBar();
  down.setRange(0, std::max(0, most));
  down.setPageStep(static_cast<int>(inView));
  top_ = std::min(top_, static_cast<std::size_t>(std::max(0, most)));
  down.setValue(static_cast<int>(top_));
  QScrollBar& across = *horizontalScrollBar();
  const int left = across.value();
  across.setRange(0, std::max(0, static_cast<int>(widest_) - viewport()->width()));
  across.setPageStep(viewport()->width());
  across.setValue(left);
  adjusting_ = was;
}

void ListingEdit::paintEvent(QPaintEvent* event) {
  const QRect area = event->rect();
  QPainter painter(viewport());
  const QBrush background = viewport()->palette().brush(viewport()->backgroundRole());
  constexpr int kStrip = 64;  // rows Qt fills without its worker threads
  for (int top = area.top(); top <= area.bottom(); top += kStrip)
    painter.fillRect(
        QRect(area.left(), top, area.width(), std::min(kStrip, area.bottom() + 1 - top)),
        background);
  if (!viewing_) {
    painter.end();
    QPlainTextEdit::paintEvent(event);
    return;
  }
  painter.setClipRect(area);
  const QPointF offset(-horizontalScrollBar()->value(), 0);
  const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
  QTextCharFormat selected;
  selected.setBackground(palette().brush(group, QPalette::Highlight));
  selected.setForeground(palette().brush(group, QPalette::HighlightedText));
  const std::size_t from = std::min(anchor_, position_);
  const std::size_t to = std::max(anchor_, position_);
  const qreal margin = document()->documentMargin();
  qreal widest = widest_;
  // Lines are kept laid out for one font, resolution and tab width: another lays them out anew.
  if (const QString key = font().key() + u' ' + QString::number(viewport()->logicalDpiY()) + u' ' +
                          QString::number(document()->defaultTextOption().tabStopDistance());
      key != laidOutFor_) {
    laidOut_.clear();
    laidOutFor_ = key;
  }
  for (std::size_t line = top_; line < LineCount(); ++line) {
    const qreal top = LineTop(line);
    if (top > viewport()->height()) break;
    if (top + lineHeight_ < area.top() || top > area.bottom()) continue;
    const QTextLayout& layout = LaidOut(line);
    widest = std::max(widest, layout.lineAt(0).naturalTextWidth() + 2 * margin);
    const std::size_t start = LineStart(line);
    const std::size_t length = LineText(line).size() + 1;  // its line break
    QList<QTextLayout::FormatRange> selections;
    if (from < start + length && to > start && to > from) {
      const std::size_t first = std::max(from, start) - start;
      selections.append({static_cast<int>(first),
                         static_cast<int>(std::min(to - start, length) - first), selected});
    }
    const QPointF at = offset + QPointF(0, top);
    layout.draw(&painter, at, selections, area);
    if (cursorOn_ && position_ >= start && position_ < start + length)
      layout.drawCursor(&painter, at, static_cast<int>(position_ - start), cursorWidth());
  }
  if (widest > widest_) {
    widest_ = widest;
    widen_.start(0, this);  // the scroll bar follows once this paint is done
  }
}

void ListingEdit::scrollContentsBy(int dx, int dy) {
  if (!viewing_) {
    QPlainTextEdit::scrollContentsBy(dx, dy);
    return;
  }
  if (!adjusting_) top_ = static_cast<std::size_t>(verticalScrollBar()->value());
  viewport()->update();
}

// The text area sets its scroll bars from its (empty) document on these events: the view keeps
// its own.
void ListingEdit::resizeEvent(QResizeEvent* event) {
  const int left = horizontalScrollBar()->value();
  const bool was = std::exchange(adjusting_, true);
  QPlainTextEdit::resizeEvent(event);
  adjusting_ = was;
  if (viewing_) {
    horizontalScrollBar()->setValue(left);
    AdjustScrollBars();
  }
}

void ListingEdit::showEvent(QShowEvent* event) {
  const int left = horizontalScrollBar()->value();
  const bool was = std::exchange(adjusting_, true);
  QPlainTextEdit::showEvent(event);
  adjusting_ = was;
  if (viewing_) {
    horizontalScrollBar()->setValue(left);
    AdjustScrollBars();
  }
}

void ListingEdit::changeEvent(QEvent* event) {
  const int left = horizontalScrollBar()->value();
  const bool was = std::exchange(adjusting_, true);
  QPlainTextEdit::changeEvent(event);
  adjusting_ = was;
  if (viewing_) {
    if (event->type() == QEvent::FontChange) widest_ = 0;
    horizontalScrollBar()->setValue(left);
    AdjustScrollBars();
    viewport()->update();
  }
}

// --- Input --------------------------------------------------------------------------------------

void ListingEdit::keyPressEvent(QKeyEvent* event) {
  if (viewing_) {
    if (event->matches(QKeySequence::SelectAll)) {
      SelectAll();
      OfferSelection();
      return;
    }
    if (MoveByKey(event)) return;
    if (EditsText(*event)) BecomeDocument();
  }
  if (event->matches(QKeySequence::Copy) ||
      (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ControlModifier)) {
    if (!copyCheck_ || copyCheck_()) Copy();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void ListingEdit::inputMethodEvent(QInputMethodEvent* event) {
  BecomeDocument();
  QPlainTextEdit::inputMethodEvent(event);
}

void ListingEdit::mousePressEvent(QMouseEvent* event) {
  if (!viewing_) {
    // A press inside the selection may start a drag of it, which is a copy.
    const QTextCursor selection = textCursor();
    const int at = cursorForPosition(event->position().toPoint()).position();
    dragFrom_ = event->button() == Qt::LeftButton && selection.hasSelection() &&
                        at >= selection.selectionStart() && at <= selection.selectionEnd()
                    ? std::optional<QPoint>(event->position().toPoint())
                    : std::nullopt;
    dragRefused_ = false;
    QPlainTextEdit::mousePressEvent(event);
    return;
  }
  if (event->button() == Qt::MiddleButton) {  // pastes the primary selection
    BecomeDocument();
    QPlainTextEdit::mousePressEvent(event);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  selecting_ = true;
  MoveCursor(PositionAt(event->position().toPoint()),
             (event->modifiers() & Qt::ShiftModifier) != 0);
}

void ListingEdit::mouseMoveEvent(QMouseEvent* event) {
  if (!viewing_) {
    // A drag of the selection asks as the copy key does, before it starts.
    if (dragFrom_ && (event->buttons() & Qt::LeftButton) != 0 &&
        (event->position().toPoint() - *dragFrom_).manhattanLength() >=
            QApplication::startDragDistance()) {
      dragFrom_.reset();
      dragRefused_ = copyCheck_ && !copyCheck_();
    }
    if (dragRefused_) return;
    QPlainTextEdit::mouseMoveEvent(event);
    return;
  }
  if (selecting_ && (event->buttons() & Qt::LeftButton) != 0)
    MoveCursor(PositionAt(event->position().toPoint()), true);
}

void ListingEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (!viewing_) {
    dragFrom_.reset();
    dragRefused_ = false;
    QPlainTextEdit::mouseReleaseEvent(event);
    return;
  }
  if (selecting_) OfferSelection();
  selecting_ = false;
}

void ListingEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!viewing_) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  // The word under the pointer, as the text area selects it.
  const std::size_t at = PositionAt(event->position().toPoint());
  const std::size_t line = LineOf(at);
  const std::size_t start = LineStart(line);
  QTextLayout layout(QString(), font(), viewport());
  LayOut(layout, line);
  const auto offset = static_cast<int>(at - start);
  const QString& text = layout.text();
  int first = offset;
  int last = offset;
  const auto isWord = [&](int i) {
    return i >= 0 && i < text.size() && text[i].isLetterOrNumber();
  };
  if (isWord(offset) || isWord(offset - 1)) {
    while (isWord(first - 1)) --first;
    while (isWord(last)) ++last;
  }
  anchor_ = start + static_cast<std::size_t>(first);
  MoveCursor(start + static_cast<std::size_t>(last), true);
  OfferSelection();
}

void ListingEdit::contextMenuEvent(QContextMenuEvent* event) {
  // The standard menu edits the document: it gets one.
  BecomeDocument();
  const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
  // Its Copy asks as the copy key does.
  for (QAction* item : menu->actions()) {
    if (item->objectName() != QLatin1String("edit-copy")) continue;
    disconnect(item, &QAction::triggered, nullptr, nullptr);
    connect(item, &QAction::triggered, this, [this] {
      if (!copyCheck_ || copyCheck_()) Copy();
    });
  }
  if (menuRunner_) {
    menuRunner_(*menu, event->globalPos());
  } else {
    menu->exec(event->globalPos());
  }
}

void ListingEdit::dragEnterEvent(QDragEnterEvent* event) {
  if (viewing_ && canInsertFromMimeData(event->mimeData())) BecomeDocument();
  QPlainTextEdit::dragEnterEvent(event);
}

void ListingEdit::insertFromMimeData(const QMimeData* source) {
  BecomeDocument();
  const QString own = QString::fromLatin1(kOwnSelectionFormat);
  if (source->hasFormat(own)) {
    QTextCursor cursor = textCursor();
    cursor.insertText(QString::fromUtf8(source->data(own)));
    setTextCursor(cursor);
    ensureCursorVisible();
    return;
  }
  QPlainTextEdit::insertFromMimeData(source);
}

void ListingEdit::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  if (viewing_) {
    RestartBlink(true);
    viewport()->update();
  }
}

void ListingEdit::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  if (viewing_) {
    RestartBlink(false);
    viewport()->update();
  }
}

void ListingEdit::timerEvent(QTimerEvent* event) {
  if (event->timerId() == widen_.timerId()) {
    widen_.stop();
    AdjustScrollBars();
    return;
  }
  if (event->timerId() != blink_.timerId()) {
    QPlainTextEdit::timerEvent(event);
    return;
  }
  cursorOn_ = !cursorOn_;
  viewport()->update();
}

}  // namespace vane::window
