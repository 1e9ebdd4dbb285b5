#include "core/settings/CutterLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

#include "core/settings/IniFile.h"
#include "core/text/NumberText.h"

namespace vane::core {
namespace {

std::string_view Unquoted(std::string_view s) {
  const bool quoted =
      s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front();
  return quoted ? s.substr(1, s.size() - 2) : s;
}

// A real written with a point, or with a comma by a hand that edited the file.
std::optional<double> ReadReal(std::string_view text) {
  if (const auto value = StrictNumber(text, NumberFormat{'.'})) return value;
  return StrictNumber(text, NumberFormat{','});
}

std::optional<std::int32_t> ReadWhole(std::string_view text, std::int32_t lowest) {
  const ReadResult<std::int32_t> read = ReadInteger(text, 0);
  if (read.reading != TextReading::Whole || read.value < lowest) return std::nullopt;
  return read.value;
}

// The keys in the order they are written; `required` ones make a cutter.
struct CutterKey {
  std::string_view name;
  bool required;
};
constexpr std::array<CutterKey, 7> kKeys{{{"TD", true},
                                          {"TD1", true},
                                          {"TL", true},
                                          {"TL1", true},
                                          {"TeethRows", false},
                                          {"ToothPitch", false},
                                          {"ToolNumber", false}}};

// Sets the key's member from its text; false when the text cannot be read.
bool SetKey(std::size_t key, std::string_view text, Cutter& cutter) {
  if (key == 4) {
    const auto rows = ReadWhole(text, 1);
    if (rows) cutter.teethRows = *rows;
    return rows.has_value();
  }
  if (key == 6) {
    const auto number = ReadWhole(text, 0);
    if (number) cutter.toolN = *number;
    return number.has_value();
  }
  const auto value = ReadReal(text);
  if (!value || !std::isfinite(*value)) return false;
  if (key == 5 && *value < 0) return false;  // rows of teeth are never a negative distance apart
  std::array<double*, 6> reals{&cutter.toolD,  &cutter.toolD1, &cutter.toolL,
                               &cutter.toolL1, nullptr,        &cutter.toothPitch};
  *reals[key] = *value;
  return true;
}

std::string KeyText(std::size_t key, const Cutter& cutter) {
  switch (key) {
    case 0:
      return GeneralText(cutter.toolD);
    case 1:
      return GeneralText(cutter.toolD1);
    case 2:
      return GeneralText(cutter.toolL);
    case 3:
      return GeneralText(cutter.toolL1);
    case 4:
      return IntegerText(cutter.teethRows);
    case 5:
      return GeneralText(cutter.toothPitch);
    default:
      return IntegerText(cutter.toolN);
  }
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// One section as it is read: its lines, and whether they make a cutter.
class SectionReader {
 public:
  SectionReader(std::string_view name, std::size_t lineNumber, std::string_view headLine)
      : lineNumber_(lineNumber) {
    cutter_.name = std::string(name);
    lines_.emplace_back(headLine);
  }

  void Add(std::string_view line, std::size_t lineNumber, std::vector<std::string>& notes) {
    lines_.emplace_back(line);
    const std::string_view content = TrimBlanks(line);
    if (content.empty() || content.front() == ';') {
      cutter_.otherLines.emplace_back(line);
      return;
    }
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) {
      notes.push_back("line " + std::to_string(lineNumber) + " of Cutters.ini was skipped: " +
                      Quoted(content) + " is not key=value; it stays in the file");
      cutter_.otherLines.emplace_back(line);
      return;
    }
    const std::string_view key = TrimBlanks(content.substr(0, equals));
    const std::string_view value = Unquoted(TrimBlanks(content.substr(equals + 1)));
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
      if (!EqualNoCase(key, kKeys[k].name)) continue;
      if (seen_[k]) {  // the first one counts, as in Data.ini; a later one is kept as it is
        cutter_.otherLines.emplace_back(line);
        return;
      }
      seen_[k] = true;
      if (!SetKey(k, value, cutter_) && problem_.empty())
        problem_ = std::string(kKeys[k].name) + " " + Quoted(value) + " cannot be read";
      return;
    }
    cutter_.otherLines.emplace_back(line);  // a key of its own: kept, no need to say so
  }

  // Into the library as a cutter, or kept whole with a note.
  void Finish(CutterLibrary& library) {
    if (problem_.empty() && cutter_.name.empty()) problem_ = "a cutter needs a name";
    for (std::size_t k = 0; k < kKeys.size() && problem_.empty(); ++k) {
      if (kKeys[k].required && !seen_[k]) problem_ = "it has no " + std::string(kKeys[k].name);
    }
    if (problem_.empty() && FindCutter(library, cutter_.name) != nullptr)
      problem_ = "a cutter of that name comes before it";
    if (problem_.empty()) {
      library.cutters.push_back(std::move(cutter_));
      return;
    }
    library.notes.push_back("the section " + Quoted(cutter_.name) + " at line " +
                            std::to_string(lineNumber_) +
                            " of Cutters.ini was skipped: " + problem_ + "; it stays in the file");
    library.keptLines.insert(library.keptLines.end(), lines_.begin(), lines_.end());
  }

 private:
  Cutter cutter_;
  std::size_t lineNumber_;
  std::vector<std::string> lines_;  // as they stand, the section's name first
  std::array<bool, kKeys.size()> seen_{};
  std::string problem_;
};

}  // namespace

