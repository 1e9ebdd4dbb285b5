#pragma once
// A settings file in the usual INI form, read and updated the way the Windows private-profile
// functions do it, but written to disk in one atomic step.
//
// The file is held as its own bytes; a lookup scans them, an update splices one line, and every
// other byte (comments, blank lines, unknown sections and keys, their order, the line ends, a
// UTF-8 byte-order mark) stays as it was. Rules of the reader:
//   - a line whose first non-blank character is "[" opens a section; the name runs to the first
//     "]" (or the line end) and is trimmed of blanks and tabs;
//   - a line whose first non-blank character is ";" is a comment;
//   - any other line holding "=" is key=value; key and value are trimmed of blanks and tabs, and
//     one pair of equal quotes around the value ("..." or '...') is removed;
//   - sections and keys match without regard to ASCII case; the first matching section and,
//     inside it, the first matching key count; lines before the first section belong to none;
//   - lines end at LF; a CR right before it (or at the very end of the file) is part of the
//     line end;
//   - a value read back is cut to its first 2047 characters.
// Examples, for the text "[Tool]\r\n toolD = 6.35 \r\nName=\"  G0  \"\r\n":
//   Value("TOOL", "TOOLD")              -> "6.35"
//   Value("Tool", "Name")               -> "  G0  "
//   Value("Tool", "L")                  -> nullopt
//   SetValue("tool", "toolD", "7")      -> " toolD =7" in place of " toolD = 6.35 "
//   SetValue("Tool", "L", "10")         -> "L=10\r\n" after the line of Name
//   SetValue("GCode", "Footer", "M2")   -> "\r\n[GCode]\r\nFooter=M2\r\n" at the end

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vane::core {

/// An ASCII letter in lower case; every other byte as it is.   'K' -> 'k'    '\xC4' -> '\xC4'
[[nodiscard]] inline char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// Names compare as Data.ini compares section and key names: ASCII letters in either case.
///   EqualNoCase("Tool", "TOOL") -> true
[[nodiscard]] bool EqualNoCase(std::string_view a, std::string_view b);

/// The byte-order mark a settings file may begin with; it is kept when the file is written back.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// The text without the blanks (spaces and tabs) around it, as an INI line's parts are read.
///   TrimBlanks(" \tKey = 1 ") -> "Key = 1"
[[nodiscard]] std::string_view TrimBlanks(std::string_view text);

/// The longest value that a read gives back; longer stored values are cut to this length.
inline constexpr std::size_t kMaxIniValueLength = 2047;

class IniFile {
 public:
  /// An empty file.
  IniFile() = default;
  /// A file with these bytes.
  explicit IniFile(std::string text);

  /// The bytes of the file at `path`; a missing file, or anything that is not a readable
  /// regular file, gives an empty one. Never throws for the file's content.
  [[nodiscard]] static IniFile Read(const std::filesystem::path& path);

  /// As Read, for a file that is about to be written back: a folder, or a regular file that
  /// exists but cannot be read whole, throws std::runtime_error("Unable to write to <full
  /// path>"), since writing it back would lose what could not be read. A FIFO or a device
  /// holds nothing to lose and gives an empty file.
  [[nodiscard]] static IniFile ReadForUpdate(const std::filesystem::path& path);

  /// One read-change-write of the file at `path`: read as ReadForUpdate reads it, handed to
  /// `change`, written back once as Write writes it. Another update of the same file, by any
  /// process, waits until this one has renamed its file into place (UpdateLock), so neither
  /// loses the other's keys. Throws as ReadForUpdate and Write do; the file is then untouched.
  static void Update(const std::filesystem::path& path,
                     const std::function<void(IniFile&)>& change);

  /// The value of `key` in `section`, or nullopt where the section or the key is missing.
  [[nodiscard]] std::optional<std::string> Value(std::string_view section,
                                                 std::string_view key) const;

  /// Replaces the value of an existing key in place (the text up to and including its "="
  /// stays), or adds "key=value" after the last key line of the section (after the section's
  /// name where it has none; comments and blank lines that follow stay below), or adds the
  /// section at the end of the file (after a blank line when the file does not end with one).
  /// The value is stored up to its first LF, and quoted where its ends would otherwise be
  /// trimmed or unquoted, so that Value() gives it back unchanged (up to 2047 characters).
  /// New lines end like the file's first line (CR LF where the file has no line end yet).
  void SetValue(std::string_view section, std::string_view key, std::string_view value);

  /// Removes every line of `key` in `section`, each with its line end; every other byte stays.
  /// A missing section or key changes nothing.
  void RemoveKey(std::string_view section, std::string_view key);

  /// The bytes of the file as they stand.
  [[nodiscard]] const std::string& Text() const { return text_; }

  /// Replaces the file at `path` with these bytes in one step, by the rules of WriteWholeFile
  /// (core/settings/FileReplacement.h): they go to a temporary file beside it, which is flushed to
  /// disk and renamed over the original, so an interrupted or failed write never leaves a truncated
  /// file. A symbolic link is followed; an existing file keeps its permission bits; a FIFO or a
  /// device is written as it stands. Throws std::runtime_error("Unable to write to <full
  /// path>") when the file exists but may not be written, or the folder cannot take the new
  /// file; the file on disk is then untouched.
  void Write(const std::filesystem::path& path) const;

 private:
  std::string text_;
};

}  // namespace vane::core
