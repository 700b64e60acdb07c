#include "platform/core/save.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

namespace plat::core {
namespace {

bool namedTemporaries = false;
int (*changeMode)(int, mode_t) = ::fchmod;

constexpr int kMaxLinkHops = 40;
// Room for the temporary's own suffix within a file name's 255 bytes.
constexpr std::size_t kMaxLeafInTemporary = 200;
constexpr std::string_view kTemporaryMark = ".saving-";

SaveResult Failure(int error, std::string reason = "") {
  if (reason.empty()) reason = std::strerror(error);
  return {error, std::move(reason)};
}

// Where a save lands: the file a path names once its links are followed.
struct Target {
  std::string path;
  std::string folder;
  std::string leaf;
  bool exists = false;
  struct stat st {};
};

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

SaveResult FindTarget(const std::string& path, SaveMode mode, Target& t) {
  if (path.empty()) return Failure(ENOENT);
  std::string p = path;
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) {
      if (errno != ENOENT) return Failure(errno);
      break;
    }
    if (!S_ISLNK(st.st_mode)) {
      t.exists = true;
      t.st = st;
      break;
    }
    if (hops == kMaxLinkHops) return Failure(ELOOP);
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(p.c_str(), link.data(), link.size());
    if (n < 0) return Failure(errno);
    link.resize(static_cast<std::size_t>(n));
    p = link.starts_with('/') ? link : FolderOf(p) + "/" + link;
  }
  if (p.ends_with('/')) return Failure(EISDIR);
  if (t.exists) {
    if (S_ISDIR(t.st.st_mode)) return Failure(EISDIR);
    if (!S_ISREG(t.st.st_mode)) return Failure(EINVAL, "it is not a plain file");
    if (mode == SaveMode::kNewOnly) return Failure(EEXIST);
    // A file its owner made read-only stays as it is.
    if (::access(p.c_str(), W_OK) != 0) return Failure(errno);
  }
  t.path = p;
  t.folder = FolderOf(p);
  t.leaf = p.substr(p.rfind('/') + 1);
  return {};
}

std::string TemporaryPrefix(const std::string& leaf) {
  return "." + leaf.substr(0, kMaxLeafInTemporary) + std::string(kTemporaryMark);
}

// A name beside the target that no one else uses: its prefix, this
// process's number and six letters.
std::string TemporaryName(const Target& t) {
  static unsigned counter = 0;
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  auto seed = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  seed ^= static_cast<unsigned long long>(++counter) * 0x9E3779B97F4A7C15ull;
  std::string letters(6, 'a');
  for (char& c : letters) {
    c = kLetters[seed % 36];
    seed = seed / 36 + 0x5851F42D4C957F2Dull * (seed & 0xFFFF);
  }
  return t.folder + "/" + TemporaryPrefix(t.leaf) + std::to_string(::getpid()) + "-" + letters;
}

// Temporaries that saves of this file left when their process was killed
// between naming the temporary and renaming it: only those of processes
// that have ended, and only plain files.
void RemoveLeftovers(const Target& t) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(t.folder.c_str()), ::closedir);
  if (!dir) return;
  const std::string prefix = TemporaryPrefix(t.leaf);
  while (const dirent* e = ::readdir(dir.get())) {
    std::string_view name(e->d_name);
    if (!name.starts_with(prefix)) continue;
    name.remove_prefix(prefix.size());
    const std::size_t dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || name.size() - dash - 1 != 6 ||
        name.substr(0, dash).find_first_not_of("0123456789") != std::string_view::npos || dash > 9)
      continue;
    const auto pid = static_cast<pid_t>(std::stol(std::string(name.substr(0, dash))));
    if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir.get()), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      ::unlinkat(::dirfd(dir.get()), e->d_name, 0);
  }
}

// The temporary file: unnamed until it is whole where the file system
// allows, else named from the start. Gone on destruction unless committed.
class Temporary {
 public:
  Temporary() = default;
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;
  ~Temporary() {
    if (fd_ >= 0) ::close(fd_);
    if (!named_.empty()) ::unlink(named_.c_str());
  }

