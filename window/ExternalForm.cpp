#include "window/ExternalForm.h"

#include <utility>

#include "external/ExternalProgram.h"
#include "ui_ExternalForm.h"

namespace vane::window {

namespace {

const FormProgram kExternalProgram{core::kStudvane,
                                   &external::GenerateExternalProgram,
                                   &external::ExternalGeometry,
                                   "External Thread G Code",
                                   /*internalThread=*/false,
                                   /*threadBoxFollowsRightEdge=*/false};

}  // namespace

TExtForm::TExtForm(QString settingsFolder)
    : ThreadForm(kExternalProgram, std::move(settingsFolder)),
      ui_(std::make_unique<Ui::TExtForm>()) {
  ui_->setupUi(this);
  Attach(ControlsOf(*ui_));
  StartUp();
}

TExtForm::~TExtForm() = default;

}  // namespace vane::window
