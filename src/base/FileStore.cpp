/*
 * Reads and writes whole files through POSIX calls. Reads open the path, check with fstat that it
 * is a regular file, then loop until the full size is in memory. Writes go through a temporary
 * file that is synced, closed and renamed, in that order. The low-level helpers report failure as
 * false with the cause in errno, which callers turn into message text before another system call
 * can overwrite it.
 */
#include "base/FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace base {
namespace {

// Owns one descriptor, so that each early return closes it; a negative value means there is
// nothing to close. The destructor drops the result of close, so a writer that needs it calls
// Close().
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { if (fd_ >= 0) ::close(fd_); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool Close() {
    int fd = fd_;
    // Cleared before closing, so the destructor cannot close the same number again, even when
    // close reports an error.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// One read may return less than asked, so it loops: with size 100 and a first read of 60, p moves
// on 60 and 40 are left. Size 0 succeeds without a call.
bool ReadFully(int fd, void* buffer, std::size_t size) {
  auto* p = static_cast<char*>(buffer);
  while (size > 0) {
    ssize_t n = ::read(fd, p, size);
    // A signal arrived before any byte was read; nothing is lost, so try again.
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;  // the file ended before the size it had
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Counterpart of ReadFully: a short write continues from the first byte not yet taken.
bool WriteFully(int fd, const void* data, std::size_t size) {
  auto* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;  // the system took nothing more: the disk is full
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> ReadOpen(int fd) {
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // The size is fixed here: bytes appended later are not read, and a file that shrinks meanwhile
  // gives nullopt.
  std::vector<std::uint8_t> data(static_cast<std::size_t>(st.st_size));
  if (!ReadFully(fd, data.data(), data.size())) return std::nullopt;
  return data;
}

}  // namespace

ReadStatus ReadExact(const std::filesystem::path& path, void* buffer, std::size_t size, std::string* error) {
  // Only IoError fills in the error text; Missing and WrongSize leave it alone for the caller to
  // word.
  auto fail = [&](std::string_view why) {
    if (error) *error = MsgCannotRead(path.filename().string(), why);
    return ReadStatus::IoError;
  };
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    // ENOTDIR means a parent in the path is not a folder, so the file cannot exist either.
    if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::Missing;
    return fail(ReadFailureReason(errno));
  }
  struct stat st{};
  if (::fstat(fd.get(), &st) != 0) return fail(ReadFailureReason(errno));
  // Opening a folder read-only succeeds on POSIX systems, so it has to be recognised here and not
  // by errno.
  if (S_ISDIR(st.st_mode)) return fail(kWhyFolderInPlace);
  if (!S_ISREG(st.st_mode)) return fail(kWhyDiskFailed);
  if (static_cast<std::uint64_t>(st.st_size) != size) return ReadStatus::WrongSize;
  // Read into a copy first, so that a failure half-way leaves the caller's buffer as it was.
  std::vector<char> tmp(size);
  if (!ReadFully(fd.get(), tmp.data(), size)) return fail(ReadFailureReason(errno));
  std::memcpy(buffer, tmp.data(), size);
  return ReadStatus::Ok;
}

std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& path) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return std::nullopt;
  return ReadOpen(fd.get());
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
  auto data = ReadAll(path);
  if (!data) return std::nullopt;
  return std::string(data->begin(), data->end());
}

bool WriteWhole(const std::filesystem::path& path, const void* data, std::size_t size, std::string* error) {
  const std::string name = path.filename().string();
  // The reason is worked out from errno as an argument, before unlink can change errno. An empty
  // tmp means this call has no temporary file of its own to remove.
  auto fail = [&](std::string_view why, const std::filesystem::path& tmp) {
    if (!tmp.empty()) ::unlink(tmp.c_str());
    if (error) *error = MsgCannotWrite(name, why);
    return false;
  };
  // A file the player made read-only stays as it is. The mode is looked at, not left to the
  // system, which lets a privileged user replace it all the same.
  struct stat target{};
  // lstat looks at the name itself: a symbolic link passes both tests, and the rename then
  // replaces the link, not the file it points to.
  if (::lstat(path.c_str(), &target) == 0) {
    if (S_ISDIR(target.st_mode)) return fail(kWhyFolderInPlace, {});
    if (S_ISREG(target.st_mode) && (target.st_mode & S_IWUSR) == 0) return fail(kWhyReadOnly, {});
  }
  std::filesystem::path tmp = path;
  // "settei" becomes "settei.tmp" in the same folder, because rename cannot move a file across
  // file systems.
  tmp += ".tmp";
  // A temporary file left by a write that never finished, or a link planted at its name, is
  // taken away (the link itself, never what it points to); anything else there is in the way.
  struct stat stale{};
  if (::lstat(tmp.c_str(), &stale) == 0) {
    if (!S_ISREG(stale.st_mode) && !S_ISLNK(stale.st_mode))
      return fail(WhyTemporaryInTheWay(tmp.filename().string()), {});
    // ENOENT is accepted, since a file already gone needs no removing.
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) return fail(WriteFailureReason(errno), {});
  }
  // Created new, or not at all: nothing at that name is followed or reused.
  Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (fd.get() < 0) return fail(WriteFailureReason(errno), {});
  if (!WriteFully(fd.get(), data, size)) return fail(WriteFailureReason(errno), tmp);
  // The data must reach the disk before the rename; otherwise a crash could leave the target's
  // name on incomplete contents.
  if (::fsync(fd.get()) != 0) return fail(WriteFailureReason(errno), tmp);
  // Some file systems report a failed write only at close, so the result is checked while the old
  // file is still in place.
  if (!fd.Close()) return fail(WriteFailureReason(errno), tmp);
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail(WriteFailureReason(errno), tmp);
  return true;
}

std::string MsgCannotWrite(std::string_view name, std::string_view why) {
  return "ファイル " + std::string(name) + " に書き込めません（" + std::string(why) + "）。";
}

std::string MsgCannotRead(std::string_view name, std::string_view why) {
  return "ファイル " + std::string(name) + " を読み込めません（" + std::string(why) + "）。";
}

std::string WhyTemporaryInTheWay(std::string_view temporaryName) {
  return "一時ファイルを作る場所にフォルダ " + std::string(temporaryName) + " があります";
}

// Several error numbers share one reason. ENOENT means a missing folder here, because the open
// creates the file itself.
std::string_view WriteFailureReason(int errorNumber) {
  switch (errorNumber) {
    case EACCES:
    case EPERM: return kWhyNoWritePermission;
    case EROFS: return kWhyDiskReadOnly;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kWhyNoSpace;
    case EISDIR:
    case ENOTEMPTY: return kWhyFolderInPlace;
    case ENOENT:
    case ENOTDIR: return kWhyNoFolder;
    default: return kWhyDiskFailed;
  }
}

// ENOENT has no case because ReadExact returns Missing for it before asking for a reason.
std::string_view ReadFailureReason(int errorNumber) {
  switch (errorNumber) {
    case EACCES:
    case EPERM: return kWhyNoReadPermission;
    case EISDIR: return kWhyFolderInPlace;
    default: return kWhyDiskFailed;
  }
}

// Follows symbolic links, so a link to a regular file counts. Folders, and paths that cannot be
// examined, give false.
bool FileExists(const std::filesystem::path& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<FileTime> ModifiedTime(const std::filesystem::path& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  std::tm tm{};
  if (!::localtime_r(&st.st_mtime, &tm)) return std::nullopt;
  // tm counts years from 1900 and months from 0: tm_year 125 and tm_mon 0 give 2025 and 1.
  return FileTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// The backslash is refused too, though Linux allows it in names. A zero byte would end the C
// string early, so that another name would be opened.
bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

}  // namespace base