  SaveResult Make(const Target& t) {
    if (!namedTemporaries) {
      fd_ = ::open(t.folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
      if (fd_ >= 0 && Reopenable()) return {};
      const int error = errno;
      if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
      } else if (error != EOPNOTSUPP && error != EISDIR && error != EINVAL) {
        return Failure(error);  // a named file would fail the same way
      }
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = TemporaryName(t);
      fd_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0) {
        named_ = std::move(name);
        return {};
      }
      if (errno != EEXIST) return Failure(errno);
    }
    return Failure(EEXIST);
  }

  int Fd() const { return fd_; }
  // The name a writer opens: the unnamed file's own entry under /proc.
  std::string Path() const { return named_.empty() ? ProcPath() : named_; }

  // The whole temporary takes the target's place.
  SaveResult Commit(const Target& t, SaveMode mode) {
    if (named_.empty()) {
      if (mode == SaveMode::kNewOnly) return Linked(t.path) ? SaveResult{} : Failure(errno);
      // A name is needed for the rename; it lives only for that step.
      for (int attempt = 0; named_.empty(); ++attempt) {
        std::string name = TemporaryName(t);
        if (Linked(name)) named_ = std::move(name);
        else if (errno != EEXIST || attempt == 100) return Failure(errno);
      }
    }
    const int moved = mode == SaveMode::kReplace
                          ? ::rename(named_.c_str(), t.path.c_str())
                          : ::renameat2(AT_FDCWD, named_.c_str(), AT_FDCWD, t.path.c_str(), RENAME_NOREPLACE);
    if (moved == 0) {
      named_.clear();
      return {};
    }
    // A file system without the no-replace rename: a link fails just as
    // surely on a name that is there.
    if (mode == SaveMode::kNewOnly && (errno == EINVAL || errno == ENOSYS)) {
      if (::link(named_.c_str(), t.path.c_str()) != 0) return Failure(errno);
      return {};  // the temporary's name goes with the destructor
    }
    return Failure(errno);
  }

 private:
  std::string ProcPath() const { return "/proc/self/fd/" + std::to_string(fd_); }
  // Writers that take a path, and the final link, reach the unnamed file
  // through /proc: without it the file must be named.
  bool Reopenable() const {
    struct stat a {}, b {};
    return ::fstat(fd_, &a) == 0 && ::stat(ProcPath().c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
  }
  bool Linked(const std::string& name) const {
    return ::linkat(AT_FDCWD, ProcPath().c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
  }

  int fd_ = -1;
  std::string named_;
};

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// A file system that keeps no modes (FAT, some FUSE mounts) refuses to
// change one; its files all have the mode the mount gives them.
bool NoModes(int error) { return error == ENOSYS || error == EOPNOTSUPP || error == EPERM; }

// The new file gets the old one's owner (where the process may give it)
// and mode, and is on the disk before it takes the old one's place.
SaveResult Finish(const Temporary& temp, const Target& t) {
  if (t.exists) {
    if ((t.st.st_uid != ::geteuid() || t.st.st_gid != ::getegid()) &&
        ::fchown(temp.Fd(), t.st.st_uid, t.st.st_gid) != 0) {
      // Only a privileged process may give a file away: it stays ours.
    }
    // EPERM too: the temporary is this process's own file, so only the
    // file system can refuse.
    if (changeMode(temp.Fd(), t.st.st_mode & 07777) != 0 && !NoModes(errno)) return Failure(errno);
  }
  if (::fsync(temp.Fd()) != 0) return Failure(errno);
  return {};
}

// So that the new name itself survives a power cut; a folder that cannot
// be synced changes nothing about the save.
void SyncFolder(const Target& t) {
  const int fd = ::open(t.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

SaveResult Save(const std::string& path, SaveMode mode, const std::function<SaveResult(Temporary&)>& fill) {
  Target t;
  if (SaveResult r = FindTarget(path, mode, t); !r) return r;
  RemoveLeftovers(t);
  Temporary temp;
  if (SaveResult r = temp.Make(t); !r) return r;
  if (SaveResult r = fill(temp); !r) return r;
  if (SaveResult r = Finish(temp, t); !r) return r;
  if (SaveResult r = temp.Commit(t, mode); !r) return r;
  SyncFolder(t);
  return {};
}

}  // namespace

SaveResult SaveFile(const std::string& path, std::string_view bytes, SaveMode mode) {
  return SaveFile(path, std::span<const std::string_view>(&bytes, 1), mode);
}

SaveResult SaveFile(const std::string& path, std::span<const std::string_view> parts, SaveMode mode) {
  return Save(path, mode, [&](Temporary& temp) {
    for (const std::string_view part : parts)
      if (const int error = WriteAll(temp.Fd(), part); error != 0) return Failure(error);
    return SaveResult{};
  });
}

SaveResult SaveFileThrough(const std::string& path, const PathWriter& write, SaveMode mode) {
  return Save(path, mode, [&](Temporary& temp) {
    errno = 0;
    if (write(temp.Path())) return SaveResult{};
    const int error = errno;
    return error != 0 ? Failure(error) : Failure(EIO, "the file could not be written whole");
  });
}

SaveResult CheckSavable(const std::string& path) {
  Target t;
  if (SaveResult r = FindTarget(path, SaveMode::kReplace, t); !r) return r;
  Temporary temp;
  return temp.Make(t);
}

namespace detail {
void SetNamedTemporaries(bool named) { namedTemporaries = named; }
void SetModeChanger(int (*change)(int, mode_t)) { changeMode = change ? change : ::fchmod; }
}  // namespace detail

}  // namespace plat::core
