#pragma once
// The figures of a path (core/path/PathFigures.h) as `vane --report` writes them.

#include <string>

#include "core/path/PathFigures.h"

namespace vane::core {

/// The three lines of `vane --report`, each ended by "\n", numbers with the program's decimal
/// separator:
///   "cutting length: 123.456 mm", "rapid length: 45.678 mm",
///   "cycle time: 83.4 s at rapid rate 5000 mm/min"
[[nodiscard]] std::string PathReport(const PathLengths& figures, double rapidRate);

}  // namespace vane::core
