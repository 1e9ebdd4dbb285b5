#include "window/ModalRun.h"

#include <utility>

namespace vane::window {

namespace {

ModalHook& DialogHook() {
  static ModalHook hook;
  return hook;
}

MenuHook& PopupHook() {
  static MenuHook hook;
  return hook;
}

}  // namespace

void SetModalHook(ModalHook hook) { DialogHook() = std::move(hook); }

int RunModal(QDialog& dialog) {
  if (DialogHook()) {
    // A copy: the hook may set another hook for a dialog asked from inside this one.
    const ModalHook hook = DialogHook();
    return hook(dialog);
  }
  return dialog.exec();
}

void SetMenuHook(MenuHook hook) { PopupHook() = std::move(hook); }

QAction* RunMenu(QMenu& menu, const QPoint& at) {
  if (PopupHook()) {
    const MenuHook hook = PopupHook();
    return hook(menu);
  }
  return menu.exec(at);
}

}  // namespace vane::window
