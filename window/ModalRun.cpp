#include "window/ModalRun.h"

#include <utility>

namespace vane::window {

namespace {

ModalHook& Hook() {
  static ModalHook hook;
  return hook;
}

}  // namespace

void SetModalHook(ModalHook hook) { Hook() = std::move(hook); }

int RunModal(QDialog& dialog) {
  if (Hook()) {
    // A copy: the hook may set another hook (a question asked from inside the dialog).
    const ModalHook hook = Hook();
    return hook(dialog);
  }
  return dialog.exec();
}

}  // namespace vane::window
