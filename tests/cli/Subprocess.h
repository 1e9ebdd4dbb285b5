#pragma once
// Runs a program as a child process for the tests, the way a script would: no input, its
// standard output and error captured, a time limit so a hang is a failure and not a stall.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace vane::testing {

struct ProcessRun {
  std::vector<std::string> argv;         // argv[0] is the program's path
  std::filesystem::path workDir;         // empty: the current folder
  std::vector<std::string> environment;  // "NAME=VALUE" entries added to the inherited ones
  std::chrono::seconds timeLimit{60};
};

struct ProcessResult {
  bool exited = false;  // false: killed by a signal or by the time limit
  bool timedOut = false;
  int exitStatus = -1;  // valid when exited
  int signal = 0;       // the signal that ended it, when not exited
  std::string out;
  std::string err;
};

ProcessResult RunProcess(const ProcessRun& run);

/// A fresh empty folder below the system's temporary folder, removed again by the destructor.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

[[nodiscard]] std::string ReadWholeFile(const std::filesystem::path& file);
void WriteWholeFile(const std::filesystem::path& file, const std::string& bytes);

}  // namespace vane::testing
