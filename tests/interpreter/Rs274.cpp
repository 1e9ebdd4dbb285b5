#include "Rs274.h"

#include <sstream>
#include <string>
#include <vector>

#include "Subprocess.h"

namespace vane::testing {

Interpretation Interpret(const std::string& program, const std::string& toolTable) {
  const TemporaryFolder folder;
  WriteWholeFile(folder.Path() / "program.ngc", program);
  std::vector<std::string> command{VANE_RS274, "-g", "program.ngc"};
  if (!toolTable.empty()) {
    WriteWholeFile(folder.Path() / "tool.tbl", toolTable);
    command = {VANE_RS274, "-t", "tool.tbl", "-g", "program.ngc"};
  }
  const ProcessResult run = RunProcess({command, folder.Path(), {}});
  Interpretation result;
  std::stringstream err(run.err);
  for (std::string line; std::getline(err, line);) {
    if (line != "executing") result.complaints += line + "\n";
  }
  if (!run.exited || run.exitStatus != 0) {
    result.complaints += "rs274 ended with status " + std::to_string(run.exitStatus) + ", signal " +
                         std::to_string(run.signal) + "\n";
  }
  result.trace = ReadCanonicalTrace(run.out);
  result.output = run.out;
  return result;
}

}  // namespace vane::testing
