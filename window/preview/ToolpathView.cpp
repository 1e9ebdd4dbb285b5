#include "window/preview/ToolpathView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "core/path/PathFigures.h"
#include "window/ErrorBox.h"

namespace vane::window {
namespace {

constexpr double kDefaultYaw = -30;
constexpr double kDefaultTilt = 60;
constexpr int kLeastArcPoints = 8;  // per whole turn
constexpr int kMostArcPoints = 40;  // per whole turn
constexpr int kMostArrows = 32;

void Include(core::Point3& low, core::Point3& high, const core::Point3& p) {
  low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
  high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
}

// A small arrowhead at `tip`, pointing from `from`.
void Arrow(QPainter& painter, QPointF from, QPointF tip) {
  const QPointF d = tip - from;
  const double length = std::hypot(d.x(), d.y());
  if (length < 1e-6) return;
  const QPointF u = d / length;
  const QPointF n(-u.y(), u.x());
  constexpr double kSize = 7;
  const QPointF head[] = {tip, tip - u * kSize + n * kSize * 0.45,
                          tip - u * kSize - n * kSize * 0.45};
  painter.setBrush(painter.pen().color());
  painter.drawPolygon(head, 3);
  painter.setBrush(Qt::NoBrush);
}

}  // namespace

ToolpathView::ToolpathView(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(240, 200);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  setPalette(colours);
  projection_.yaw = kDefaultYaw;
  projection_.tilt = kDefaultTilt;
  smoothTimer_.setSingleShot(true);
  smoothTimer_.setInterval(kSmoothDelayMs);
  connect(&smoothTimer_, &QTimer::timeout, this, [this] { RunGuarded([&] { SmoothAgain(); }); });
}

QColor ToolpathView::StartColour(int start) {
  static const QColor kColours[] = {QColor(0, 90, 200),  QColor(200, 30, 30),  QColor(0, 140, 60),
                                    QColor(190, 110, 0), QColor(130, 40, 170), QColor(0, 150, 160)};
  if (start <= 0) return {70, 70, 70};
  return kColours[static_cast<std::size_t>(start - 1) % std::size(kColours)];
}

void ToolpathView::SetPath(const std::vector<core::ToolMove>& moves,
                           const core::ThreadOutline& outline) {
  outline_ = outline;
  Tessellate(moves);
  if (!fitted_ && !points_.empty()) Fit();
  Changed();
}

void ToolpathView::Changed() {
  // While the path changes key by key, or the pointer turns it, it is drawn without smoothing;
  // once the changes pause, it is drawn once more, smoothed.
  roughPaint_ = true;
  smoothTimer_.start();
  update();
}

void ToolpathView::SmoothAgain() {
  roughPaint_ = false;
  update();
}

// Long listings are thinned: one start in `startStride`, and of its arcs one in `arcStride`, so
// that about kMoveBudget moves are drawn, each arc with fewer points the more there are.
ToolpathView::Thinning ToolpathView::ThinningOf(const std::vector<core::ToolMove>& moves) {
  Thinning thinning;
  // The moves of the starts come in the order of the starts, after the set-up and before
  // whatever follows the last one; no pass over them all is needed to count.
  thinning.endOfStarts = moves.size();
  while (thinning.endOfStarts > 0 && moves[thinning.endOfStarts - 1].threadStart == 0)
    --thinning.endOfStarts;
  const std::int32_t starts =
      thinning.endOfStarts > 0 ? moves[thinning.endOfStarts - 1].threadStart : 0;
  const auto budget = static_cast<std::size_t>(kMoveBudget);
  const auto ceilDiv = [](std::size_t a, std::size_t b) { return (a + b - 1) / b; };
  if (moves.size() > budget && starts > 1)
    thinning.startStride =
        std::min(static_cast<std::size_t>(starts), ceilDiv(moves.size(), budget));
  const std::size_t keptMoves = std::max<std::size_t>(1, moves.size() / thinning.startStride);
  thinning.arcStride = keptMoves > budget ? ceilDiv(keptMoves, budget) : 1;
  thinning.perTurn =
      std::clamp(static_cast<double>(kPointBudget) /
                     (static_cast<double>(keptMoves) / static_cast<double>(thinning.arcStride) + 1),
                 static_cast<double>(kLeastArcPoints), static_cast<double>(kMostArcPoints));
  return thinning;
}

void ToolpathView::Tessellate(const std::vector<core::ToolMove>& moves) {
  points_.clear();
  pieces_.clear();
  const Thinning thinning = ThinningOf(moves);
  points_.reserve(static_cast<std::size_t>(kPointBudget) +
                  2 * static_cast<std::size_t>(kMoveBudget));
  bool broken = true;  // the next drawn move starts a new piece
  std::size_t arcIndex = 0;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const core::ToolMove& move = moves[i];
    if (move.threadStart > 0 &&
        static_cast<std::size_t>(move.threadStart - 1) % thinning.startStride != 0) {
      i = NextStartDrawn(moves, i, thinning) - 1;
      broken = true;
      continue;
    }
    const bool arc = move.kind == core::MoveKind::Arc;
    if (!move.startKnown || (arc && arcIndex++ % thinning.arcStride != 0)) {
      broken = true;
      continue;
    }
    const bool rapid = move.kind == core::MoveKind::Rapid;
    if (broken || pieces_.back().rapid != rapid || pieces_.back().start != move.threadStart) {
      pieces_.push_back({static_cast<int>(points_.size()), 1, rapid, move.threadStart});
      points_.push_back(move.start);
    }
    broken = false;
    if (arc) AddArcPoints(move, thinning.perTurn);
    points_.push_back(move.end);
    pieces_.back().count = static_cast<int>(points_.size()) - pieces_.back().first;
  }
}

