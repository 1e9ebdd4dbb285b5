#pragma once
// The one way the window runs a modal dialog, so that a test can answer it at once instead of
// finding it from a timer while a modal loop runs.

#include <QDialog>
#include <functional>

namespace vane::window {

/// Answers a dialog in place of the user. It gets the dialog fully set up and not yet shown (it
/// may show it, type into it and click its buttons) and returns the result code `exec()` would
/// have returned: for a QMessageBox the standard button clicked, else Accepted or Rejected.
using ModalHook = std::function<int(QDialog& dialog)>;

/// While set, every RunModal goes to the hook; nullptr brings the real modal loop back.
void SetModalHook(ModalHook hook);

/// Runs the dialog modally: `dialog.exec()`, or the hook's answer while one is set.
int RunModal(QDialog& dialog);

}  // namespace vane::window
