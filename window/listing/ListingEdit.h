#pragma once
// The listing area (Memo1): an editable plain-text area that shows a generated listing straight
// from its text buffer, drawing only the lines in view. No text document is built for a shown
// listing; the first keystroke, paste or drop that edits it turns it into an ordinary text
// document holding the same text, with the cursor, selection and scroll position kept, and from
// then on it is a QPlainTextEdit like any other until the next listing is shown.
//
// While it shows a listing the document of the QPlainTextEdit is empty: read what the area
// holds through Text(), IsEmpty(), CursorPosition() and SelectedText() rather than through the
// document or textCursor(). Positions count characters from the start of the text, line breaks
// included, as a QTextCursor's do once the text is a document.

#include <QBasicTimer>
#include <QByteArray>
#include <QPlainTextEdit>
#include <QPoint>
#include <QString>
#include <QTextLayout>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

class QMenu;

namespace vane::window {

class ListingEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit ListingEdit(QWidget* parent = nullptr);

  /// Shows `text` (single-byte characters, every line ended by "\n"; `lineStarts` where each
  /// line starts) in place of whatever the area held: the cursor at the start, nothing selected,
  /// scrolled to the top left. Both must stay unchanged until the next ShowListing.
  /// A text holding a character a text document would store otherwise (a carriage return, a
  /// non-breaking space) is set into the document at once, so that it reads back as it always did.
  void ShowListing(std::string_view text, std::span<const std::size_t> lineStarts);

  /// True while the area draws a shown listing from its buffer (no keystroke has edited it).
  [[nodiscard]] bool ShowsBuffer() const { return viewing_; }
  /// What the area holds, lines joined by "\n" (QPlainTextEdit::toPlainText of the same text).
  [[nodiscard]] QString Text() const;
  [[nodiscard]] bool IsEmpty() const;
  /// The bytes of a toolpath file holding Text() (ListingFileBytes of it), read from the buffer
  /// while the listing was not edited.
  [[nodiscard]] QByteArray FileBytes() const;
  [[nodiscard]] int CursorPosition() const;
  [[nodiscard]] bool HasSelection() const;
  /// The selected characters, line breaks as "\n".
  [[nodiscard]] QString SelectedText() const;
  /// Selects everything, the cursor at the end; the focus stays where it is.
  void SelectAll();
  /// Puts the bytes Save would write for the selected text on the clipboard, as text
  /// (ClipboardText of ListingFileBytes): every line ended by CR LF. Nothing without a selection.
  /// The standard menu's Copy and Ctrl+C do the same.
  void Copy();
  /// Asked before the copy key (Ctrl+C, Ctrl+Insert), the Copy of the area's own menu or a drag
  /// of the selection copies: false keeps the clipboard as it was and starts no drag. Unset:
  /// they always copy.
  void SetCopyCheck(std::function<bool()> check) { copyCheck_ = std::move(check); }
  /// Runs the area's own menu (the window's RunMenu); unset: QMenu::exec.
  void SetMenuRunner(std::function<void(QMenu& menu, QPoint at)> runner) {
    menuRunner_ = std::move(runner);
  }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  [[nodiscard]] QMimeData* createMimeDataFromSelection() const override;

 private:
  /// The bytes Save would write for the selected text.
  [[nodiscard]] QByteArray SelectedFileBytes() const;
  /// Sets the shown listing into the document (the first edit): same text, cursor, selection
  /// and scroll position; textChanged is not emitted for it.
  void BecomeDocument();
  /// Lays the scroll bars out again after a range changed, where that can show or hide one.
  void ScrollBarRangeChanged();
  [[nodiscard]] std::size_t LineCount() const { return starts_.size() + 1; }
  [[nodiscard]] std::size_t LineStart(std::size_t line) const;
  [[nodiscard]] std::string_view LineText(std::size_t line) const;
  [[nodiscard]] std::size_t LineOf(std::size_t position) const;
  /// Lays out one line as the plain-text document lays out a block.
  void LayOut(QTextLayout& layout, std::size_t line) const;
  /// The line laid out, kept by its text: most lines of a new listing are lines of the one
  /// before, and laying a line out (shaping its text) is most of what drawing it costs.
  [[nodiscard]] const QTextLayout& LaidOut(std::size_t line) const;
  [[nodiscard]] qreal LineTop(std::size_t line) const;  // in the viewport
  [[nodiscard]] int LinesInView() const;
  [[nodiscard]] std::size_t PositionAt(QPoint point) const;
  [[nodiscard]] qreal CursorX(std::size_t position) const;
  [[nodiscard]] std::size_t PositionAtX(std::size_t line, qreal x) const;
  void MoveCursor(std::size_t position, bool keepAnchor, bool keepX = false, bool show = true);
  enum class KeyMove : std::uint8_t;
  struct KeyPress {
    KeyMove move;
    bool select;  // Shift: the selection grows with the move
  };
  /// The move a navigation key asks for; none for any other key.
  [[nodiscard]] static std::optional<KeyPress> KeyPressOf(const QKeyEvent& event);
  bool MoveByKey(QKeyEvent* event);
  [[nodiscard]] std::size_t CharTarget(bool right, bool select) const;
  [[nodiscard]] std::size_t WordTarget(bool right) const;
  std::size_t LineTarget(std::ptrdiff_t by);
  std::size_t PageTarget(bool down);
  void EnsureCursorVisible();
  void AdjustScrollBars();
  void MeasureLinesInView();
  void RestartBlink(bool on);   // the cursor shown (on) or hidden, blinking while focused
  void OfferSelection() const;  // the X11 primary selection

  bool viewing_ = false;
  std::function<bool()> copyCheck_;
  std::function<void(QMenu& menu, QPoint at)> menuRunner_;
  std::optional<QPoint> dragFrom_;  // a left press inside the selection of the document
  bool dragRefused_ = false;        // its drag was refused: no further move until the release
  bool adjusting_ = false;          // the base class is resetting the scroll bars: the view stays
  std::string_view text_;
  std::span<const std::size_t> starts_;
  std::size_t anchor_ = 0;
  std::size_t position_ = 0;
  std::size_t top_ = 0;  // the first line in view
  qreal desiredX_ = -1;  // where Up and Down aim, kept while moving between lines
  qreal pageY_ = -1;     // where Page Up and Page Down keep the cursor in the view
  qreal lineHeight_ = 0;
  qreal widest_ = 0;  // the widest line drawn so far, margins included
  bool cursorOn_ = false;
  bool selecting_ = false;  // the mouse is dragging a selection
  QBasicTimer blink_;
  QBasicTimer widen_;  // a wider line was drawn: the horizontal scroll bar follows
  static constexpr std::size_t kLaidOutLines = 512;  // lines kept laid out, at most
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
      return std::hash<std::string_view>{}(text);
    }
  };
  mutable std::unordered_map<std::string, std::unique_ptr<QTextLayout>, TextHash, std::equal_to<>>
      laidOut_;
  QString laidOutFor_;  // the font, resolution and tab width they were laid out for
};

}  // namespace vane::window
