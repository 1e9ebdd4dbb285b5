#include "core/PathFigures.h"

#include <cmath>
#include <numbers>

#include "core/NumberText.h"

namespace vane::core {
namespace {

constexpr double kSecondsPerMinute = 60;

void Add(PathLengths& sum, const PathLengths& part) {
  sum.cutting += part.cutting;
  sum.rapid += part.rapid;
  sum.seconds += part.seconds;
}

}  // namespace

double ArcSweep(const ToolMove& arc) {
  constexpr double kTurn = 2 * std::numbers::pi;
  const double from = std::atan2(arc.start.y - arc.centre.y, arc.start.x - arc.centre.x);
  const double to = std::atan2(arc.end.y - arc.centre.y, arc.end.x - arc.centre.x);
  double sweep = std::fmod(arc.clockwise ? from - to : to - from, kTurn);
  if (sweep < 0) sweep += kTurn;
  // Equal X and Y (or an angle lost below a rounding error) is a whole turn.
  if (sweep < 1e-12 || (arc.start.x == arc.end.x && arc.start.y == arc.end.y)) sweep = kTurn;
  return sweep;
}

double MoveLength(const ToolMove& move) {
  const double dz = move.end.z - move.start.z;
  if (move.kind != MoveKind::Arc) {
    return std::sqrt(std::pow(move.end.x - move.start.x, 2) +
                     std::pow(move.end.y - move.start.y, 2) + dz * dz);
  }
  const double radius = std::hypot(move.start.x - move.centre.x, move.start.y - move.centre.y);
  return std::hypot(ArcSweep(move) * radius, dz);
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
      if (move.feed > 0) part.seconds = length / move.feed * kSecondsPerMinute;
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

std::string PathReport(const PathLengths& figures, double rapidRate) {
  return "cutting length: " + FixedText(figures.cutting, 3) + " mm\n" +
         "rapid length: " + FixedText(figures.rapid, 3) + " mm\n" +
         "cycle time: " + FixedText(figures.seconds, 1) + " s at rapid rate " +
         GeneralText(rapidRate) + " mm/min\n";
}

}  // namespace vane::core
