#pragma once
// How far a program moves the tool and how long it takes, from its recorded moves.

#include <cstddef>
#include <vector>

#include "core/path/ToolMove.h"

namespace vane::core {

/// The rapid rate a machine is assumed to traverse at unless told otherwise (mm/min), and the
/// rates the preview's field, Data.ini and `vane --rapid-rate` take: the field's range, which
/// every rate a user could have seen in the window already kept to.
inline constexpr double kDefaultRapidRate = 5000;
inline constexpr double kMinRapidRate = 1;
inline constexpr double kMaxRapidRate = 100000;

struct PathLengths {
  double cutting = 0;         // feed and arc moves, mm
  double rapid = 0;           // rapid moves, mm
  double seconds = 0;         // cutting at the F in force, rapids at the rapid rate
  double cuttingSeconds = 0;  // the cutting moves' share of `seconds`
};

struct PathFigures {
  PathLengths job;
  std::vector<PathLengths> starts;  // [k] for thread start k + 1
};

/// The angle an arc turns through (radians, in (0, 2π]); an arc that ends where it started
/// in X and Y is a whole turn. Example: clockwise from (5, 0) to (0, 5) about (0, 0) -> 3π/2.
[[nodiscard]] double ArcSweep(const ToolMove& arc);

/// The length of the tool centre's path: a straight line, or the helix of an arc
/// (√((sweep·r)² + Δz²)). Example: a whole turn of radius 1 falling 1 -> √(4π² + 1).
[[nodiscard]] double MoveLength(const ToolMove& move);

/// Lengths and times of every move whose start is fully known (where the machine stands
/// before the program is unknown, so the moves until X, Y and Z are all set count nothing).
/// The feed is taken along the tool centre's path, as LinuxCNC does; a feed move before any F
/// adds length but no time. `rapidRate` in mm/min, positive.
[[nodiscard]] PathFigures MeasurePath(const std::vector<ToolMove>& moves, double rapidRate);

/// The same figures at another rapid rate (mm/min, positive), without the moves.
void RetimeRapids(PathFigures& figures, double rapidRate);

}  // namespace vane::core
