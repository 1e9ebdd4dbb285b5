#pragma once
// The ordered lines of a generated program, and, when the caller asks for them, the moves its
// motion lines command.
//
// The lines live in one text buffer, each followed by "\n", with the offset where each starts;
// a line is written straight into the buffer (OpenLine, then CloseLine or CloseMoveLine), so a
// long listing costs no string per line. A listing that streams (StreamTo) keeps no lines: it
// hands blocks of finished lines, turned into file bytes by AppendFileLines as Save does, to its
// sink while the generator runs, so its memory does not grow with the program.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/listing/ProgramDialect.h"
#include "core/path/ToolMove.h"
#include "core/text/TextBuffer.h"

namespace vane::core {

/// Whether a listing records the move of every motion line beside its text: the preview and
/// the path figures need them, the text alone does not.
enum class MoveRecording : std::uint8_t { Off, On };

/// How a program file ends each line: CR LF, as the machine reads it.
inline constexpr std::string_view kFileLineEnd = "\r\n";

/// The one rule by which listing lines become the bytes of a program file, for Save, Copy and
/// `vane` alike: hands `text` (lines parted by "\n") to `append` piece by piece, each line
/// followed by kFileLineEnd, the last one too. An empty text has no lines; a final "\n" starts
/// no further line.
///   "G0 X1\nM2" -> "G0 X1\r\nM2\r\n"    "G0 X1\nM2\n" -> "G0 X1\r\nM2\r\n"    "" -> ""
template <class Append>
void AppendFileLines(std::string_view text, Append&& append) {
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find('\n', from);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    append(text.substr(from, stop - from));
    append(kFileLineEnd);
    from = stop + 1;
  }
}

class ProgramListing {
 public:
  /// Takes a block of whole lines, each ended by CR LF; the block is valid during the call only.
  using BlockSink = std::function<void(std::string_view block)>;
  /// About how many bytes of lines a streaming listing gathers before it hands them over.
  static constexpr std::size_t kBlockBytes = std::size_t{64} * 1024;

  ProgramListing() = default;
  explicit ProgramListing(MoveRecording moves) : recordMoves_(moves == MoveRecording::On) {}

  /// From now on the lines are not kept but streamed: every line ends with CR LF and whenever
  /// kBlockBytes of whole lines have gathered they go to `sink`; Flush hands over the rest.
  /// Count() and the moves (when recorded) stay as they are; Line, Lines, LineStarts, Text and
  /// CrLfText see no lines. Call it on an empty listing.
  void StreamTo(BlockSink sink) {
    sink_ = std::move(sink);
    streaming_ = static_cast<bool>(sink_);
  }
  /// Hands the lines gathered since the last block to the sink (nothing without one).
  void Flush() {
    if (sink_ && !text_.empty()) {
      block_.clear();
      AppendFileLines(text_.View(), [this](std::string_view piece) { block_ += piece; });
      sink_(block_);
      text_.clear();
      blockLines_ = 0;
    }
  }

  /// Empties the listing. Counts as the start of a new program (see Revision).
  void Clear() {
    text_.clear();
    starts_.clear();
    moves_.clear();
    count_ = 0;
    blockLines_ = 0;
    tool_ = {};
    known_ = {};
    feed_ = 0;
    threadStart_ = 0;
    dialect_ = {};
    ++revision_;
  }
  /// The dialect the lines from here on are written in (Clear returns to the default): the
  /// moves take its number rule, and every comment line its comment rule.
  void SetDialect(const ProgramDialect& dialect) { dialect_ = dialect; }
  [[nodiscard]] const ProgramDialect& Dialect() const { return dialect_; }
  /// A line that moves nothing (a comment, a mode word).
  void Add(std::string_view line) {
    OpenLine().append(line);
    CloseLine();
  }

  /// A motion line and its move, which starts where the tool stands; the axes `to` names
  /// change, the others keep their value. For arcs `centre` and `clockwise` describe the helix.
  void AddMove(std::string_view line, MoveKind kind, const AxisTarget& to, Point2 centre = {},
               bool clockwise = false) {
    OpenLine().append(line);
    CloseMoveLine(kind, to, centre, clockwise);
  }
  /// A line that sets the feed rate for the moves after it (mm/min).
  void AddFeedRate(std::string_view line, double feed) {
    feed_ = feed;
    Add(line);
  }

