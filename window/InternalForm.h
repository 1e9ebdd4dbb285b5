#pragma once
// The window of Borevane (internal threads).

#include <QString>
#include <memory>

#include "window/ThreadForm.h"

namespace Ui {
class InternalForm;
}

namespace vane::window {

class InternalForm final : public ThreadForm {
  Q_OBJECT

 public:
  /// settingsFolder empty: Data.ini beside the program.
  explicit InternalForm(QString settingsFolder = QString());
  ~InternalForm() override;

 private:
  std::unique_ptr<Ui::InternalForm> ui_;
};

}  // namespace vane::window
