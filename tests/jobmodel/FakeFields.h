#pragma once
// A stand-in for the window's edit fields that keeps a log of every program-made write and
// every switch of the change wiring, and counts writes made while the wiring was attached:
// each of those would have started a nested recalculation in the window.

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/JobFields.h"

namespace vane::testing {

class FakeFields : public core::FieldServices {
 public:
  explicit FakeFields(bool recalcEnabled = true)
      : enabled_(recalcEnabled), attached_(recalcEnabled) {}

  /// What the user typed: sets a text without a log entry.
  void Type(core::Field field, std::string text) { texts_[Index(field)] = std::move(text); }

  [[nodiscard]] std::string FieldText(core::Field field) const override {
    return texts_[Index(field)];
  }
  void SetFieldText(core::Field field, const std::string& text) override {
    texts_[Index(field)] = text;
    log.push_back(std::string(core::FieldEditName(field)) + "=" + text);
    if (attached_) ++nestedRecalculations;
  }
  void SetRecalcOnChange(bool on) override {
    attached_ = on;
    log.emplace_back(on ? "attach" : "detach");
  }
  [[nodiscard]] bool RecalcEnabled() const override { return enabled_; }
  [[nodiscard]] bool Attached() const { return attached_; }

  std::vector<std::string> log;
  int nestedRecalculations = 0;

 private:
  static std::size_t Index(core::Field field) { return static_cast<std::size_t>(field); }

  std::array<std::string, core::kFieldCount> texts_{};
  bool enabled_;
  bool attached_;
};

}  // namespace vane::testing
