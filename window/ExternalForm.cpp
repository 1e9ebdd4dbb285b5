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

ExternalForm::ExternalForm(QString settingsFolder)
    : ThreadForm(kExternalProgram, std::move(settingsFolder)),
      ui_(std::make_unique<Ui::ExternalForm>()) {
  ui_->setupUi(this);
  Attach(ControlsOf(*ui_));
  StartUp();
}

ExternalForm::~ExternalForm() = default;

}  // namespace vane::window
