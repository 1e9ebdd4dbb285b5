#pragma once
// One motion of the machine, recorded beside the listing line that commands it, and the points
// and axis targets the moves of a path are made of.

#include <cstddef>
#include <cstdint>

namespace vane::core {

struct Point3 {
  double x = 0;
  double y = 0;
  double z = 0;
};
struct Point2 {
  double x = 0;
  double y = 0;
};

enum class MoveKind : std::uint8_t {
  Rapid,  // at the rapid rate
  Feed,   // straight, at the feed rate
  Arc,    // a helix about a vertical axis
};

/// A move in absolute machine coordinates, whatever mode its line was written in, recorded by
/// the listing's writer (core/listing/MoveWriter.h) from the call that wrote the line.
/// Example: a clockwise quarter turn about the origin from (5.5, 0, 3.5), down 0.25, is
///   {Arc, start (5.5, 0, 3.5), end (0, 5.5, 3.25), centre (0, 0), clockwise}.
struct ToolMove {
  MoveKind kind = MoveKind::Rapid;
  Point3 start;                  // where the tool stood; an axis not yet known reads 0
  Point3 end;                    // where the move leaves it
  Point2 centre;                 // arcs only: the axis of the helix
  bool clockwise = false;        // arcs only: seen from above
  bool startKnown = false;       // X, Y and Z of `start` were all set by earlier moves
  double feed = 0;               // the F in force (mm/min), as written; 0 before any F
  std::int32_t threadStart = 0;  // 1 .. N for the moves of a thread start, 0 outside any
  std::size_t line = 0;          // index of the move's line in the listing
};

/// Which axes a straight move names; the others keep where the tool stood.
struct AxisTarget {
  bool hasX = false, hasY = false, hasZ = false;
  double x = 0, y = 0, z = 0;

  [[nodiscard]] static AxisTarget XY(double xValue, double yValue) {
    return {true, true, false, xValue, yValue, 0};
  }
  [[nodiscard]] static AxisTarget Z(double zValue) { return {false, false, true, 0, 0, zValue}; }
};

}  // namespace vane::core
