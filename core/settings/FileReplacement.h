#pragma once
// Writing a whole file so that a failure never leaves it cut short, and the rules that every
// writer of a whole file (the settings, vane's program file, the window's Save) follows:
//   - a symbolic link is followed, through any chain of links: its target is written and the
//     link stays a link;
//   - a missing name or a regular file is replaced: the bytes go to a temporary file in the same
//     folder, reach the disk, and are renamed over the old file, which keeps its permission
//     bits (and, where the user may hand it back, its owner);
//   - an existing regular file that the user may not write is refused, and so is a folder;
//   - anything else (a FIFO, a device such as /dev/null, a socket) is opened and written as it
//     is, never replaced by a regular file.

#include <filesystem>
#include <memory>
#include <string_view>

namespace vane::core {

/// How the bytes reach a path.
enum class WriteMethod {
  Replace,  // a temporary file beside it is renamed over it (or becomes it)
  Direct,   // the path is opened and written as it stands
  Refuse,   // the path cannot take the bytes: a folder, a file the user may not write
};

struct WriteTarget {
  std::filesystem::path path;  // where the bytes go: every symbolic link followed
  WriteMethod method = WriteMethod::Replace;
};

/// Where and how `path` is written, by the rules above. A chain of more than 40 links, or a
/// link that cannot be read, is refused. Never throws.
///   "out.nc" (missing)                  -> {"out.nc", Replace}
///   "Data.ini" -> "real/Data.ini" (link) -> {"real/Data.ini", Replace}
///   "/dev/null"                         -> {"/dev/null", Direct}
[[nodiscard]] WriteTarget ResolveWriteTarget(const std::filesystem::path& path);

/// Whether the folder that holds `file` (every symbolic link followed) lets the user create a
/// new name in it, which replacing the file needs.
[[nodiscard]] bool FolderAdmitsNewFile(const std::filesystem::path& file);

/// Writes `bytes` to `path` by the rules above: a replaced file is flushed and synced to disk
/// before the rename, and its folder after it. Throws std::runtime_error("Unable to write to
/// <path made absolute>") when that fails; a replaced file is then as it was and no temporary
/// file is left behind.
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

/// A whole file written in pieces, by the rules above: each piece goes to the temporary file
/// (or, for a FIFO or a device, straight to the path) as it comes, and Commit puts the file in
/// place as WriteWholeFile does. Every failure throws std::runtime_error("Unable to write to
/// <path made absolute>"); a writer destroyed without a Commit, or whose Write or Commit
/// failed, leaves a replaced file as it was and no temporary file behind.
///   FileWriter out("prog.nc");  out.Write(block); ...  out.Commit();
class FileWriter {
 public:
  /// Resolves `path` and opens what is written: throws when it is refused or cannot be opened.
  explicit FileWriter(const std::filesystem::path& path);
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  void Write(std::string_view bytes);
  void Commit();

 private:
  struct PipeSignal;
  [[noreturn]] void Fail();
  void Abandon();

  std::filesystem::path path_;       // as given, for the message
  std::filesystem::path target_;     // every link followed
  std::filesystem::path temporary_;  // empty when written directly or once renamed
  std::unique_ptr<PipeSignal> pipeSignal_;
  int fd_ = -1;
  bool replacesExisting_ = false;
  unsigned existingMode_ = 0;
  unsigned existingOwner_ = 0;
  unsigned existingGroup_ = 0;
};

/// An exclusive lock for one read-change-write of a file, held until it is destroyed: a second
/// lock of the same file, in any process, waits until the first is gone. It is taken on the
/// folder that holds the file (every symbolic link followed), which the rename of a replacement
/// leaves in place, so it needs no file of its own. Where the folder cannot be opened or locked
/// nothing is held, and the write goes on as it would without a lock.
class UpdateLock {
 public:
  explicit UpdateLock(const std::filesystem::path& file);
  ~UpdateLock();
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;

  /// Whether the lock is held.
  [[nodiscard]] bool Held() const { return folder_ >= 0; }

 private:
  int folder_ = -1;
};

}  // namespace vane::core
