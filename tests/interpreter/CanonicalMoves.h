#pragma once
// The moves of a G-code program as LinuxCNC's interpreter reports them in its canonical
// calls, one per line, for example
//   "   13 N..... ARC_FEED(0.0000, 5.0000, 0.0000, 0.0000, -1, 3.0000, 0.0000, 0.0000, 0.0000)"
// which is an arc in the XY plane ending at X0 Y5 Z3 about the centre X0 Y0, turning
// clockwise (rotation -1; counter-clockwise is +1).

#include <string>
#include <vector>

namespace vane::testing {

struct CanonicalMove {
  enum class Kind { Traverse, Feed, Arc };
  Kind kind = Kind::Traverse;
  double startX = 0, startY = 0, startZ = 0;  // where the tool was before the move
  double x = 0, y = 0, z = 0;                 // where the move ends
  double centreX = 0, centreY = 0;            // arcs only
  int rotation = 0;                           // arcs only
  double feed = 0;                            // the last SET_FEED_RATE before the move
};

struct CanonicalTrace {
  std::vector<CanonicalMove> moves;
  std::vector<std::string> lengthUnits;  // the argument of every USE_LENGTH_UNITS call
  bool programEnded = false;             // PROGRAM_END() was reached
};

/// Reads the interpreter's standard output; the tool starts at X0 Y0 Z0.
CanonicalTrace ReadCanonicalTrace(const std::string& output);

/// The arcs of a trace, in order.
std::vector<CanonicalMove> Arcs(const CanonicalTrace& trace);

}  // namespace vane::testing
