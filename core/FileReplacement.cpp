#include "core/FileReplacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <stdexcept>
#include <string>
#include <system_error>

namespace vane::core {
namespace {

namespace fs = std::filesystem;

/// As many links as the kernel follows in one path before it gives up.
constexpr int kMaxLinks = 40;
/// The longest part of the file's name that goes into a temporary name, so that the temporary
/// name stays within the 255 bytes a name may have.
constexpr std::size_t kMaxStemInTemporary = 200;

[[noreturn]] void ThrowUnableToWrite(const fs::path& path) {
  std::error_code ec;
  const fs::path full = fs::absolute(path, ec);
  throw std::runtime_error("Unable to write to " + (ec ? path : full).string());
}

fs::path FolderOf(const fs::path& file) {
  fs::path folder = file.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

/// Keeps SIGPIPE from ending the process while a FIFO whose reader went away is written: the
/// write then fails with EPIPE instead, and a signal it raised is taken back.
class PipeSignalHeld {
 public:
  PipeSignalHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
  }
  ~PipeSignalHeld() {
    if (!wasPending_) {
      const timespec none{0, 0};
      while (sigtimedwait(&pipe_, nullptr, &none) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  PipeSignalHeld(const PipeSignalHeld&) = delete;
  PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

 private:
  sigset_t pipe_{};
  sigset_t previous_{};
  bool wasPending_ = false;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

/// Creates a file of a fresh name in `folder` that nobody else uses; -1 when that fails.
int CreateTemporary(const fs::path& folder, const std::string& name, fs::path& created) {
  static std::atomic<unsigned> counter{0};
  const std::string stem = name.substr(0, kMaxStemInTemporary);
  for (int attempt = 0; attempt < 100; ++attempt) {
    created = folder / ("." + stem + "." + std::to_string(::getpid()) + "." +
                        std::to_string(counter.fetch_add(1)) + ".tmp");
    const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

void WriteDirectly(const fs::path& target, std::string_view bytes, const fs::path& path) {
  const PipeSignalHeld held;
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) ThrowUnableToWrite(path);
  const bool written = WriteAll(fd, bytes);
  if (::close(fd) != 0 || !written) ThrowUnableToWrite(path);
}

void Replace(const fs::path& target, std::string_view bytes, const fs::path& path) {
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  const fs::path folder = FolderOf(target);
  fs::path temporary;
  const int fd = CreateTemporary(folder, target.filename().string(), temporary);
  if (fd < 0) ThrowUnableToWrite(path);
  bool written = WriteAll(fd, bytes);
  if (written && exists) {
    written = ::fchmod(fd, existing.st_mode & 07777) == 0;
    if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) {
      // Best effort: only a privileged user can hand the file back to its owner.
      [[maybe_unused]] const int ignored = ::fchown(fd, existing.st_uid, existing.st_gid);
    }
  }
  written = written && ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    ThrowUnableToWrite(path);
  }
  // Make the rename itself durable; the new file is in place whatever this gives.
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
}

}  // namespace

WriteTarget ResolveWriteTarget(const fs::path& path) {
  fs::path target = path;
  for (int links = 0;; ++links) {
    struct stat link {};
    if (::lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) break;
    std::error_code ec;
    const fs::path next = fs::read_symlink(target, ec);
    if (ec || links == kMaxLinks) return {path, WriteMethod::Refuse};
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  struct stat status {};
  // A name that does not exist yet (or cannot be reached) is created; creating it tells.
  if (::stat(target.c_str(), &status) != 0) return {target, WriteMethod::Replace};
  if (S_ISDIR(status.st_mode)) return {target, WriteMethod::Refuse};
  if (S_ISREG(status.st_mode)) {
    return {target,
            ::access(target.c_str(), W_OK) == 0 ? WriteMethod::Replace : WriteMethod::Refuse};
  }
  return {target, WriteMethod::Direct};
}

bool FolderAdmitsNewFile(const fs::path& file) {
  return ::access(FolderOf(ResolveWriteTarget(file).path).c_str(), W_OK | X_OK) == 0;
}

void WriteWholeFile(const fs::path& path, std::string_view bytes) {
  const WriteTarget target = ResolveWriteTarget(path);
  switch (target.method) {
    case WriteMethod::Refuse:
      ThrowUnableToWrite(path);
    case WriteMethod::Direct:
      WriteDirectly(target.path, bytes, path);
      return;
    case WriteMethod::Replace:
      Replace(target.path, bytes, path);
      return;
  }
}

UpdateLock::UpdateLock(const fs::path& file) {
  folder_ =
      ::open(FolderOf(ResolveWriteTarget(file).path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) return;
  int locked = -1;
  do {
    locked = ::flock(folder_, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    ::close(folder_);
    folder_ = -1;
  }
}

UpdateLock::~UpdateLock() {
  // Closing the folder releases the lock.
  if (folder_ >= 0) ::close(folder_);
}

}  // namespace vane::core
