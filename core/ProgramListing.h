#pragma once
// The ordered lines of a generated program, and the moves its motion lines command.
//
// The lines live in one text buffer, each followed by "\n", with the offset where each starts;
// a line is written straight into the buffer (OpenLine, then CloseLine or CloseMoveLine), so a
// long listing costs no string per line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ToolMove.h"

namespace vane::core {

class ProgramListing {
 public:
  /// Empties the listing. Counts as the start of a new program (see Revision).
  void Clear() {
    text_.clear();
    starts_.clear();
    moves_.clear();
    tool_ = {};
    known_ = {};
    feed_ = 0;
    threadStart_ = 0;
    ++revision_;
  }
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
  [[nodiscard]] std::string& OpenLine() {
    starts_.push_back(text_.size());
    return text_;
  }
  /// Ends the line OpenLine started as a line that moves nothing.
  void CloseLine() { text_ += '\n'; }
  /// Ends the line OpenLine started as a motion line: records its move as AddMove does.
  void CloseMoveLine(MoveKind kind, const AxisTarget& to, Point2 centre = {},
                     bool clockwise = false) {
    ToolMove move{kind,   tool_,        tool_,
                  centre, clockwise,    known_.All(),
                  feed_,  threadStart_, starts_.size() - 1};
    if (to.hasX) move.end.x = to.x;
    if (to.hasY) move.end.y = to.y;
    if (to.hasZ) move.end.z = to.z;
    known_.x = known_.x || to.hasX;
    known_.y = known_.y || to.hasY;
    known_.z = known_.z || to.hasZ;
    tool_ = move.end;
    moves_.push_back(move);
    text_ += '\n';
  }
  /// The thread start (1 .. N) the moves after this belong to; 0 for none.
  void SetThreadStart(std::int32_t start) { threadStart_ = start; }

  /// Line `index` (below Count()), without its line break.
  [[nodiscard]] std::string_view Line(std::size_t index) const {
    const std::size_t start = starts_[index];
    const std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] : text_.size();
    return std::string_view(text_).substr(start, end - start - 1);
  }
  /// Where each line starts in Text().
  [[nodiscard]] const std::vector<std::size_t>& LineStarts() const { return starts_; }
  /// Every line, each followed by "\n".
  [[nodiscard]] const std::string& Text() const { return text_; }
  /// A copy of every line as a string of its own.
  [[nodiscard]] std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    lines.reserve(starts_.size());
    for (std::size_t i = 0; i < starts_.size(); ++i) lines.emplace_back(Line(i));
    return lines;
  }
  [[nodiscard]] std::size_t Count() const { return starts_.size(); }
  [[nodiscard]] bool Empty() const { return starts_.empty(); }
  /// Every move in the order of its line.
  [[nodiscard]] const std::vector<ToolMove>& Moves() const { return moves_; }

  /// How many times Clear() ran: a caller that sees it change knows a generator started
  /// writing, even when the generator then stopped with an error.
  [[nodiscard]] unsigned Revision() const { return revision_; }

  /// The program as saved for the machine: every line, the last one too, ended by CR LF.
  [[nodiscard]] std::string CrLfText() const {
    std::string text;
    text.reserve(text_.size() + starts_.size());
    for (std::size_t i = 0; i < starts_.size(); ++i) {
      text += Line(i);
      text += "\r\n";
    }
    return text;
  }

 private:
  struct KnownAxes {
    bool x = false, y = false, z = false;
    [[nodiscard]] bool All() const { return x && y && z; }
  };

  std::string text_;                 // every line, each followed by "\n"
  std::vector<std::size_t> starts_;  // where each line starts in text_
  std::vector<ToolMove> moves_;
  Point3 tool_;      // where the moves so far leave the tool
  KnownAxes known_;  // which of its axes a move has set
  double feed_ = 0;  // the F in force
  std::int32_t threadStart_ = 0;
  unsigned revision_ = 0;
};

}  // namespace vane::core
