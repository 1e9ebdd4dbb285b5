#pragma once
// A watchdog for every test binary: a test case that runs longer than its limit (60 s, or
// VANE_TEST_CASE_SECONDS) prints its name and what the binary can say of its state, then aborts
// the binary, so a hang fails within a minute and says where it is.

#include <functional>
#include <string>

namespace vane::testing {

/// Describes the binary's state when a test case hangs (for the window tests: every open
/// top-level window). Called on the watchdog's own thread; it must return within a few seconds,
/// whatever the test's thread is doing.
using HangReport = std::function<std::string()>;

/// Sets the report printed after the hung test case's name (empty: none).
void SetHangReport(HangReport report);

}  // namespace vane::testing
