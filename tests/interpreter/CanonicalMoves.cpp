#include "CanonicalMoves.h"

#include <sstream>
#include <stdexcept>
#include <vector>

namespace vane::testing {
namespace {

// The comma-separated arguments of the call `name(...)` on this line.
std::vector<std::string> Arguments(const std::string& line, const std::string& name) {
  const std::size_t open = line.find(name + "(");
  const std::size_t close = line.rfind(')');
  std::vector<std::string> arguments;
  std::stringstream list(line.substr(open + name.size() + 1, close - open - name.size() - 1));
  for (std::string argument; std::getline(list, argument, ',');) arguments.push_back(argument);
  return arguments;
}

double Number(const std::vector<std::string>& arguments, std::size_t index) {
  if (index >= arguments.size()) throw std::runtime_error("canonical call too short");
  return std::stod(arguments[index]);
}

}  // namespace

CanonicalTrace ReadCanonicalTrace(const std::string& output) {
  CanonicalTrace trace;
  double x = 0;
  double y = 0;
  double z = 0;
  double feed = 0;
  std::stringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    CanonicalMove move;
    if (line.find("USE_LENGTH_UNITS(") != std::string::npos) {
      trace.lengthUnits.push_back(Arguments(line, "USE_LENGTH_UNITS").at(0));
      continue;
    }
    if (line.find("PROGRAM_END()") != std::string::npos) {
      trace.programEnded = true;
      continue;
    }
    if (line.find("SET_FEED_RATE(") != std::string::npos) {
      feed = Number(Arguments(line, "SET_FEED_RATE"), 0);
      continue;
    }
    move.feed = feed;
    std::vector<std::string> arguments;
    if (line.find("STRAIGHT_TRAVERSE(") != std::string::npos) {
      arguments = Arguments(line, "STRAIGHT_TRAVERSE");
      move.kind = CanonicalMove::Kind::Traverse;
    } else if (line.find("STRAIGHT_FEED(") != std::string::npos) {
      arguments = Arguments(line, "STRAIGHT_FEED");
      move.kind = CanonicalMove::Kind::Feed;
    } else if (line.find("ARC_FEED(") != std::string::npos) {
      arguments = Arguments(line, "ARC_FEED");
      move.kind = CanonicalMove::Kind::Arc;
    } else {
      continue;
    }
    move.startX = x;
    move.startY = y;
    move.startZ = z;
    if (move.kind == CanonicalMove::Kind::Arc) {
      // first end, second end, first axis, second axis, rotation, axis end point, ...
      move.x = Number(arguments, 0);
      move.y = Number(arguments, 1);
      move.centreX = Number(arguments, 2);
      move.centreY = Number(arguments, 3);
      move.rotation = static_cast<int>(Number(arguments, 4));
      move.z = Number(arguments, 5);
    } else {
      move.x = Number(arguments, 0);
      move.y = Number(arguments, 1);
      move.z = Number(arguments, 2);
    }
    x = move.x;
    y = move.y;
    z = move.z;
    trace.moves.push_back(move);
  }
  return trace;
}

std::vector<CanonicalMove> Arcs(const CanonicalTrace& trace) {
  std::vector<CanonicalMove> arcs;
  for (const auto& move : trace.moves) {
    if (move.kind == CanonicalMove::Kind::Arc) arcs.push_back(move);
  }
  return arcs;
}

}  // namespace vane::testing
