#pragma once
// Runs the built vane binary for the tests, with the C locale so the decimal separator is a
// point unless a test asks for another.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Subprocess.h"

namespace vane::testing {

inline ProcessResult RunVane(std::vector<std::string> args,
                             const std::filesystem::path& workDir = {}) {
  args.insert(args.begin(), VANE_BINARY);
  return RunProcess({args, workDir, {"LC_ALL=C"}, std::chrono::seconds(60)});
}

/// The bytes of a saved program: every line, the last one too, ended by CR LF.
inline std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

/// Concatenates blocks of lines.
inline std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> blocks) {
  std::vector<std::string> lines;
  for (const auto& block : blocks) lines.insert(lines.end(), block.begin(), block.end());
  return lines;
}

// True when `lines` appear in `text` as whole CR LF lines, in this order.
inline ::testing::AssertionResult HasLinesInOrder(const std::string& text,
                                                  const std::vector<std::string>& lines) {
  std::size_t from = 0;
  for (const auto& line : lines) {
    const std::string whole = line + "\r\n";
    std::size_t at = text.find(whole, from);
    while (at != std::string::npos && at != 0 && text[at - 1] != '\n') {
      at = text.find(whole, at + 1);
    }
    if (at == std::string::npos) {
      return ::testing::AssertionFailure() << "missing line \"" << line << "\" in\n" << text;
    }
    from = at + whole.size();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace vane::testing
