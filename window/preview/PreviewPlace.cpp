#include "window/preview/PreviewPlace.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace vane::window {

namespace {

// The gap left between the window and a preview beside it.
constexpr int kGap = 8;

// The rectangle moved (not resized) as little as it takes to lie inside `area` where it can.
QRect MovedInto(QRect rect, const QRect& area) {
  rect.moveLeft(
      std::clamp(rect.left(), area.left(), std::max(area.left(), area.right() - rect.width() + 1)));
  rect.moveTop(
      std::clamp(rect.top(), area.top(), std::max(area.top(), area.bottom() - rect.height() + 1)));
  return rect;
}

int Covered(const QRect& place, const std::vector<QRect>& fields) {
  return static_cast<int>(std::count_if(
      fields.begin(), fields.end(), [&](const QRect& field) { return place.intersects(field); }));
}

long long Area(const QRect& rect) {
  return rect.isEmpty() ? 0 : static_cast<long long>(rect.width()) * rect.height();
}

// The place of this size on the screen that covers the fewest fields, then the least of the
// window; with `avoid`, only places clear of keepClear count.
std::optional<QRect> FewestCovered(const PlaceAround& around, const QSize& size, bool avoid) {
  const QRect& screen = around.screen;
  std::vector<int> lefts{screen.left(), screen.right() - size.width() + 1, around.window.left(),
                         around.window.right() - size.width() + 1};
  std::vector<int> tops{screen.top(), screen.bottom() - size.height() + 1, around.window.top(),
                        around.window.bottom() - size.height() + 1};
  // Just past each field, and just past the region to keep clear.
  std::vector<QRect> edges = around.fields;
  edges.push_back(around.keepClear);
  for (const QRect& edge : edges) {
    lefts.push_back(edge.right() + 1);
    lefts.push_back(edge.left() - size.width());
    tops.push_back(edge.bottom() + 1);
    tops.push_back(edge.top() - size.height());
  }
  std::optional<QRect> best;
  std::pair<int, long long> bestScore{std::numeric_limits<int>::max(), 0};
  for (const int left : lefts) {
    for (const int top : tops) {
      const QRect place = MovedInto(QRect(QPoint(left, top), size), screen);
      if (avoid && place.intersects(around.keepClear)) continue;
      const std::pair<int, long long> score{Covered(place, around.fields),
                                            Area(place.intersected(around.window))};
      if (!best || score < bestScore) {
        best = place;
        bestScore = score;
      }
    }
  }
  return best;
}

}  // namespace

QRect PreviewPlace(const PlaceAround& around, const QSize& size, const QSize& smallest) {
  const QRect& screen = around.screen;
  const QRect& window = around.window;
  for (const int left : {window.right() + 1 + kGap, window.left() - kGap - size.width()}) {
    QRect beside(QPoint(left, window.top()), size);
    beside.moveTop(std::clamp(beside.top(), screen.top(),
                              std::max(screen.top(), screen.bottom() - size.height() + 1)));
    if (screen.contains(beside)) return beside;
  }
  const QSize fitted = size.boundedTo(screen.size());
  const QSize least = smallest.boundedTo(fitted);
  for (const QSize& tried : {fitted, least}) {
    if (const auto place = FewestCovered(around, tried, true)) return *place;
  }
  return FewestCovered(around, least, false)
      .value_or(MovedInto(QRect(window.topLeft(), least), screen));
}

}  // namespace vane::window
