#pragma once
// The seventeen input fields of a window, held as plain texts: what the job rules read and
// rewrite when vane runs a recalculation without a window.

#include <array>
#include <string>

#include "core/JobFields.h"

namespace vane::cli {

class FieldTexts final : public core::FieldServices {
 public:
  [[nodiscard]] std::string FieldText(core::Field field) const override;
  void SetFieldText(core::Field field, const std::string& text) override;
  /// There are no change events to wire: every write is already a quiet one.
  void SetRecalcOnChange(bool on) override;
  /// As in a window after start-up.
  [[nodiscard]] bool RecalcEnabled() const override;

 private:
  std::array<std::string, core::kFieldCount> texts_;
};

}  // namespace vane::cli
