#pragma once
// Where a preview that has no place of its own opens: beside the main window when the screen
// has room there, else where it hides the fewest of the window's fields, never over the
// region that must stay in sight (Thread Data). Frames in global coordinates.

#include <QRect>
#include <QSize>
#include <vector>

namespace vane::window {

/// What the placement knows of the screen and the main window.
struct PlaceAround {
  QRect screen;               // the screen's available area
  QRect window;               // the main window's frame
  std::vector<QRect> fields;  // the window's edit fields
  QRect keepClear;            // never covered, when any place avoids it
};

/// Right of the window, then left of it, level with its top (moved down or up to stay on the
/// screen), when the whole `size` fits there; else the place on the screen, at `size` or, when
/// none of that size keeps `keepClear` in sight, at `smallest`, that covers the fewest fields
/// (then the least of the window); with no place clear of `keepClear`, the one of `smallest`
/// that covers the fewest fields.
///   screen 1920x1040, window (0,0) 800x680, 480x420 -> (808, 0) 480x420
///   screen 1024x768, window (0,0) 800x680: below Thread Data, over the fewest fields
[[nodiscard]] QRect PreviewPlace(const PlaceAround& around, const QSize& size,
                                 const QSize& smallest);

}  // namespace vane::window
