#pragma once
// The ordered lines of a generated program, and the moves its motion lines command.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/ToolMove.h"

namespace vane::core {

class ProgramListing {
 public:
  /// Empties the listing. Counts as the start of a new program (see Revision).
  void Clear() {
    lines_.clear();
    moves_.clear();
    tool_ = {};
    known_ = {};
    feed_ = 0;
    threadStart_ = 0;
    ++revision_;
  }
  /// A line that moves nothing (a comment, a mode word).
  void Add(std::string line) { lines_.push_back(std::move(line)); }

  /// A motion line and its move, which starts where the tool stands; the axes `to` names
  /// change, the others keep their value. For arcs `centre` and `clockwise` describe the helix.
  void AddMove(std::string line, MoveKind kind, const AxisTarget& to, Point2 centre = {},
               bool clockwise = false) {
    ToolMove move{kind,         tool_, tool_,        centre,       clockwise,
                  known_.All(), feed_, threadStart_, lines_.size()};
    if (to.hasX) move.end.x = to.x;
    if (to.hasY) move.end.y = to.y;
    if (to.hasZ) move.end.z = to.z;
    known_.x = known_.x || to.hasX;
    known_.y = known_.y || to.hasY;
    known_.z = known_.z || to.hasZ;
    tool_ = move.end;
    moves_.push_back(move);
    lines_.push_back(std::move(line));
  }
  /// A line that sets the feed rate for the moves after it (mm/min).
  void AddFeedRate(std::string line, double feed) {
    feed_ = feed;
    lines_.push_back(std::move(line));
  }
  /// The thread start (1 .. N) the moves after this belong to; 0 for none.
  void SetThreadStart(std::int32_t start) { threadStart_ = start; }

  [[nodiscard]] const std::vector<std::string>& Lines() const { return lines_; }
  [[nodiscard]] std::size_t Count() const { return lines_.size(); }
  [[nodiscard]] bool Empty() const { return lines_.empty(); }
  /// Every move in the order of its line.
  [[nodiscard]] const std::vector<ToolMove>& Moves() const { return moves_; }

  /// How many times Clear() ran: a caller that sees it change knows a generator started
  /// writing, even when the generator then stopped with an error.
  [[nodiscard]] unsigned Revision() const { return revision_; }

  /// The program as saved for the machine: every line, the last one too, ended by CR LF.
  [[nodiscard]] std::string CrLfText() const {
    std::string text;
    for (const auto& line : lines_) {
      text += line;
      text += "\r\n";
    }
    return text;
  }

 private:
  struct KnownAxes {
    bool x = false, y = false, z = false;
    [[nodiscard]] bool All() const { return x && y && z; }
  };

  std::vector<std::string> lines_;
  std::vector<ToolMove> moves_;
  Point3 tool_;      // where the moves so far leave the tool
  KnownAxes known_;  // which of its axes a move has set
  double feed_ = 0;  // the F in force
  std::int32_t threadStart_ = 0;
  unsigned revision_ = 0;
};

}  // namespace vane::core
