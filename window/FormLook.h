#pragma once
// How a program's form looks once its .ui is set up: labels sized to their text, diagrams
// painted once in the screen's format, group boxes with their caption on the frame line.

#include <QWidget>

namespace vane::window {

/// Applies the look to every label and group box of the form.
void PrepareFormLook(QWidget& form);

}  // namespace vane::window