CutterLibrary CutterLibraryFromText(std::string_view text) {
  CutterLibrary library;
  library.byteOrderMark = text.starts_with(kByteOrderMark);
  if (library.byteOrderMark) text.remove_prefix(kByteOrderMark.size());
  std::optional<SectionReader> section;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    ++lineNumber;
    const std::string_view content = TrimBlanks(line);
    if (content.starts_with('[')) {
      if (section) section->Finish(library);
      const std::size_t close = content.find(']');
      section.emplace(TrimBlanks(content.substr(
                          1, close == std::string_view::npos ? std::string_view::npos : close - 1)),
                      lineNumber, line);
    } else if (section) {
      section->Add(line, lineNumber, library.notes);
    } else {
      if (!content.empty() && content.front() != ';') {
        library.notes.push_back("line " + std::to_string(lineNumber) +
                                " of Cutters.ini was skipped: " + Quoted(content) +
                                " stands before the first cutter; it stays in the file");
      }
      library.leadingLines.emplace_back(line);
    }
  }
  if (section) section->Finish(library);
  return library;
}

std::string CutterLibraryText(const CutterLibrary& library) {
  std::string text(library.byteOrderMark ? kByteOrderMark : std::string_view());
  // A blank line before each section, unless the text starts there or has one already.
  bool separated = true;
  for (const std::string& line : library.leadingLines) {
    text += line + "\r\n";
    separated = TrimBlanks(line).empty();
  }
  for (const Cutter& cutter : library.cutters) {
    if (!std::exchange(separated, false)) text += "\r\n";
    text += "[" + cutter.name + "]\r\n";
    for (std::size_t k = 0; k < kKeys.size(); ++k)
      text += std::string(kKeys[k].name) + "=" + KeyText(k, cutter) + "\r\n";
    for (const std::string& line : cutter.otherLines) {
      if (!TrimBlanks(line).empty())
        text += line + "\r\n";  // the blank line between cutters is ours
    }
  }
  if (!library.keptLines.empty() && !separated) text += "\r\n";
  for (const std::string& line : library.keptLines) text += line + "\r\n";
  return text;
}

CutterLibrary LoadCutterLibrary(const std::filesystem::path& path) {
  return CutterLibraryFromText(IniFile::Read(path).Text());
}

void SaveCutterLibrary(const CutterLibrary& library, const std::filesystem::path& path) {
  IniFile::Update(path, [&](IniFile& file) { file = IniFile(CutterLibraryText(library)); });
}

std::filesystem::path CutterLibraryPath(const std::filesystem::path& settingsFile) {
  return settingsFile.parent_path() / kCutterLibraryFileName;
}

const Cutter* FindCutter(const CutterLibrary& library, std::string_view name) {
  name = TrimBlanks(name);
  const auto found = std::ranges::find_if(
      library.cutters, [&](const Cutter& cutter) { return EqualNoCase(cutter.name, name); });
  return found == library.cutters.end() ? nullptr : &*found;
}

std::vector<std::string> NearestCutterNames(const CutterLibrary& library, std::string_view name) {
  const auto distance = [&](std::string_view other) {
    std::vector<std::size_t> row(other.size() + 1);
    for (std::size_t j = 0; j < row.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= name.size(); ++i) {
      std::size_t diagonal = row[0];
      row[0] = i;
      for (std::size_t j = 1; j <= other.size(); ++j) {
        const std::size_t replace =
            diagonal + (LowerAscii(name[i - 1]) == LowerAscii(other[j - 1]) ? 0 : 1);
        diagonal = row[j];
        row[j] = std::min({row[j] + 1, row[j - 1] + 1, replace});
      }
    }
    return row.back();
  };
  std::vector<std::pair<std::size_t, std::string>> ranked;
  for (const Cutter& cutter : library.cutters)
    ranked.emplace_back(distance(cutter.name), cutter.name);
  std::ranges::stable_sort(ranked, {}, &std::pair<std::size_t, std::string>::first);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < ranked.size() && i < 3; ++i) names.push_back(ranked[i].second);
  return names;
}

std::string CutterNameProblem(const CutterLibrary& library, std::string_view name,
                              const Cutter* renamed) {
  const std::string_view trimmed = TrimBlanks(name);
  if (trimmed.empty()) return "a cutter needs a name";
  if (name.find_first_of("]\r\n") != std::string_view::npos || trimmed.front() == '[' ||
      trimmed.front() == ';') {
    return "a cutter's name cannot hold ']' or start with '[' or ';'";
  }
  const Cutter* same = FindCutter(library, trimmed);
  if (same != nullptr && same != renamed) return "there is a cutter named '" + same->name + "'";
  return {};
}

bool LacksToothPitch(const Cutter& cutter) {
  return cutter.teethRows > 1 && cutter.toothPitch == 0;
}

void ApplyCutter(ThreadJob& job, const Cutter& cutter) {
  job.toolD = cutter.toolD;
  job.toolD1 = cutter.toolD1;
  job.toolL = cutter.toolL;
  job.toolL1 = cutter.toolL1;
  job.toolN = cutter.toolN;
  job.TeethRows = cutter.teethRows;
  job.ToothPitch = cutter.toothPitch;
}

}  // namespace vane::core
