#pragma once
// Sets the decimal separator for one test and puts the point back afterwards, so that no test
// leaks its separator into the next.

#include "core/NumberText.h"

namespace vane::core::testing {

class SeparatorScope {
 public:
  explicit SeparatorScope(char separator) { SetDecimalSeparator(separator); }
  ~SeparatorScope() { SetDecimalSeparator('.'); }
  SeparatorScope(const SeparatorScope&) = delete;
  SeparatorScope& operator=(const SeparatorScope&) = delete;
};

}  // namespace vane::core::testing
