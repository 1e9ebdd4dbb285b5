#pragma once
// The ordered lines of a generated program.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace vane::core {

class ProgramListing {
 public:
  /// Empties the listing. Counts as the start of a new program (see Revision).
  void Clear() {
    lines_.clear();
    ++revision_;
  }
  void Add(std::string line) { lines_.push_back(std::move(line)); }

  [[nodiscard]] const std::vector<std::string>& Lines() const { return lines_; }
  [[nodiscard]] std::size_t Count() const { return lines_.size(); }
  [[nodiscard]] bool Empty() const { return lines_.empty(); }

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
  std::vector<std::string> lines_;
  unsigned revision_ = 0;
};

}  // namespace vane::core