// Straight on from a start left out to the first move of the next start drawn.
std::size_t ToolpathView::NextStartDrawn(const std::vector<core::ToolMove>& moves, std::size_t i,
                                         const Thinning& thinning) {
  const std::size_t stride = thinning.startStride;
  const auto next = static_cast<std::int32_t>(
      (static_cast<std::size_t>(moves[i].threadStart - 1) / stride + 1) * stride + 1);
  const auto end = moves.begin() + static_cast<std::ptrdiff_t>(thinning.endOfStarts);
  const auto to = std::lower_bound(
      moves.begin() + static_cast<std::ptrdiff_t>(i), end, next,
      [](const core::ToolMove& m, std::int32_t start) { return m.threadStart < start; });
  return static_cast<std::size_t>(to - moves.begin());
}

// The points inside an arc, its end not included, `perTurn` to a whole turn.
void ToolpathView::AddArcPoints(const core::ToolMove& move, double perTurn) {
  const double sweep = core::ArcSweep(move);
  const int steps =
      std::max(2, static_cast<int>(std::ceil(perTurn * sweep / (2 * std::numbers::pi))));
  const double a0 = std::atan2(move.start.y - move.centre.y, move.start.x - move.centre.x);
  const double radius = std::hypot(move.start.x - move.centre.x, move.start.y - move.centre.y);
  const double turn = (move.clockwise ? -1 : 1) * sweep;
  for (int s = 1; s < steps; ++s) {
    const double f = static_cast<double>(s) / steps;
    const double a = a0 + turn * f;
    points_.push_back({move.centre.x + radius * std::cos(a), move.centre.y + radius * std::sin(a),
                       move.start.z + (move.end.z - move.start.z) * f});
  }
}

