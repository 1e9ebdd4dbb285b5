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

/// A FIFO made at `path`, and a thread that reads what a writer sends through it.
class FifoReader {
 public:
  explicit FifoReader(std::filesystem::path path) : path_(std::move(path)) {
    if (::mkfifo(path_.c_str(), 0644) != 0) return;
    made_ = true;
    reader_ = std::thread([this] {
      const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) return;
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

  [[nodiscard]] bool Made() const { return made_; }

  /// Everything written through the FIFO; call it once the writer under test has returned.
  std::string Take() {
    if (reader_.joinable()) {
      // A reader still waiting for a writer that never came is let go with an empty read.
      const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) ::close(fd);
      reader_.join();
    }
    return bytes_;
  }

 private:
  std::filesystem::path path_;
  bool made_ = false;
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
