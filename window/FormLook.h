#pragma once
// How a program's form looks once its .ui is set up: labels sized to their text, diagrams
// painted once in the screen's format, group boxes with their caption on the frame line.

#include <QPushButton>
#include <QRect>
#include <QWidget>

namespace vane::window {

/// Applies the look to every label and group box of the form.
void PrepareFormLook(QWidget& form);

/// A button that shows what the job holds beside its fields ("6 positions…"): placed in `box`,
/// hidden until there is something to show, never the default and never in the tab order, so
/// that a plain job shows the form as it always was.
[[nodiscard]] QPushButton* AddJobButton(QWidget& box, const char* name, const QRect& place);

}  // namespace vane::window