void ToolpathView::Fit() {
  core::Point3 low{1e300, 1e300, 1e300};
  core::Point3 high{-1e300, -1e300, -1e300};
  for (const auto& p : points_) Include(low, high, p);
  const double r = outline_.majorDiameter / 2;
  Include(low, high, {outline_.axis.x - r, outline_.axis.y - r, outline_.bottomZ});
  Include(low, high, {outline_.axis.x + r, outline_.axis.y + r, outline_.topZ});
  if (outline_.hasCutter) {
    const auto& c = outline_.cutterAt;
    Include(low, high, {c.x, c.y, c.z - outline_.tipLength});
    Include(low, high, {c.x, c.y, c.z - outline_.tipLength + outline_.toolLength});
    Include(low, high, {c.x, c.y, c.z + TeethSpan() + outline_.tipLength});
  }
  if (low.x > high.x) return;
  projection_.pivot = {(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
  projection_.scale = 1;
  projection_.origin = {0, 0};
  // The extent of the box's corners on the screen at scale 1.
  double left = 1e300;
  double right = -1e300;
  double top = 1e300;
  double bottom = -1e300;
  for (int corner = 0; corner < 8; ++corner) {
    const QPointF s =
        projection_.Map({(corner & 1) != 0 ? high.x : low.x, (corner & 2) != 0 ? high.y : low.y,
                         (corner & 4) != 0 ? high.z : low.z});
    left = std::min(left, s.x());
    right = std::max(right, s.x());
    top = std::min(top, s.y());
    bottom = std::max(bottom, s.y());
  }
  constexpr double kMargin = 0.9;
  const double w = std::max(right - left, 1e-9);
  const double h = std::max(bottom - top, 1e-9);
  projection_.scale = std::min(width() * kMargin / w, height() * kMargin / h);
  projection_.origin = {width() / 2.0 - projection_.scale * (left + right) / 2,
                        height() / 2.0 - projection_.scale * (top + bottom) / 2};
  fitted_ = true;
  update();
}

void ToolpathView::ShowTop() {
  projection_.yaw = 0;
  projection_.tilt = 0;
  Fit();
}

void ToolpathView::ShowSide() {
  projection_.yaw = 0;
  projection_.tilt = 90;
  Fit();
}

void ToolpathView::Show3D() {
  projection_.yaw = kDefaultYaw;
  projection_.tilt = kDefaultTilt;
  Fit();
}

void ToolpathView::paintEvent(QPaintEvent* /*event*/) {
  RunGuarded([&] {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, !roughPaint_);
    PaintReference(painter);
    PaintPath(painter);
  });
}

double ToolpathView::TeethSpan() const {
  if (outline_.teethRows <= 1 || !(outline_.toothPitch > 0)) return 0;
  return (outline_.teethRows - 1) * outline_.toothPitch;
}

// Circles at the top and the bottom of the thread, major solid and minor dotted, joined by
// their outline; the cutter as a neck on its tips. A cutter with rows of teeth is a core at
// the teeth's root with a circle of TD at each row, which the side view shows as its teeth.
void ToolpathView::PaintReference(QPainter& painter) const {
  const auto ring = [&](core::Point2 centre, double diameter, double z) {
    QPolygonF polygon;
    constexpr int kSteps = 64;
    for (int i = 0; i <= kSteps; ++i) {
      const double a = 2 * std::numbers::pi * i / kSteps;
      polygon << projection_.Map(
          {centre.x + diameter / 2 * std::cos(a), centre.y + diameter / 2 * std::sin(a), z});
    }
    return polygon;
  };
  const auto cylinder = [&](core::Point2 centre, double diameter, double z0, double z1) {
    painter.drawPolyline(ring(centre, diameter, z0));
    painter.drawPolyline(ring(centre, diameter, z1));
    // The silhouette lines, at right angles to the view's right-hand direction.
    const double yawRad = projection_.yaw * std::numbers::pi / 180;
    for (const double side : {-1.0, 1.0}) {
      const double dx = side * diameter / 2 * std::cos(yawRad);
      const double dy = -side * diameter / 2 * std::sin(yawRad);
      painter.drawLine(projection_.Map({centre.x + dx, centre.y + dy, z0}),
                       projection_.Map({centre.x + dx, centre.y + dy, z1}));
    }
  };
  if (outline_.majorDiameter > 0) {
    painter.setPen(QPen(QColor(150, 150, 150), Width(1)));
    cylinder(outline_.axis, outline_.majorDiameter, outline_.topZ, outline_.bottomZ);
    painter.setPen(QPen(QColor(205, 205, 205), Width(1)));
    cylinder(outline_.axis, outline_.minorDiameter, outline_.topZ, outline_.bottomZ);
  }
  if (outline_.hasCutter && outline_.tipDiameter > 0) {
    const core::Point2 at{outline_.cutterAt.x, outline_.cutterAt.y};
    const double cut = outline_.cutterAt.z;
    const double bottom = cut - outline_.tipLength;
    const double span = TeethSpan();
    const double tipTop = cut + span + outline_.tipLength;
    const double toolTop = bottom + outline_.toolLength;
    painter.setPen(QPen(QColor(120, 80, 30), Width(1.5)));
    if (span > 0) {
      // The root lies a thread's depth (5/8 of the form's height) inside the tips.
      const double root = outline_.tipDiameter - outline_.toothDepth;
      cylinder(at, root > 0 ? root : outline_.tipDiameter / 2, bottom, tipTop);
      for (int row = 0; row < outline_.teethRows; ++row)
        painter.drawPolyline(ring(at, outline_.tipDiameter, cut + row * outline_.toothPitch));
    } else {
      cylinder(at, outline_.tipDiameter, bottom, tipTop);
    }
    if (outline_.neckDiameter > 0 && toolTop > tipTop)
      cylinder(at, outline_.neckDiameter, tipTop, toolTop);
  }
}

// Rough paints use the one-pixel lines the raster engine draws fastest.
double ToolpathView::Width(double smoothWidth) const { return roughPaint_ ? 0 : smoothWidth; }

void ToolpathView::PaintPath(QPainter& painter) const {
  std::vector<QPointF> screen;
  projection_.MapAll(points_, screen);
  const int arrowEvery = std::max(1, static_cast<int>(points_.size()) / kMostArrows);
  int sinceArrow = 0;
  for (const Piece& piece : pieces_) {
    QPen pen(StartColour(piece.start), Width(piece.rapid ? 1.2 : 1.6),
             piece.rapid ? Qt::DashLine : Qt::SolidLine);
    painter.setPen(pen);
    painter.drawPolyline(&screen[static_cast<std::size_t>(piece.first)], piece.count);
    for (int i = piece.first + 1; i < piece.first + piece.count; ++i) {
      if (++sinceArrow < arrowEvery && !piece.rapid) continue;
      sinceArrow = 0;
      const auto at = static_cast<std::size_t>(i);
      painter.setPen(QPen(StartColour(piece.start), Width(1)));
      Arrow(painter, screen[at - 1], (screen[at - 1] + screen[at]) / 2);
    }
  }
}

void ToolpathView::mousePressEvent(QMouseEvent* event) {
  RunGuarded([&] {
    const bool pan =
        event->button() == Qt::MiddleButton ||
        (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier) != 0);
    drag_ = pan ? Drag::Pan : event->button() == Qt::LeftButton ? Drag::Orbit : Drag::None;
    lastPointer_ = event->position();
  });
}

