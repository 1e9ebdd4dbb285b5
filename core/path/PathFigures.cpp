#include "core/path/PathFigures.h"

#include <cmath>
#include <numbers>

namespace vane::core {
namespace {

constexpr double kSecondsPerMinute = 60;

void Add(PathLengths& sum, const PathLengths& part) {
  sum.cutting += part.cutting;
  sum.rapid += part.rapid;
  sum.seconds += part.seconds;
  sum.cuttingSeconds += part.cuttingSeconds;
}

}  // namespace

double ArcSweep(const ToolMove& arc) {
  constexpr double kTurn = 2 * std::numbers::pi;
  // Equal X and Y is a whole turn (the usual arc of a long listing: no angle to work out).
  if (arc.start.x == arc.end.x && arc.start.y == arc.end.y) return kTurn;
  const double from = std::atan2(arc.start.y - arc.centre.y, arc.start.x - arc.centre.x);
  const double to = std::atan2(arc.end.y - arc.centre.y, arc.end.x - arc.centre.x);
  double sweep = std::fmod(arc.clockwise ? from - to : to - from, kTurn);
  if (sweep < 0) sweep += kTurn;
  // An angle lost below a rounding error is a whole turn too.
  if (sweep < 1e-12) sweep = kTurn;
  return sweep;
}

double MoveLength(const ToolMove& move) {
  const double dz = move.end.z - move.start.z;
  if (move.kind != MoveKind::Arc) {
    const double dx = move.end.x - move.start.x;
    const double dy = move.end.y - move.start.y;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  }
  // sqrt of the squares rather than hypot: as exact here, and several times faster on the
  // half a million arcs of the longest listing.
  const double rx = move.start.x - move.centre.x;
  const double ry = move.start.y - move.centre.y;
  const double along = ArcSweep(move) * std::sqrt(rx * rx + ry * ry);
  return std::sqrt(along * along + dz * dz);
}

PathFigures MeasurePath(const std::vector<ToolMove>& moves, double rapidRate) {
  PathFigures figures;
  for (const ToolMove& move : moves) {
    if (!move.startKnown) continue;
    PathLengths part;
    const double length = MoveLength(move);
    if (move.kind == MoveKind::Rapid) {
      part.rapid = length;
      part.seconds = length / rapidRate * kSecondsPerMinute;
    } else {
      part.cutting = length;
      if (move.feed > 0) part.cuttingSeconds = length / move.feed * kSecondsPerMinute;
      part.seconds = part.cuttingSeconds;
    }
    Add(figures.job, part);
    if (move.threadStart > 0) {
      const auto index = static_cast<std::size_t>(move.threadStart - 1);
      if (figures.starts.size() <= index) figures.starts.resize(index + 1);
      Add(figures.starts[index], part);
    }
  }
  return figures;
}

void RetimeRapids(PathFigures& figures, double rapidRate) {
  const auto retime = [&](PathLengths& f) {
    f.seconds = f.cuttingSeconds + f.rapid / rapidRate * kSecondsPerMinute;
  };
  retime(figures.job);
  for (PathLengths& start : figures.starts) retime(start);
}

}  // namespace vane::core
