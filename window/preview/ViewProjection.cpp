#include "window/preview/ViewProjection.h"

#include <cmath>
#include <numbers>

namespace vane::window {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

}  // namespace

QPointF ViewProjection::Map(const core::Point3& p) const {
  const double yawRad = yaw * kRadiansPerDegree;
  const double tiltRad = tilt * kRadiansPerDegree;
  const double x = p.x - pivot.x;
  const double y = p.y - pivot.y;
  const double z = p.z - pivot.z;
  const double right = x * std::cos(yawRad) - y * std::sin(yawRad);
  const double away = x * std::sin(yawRad) + y * std::cos(yawRad);
  const double up = away * std::cos(tiltRad) + z * std::sin(tiltRad);
  return {origin.x() + scale * right, origin.y() - scale * up};
}

void ViewProjection::MapAll(const std::vector<core::Point3>& points,
                            std::vector<QPointF>& screen) const {
  const double cy = std::cos(yaw * kRadiansPerDegree);
  const double sy = std::sin(yaw * kRadiansPerDegree);
  const double ct = std::cos(tilt * kRadiansPerDegree);
  const double st = std::sin(tilt * kRadiansPerDegree);
  screen.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double x = points[i].x - pivot.x;
    const double y = points[i].y - pivot.y;
    const double z = points[i].z - pivot.z;
    const double right = x * cy - y * sy;
    const double up = (x * sy + y * cy) * ct + z * st;
    screen[i] = {origin.x() + scale * right, origin.y() - scale * up};
  }
}

core::Point3 ViewProjection::Unmap(QPointF screen) const {
  const double yawRad = yaw * kRadiansPerDegree;
  const double tiltRad = tilt * kRadiansPerDegree;
  const double right = (screen.x() - origin.x()) / scale;
  const double up = (origin.y() - screen.y()) / scale;
  // On the plane facing the viewer: away = up cos(tilt), z = up sin(tilt).
  const double away = up * std::cos(tiltRad);
  const double z = up * std::sin(tiltRad);
  return {pivot.x + right * std::cos(yawRad) + away * std::sin(yawRad),
          pivot.y - right * std::sin(yawRad) + away * std::cos(yawRad), pivot.z + z};
}

}  // namespace vane::window
