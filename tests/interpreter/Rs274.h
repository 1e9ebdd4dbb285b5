#pragma once
// Runs a program through LinuxCNC's stand-alone interpreter.

#include <string>

#include "CanonicalMoves.h"

namespace vane::testing {

struct Interpretation {
  std::string complaints;  // anything the interpreter said besides its progress word
  CanonicalTrace trace;
  std::string output;  // the canonical calls as the interpreter wrote them
};

/// Runs `program`; a non-empty `toolTable` is the text of the tool table it reads (-t).
Interpretation Interpret(const std::string& program, const std::string& toolTable = {});

}  // namespace vane::testing
