#pragma once
// An error's message as both programs and the command line show it to the user.

#include <string>

namespace vane::core {

/// A full stop is appended when the last byte sorts above "." (a byte of a UTF-8 sequence
/// always does):
///   WithFullStop("Floating point division by zero") -> "Floating point division by zero."
///   WithFullStop("Done.") -> "Done."      WithFullStop("(see above)") -> "(see above)"
[[nodiscard]] inline std::string WithFullStop(std::string message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

}  // namespace vane::core
