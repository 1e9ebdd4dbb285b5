#include "window/InternalForm.h"

#include <utility>

#include "internal/InternalProgram.h"
#include "ui_InternalForm.h"

namespace vane::window {

namespace {

const FormProgram kInternalProgram{core::kBorevane,
                                   &internal::GenerateInternalProgram,
                                   &internal::InternalGeometry,
                                   "Internal Thread G Code",
                                   /*internalThread=*/true,
                                   /*threadBoxFollowsRightEdge=*/true};

}  // namespace

InternalForm::InternalForm(QString settingsFolder)
    : ThreadForm(kInternalProgram, std::move(settingsFolder)),
      ui_(std::make_unique<Ui::InternalForm>()) {
  ui_->setupUi(this);
  Attach(ControlsOf(*ui_));
  StartUp();
}

InternalForm::~InternalForm() = default;

}  // namespace vane::window
