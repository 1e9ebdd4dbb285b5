#include "core/settings/FileReplacement.h"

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
#include <utility>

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
  FileWriter writer(path);
  writer.Write(bytes);
  writer.Commit();
}

// Holds SIGPIPE back for as long as a FIFO or a device is open for writing.
struct FileWriter::PipeSignal {
  PipeSignalHeld held;
};

FileWriter::FileWriter(const fs::path& path) : path_(path) {
  const WriteTarget target = ResolveWriteTarget(path);
  target_ = target.path;
  switch (target.method) {
    case WriteMethod::Refuse:
      ThrowUnableToWrite(path_);
    case WriteMethod::Direct:
      pipeSignal_ = std::make_unique<PipeSignal>();
      fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
      if (fd_ < 0) ThrowUnableToWrite(path_);
      return;
    case WriteMethod::Replace: {
      struct stat existing {};
      if (::stat(target_.c_str(), &existing) == 0) {
        existingMode_ = existing.st_mode;
        existingOwner_ = existing.st_uid;
        existingGroup_ = existing.st_gid;
        replacesExisting_ = true;
      }
      fd_ = CreateTemporary(FolderOf(target_), target_.filename().string(), temporary_);
      if (fd_ < 0) ThrowUnableToWrite(path_);
      return;
    }
  }
}

FileWriter::~FileWriter() { Abandon(); }

void FileWriter::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

void FileWriter::Fail() {
  Abandon();
  ThrowUnableToWrite(path_);
}

void FileWriter::Write(std::string_view bytes) {
  if (fd_ < 0 || !WriteAll(fd_, bytes)) Fail();
}

void FileWriter::Commit() {
  if (fd_ < 0) Fail();
  if (temporary_.empty()) {  // written directly
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) ThrowUnableToWrite(path_);
    return;
  }
  bool written = true;
  if (replacesExisting_) {
    written = ::fchmod(fd_, existingMode_ & 07777) == 0;
    if (existingOwner_ != ::geteuid() || existingGroup_ != ::getegid()) {
      // Best effort: only a privileged user can hand the file back to its owner.
      [[maybe_unused]] const int ignored = ::fchown(fd_, existingOwner_, existingGroup_);
    }
  }
  written = written && ::fsync(fd_) == 0;
  written = ::close(std::exchange(fd_, -1)) == 0 && written;
  if (!written || ::rename(temporary_.c_str(), target_.c_str()) != 0) Fail();
  temporary_.clear();
  // Make the rename itself durable; the new file is in place whatever this gives.
  const int folderFd = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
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
