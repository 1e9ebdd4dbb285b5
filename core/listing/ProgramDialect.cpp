#include "core/listing/ProgramDialect.h"

#include <cctype>

#include "core/model/JobLimits.h"
#include "core/text/NumberText.h"
#include "core/text/Real.h"

namespace vane::core {

ProgramDialect DialectOf(const ThreadJob& job) {
  ProgramDialect dialect;
  if (!job.Controller.empty()) {
    if (const ControllerPreset* preset = FindControllerPreset(job.Controller)) {
      dialect.controller = &preset->dialect;
      dialect.decimals = preset->dialect.decimals;
      dialect.controllerName = preset->caption;
    }
  }
  if (job.Decimals > 0) dialect.decimals = job.Decimals;
  if (ZIsToolEnd(job)) dialect.zShift = job.toolL1;
  return dialect;
}

double WrittenZ(const ProgramDialect& dialect, double z) {
  return dialect.zShift == 0 ? z : (Real(z) - dialect.zShift).Stored();
}

double RoundedTo(double value, int decimals) {
  return StrictNumber(FixedText(value, decimals)).value_or(value);
}

void RewriteComment(std::string& line, const ControllerDialect& dialect) {
  if (line.size() < 2 || line.front() != '(' || line.back() != ')') return;
  const std::string_view inner = std::string_view(line).substr(1, line.size() - 2);
  // A dropped character is a blank, but never a second blank beside one, nor a blank at either
  // end: a run of blanks that holds a dropped character is one blank, or none at an end.
  std::string text;
  std::size_t runStart = std::string::npos;  // where the run of blanks being read began
  bool runDropped = false;
  for (const char c : inner) {
    const auto code = static_cast<unsigned char>(c);
    const bool dropped = code < 0x20 || code > 0x7E || c == '(' || c == ')' ||
                         dialect.commentForbidden.find(c) != std::string_view::npos;
    if (dropped || c == ' ') {
      if (runStart == std::string::npos) {
        runStart = text.size();
        runDropped = false;
      }
      runDropped = runDropped || dropped;
      text.push_back(' ');
      continue;
    }
    if (runStart != std::string::npos && runDropped) {
      text.erase(runStart);
      if (runStart > 0) text.push_back(' ');
    }
    runStart = std::string::npos;
    text.push_back(dialect.capitalComments ? static_cast<char>(std::toupper(code)) : c);
  }
  if (runStart != std::string::npos && runDropped) text.erase(runStart);
  line = dialect.parenthesisComments ? "(" + text + ")" : "; " + text;
}

std::size_t CountedCharacters(std::string_view line) {
  std::size_t count = 0;
  bool inComment = false;
  for (const char c : line) {
    if (inComment) {
      inComment = c != ')';
    } else if (c == '(') {
      inComment = true;
    } else if (c == ';') {
      break;
    } else if (static_cast<unsigned char>(c) > ' ') {
      ++count;
    }
  }
  return count;
}

bool MovesTheTool(std::string_view line) {
  bool inComment = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (inComment) {
      inComment = c != ')';
    } else if (c == '(') {
      inComment = true;
    } else if (c == ';') {
      return false;
    } else if ((c == 'X' || c == 'Y' || c == 'Z' || c == 'x' || c == 'y' || c == 'z') &&
               i + 1 < line.size()) {
      const char next = line[i + 1];
      if ((next >= '0' && next <= '9') || next == '-' || next == '+' || next == '.') return true;
    }
  }
  return false;
}

void CheckLineLength(std::string_view line, const ControllerDialect& dialect) {
  if (dialect.lineLimit <= 0) return;
  const std::size_t counted = CountedCharacters(line);
  if (counted > static_cast<std::size_t>(dialect.lineLimit)) {
    RefuseLongLine(counted, dialect.lineLimit);
  }
}

}  // namespace vane::core
