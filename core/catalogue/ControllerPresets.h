#pragma once
// What common machine controllers expect of a helical arc: the arc centre mode (the job's
// CentreType) and whether the G90.1 and G91.1 words may be written (the job's UseG901).

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vane::core {

struct ControllerPreset {
  std::string_view key;      // vane's name for it: "linuxcnc"
  std::string_view caption;  // the menu's name for it: "LinuxCNC"
  std::int8_t centreType;    // 0 absolute centres, 1 C-P1 (centre minus start), ...
  bool useG901;
  std::string_view manual;   // the controller's own manual: "LinuxCNC G-Code reference"
  std::string_view passage;  // where and what it says of the arc centre and of G90.1
};

/// Every preset, in menu order.
[[nodiscard]] std::span<const ControllerPreset> ControllerPresets();

/// The preset of a key, case ignored:   "linuxcnc" -> LinuxCNC   "GRBL" -> GRBL   "x" -> none
[[nodiscard]] const ControllerPreset* FindControllerPreset(std::string_view key);

/// The presets whose pair is the job's, in menu order:
///   (0, true) -> LinuxCNC, Mach3, Mach4    (1, false) -> GRBL, Fanuc, Haas, Sinumerik, Centroid
///   (2, true) -> none
[[nodiscard]] std::vector<const ControllerPreset*> PresetsMatching(std::int8_t centreType,
                                                                   bool useG901);

}  // namespace vane::core