  /// Starts a line written in place: append its text (no line break) to the returned buffer,
  /// then end it with CloseLine or CloseMoveLine before anything else touches the listing.
  [[nodiscard]] TextBuffer& OpenLine() {
    ++count_;
    lineStart_ = text_.size();
    if (!streaming_) starts_.push_back(lineStart_);
    return text_;
  }
  /// Ends the line OpenLine started as a line that moves nothing.
  void CloseLine() {
    if (dialect_.controller != nullptr) RewriteLastComment();
    text_ += '\n';
    // A block is full once its file bytes, a CR more per line, reach kBlockBytes.
    if (streaming_ && text_.size() + ++blockLines_ >= kBlockBytes) Flush();
  }
  /// Ends the line OpenLine started as a motion line: records its move as AddMove does.
  void CloseMoveLine(MoveKind kind, const AxisTarget& to, Point2 centre = {},
                     bool clockwise = false) {
    if (recordMoves_) RecordMove(kind, to, centre, clockwise);
    CloseLine();
  }
  /// The thread start (1 .. N) the moves after this belong to; 0 for none.
  void SetThreadStart(std::int32_t start) {
    if (start > 0 && stopAtToolPath_) throw ToolPathReached{};
    threadStart_ = start;
  }

  /// Thrown by a listing that StopAtToolPath() when a generator begins the first thread start.
  struct ToolPathReached {};
  /// Makes the listing end the generator where the tool path of the first start begins: a
  /// trial of everything the program computes before it (see core/job/GenerationTrial.h).
  void StopAtToolPath() { stopAtToolPath_ = true; }

  /// Line `index` (below Count()), without its line break.
  [[nodiscard]] std::string_view Line(std::size_t index) const {
    const std::size_t start = starts_[index];
    const std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] : text_.size();
    return text_.View().substr(start, end - start - 1);
  }
  /// Where each line starts in Text().
  [[nodiscard]] const std::vector<std::size_t>& LineStarts() const { return starts_; }
  /// Every line, each followed by "\n".
  [[nodiscard]] std::string_view Text() const {
    return streaming_ ? std::string_view() : text_.View();
  }
  /// A copy of every line as a string of its own.
  [[nodiscard]] std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    lines.reserve(starts_.size());
    for (std::size_t i = 0; i < starts_.size(); ++i) lines.emplace_back(Line(i));
    return lines;
  }
  /// How many lines were written, streamed ones too.
  [[nodiscard]] std::size_t Count() const { return count_; }
  [[nodiscard]] bool Empty() const { return count_ == 0; }
  /// Every move in the order of its line; none unless the listing records them.
  [[nodiscard]] const std::vector<ToolMove>& Moves() const { return moves_; }
  [[nodiscard]] bool RecordsMoves() const { return recordMoves_; }

  /// How many times Clear() ran: a caller that sees it change knows a generator started
  /// writing, even when the generator then stopped with an error.
  [[nodiscard]] unsigned Revision() const { return revision_; }

  /// The program as saved for the machine: every line, the last one too, ended by CR LF.
  [[nodiscard]] std::string CrLfText() const {
    std::string text;
    text.reserve(text_.size() + starts_.size());
    AppendFileLines(Text(), [&text](std::string_view piece) { text += piece; });
    return text;
  }

 private:
  // The line just written, when it is a comment, in the dialect's comment rule.
  void RewriteLastComment() {
    CheckLineLength(text_.View().substr(lineStart_), *dialect_.controller);
    if (lineStart_ >= text_.size() || text_.View()[lineStart_] != '(') return;
    std::string line(text_.View().substr(lineStart_));
    RewriteComment(line, *dialect_.controller);
    text_.Truncate(lineStart_);
    text_.append(line);
  }

  struct KnownAxes {
    bool x = false, y = false, z = false;
    [[nodiscard]] bool All() const { return x && y && z; }
  };

  void RecordMove(MoveKind kind, const AxisTarget& to, Point2 centre, bool clockwise) {
    ToolMove move{kind,         tool_, tool_,        centre,    clockwise,
                  known_.All(), feed_, threadStart_, count_ - 1};
    if (to.hasX) move.end.x = to.x;
    if (to.hasY) move.end.y = to.y;
    if (to.hasZ) move.end.z = to.z;
    known_.x = known_.x || to.hasX;
    known_.y = known_.y || to.hasY;
    known_.z = known_.z || to.hasZ;
    tool_ = move.end;
    moves_.push_back(move);
  }

  TextBuffer text_;  // every line, each followed by "\n"; streaming: the lines not yet handed over
  std::vector<std::size_t> starts_;  // where each line starts in text_ (none while streaming)
  std::size_t count_ = 0;            // lines written
  std::size_t lineStart_ = 0;        // where the line being written starts in text_
  ProgramDialect dialect_;
  std::vector<ToolMove> moves_;
  bool recordMoves_ = false;
  bool stopAtToolPath_ = false;
  bool streaming_ = false;  // sink_ is set
  BlockSink sink_;
  std::string block_;           // the file bytes of the block being handed to sink_
  std::size_t blockLines_ = 0;  // the lines gathered in text_ since the last block
  Point3 tool_;                 // where the moves so far leave the tool
  KnownAxes known_;             // which of its axes a move has set
  double feed_ = 0;             // the F in force
  std::int32_t threadStart_ = 0;
  unsigned revision_ = 0;
};

}  // namespace vane::core
