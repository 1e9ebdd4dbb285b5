#include "vane/FieldTexts.h"

#include <cstddef>

namespace vane::cli {
namespace {

std::size_t Slot(core::Field field) { return static_cast<std::size_t>(field); }

}  // namespace

std::string FieldTexts::FieldText(core::Field field) const { return texts_.at(Slot(field)); }

void FieldTexts::SetFieldText(core::Field field, const std::string& text) {
  texts_.at(Slot(field)) = text;
}

void FieldTexts::SetRecalcOnChange(bool /*on*/) {}

bool FieldTexts::RecalcEnabled() const { return true; }

}  // namespace vane::cli