void ToolpathView::mouseMoveEvent(QMouseEvent* event) {
  RunGuarded([&] {
    const QPointF delta = event->position() - lastPointer_;
    lastPointer_ = event->position();
    if (drag_ == Drag::Pan) {
      projection_.origin += delta;
    } else if (drag_ == Drag::Orbit) {
      // Turning about the middle of the window keeps the model in view.
      const core::Point3 middle = projection_.Unmap({width() / 2.0, height() / 2.0});
      projection_.pivot = middle;
      projection_.origin = {width() / 2.0, height() / 2.0};
      projection_.yaw += delta.x() * 0.5;
      projection_.tilt = std::clamp(projection_.tilt - delta.y() * 0.5, 0.0, 180.0);
    } else {
      return;
    }
    Changed();
  });
}

void ToolpathView::mouseReleaseEvent(QMouseEvent* /*event*/) { drag_ = Drag::None; }

void ToolpathView::wheelEvent(QWheelEvent* event) {
  RunGuarded([&] {
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0) return;
    const double factor = std::pow(1.25, steps);
    // The point under the pointer stays under it.
    const QPointF at = event->position();
    projection_.origin = at + (projection_.origin - at) * factor;
    projection_.scale *= factor;
    Changed();
  });
}

void ToolpathView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Home) {
    RunGuarded([&] { Fit(); });
    return;
  }
  QWidget::keyPressEvent(event);
}

void ToolpathView::resizeEvent(QResizeEvent* /*event*/) {
  RunGuarded([&] {
    if (fitted_) Fit();
  });
}

}  // namespace vane::window
