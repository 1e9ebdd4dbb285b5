#pragma once
// The shop's thread mills, kept by name in Cutters.ini beside Data.ini, so that a job takes a
// cutter's TD, TD1, TL, TL1, tool number and teeth in one choice instead of five fields.
//
// The file is INI text with one section per cutter, named as the cutter is, which a user can
// read and edit as Data.ini: the name needs no key and no escaping, and a cutter's keys are the
// window's labels. Numbers are written with a point; a point or a comma is read.
//   [Vargus 10 rows]
//   TD=6.35
//   TD1=4
//   TL=12.5
//   TL1=1.5
//   TeethRows=10
//   ToothPitch=1.5     (0, or no key: the thread's pitch)
//   ToolNumber=3
// Rules of the reader, which never throws for the file's content:
//   - sections and keys match without regard to ASCII case; blanks around them are trimmed;
//     comments (";") and blank lines are skipped;
//   - a section missing TD, TD1, TL or TL1, with a value it cannot read (TeethRows below 1
//     and ToothPitch below 0 among them), or named as a cutter before it, is unreadable; so is a
//     line that is neither a section, a comment nor key=value, and any text before the first
//     section;
//   - TeethRows, ToothPitch and ToolNumber may be left out (1, 0, 0);
//   - what is unreadable is skipped with a note and kept: a line inside a readable section stays
//     in that section, lines before the first section stay before it, and a whole section is
//     written back after the cutters as it was, so that a save never loses what the user had;
//     so are keys this program does not know and a key given again, without a note.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ThreadJob.h"

namespace vane::core {

inline constexpr std::string_view kCutterLibraryFileName = "Cutters.ini";

struct Cutter {
  std::string name;
  double toolD = 6.35;  // TD, across the cutting tips
  double toolD1 = 4;    // TD1, the neck
  double toolL = 12.5;  // TL
  double toolL1 = 1.5;  // TL1, below the lowest tooth's cutting point
  std::int32_t teethRows = 1;
  double toothPitch = 0;  // 0 follows the thread's pitch
  std::int32_t toolN = 0;
  /// The section's lines this program does not read, as they were, written after its keys.
  std::vector<std::string> otherLines;
};

struct CutterLibrary {
  std::vector<Cutter> cutters;  // in the order of the file
  /// The file began with a UTF-8 byte-order mark, which is written back.
  bool byteOrderMark = false;
  /// The lines before the first section (comments, blank or not), written back first.
  std::vector<std::string> leadingLines;
  /// The sections that could not be read, line by line as they stood, written back after the
  /// cutters.
  std::vector<std::string> keptLines;
  /// One sentence per unreadable line or section, for the user:
  ///   "line 7 of Cutters.ini was skipped: 'TD 6' is not key=value; it stays in the file"
  std::vector<std::string> notes;
};

/// Gives the job the cutter, as the Cutters dialog and `vane --cutter` do: TD, TD1, TL, TL1, the
/// tool number and the teeth (rows and pitch). Its name is no part of the job.
///   {"M6 rows 4", TD 6.35, TD1 4, TL 12.5, TL1 1.5, rows 4, pitch 0, T 3}
///     -> toolD 6.35, toolD1 4, toolL 12.5, toolL1 1.5, toolN 3, TeethRows 4, ToothPitch 0
void ApplyCutter(ThreadJob& job, const Cutter& cutter);

/// A cutter of more than one row of teeth is ground for one pitch: stored without it (0), it
/// is a cutter to complete before a job takes it.
///   10 rows, pitch 0 -> true;  10 rows, pitch 1.5 -> false;  1 row, pitch 0 -> false
[[nodiscard]] bool LacksToothPitch(const Cutter& cutter);

/// The library in `text` by the rules above.
[[nodiscard]] CutterLibrary CutterLibraryFromText(std::string_view text);

/// The file's text: the leading lines, every cutter (keys in the order above, CR LF line ends),
/// then the unreadable sections.
///   {"M6 rows 4", TD 6.35 ... rows 4} -> "[M6 rows 4]\r\nTD=6.35\r\n...ToolNumber=0\r\n"
[[nodiscard]] std::string CutterLibraryText(const CutterLibrary& library);

/// The library in the file at `path`; a missing or unreadable file is an empty library.
[[nodiscard]] CutterLibrary LoadCutterLibrary(const std::filesystem::path& path);

/// Replaces the file at `path` with the library in one atomic step, under the same lock as
/// Data.ini (IniFile::Update). Throws std::runtime_error("Unable to write to <path>") when it
/// cannot; the file is then untouched.
void SaveCutterLibrary(const CutterLibrary& library, const std::filesystem::path& path);

/// Cutters.ini in the folder of the settings file `settingsFile` (Data.ini).
///   "/home/a/.config/vane/Data.ini" -> "/home/a/.config/vane/Cutters.ini"
[[nodiscard]] std::filesystem::path CutterLibraryPath(const std::filesystem::path& settingsFile);

/// The cutter of that name (ASCII case ignored, blanks around it trimmed), or null.
[[nodiscard]] const Cutter* FindCutter(const CutterLibrary& library, std::string_view name);

/// The three names of the library nearest to `name` by edit distance (ASCII case ignored),
/// nearest first; fewer when the library has fewer.
///   "vargus 10" in {"M3", "Vargus 10 rows"} -> {"Vargus 10 rows", "M3"}
[[nodiscard]] std::vector<std::string> NearestCutterNames(const CutterLibrary& library,
                                                          std::string_view name);

/// Why `name` cannot name a new cutter (or cutter `renamed` under a new name), or empty: it is
/// empty, holds "]" or a line break, starts with "[" or ";", or another cutter has it.
[[nodiscard]] std::string CutterNameProblem(const CutterLibrary& library, std::string_view name,
                                            const Cutter* renamed = nullptr);

}  // namespace vane::core
