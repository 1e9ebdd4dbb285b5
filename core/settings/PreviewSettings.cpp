#include "core/settings/PreviewSettings.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/settings/IniFile.h"
#include "core/text/NumberText.h"

namespace vane::core {
namespace {

// Stored numbers always carry a point, whatever the regional separator.
std::optional<double> StoredNumber(const IniFile& file, const char* key) {
  const auto text = file.Value(kPreviewSection, key);
  if (!text) return std::nullopt;
  return StrictNumber(*text);
}

}  // namespace

PreviewSettings LoadPreviewSettings(const std::filesystem::path& iniPath) {
  const IniFile file = IniFile::Read(iniPath);
  PreviewSettings settings;
  if (const auto open = file.Value(kPreviewSection, "Open")) settings.open = *open == "1";
  const auto left = StoredNumber(file, "Left");
  const auto top = StoredNumber(file, "Top");
  const auto width = StoredNumber(file, "Width");
  const auto height = StoredNumber(file, "Height");
  constexpr double kLimit = 1e6;  // pixels; anything beyond is no place on any screen
  const auto fits = [&](const std::optional<double>& v) {
    return v && *v > -kLimit && *v < kLimit;
  };
  if (fits(left) && fits(top) && fits(width) && fits(height) && *width > 0 && *height > 0) {
    settings.hasPlace = true;
    settings.left = static_cast<int>(*left);
    settings.top = static_cast<int>(*top);
    settings.width = static_cast<int>(*width);
    settings.height = static_cast<int>(*height);
  }
  if (const auto rate = StoredNumber(file, "RapidRate"); rate && *rate > 0)
    settings.rapidRate = std::clamp(*rate, kMinRapidRate, kMaxRapidRate);
  return settings;
}

void StorePreviewSettings(const PreviewSettings& settings, IniFile& file) {
  file.SetValue(kPreviewSection, "Open", settings.open ? "1" : "0");
  if (settings.hasPlace) {
    file.SetValue(kPreviewSection, "Left", std::to_string(settings.left));
    file.SetValue(kPreviewSection, "Top", std::to_string(settings.top));
    file.SetValue(kPreviewSection, "Width", std::to_string(settings.width));
    file.SetValue(kPreviewSection, "Height", std::to_string(settings.height));
  }
  file.SetValue(kPreviewSection, "RapidRate", GeneralText(settings.rapidRate));
}

}  // namespace vane::core
