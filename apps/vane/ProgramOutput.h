#pragma once
// Where vane puts a program, block by block while it is generated.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string_view>

#include "core/settings/FileReplacement.h"

namespace vane::cli {

/// The file given with -o, replaced in one step by the rules every whole-file writer follows
/// (core/settings/FileReplacement.h: a new file in the same folder, renamed over it at Finish; a
/// symbolic link is followed; a FIFO or a device is written as it stands), or standard output.
/// A failure throws std::runtime_error("Unable to write to <full path>") or ("Unable to write to
/// standard output"); an output destroyed without Finish leaves the file as it was.
class ProgramOutput {
 public:
  /// Opens the file (nothing is written to it yet), or takes `out` when there is none.
  ProgramOutput(const std::optional<std::filesystem::path>& file, std::ostream& out);

  void Write(std::string_view block);
  /// Puts the file in place, or flushes standard output.
  void Finish();

 private:
  std::optional<core::FileWriter> file_;
  std::ostream& out_;
};

}  // namespace vane::cli
