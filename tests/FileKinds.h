#pragma once
// Files of the kinds that every whole-file writer treats by its own rule, for the tests of each
// writer: a FIFO whose bytes a thread reads, and a read-only file that binds root too.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>

namespace vane::testing {

/// A FIFO made at `path`, and a thread that reads what a writer sends through it. The FIFO is
/// held open for writing too until Take(), so that a writer that opens it never waits, and the
/// reader ends even when the writer under test never came or replaced the FIFO by a file.
class FifoReader {
 public:
  explicit FifoReader(std::filesystem::path path) {
    if (::mkfifo(path.c_str(), 0644) != 0) return;
    held_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);  // never waits, on Linux
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (held_ < 0 || fd < 0) return;
    reader_ = std::thread([this, fd] {
      char chunk[4096];
      for (ssize_t n = 0; (n = ::read(fd, chunk, sizeof chunk)) > 0;) {
        bytes_.append(chunk, static_cast<std::size_t>(n));
      }
      ::close(fd);
    });
  }
  ~FifoReader() { Take(); }
  FifoReader(const FifoReader&) = delete;
  FifoReader& operator=(const FifoReader&) = delete;

  [[nodiscard]] bool Made() const { return reader_.joinable(); }

  /// Everything written through the FIFO; call it once the writer under test has returned.
  std::string Take() {
    if (held_ >= 0) ::close(held_);  // the last writer gone: the reader meets the end
    held_ = -1;
    if (reader_.joinable()) reader_.join();
    return bytes_;
  }

 private:
  int held_ = -1;
  std::string bytes_;
  std::thread reader_;
};

/// Makes the file at `path` read-only for as long as it lives: no write permission and, for
/// root (whom permission bits do not bind), the immutable attribute.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(std::filesystem::path path) : path_(std::move(path)) {
    made_ = ::chmod(path_.c_str(), 0444) == 0;
    if (made_ && ::geteuid() == 0) {
      immutable_ = std::system(("chattr +i '" + path_.string() + "' 2>/dev/null").c_str()) == 0;
      made_ = immutable_;
    }
  }
  ~ReadOnlyFile() {
    if (immutable_) {
      [[maybe_unused]] const int unlocked =
          std::system(("chattr -i '" + path_.string() + "'").c_str());
    }
    ::chmod(path_.c_str(), 0644);
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  /// Whether the file could be made read-only here (chattr may be missing or refused).
  [[nodiscard]] bool Made() const { return made_; }

 private:
  std::filesystem::path path_;
  bool made_ = false;
  bool immutable_ = false;
};

}  // namespace vane::testing
