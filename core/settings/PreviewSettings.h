#pragma once
// What the toolpath preview keeps between runs, in a Data.ini section of its own.

#include <filesystem>

#include "core/path/PathFigures.h"

namespace vane::core {

class IniFile;

struct PreviewSettings {
  bool open = false;
  bool hasPlace = false;  // left, top, width and height were stored
  int left = 0, top = 0, width = 0, height = 0;
  double rapidRate = kDefaultRapidRate;  // mm/min

  friend bool operator==(const PreviewSettings&, const PreviewSettings&) = default;
};

/// The section's name: "ToolpathPreview", keys Open, Left, Top, Width, Height, RapidRate.
inline constexpr const char* kPreviewSection = "ToolpathPreview";

/// Reads the section; a missing file, section, key or unreadable value keeps the default, a
/// positive rapid rate beyond kMinRapidRate .. kMaxRapidRate is brought to the nearer limit,
/// and a place without all four numbers (or with no size) is no place. Never throws for the
/// file's content.
[[nodiscard]] PreviewSettings LoadPreviewSettings(const std::filesystem::path& iniPath);

/// Sets every key of the section in a settings file held in memory, every other byte kept;
/// the window writes it with the job's keys in one IniFile::Update.
void StorePreviewSettings(const PreviewSettings& settings, IniFile& file);

}  // namespace vane::core
