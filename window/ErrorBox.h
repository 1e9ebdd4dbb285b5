#pragma once
// The program's message boxes: the standard error box, the Help box, and the guard that keeps
// every exception inside the handler that raised it.

#include <QMessageBox>
#include <QString>
#include <exception>
#include <functional>
#include <string_view>
#include <utility>

namespace vane::window {

/// One modal message box as the program asks for it.
struct MessageBoxRequest {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString caption;
  QString text;
  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};

/// While set, boxes go to the hook instead of the screen (tests see them without a modal loop).
using MessageBoxHook = std::function<void(const MessageBoxRequest&)>;
void SetMessageBoxHook(MessageBoxHook hook);

/// Shows the box modally (or hands it to the hook).
void ShowMessageBox(const MessageBoxRequest& request);

/// An error message as the error box shows it: core::WithFullStop of its UTF-8 form.
///   ErrorBoxText("Floating point division by zero") -> "Floating point division by zero."
///   ErrorBoxText("Done.") -> "Done."      ErrorBoxText("(see above)") -> "(see above)"
[[nodiscard]] QString ErrorBoxText(const QString& message);

/// The standard error box: the application title as caption, an error icon, OK.
void ShowErrorBox(std::string_view message);

/// Runs one event handler's body; an error that escapes it ends the body and is shown in the
/// error box, so no exception ever reaches Qt's event loop.
template <class Body>
void RunGuarded(Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());
  } catch (...) {
    ShowErrorBox("Unexpected error");
  }
}

}  // namespace vane::window
