#pragma once
// The window of Studvane (external threads).

#include <QString>
#include <memory>

#include "window/ThreadForm.h"

namespace Ui {
class ExternalForm;
}

namespace vane::window {

class ExternalForm final : public ThreadForm {
  Q_OBJECT

 public:
  /// settingsFolder empty: Data.ini beside the program.
  explicit ExternalForm(QString settingsFolder = QString());
  ~ExternalForm() override;

 private:
  std::unique_ptr<Ui::ExternalForm> ui_;
};

}  // namespace vane::window
