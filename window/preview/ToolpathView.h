#pragma once
// Paints the moves it is given, with the thread and the cutter for reference, in a view the
// user turns, zooms and pans with the pointer.

#include <QColor>
#include <QPointF>
#include <QTimer>
#include <QWidget>
#include <cstddef>
#include <vector>

#include "core/path/ThreadOutline.h"
#include "core/path/ToolMove.h"
#include "window/preview/ViewProjection.h"

namespace vane::window {

class ToolpathView : public QWidget {
  Q_OBJECT

 public:
  /// About the most moves drawn: a longer listing draws one start in so many, and of its arcs
  /// one in so many.
  static constexpr int kMoveBudget = 1200;
  /// About the most points the arcs are drawn with; more arcs draw each with fewer points.
  static constexpr int kPointBudget = 6000;
  /// How long after the last change the path is drawn again, smoothed.
  static constexpr int kSmoothDelayMs = 150;

  explicit ToolpathView(QWidget* parent = nullptr);

  /// The moves to draw and the shapes to draw them against. Keeps the view's angle and,
  /// after the first call, its zoom and place.
  void SetPath(const std::vector<core::ToolMove>& moves, const core::ThreadOutline& outline);

  void ShowTop();   // looking down on XY
  void ShowSide();  // looking at XZ
  void Show3D();    // the turned view it opens with
  void Fit();       // the whole path and the thread in view

  [[nodiscard]] const ViewProjection& Projection() const { return projection_; }
  /// The colour of thread start k (1 based); 0 for moves outside any start.
  [[nodiscard]] static QColor StartColour(int start);
  /// How many points the path is drawn with.
  [[nodiscard]] int DrawnPoints() const { return static_cast<int>(points_.size()); }
  /// The next paint smooths its lines (no change is pending).
  [[nodiscard]] bool Smooth() const { return !roughPaint_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // One drawn piece: a run of points of one kind and start.
  struct Piece {
    int first = 0;  // index into points_
    int count = 0;
    bool rapid = false;
    int start = 0;
  };
  enum class Drag { None, Orbit, Pan };

  /// How a long listing is thinned for drawing.
  struct Thinning {
    std::size_t endOfStarts = 0;  // the moves of the starts end here
    std::size_t startStride = 1;  // one start drawn in this many
    std::size_t arcStride = 1;    // of its arcs one in this many
    double perTurn = 0;           // points to a whole turn of an arc
  };
  [[nodiscard]] static Thinning ThinningOf(const std::vector<core::ToolMove>& moves);
  void Tessellate(const std::vector<core::ToolMove>& moves);
  [[nodiscard]] static std::size_t NextStartDrawn(const std::vector<core::ToolMove>& moves,
                                                  std::size_t i, const Thinning& thinning);
  void AddArcPoints(const core::ToolMove& move, double perTurn);
  void PaintReference(class QPainter& painter) const;
  void PaintPath(QPainter& painter) const;
  void Changed();
  [[nodiscard]] double Width(double smoothWidth) const;
  /// How far the cutter's top row of teeth stands above the lowest: 0 for one row.
  [[nodiscard]] double TeethSpan() const;
  void SmoothAgain();

  std::vector<core::Point3> points_;
  std::vector<Piece> pieces_;
  core::ThreadOutline outline_;
  ViewProjection projection_;
  bool fitted_ = false;
  Drag drag_ = Drag::None;
  QPointF lastPointer_;
  bool roughPaint_ = false;
  QTimer smoothTimer_;
};

}  // namespace vane::window
