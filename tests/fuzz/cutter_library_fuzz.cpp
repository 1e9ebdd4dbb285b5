// Arbitrary bytes as the text of Cutters.ini: reading never fails, and the text a save writes
// reads back as the same cutters with the same notes, so that a second save writes the same
// bytes (nothing the first save kept is lost or moved by the next).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "SettingsChecks.h"
#include "core/settings/CutterLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const vane::core::CutterLibrary first = vane::core::CutterLibraryFromText(text);
  const std::string saved = vane::core::CutterLibraryText(first);
  const vane::core::CutterLibrary second = vane::core::CutterLibraryFromText(saved);
  vane::fuzz::Check(second.cutters.size() == first.cutters.size(), "a cutter was lost");
  vane::fuzz::Check(second.notes.size() == first.notes.size(), "the notes changed");
  vane::fuzz::Check(vane::core::CutterLibraryText(second) == saved, "a second save differs");
  return 0;
}
