#pragma once
// Where vane puts a finished program.

#include <filesystem>
#include <iosfwd>
#include <string_view>

namespace vane::cli {

/// Replaces `file` with `bytes` in one step, by the rules every whole-file writer follows
/// (core/FileReplacement.h): the bytes go to a new file in the same folder, which is then
/// renamed over `file`; a symbolic link is followed, and a FIFO or a device is written as it
/// stands, never replaced. On any failure `file` is left as it was, the new file is removed,
/// and std::runtime_error("Unable to write to <full path>") is thrown.
void ReplaceFileAtomically(const std::filesystem::path& file, std::string_view bytes);

/// Writes `bytes` to `out` and flushes it; a failed write throws
/// std::runtime_error("Unable to write to standard output").
void WriteToStream(std::ostream& out, std::string_view bytes);

}  // namespace vane::cli
