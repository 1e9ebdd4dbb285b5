#pragma once
// The one way the window runs a modal dialog or a pop-up list, so that a test can answer it at
// once instead of finding it from a timer while a modal loop runs.

#include <QDialog>
#include <QMenu>
#include <QPoint>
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

/// Answers a pop-up list in place of the user: returns the item chosen (after triggering it, as
/// a click would) or nullptr when the list is closed without a choice.
using MenuHook = std::function<QAction*(QMenu& menu)>;

/// While set, every RunMenu goes to the hook; nullptr brings the real pop-up back.
void SetMenuHook(MenuHook hook);

/// Pops the list up at `at` (global coordinates) until an item is chosen or it is closed:
/// `menu.exec(at)`, or the hook's answer while one is set.
QAction* RunMenu(QMenu& menu, const QPoint& at);

}  // namespace vane::window
