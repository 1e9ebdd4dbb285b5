#include "core/settings/IniFile.h"

#include <fstream>
#include <stdexcept>
#include <utility>

#include "core/settings/FileReplacement.h"

namespace vane::core {
namespace {

constexpr std::string_view kBlanks = " \t";

bool IsQuote(char c) { return c == '"' || c == '\''; }

bool IsQuoted(std::string_view s) {
  return s.size() >= 2 && IsQuote(s.front()) && s.back() == s.front();
}

std::size_t ContentStart(const std::string& text) {
  return std::string_view(text).starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

/// One line of the file: [begin, contentEnd) without its line end, `next` where the next starts.
struct Line {
  std::size_t begin = 0;
  std::size_t contentEnd = 0;
  std::size_t next = 0;
};

Line LineAt(const std::string& text, std::size_t begin) {
  const std::size_t lf = text.find('\n', begin);
  Line line{begin, lf == std::string::npos ? text.size() : lf,
            lf == std::string::npos ? text.size() : lf + 1};
  if (line.contentEnd > begin && text[line.contentEnd - 1] == '\r') --line.contentEnd;
  return line;
}

enum class LineKind { Blank, Section, Comment, Key, Other };

struct ParsedLine {
  LineKind kind = LineKind::Blank;
  std::string_view name;       // section name or key, trimmed
  std::size_t valueBegin = 0;  // Key: the offset just after "="
};

ParsedLine Parse(const std::string& text, const Line& line) {
  const std::string_view content(text.data() + line.begin, line.contentEnd - line.begin);
  const std::size_t first = content.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  if (content[first] == '[') {
    const std::string_view rest = content.substr(first + 1);
    return {LineKind::Section, TrimBlanks(rest.substr(0, rest.find(']'))), 0};
  }
  if (content[first] == ';') return {LineKind::Comment, {}, 0};
  const std::size_t equals = content.find('=', first);
  if (equals == std::string_view::npos) return {LineKind::Other, {}, 0};
  return {LineKind::Key, TrimBlanks(content.substr(first, equals - first)),
          line.begin + equals + 1};
}

bool OpensSection(const std::string& text, const Line& line) {
  std::size_t at = line.begin;
  while (at < line.contentEnd && (text[at] == ' ' || text[at] == '\t')) ++at;
  return at < line.contentEnd && text[at] == '[';
}

/// Where a key stands in the file, or where it would go.
struct Place {
  bool sectionFound = false;
  bool keyFound = false;
  std::size_t valueBegin = 0;  // keyFound: the value runs from here ...
  std::size_t valueEnd = 0;    // ... to here (the line end excluded)
  std::size_t lineBegin = 0;   // keyFound: the key's line, with its line end
  std::size_t lineNext = 0;
  std::size_t insertAt = 0;  // sectionFound: just after the section's last key (or its name)
};

Place Locate(const std::string& text, std::string_view section, std::string_view key) {
  Place place;
  for (std::size_t at = ContentStart(text); at < text.size();) {
    const Line line = LineAt(text, at);
    at = line.next;
    if (!place.sectionFound && !OpensSection(text, line)) continue;  // the cheap test first
    const ParsedLine parsed = Parse(text, line);
    if (parsed.kind == LineKind::Section) {
      if (place.sectionFound) break;
      place.sectionFound = EqualNoCase(parsed.name, section);
      place.insertAt = line.next;
      continue;
    }
    if (!place.sectionFound) continue;
    if (parsed.kind == LineKind::Key && EqualNoCase(parsed.name, key)) {
      place.keyFound = true;
      place.valueBegin = parsed.valueBegin;
      place.valueEnd = line.contentEnd;
      place.lineBegin = line.begin;
      place.lineNext = line.next;
      return place;
    }
    // Comments and blank lines after the last key stay with the section that follows.
    if (parsed.kind == LineKind::Key || parsed.kind == LineKind::Other) place.insertAt = line.next;
  }
  return place;
}

/// The line end of the file's first line; CR LF for a file that has none yet.
std::string_view LineEndOf(const std::string& text) {
  const std::size_t lf = text.find('\n');
  return lf != std::string::npos && (lf == 0 || text[lf - 1] != '\r') ? "\n" : "\r\n";
}

/// What completes a line that ends at `at` without its LF (a CR may already stand there).
std::string_view LineBreakBefore(const std::string& text, std::size_t at,
                                 std::string_view lineEnd) {
  if (at == 0 || text[at - 1] == '\n') return {};
  if (text[at - 1] == '\r' && lineEnd == "\r\n") return "\n";
  return lineEnd;
}

/// The value as it goes into the file: one line, quoted where a read would trim or unquote it.
std::string StoredForm(std::string_view value) {
  value = value.substr(0, value.find('\n'));
  const auto trimmed = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  if (!value.empty() && (trimmed(value.front()) || trimmed(value.back()) || IsQuoted(value))) {
    return "\"" + std::string(value) + "\"";
  }
  return std::string(value);
}

bool LastLineIsBlank(const std::string& text) {
  // The text ends with a LF here; the last line runs from the LF before it.
  const std::size_t start = ContentStart(text);
  const std::size_t finalLf = text.size() - 1;
  const std::size_t previousLf =
      finalLf > start ? text.rfind('\n', finalLf - 1) : std::string::npos;
  const std::size_t begin =
      previousLf == std::string::npos || previousLf < start ? start : previousLf + 1;
  return Parse(text, LineAt(text, begin)).kind == LineKind::Blank;
}

[[noreturn]] void ThrowUnableToWrite(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(path, ec);
  throw std::runtime_error("Unable to write to " + (ec ? path : full).string());
}

/// The bytes of the file; empty where there is none, nullopt where one exists that cannot be
/// read whole.
std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return std::string();
  if (ec || status.type() == std::filesystem::file_type::directory) return std::nullopt;
  // A FIFO or a device holds no stored lines that a write could lose, and reading one could
  // wait for ever or never end: it counts as empty.
  if (status.type() != std::filesystem::file_type::regular) return std::string();
  std::ifstream in(path, std::ios::binary);
  std::string text;
  char chunk[65536];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  if (!in.eof() || in.bad()) return std::nullopt;
  return text;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

IniFile::IniFile(std::string text) : text_(std::move(text)) {}

IniFile IniFile::Read(const std::filesystem::path& path) {
  return IniFile(ReadWhole(path).value_or(""));
}

IniFile IniFile::ReadForUpdate(const std::filesystem::path& path) {
  std::optional<std::string> text = ReadWhole(path);
  if (!text) ThrowUnableToWrite(path);
  return IniFile(std::move(*text));
}

void IniFile::Update(const std::filesystem::path& path,
                     const std::function<void(IniFile&)>& change) {
  // Another program saving at the same moment would otherwise read the file before this
  // rename and write its own keys over these: the lock keeps each read-change-write whole.
  const UpdateLock lock(path);
  // All keys are set in memory and the file is written once: a write that fails then fails
  // before the first key, and the file keeps everything it held.
  IniFile file = ReadForUpdate(path);
  change(file);
  file.Write(path);
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
  const Place place = Locate(text_, section, key);
  if (!place.keyFound) return std::nullopt;
  std::string_view value = TrimBlanks(
      std::string_view(text_).substr(place.valueBegin, place.valueEnd - place.valueBegin));
  if (IsQuoted(value)) value = value.substr(1, value.size() - 2);
  return std::string(value.substr(0, kMaxIniValueLength));
}

void IniFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  const std::string stored = StoredForm(value);
  const Place place = Locate(text_, section, key);
  if (place.keyFound) {
    text_.replace(place.valueBegin, place.valueEnd - place.valueBegin, stored);
    return;
  }
  const std::string_view lineEnd = LineEndOf(text_);
  std::string added;
  if (place.sectionFound) {
    added.append(LineBreakBefore(text_, place.insertAt, lineEnd));
    added.append(key).append("=").append(stored).append(lineEnd);
    text_.insert(place.insertAt, added);
    return;
  }
  if (text_.size() > ContentStart(text_)) {
    text_.append(LineBreakBefore(text_, text_.size(), lineEnd));
    if (!LastLineIsBlank(text_)) text_.append(lineEnd);
  }
  added.append("[").append(section).append("]").append(lineEnd);
  added.append(key).append("=").append(stored).append(lineEnd);
  text_.append(added);
}

void IniFile::RemoveKey(std::string_view section, std::string_view key) {
  for (Place place = Locate(text_, section, key); place.keyFound;
       place = Locate(text_, section, key)) {
    text_.erase(place.lineBegin, place.lineNext - place.lineBegin);
  }
}

void IniFile::Write(const std::filesystem::path& path) const {
  // Data.ini used to be rewritten in place, so a crash or a full disk in the middle of a save
  // left it cut short; the new bytes now reach the disk under another name first.
  WriteWholeFile(path, text_);
}

}  // namespace vane::core
