// vane: writes Borevane's or Studvane's program from the command line.

#include <csignal>
#include <iostream>

#include "vane/VaneOptions.h"
#include "vane/VaneRun.h"

int main(int argc, char** argv) {
  // A reader that goes away is a failed write (exit 1), not a killed process.
  std::signal(SIGPIPE, SIG_IGN);
  const vane::cli::ParsedCommandLine parsed =
      vane::cli::ParseCommandLine(argc, argv, std::cout, std::cerr);
  if (!parsed.request) return parsed.exitStatus;
  return vane::cli::RunVane(*parsed.request, std::cout, std::cerr);
}
