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

TIntForm::TIntForm(QString settingsFolder)
    : ThreadForm(kInternalProgram, std::move(settingsFolder)),
      ui_(std::make_unique<Ui::TIntForm>()) {
  ui_->setupUi(this);
  Attach(ControlsOf(*ui_));
  StartUp();
}

TIntForm::~TIntForm() = default;

}  // namespace vane::window
