#pragma once
// The ISO metric threads (ISO 261) a machinist names by designation, with the tapping drill a
// shop would use for each, and the look-ups the windows and vane make in them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vane::core {

/// One row: the designation as a drawing writes it (the coarse pitch is left out), the
/// nominal diameter, the pitch and the tapping drill, all in millimetres.
struct StandardSize {
  std::string_view designation;  // "M12" (coarse) or "M12x1.25" (fine)
  double D;
  double pitch;
  bool coarse;
  double tappingDrill;
  /// A diameter of ISO 261's third choice (M5.5, M9, M25, ...), which the standard asks to be
  /// avoided where a first or second choice will do; still a standard thread.
  bool thirdChoice = false;
};

/// Every row, by diameter and, within a diameter, coarse first, then the fine pitches from
/// the largest down.
[[nodiscard]] std::span<const StandardSize> StandardSizes();

/// The row a designation names, blanks and case ignored, "x", "X" or "×" between diameter and
/// pitch; a designation without pitch names the coarse row.
///   "M12x1.25" -> M12x1.25    "m12 X 1.25" -> M12x1.25    "M12" -> M12 (pitch 1.75)
///   "M12x1.75" -> M12         "M12x1.3" -> none           "M13" -> none
[[nodiscard]] const StandardSize* FindStandardSize(std::string_view designation);

/// Up to `count` rows nearest an unknown designation, in table order: nearest in diameter,
/// then in pitch; without a pitch only coarse rows. Empty when the text names no diameter.
///   "M13" -> M11, M12, M14        "M12x1.3" -> M12x1.5, M12x1.25, M12x1
[[nodiscard]] std::vector<const StandardSize*> NearestStandardSizes(std::string_view designation,
                                                                    std::size_t count = 3);

/// The rows a filter typed in the size dialog keeps: those whose designation, or whose
/// designation with its pitch written out ("M12x1.75"), starts with the filter (blanks and
/// case ignored, "×" read as "x"). An empty filter keeps every row.
///   "M12" -> M12, M12x1.5, M12x1.25, M12x1     "m12x1.7" -> M12
[[nodiscard]] bool StandardSizeMatches(const StandardSize& size, std::string_view filter);

/// Nothing when the diameter and the pitch of one start (lead ÷ starts) match a row to 1e-6 mm
/// (or when there is no positive pitch to judge); otherwise the note for the job warnings.
///   D 12, lead 1.3, 1 start -> "M12 with pitch 1.3 is not a standard ISO metric thread"
///   D 12, lead 3.5, 2 starts -> nothing (M12, pitch 1.75)
[[nodiscard]] std::optional<std::string> NonStandardThreadNote(double D, double lead,
                                                               std::int32_t starts);

}  // namespace vane::core
