#pragma once
// The window of Borevane (internal threads).

#include <QString>
#include <memory>

#include "window/ThreadForm.h"

namespace Ui {
class TIntForm;
}

namespace vane::window {

class TIntForm final : public ThreadForm {
  Q_OBJECT

 public:
  /// settingsFolder empty: Data.ini beside the program.
  explicit TIntForm(QString settingsFolder = QString());
  ~TIntForm() override;

 private:
  std::unique_ptr<Ui::TIntForm> ui_;
};

}  // namespace vane::window
