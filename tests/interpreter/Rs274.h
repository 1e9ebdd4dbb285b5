#pragma once
// Runs a program through LinuxCNC's stand-alone interpreter.

#include <string>

#include "CanonicalMoves.h"

namespace vane::testing {

struct Interpretation {
  std::string complaints;  // anything the interpreter said besides its progress word
  CanonicalTrace trace;
};

Interpretation Interpret(const std::string& program);

}  // namespace vane::testing
