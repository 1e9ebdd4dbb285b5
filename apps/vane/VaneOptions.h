#pragma once
// The command line of vane: which program to write, the field texts and menu options that
// differ from the loaded job, and where the listing goes.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/JobFields.h"
#include "core/Recalculation.h"
#include "core/ThreadJob.h"

namespace vane::cli {

/// Exit statuses of vane.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitJobError = 1;  // the job, the settings or the output failed
inline constexpr int kExitUsage = 2;     // the command line itself is wrong

struct VaneRequest {
  const core::ProgramTraits* traits = &core::kBorevane;
  core::Generator generate = nullptr;
  std::optional<std::filesystem::path> settings;
  /// Field texts given on the command line, read as if typed into the window.
  std::vector<std::pair<core::Field, std::string>> fieldTexts;
  std::optional<std::int8_t> centreType;
  std::optional<bool> useG901;
  std::optional<bool> climbMill;
  std::optional<core::ThreadFit> fit;
  std::optional<core::ThreadDirection> hand;
  std::optional<char> decimalSeparator;
  std::optional<std::filesystem::path> output;
  /// --report: path lengths and cycle time on the error stream, after the program.
  bool report = false;
  double rapidRate = 5000;  // mm/min, for the cycle time
};

/// Either a request to run, or the exit status of a command line that ends at parsing (help,
/// version, a usage error) after its text went to `out` or `err`.
struct ParsedCommandLine {
  std::optional<VaneRequest> request;
  int exitStatus = kExitSuccess;
};

///   vane internal --P 1.5 --N 2 -o m12.nc -> request for Borevane's program, two fields given
///   vane external --climb 1               -> exitStatus 2 (climb milling is internal only)
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err);

}  // namespace vane::cli
