#pragma once
// The window of Studvane (external threads).

#include <QString>
#include <memory>

#include "window/ThreadForm.h"

namespace Ui {
class TExtForm;
}

namespace vane::window {

class TExtForm final : public ThreadForm {
  Q_OBJECT

 public:
  /// settingsFolder empty: Data.ini beside the program.
  explicit TExtForm(QString settingsFolder = QString());
  ~TExtForm() override;

 private:
  std::unique_ptr<Ui::TExtForm> ui_;
};

}  // namespace vane::window
