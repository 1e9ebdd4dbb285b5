#include "core/catalogue/ControllerPresets.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace vane::core {
namespace {

// Controllers that accept G90.1 get absolute centres with the words written, so the program
// does not depend on the arc mode a machine was left in. The others take I and J as the
// centre minus the arc's start whatever G90/G91 say (C-P1), and must not see G90.1.
constexpr std::array kPresets = std::to_array<ControllerPreset>({
    {"linuxcnc", "LinuxCNC", 0, true,
     "LinuxCNC G-Code reference (linuxcnc.org/docs/html/gcode/g-code.html)",
     "G90.1, G91.1 Arc Distance Mode: with G90.1 I and J are the absolute coordinates of the "
     "centre"},
    {"mach3", "Mach3", 0, true, "Using Mach3Mill (ArtSoft)",
     "G- and M-code language, Set IJ mode: G90.1 absolute, G91.1 incremental I and J"},
    {"mach4", "Mach4", 0, true, "Mach4 Mill G and M Code Reference Manual (Newfangled Solutions)",
     "G90.1 arc centre absolute mode, G91.1 arc centre incremental mode"},
    {"grbl", "GRBL", 1, false, "Grbl v1.1 Commands (github.com/gnea/grbl/wiki)",
     "G-code list: arc IJK distance mode G91.1 only; G90.1 is an unsupported command"},
    {"fanuc", "Fanuc", 1, false, "FANUC Series 0i-MF Operator's Manual (B-64604EN)",
     "Circular interpolation G02/G03: I, J are the vector from the start point to the centre, "
     "incremental in G90 and G91"},
    {"haas", "Haas", 1, false, "Haas Mill Operator's Manual",
     "G02/G03 Circular Interpolation Motion: I, J are the distances from the start point to "
     "the arc centre"},
    {"sinumerik", "Siemens Sinumerik (ISO dialect)", 1, false,
     "SINUMERIK 840D sl ISO Dialects for Milling Programming Manual",
     "Circular interpolation G02/G03: I, J are incremental from the start point to the "
     "centre"},
    {"centroid", "Centroid", 1, false, "Centroid CNC12 Mill Operator's Manual",
     "G02/G03 Circular Interpolation: I, J are the incremental distances from the start point "
     "to the centre"},
});

}  // namespace

std::span<const ControllerPreset> ControllerPresets() { return kPresets; }

const ControllerPreset* FindControllerPreset(std::string_view key) {
  const auto sameKey = [&](const ControllerPreset& preset) {
    return std::ranges::equal(preset.key, key, [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) ==
             std::tolower(static_cast<unsigned char>(b));
    });
  };
  const auto* const found = std::ranges::find_if(kPresets, sameKey);
  return found == kPresets.end() ? nullptr : &*found;
}

std::vector<const ControllerPreset*> PresetsMatching(std::int8_t centreType, bool useG901) {
  std::vector<const ControllerPreset*> matching;
  for (const ControllerPreset& preset : kPresets) {
    if (preset.centreType == centreType && preset.useG901 == useG901) matching.push_back(&preset);
  }
  return matching;
}

}  // namespace vane::core
