#include "window/ErrorBox.h"

#include <QCoreApplication>
#include <utility>

#include "core/text/ErrorText.h"

namespace vane::window {

namespace {

MessageBoxHook& Hook() {
  static MessageBoxHook hook;
  return hook;
}

}  // namespace

void SetMessageBoxHook(MessageBoxHook hook) { Hook() = std::move(hook); }

void ShowMessageBox(const MessageBoxRequest& request) {
  if (Hook()) {
    Hook()(request);
    return;
  }
  QMessageBox box(request.icon, request.caption, request.text, request.buttons);
  box.exec();
}

QString ErrorBoxText(const QString& message) {
  return QString::fromStdString(core::WithFullStop(message.toStdString()));
}

void ShowErrorBox(std::string_view message) {
  try {
    const QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
    ShowMessageBox({QMessageBox::Critical, QCoreApplication::applicationName(), ErrorBoxText(text),
                    QMessageBox::Ok});
  } catch (...) {
    // Nothing is left to report with; the program goes on.
  }
}

}  // namespace vane::window
