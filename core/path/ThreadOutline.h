#pragma once
// The reference shapes a toolpath is drawn against: the thread and the cutter.

#include <cstdint>
#include <vector>

#include "core/model/ThreadJob.h"
#include "core/path/ToolMove.h"

namespace vane::core {

struct ThreadOutline {
  Point2 axis;                 // CX, CY
  double majorDiameter = 0;    // D
  double minorDiameter = 0;    // D - 5/4 H of P / N, the basic minor diameter
  double topZ = 0;             // CZ
  double bottomZ = 0;          // CZ - L
  double tipDiameter = 0;      // TD
  double neckDiameter = 0;     // TD1
  double toolLength = 0;       // TL, from the tool's bottom up
  double tipLength = 0;        // TL1, below the cutting point
  std::int32_t teethRows = 1;  // rows of teeth, the lowest at the cutting point
  double toothPitch = 0;       // between the rows: the job's tooth pitch, else the thread's
  double toothDepth = 0;       // the depth of the cutter's teeth on the diameter, 5/4 H
  bool hasCutter = false;      // the program cuts at all
  Point3 cutterAt;             // the cutting point at the start of the first cut
};

/// Example: M12x1.75, CZ 0, L 20 -> major 12, minor 10.106, top 0, bottom -20; the cutter
/// stands where the first arc with a known start begins (the first feed when there is none).
/// TeethRows 10, ToothPitch 0, P 3, N 2 -> teethRows 10, toothPitch 1.5, toothDepth 1.62381
/// M12, P 3, N 2 (a pitch of 1.5 between the starts) -> minor 10.376
[[nodiscard]] ThreadOutline ThreadOutlineOf(const ThreadJob& job,
                                            const std::vector<ToolMove>& moves);

}  // namespace vane::core
