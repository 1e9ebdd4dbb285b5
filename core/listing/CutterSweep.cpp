#include "core/listing/CutterSweep.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/path/PathFigures.h"

namespace vane::core {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;

double Length(Point2 p) { return std::hypot(p.x, p.y); }
Point2 Minus(Point2 a, Point2 b) { return {a.x - b.x, a.y - b.y}; }

// Whether the direction of `p` from the arc's centre lies on the arc.
bool OnArc(const SweepPiece& arc, Point2 p) {
  const Point2 from = Minus(arc.start, arc.centre);
  const Point2 to = Minus(p, arc.centre);
  const double start = std::atan2(from.y, from.x);
  const double at = std::atan2(to.y, to.x);
  double turned = std::fmod(arc.clockwise ? start - at : at - start, kTurn);
  if (turned < 0) turned += kTurn;
  return turned <= arc.sweep;
}

double SegmentDistance(Point2 a, Point2 b, Point2 p) {
  const Point2 ab = Minus(b, a);
  const Point2 ap = Minus(p, a);
  const double square = ab.x * ab.x + ab.y * ab.y;
  const double t = square > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / square, 0.0, 1.0) : 0.0;
  return Length({ap.x - t * ab.x, ap.y - t * ab.y});
}

double PieceDistance(const SweepPiece& piece, Point2 p) {
  if (!piece.arc) return SegmentDistance(piece.start, piece.end, p);
  const double radius = Length(Minus(piece.start, piece.centre));
  if (OnArc(piece, p)) return std::fabs(Length(Minus(p, piece.centre)) - radius);
  return std::min(Length(Minus(p, piece.start)), Length(Minus(p, piece.end)));
}

// The largest distance of the piece from the axis (the origin).
double PieceReach(const SweepPiece& piece) {
  double reach = std::max(Length(piece.start), Length(piece.end));
  if (!piece.arc) return reach;
  // The farthest point of the whole circle lies on the line from the axis through its centre.
  const double centre = Length(piece.centre);
  const double radius = Length(Minus(piece.start, piece.centre));
  const Point2 farthest = centre > 0 ? Point2{piece.centre.x * (1 + radius / centre),
                                              piece.centre.y * (1 + radius / centre)}
                                     : piece.start;
  if (OnArc(piece, farthest)) reach = std::max(reach, centre + radius);
  return reach;
}

}  // namespace

CutterSweep SweepOf(const std::vector<ToolMove>& moves, const ThreadJob& job) {
  const Point2 axis{job.CX, job.CY};
  const auto about = [axis](const Point3& p) { return Point2{p.x - axis.x, p.y - axis.y}; };
  CutterSweep sweep;
  for (const ToolMove& move : moves) {
    const double lowest = move.startKnown ? std::min(move.start.z, move.end.z) : move.end.z;
    if (!(lowest - job.toolL1 < job.CZ)) continue;
    sweep.inWork = true;
    if (move.kind == MoveKind::Arc && move.centre.x == axis.x && move.centre.y == axis.y) {
      const double radius = Length(about(move.end));
      sweep.innerCircle = sweep.hasCircles ? std::min(sweep.innerCircle, radius) : radius;
      sweep.outerCircle = sweep.hasCircles ? std::max(sweep.outerCircle, radius) : radius;
      sweep.hasCircles = true;
      sweep.reach = std::max(sweep.reach, radius);
      continue;
    }
    // Where the machine stood before X, Y and Z were all set is unknown: only the end counts.
    SweepPiece piece;
    piece.start = move.startKnown ? about(move.start) : about(move.end);
    piece.end = about(move.end);
    if (move.kind == MoveKind::Arc && move.startKnown) {
      piece.arc = true;
      piece.centre = {move.centre.x - axis.x, move.centre.y - axis.y};
      piece.clockwise = move.clockwise;
      piece.sweep = ArcSweep(move);
    }
    sweep.reach = std::max(sweep.reach, PieceReach(piece));
    sweep.pieces.push_back(piece);
  }
  return sweep;
}

CutterSweep SweepOfOnePosition(
    const ThreadJob& job, const std::function<void(const ThreadJob&, ProgramListing&)>& generate) {
  ThreadJob one = job;
  one.Positions.clear();
  // The centre mode changes how an arc is written, not where it runs; an unknown mode writes a
  // comment in place of every arc, where the machine would cut once the mode is set.
  one.CentreType = static_cast<std::int8_t>(CentreMode::Absolute);
  // So does the dialect: the plain program's words, which no control's rule refuses (an arc
  // that two decimals would leave off its radius, a line too long for a buffer), run the same
  // way, and a job whose own program writes no arc is not refused for the arcs written here.
  one.Controller.clear();
  one.Decimals = 0;
  ProgramListing listing(MoveRecording::On);  // the sweep is read from the moves
  generate(one, listing);
  return SweepOf(listing.Moves(), one);
}

double NearestApproach(const CutterSweep& sweep, Point2 offset) {
  double nearest = std::numeric_limits<double>::max();
  if (sweep.hasCircles) {
    const double distance = Length(offset);
    nearest = distance > sweep.outerCircle   ? distance - sweep.outerCircle
              : distance < sweep.innerCircle ? sweep.innerCircle - distance
                                             : 0;
  }
  for (const SweepPiece& piece : sweep.pieces) {
    nearest = std::min(nearest, PieceDistance(piece, offset));
  }
  return nearest;
}

std::optional<StudClash> FirstStudClash(const CutterSweep& sweep,
                                        const std::vector<Position>& positions, double keep) {
  for (std::size_t i = 0; i < positions.size(); ++i) {
    for (std::size_t j = i + 1; j < positions.size(); ++j) {
      const Point2 offset{positions[j].x - positions[i].x, positions[j].y - positions[i].y};
      // The cutter around i against the stud at j, and around j against the stud at i.
      const double intoJ = NearestApproach(sweep, offset);
      const double intoI = NearestApproach(sweep, {-offset.x, -offset.y});
      if (intoJ >= keep && intoI >= keep) continue;
      if (intoJ <= intoI) return StudClash{i, j, intoJ};
      return StudClash{j, i, intoI};
    }
  }
  return std::nullopt;
}

void CommentShorterLeadOut(bool radial, double radius, ToolMoves& moves) {
  if (radial) {
    moves.Comment({"Lead-outs feed straight out: a lead-out arc would reach another stud"});
    return;
  }
  moves.Comment({"Lead-out arcs of radius ", CommentPart::Fixed(radius, 3),
                 " mm: the whole lead-out would reach another stud"});
}

}  // namespace vane::core
