#pragma once
// The projection of the preview: turn about the thread's Z axis, tilt towards the viewer,
// scale and shift onto the screen. Screen y grows downwards.

#include <QPointF>
#include <QRectF>
#include <vector>

#include "core/path/ToolMove.h"

namespace vane::window {

struct ViewProjection {
  double yaw = 0;      // degrees about Z; 0 keeps X to the right
  double tilt = 0;     // degrees; 0 looks down on XY, 90 looks along +Y at XZ
  double scale = 1;    // pixels per mm
  core::Point3 pivot;  // the model point drawn at `origin`
  QPointF origin;      // screen point of the pivot

  /// Top view, scale 2, pivot (0,0,0), origin (100,100): (10, 5, 7) -> (120, 90).
  [[nodiscard]] QPointF Map(const core::Point3& p) const;
  /// Map of every point, the angles' sines and cosines worked out once.
  void MapAll(const std::vector<core::Point3>& points, std::vector<QPointF>& screen) const;
  /// The point that Map would place at `screen` on the plane through the pivot facing the
  /// viewer.
  [[nodiscard]] core::Point3 Unmap(QPointF screen) const;
};

}  // namespace vane::window
