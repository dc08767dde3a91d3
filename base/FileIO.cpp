#include "base/FileIO.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <utility>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The file a path stands for: symbolic links followed to their end, a
// relative target counted from its link's folder. Nothing for a loop of
// links or one that cannot be read.
std::optional<std::string> FollowLinks(const std::string& path) {
  std::string p = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::error_code ec;
    fs::path target = fs::read_symlink(p, ec);
    if (ec) return std::nullopt;
    if (target.is_relative()) target = fs::path(p).parent_path() / target;
    p = target.string();
  }
  return std::nullopt;
}

constexpr int MaxAsideCopies = 999;
constexpr std::string_view TempEnding = ".new~";
constexpr std::size_t TempTagLength = 8;

// What makes a temporary's name unique: the process, a count and bits of the
// system's entropy (never the game's generator, so deals stay reproducible).
std::string TempTag() {
  static std::atomic<uint64_t> count{0};
  static const uint64_t seed = [] {
    uint64_t s = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
      s ^= (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    } catch (...) {
    }
    return s;
  }();
  uint64_t x = seed ^ (static_cast<uint64_t>(::getpid()) << 40) ^ (++count * 0x9E3779B97F4A7C15ull);
  x ^= x >> 31;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 29;
  static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuv";
  std::string tag;
  for (std::size_t i = 0; i < TempTagLength; ++i, x >>= 5) tag += digits[x & 31];
  return tag;
}

// The part of a target's name its temporaries begin with: the whole name,
// or as much of it as leaves room for the tag and the ending within the
// file system's limit on a name, cut where no character is split.
std::string_view TempStem(std::string_view base) {
  constexpr std::size_t room = NAME_MAX - 1 - TempTagLength - TempEnding.size();
  if (base.size() <= room) return base;
  std::size_t cut = room;
  while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
  return base.substr(0, cut);
}

bool IsTempTag(std::string_view tag) {
  if (tag.size() != TempTagLength) return false;
  for (const char c : tag)
    if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'z')) return false;
  return true;
}

// A name our writers give the temporaries of some file: stem + "." + tag +
// ".new~".
bool IsTemporaryName(std::string_view name) {
  if (!name.ends_with(TempEnding) || name.size() < 1 + TempTagLength + TempEnding.size() + 1) return false;
  const std::string_view rest = name.substr(0, name.size() - TempEnding.size());
  return rest[rest.size() - TempTagLength - 1] == '.' && IsTempTag(rest.substr(rest.size() - TempTagLength));
}

// A name our writers give the temporaries of the file called base: its stem
// + "." + tag + ".new~", or the single base + ".new~" of earlier versions.
bool IsTemporaryOf(std::string_view name, std::string_view base) {
  if (name.size() == base.size() + TempEnding.size() && name.starts_with(base) && name.ends_with(TempEnding))
    return true;
  const std::string_view stem = TempStem(base);
  return name.size() == stem.size() + 1 + TempTagLength + TempEnding.size() && name.starts_with(stem) &&
         IsTemporaryName(name);
}

// Whether two looks saw one file (not only one name, nor the same bytes).
bool SameId(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the open file fd is the one the path names now.
bool SameFile(int fd, const std::string& path) {
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && ::lstat(path.c_str(), &b) == 0 && SameId(a, b);
}

// The rest of an open file; nothing on a read error.
std::optional<std::string> ReadOpenFile(int fd) {
  std::string bytes;
  char buf[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) bytes.append(buf, static_cast<std::size_t>(n));
    else if (n == 0) return bytes;
    else if (errno != EINTR) return std::nullopt;
  }
}

// Removes the temporary at path when its writer is gone: a live writer
// holds its temporary's lock until it renames it, a killed one let go.
void RemoveIfStale(const std::string& temp) {
  const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return;
  struct stat st {};
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && SameFile(fd, temp))
    ::unlink(temp.c_str());
  ::close(fd);
}

// Removes the temporaries in folder whose writer is gone, of the file
// called base, or of any file when base is empty.
void RemoveStaleIn(const fs::path& folder, const std::string& base) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (base.empty() ? IsTemporaryName(name) : IsTemporaryOf(name, base)) RemoveIfStale(it->path().string());
  }
}

void RemoveStaleTemporaries(const std::string& target) {
  const fs::path t(target);
  RemoveStaleIn(t.has_parent_path() ? t.parent_path() : fs::path("."), t.filename().string());
}

}  // namespace

bool IsOtherThanFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

THeldFile::~THeldFile() {
  if (fd_ >= 0) ::close(fd_);
}

THeldFile::THeldFile(THeldFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

THeldFile& THeldFile::operator=(THeldFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

std::optional<std::string> ReadFileBytes(const std::string& path, THeldFile& file) {
  // A FIFO, a device or a socket in a file's place would block the read
  // (or the open) for good, holding whatever lock the reader holds: it is
  // refused unopened, and, as it may be put there between the look and the
  // open, the open never waits and what was opened is looked at again.
  file = THeldFile();
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  const bool readable = fd >= 0;
  if (!readable) fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  file.fd_ = fd;
  return readable ? ReadOpenFile(fd) : std::nullopt;
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
  THeldFile file;
  return ReadFileBytes(path, file);
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
  TFileReplacer file(path);
  return file.Ok() && file.Write(bytes.data(), bytes.size()) && file.Commit();
}

TFileReplacer::TFileReplacer(const std::string& target) : path_(target) {
  // Renaming onto a link would put a plain file in its place: the new file
  // goes beside the link's target and replaces that.
  const auto followed = FollowLinks(target);
  failed_ = !followed || Fails(TWriteStep::Create);
  if (failed_) return;
  target_ = *followed;
  struct stat old {};
  const bool replacing = ::stat(target_.c_str(), &old) == 0;
  // A folder, a FIFO, a device or a socket in the file's place is not ours
  // to replace: it is left alone, and the write fails.
  failed_ = replacing && !S_ISREG(old.st_mode);
  if (failed_) return;
  RemoveStaleTemporaries(target_);
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    const fs::path t(target_);
    const std::string stem(TempStem(t.filename().string()));
    const std::string temp = (t.parent_path() / stem).string() + "." + TempTag() + std::string(TempEnding);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) break;
    // Between the create and the lock a cleaner may have taken the file for
    // a dead writer's and removed it, or hold it still (never waited for: a
    // cleaner may be a copy stopped with it): then start again under a new
    // name.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (locked && SameFile(fd, temp)) {
      fd_ = fd;
      temp_ = temp;
    } else {
      if (!locked && SameFile(fd, temp)) ::unlink(temp.c_str());
      ::close(fd);
    }
  }
  // The lock goes with a second descriptor that stays open until the rename.
  if (fd_ >= 0) lockFd_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  // A file the user made private (or read-only) stays so after the update;
  // no stored file is ever a program.
  failed_ = fd_ < 0 || lockFd_ < 0 || (replacing && ::fchmod(fd_, old.st_mode & 0666) != 0);
  if (failed_) Abort();
}

TFileReplacer::~TFileReplacer() { Abort(); }

bool TFileReplacer::Fails(TWriteStep step) const { return WriteFaultHook && WriteFaultHook(path_, step); }

bool TFileReplacer::Ok() const { return !failed_ && !done_ && fd_ >= 0; }

bool TFileReplacer::Write(const char* data, std::size_t size) {
  if (!Ok()) return false;
  failed_ = Fails(TWriteStep::Write);
  std::size_t done = 0;
  while (!failed_ && done < size) {
    const ssize_t n = ::write(fd_, data + done, size - done);
    if (n >= 0) done += static_cast<std::size_t>(n);
    else failed_ = errno != EINTR;
  }
  return !failed_;
}

bool TFileReplacer::Flush() {
  if (flushed_) return !failed_ && !done_;
  bool ok = Ok() && !Fails(TWriteStep::Flush) && ::fsync(fd_) == 0;
  if (fd_ >= 0) {
    ok = ok && !Fails(TWriteStep::Close);
    ok = (::close(fd_) == 0) && ok;
    fd_ = -1;
  }
  flushed_ = true;
  if (!ok) {
    failed_ = true;
    Abort();
  }
  return ok;
}

bool TFileReplacer::Commit() {
  bool ok = Flush();
  ok = ok && !Fails(TWriteStep::Rename) && std::rename(temp_.c_str(), target_.c_str()) == 0;
  if (!ok) {
    failed_ = true;
    Abort();
    return false;
  }
  ::close(lockFd_);
  lockFd_ = -1;
  done_ = true;
  return true;
}

void TFileReplacer::Abort() {
  if (done_) return;
  done_ = true;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // Removed while still locked, so no cleaner can take the name meanwhile.
  if (!temp_.empty()) ::unlink(temp_.c_str());
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
}

void RemoveStaleTemporariesIn(const std::string& folder) { RemoveStaleIn(fs::path(folder), std::string()); }

namespace {

std::string AsideName(const std::string& target, int k) {
  return target + ".bad" + (k == 1 ? "" : std::to_string(k));
}

bool Earlier(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// What putting a file aside under one name came to: put there, the name
// taken (by another copy meanwhile), no way to put it, the file found aside
// there already, or a way of putting it that failed and gives way to
// another (the scan starts again).
enum class TPut { Done, Taken, Failed, Kept, Again };

// Puts a file aside under the first of target's aside names that is free:
// put(name) never replaces anything, and says Taken when the name exists.
// A name that holds the file already (kept) ends the scan. Every name
// taken: the copy that has been aside longest gives way, so the newest
// damage is kept and the writer can go on. The move or link that set a
// copy aside stamped its change time; its modification time is still the
// damaged file's own, which says nothing of when it went aside. Copies set
// aside within one tick of the clock go in their numbers' order.
TPut PutAside(const std::string& target, const std::function<TPut(const std::string&)>& put,
              const std::function<bool(const std::string&)>& kept) {
  std::string oldest;
  struct timespec oldestTime {};
  for (int k = 1; k <= MaxAsideCopies; ++k) {
    const std::string name = AsideName(target, k);
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0) {
      const TPut put1 = put(name);
      if (put1 != TPut::Taken) return put1;
      if (::lstat(name.c_str(), &st) != 0) return TPut::Failed;
    }
    if (kept(name)) return TPut::Kept;
    if (oldest.empty() || Earlier(st.st_ctim, oldestTime)) {
      oldest = name;
      oldestTime = st.st_ctim;
    }
  }
  struct stat st {};
  if (::lstat(oldest.c_str(), &st) != 0 || S_ISDIR(st.st_mode) || ::unlink(oldest.c_str()) != 0) return TPut::Failed;
  const TPut last = put(oldest);
  if (last != TPut::Taken) return last;
  return kept(oldest) ? TPut::Kept : TPut::Failed;
}

bool AsideStepFails(const std::string& path, TAsideStep step) { return SetAsideHook && SetAsideHook(path, step); }

// The bytes of a file judged damaged, written to the free name aside (made
// anew, never over anything) with the mode of the file judged.
TPut CopyAside(const std::string& path, const std::string& name, const std::string& bytes, mode_t mode) {
  if (AsideStepFails(path, TAsideStep::Copy)) return TPut::Failed;
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return errno == EEXIST ? TPut::Taken : TPut::Failed;
  bool ok = !AsideStepFails(path, TAsideStep::Fill);
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n >= 0) done += static_cast<std::size_t>(n);
    else ok = errno == EINTR;
  }
  ok = ok && ::fchmod(fd, mode & 0666) == 0 && ::fsync(fd) == 0;
  // A copy cut short is no copy: it goes, while it is still the one made.
  if (!ok && SameFile(fd, name)) ::unlink(name.c_str());
  ok = ::close(fd) == 0 && ok;
  return ok ? TPut::Done : TPut::Failed;
}

}  // namespace

bool SetFileAside(const std::string& path) {
  const auto target = FollowLinks(path);
  if (!target) return false;
  // Only a file is damaged: anything else in its place is left alone.
  struct stat st {};
  if (::lstat(target->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const auto move = [&](const std::string& name) {
    if (AsideStepFails(path, TAsideStep::Move)) return TPut::Failed;
    if (::renameat2(AT_FDCWD, target->c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) return TPut::Done;
    if (errno == EEXIST) return TPut::Taken;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return TPut::Failed;
    // A file system that cannot be told not to replace: the name was free
    // a moment ago, and the caller's lock keeps the file's other writers out.
    struct stat there {};
    if (::lstat(name.c_str(), &there) == 0) return TPut::Taken;
    return std::rename(target->c_str(), name.c_str()) == 0 ? TPut::Done : TPut::Failed;
  };
  return PutAside(*target, move, [](const std::string&) { return false; }) == TPut::Done;
}

namespace {

// A blocking wait for a folder's lock, on a thread of its own so that the
// caller can stop waiting. Whoever is left with the descriptor closes it:
// the caller when the lock came in time, the thread when it came too late
// (letting it go at once) or not at all.
struct TLockWait {
  std::mutex Mutex;
  std::condition_variable Ended;
  int Fd = -1;
  bool Got = false, Failed = false, Abandoned = false;
};

void WaitForLock(const std::shared_ptr<TLockWait>& wait) {
  int rc = 0;
  while ((rc = ::flock(wait->Fd, LOCK_EX)) != 0 && errno == EINTR) {
  }
  const std::lock_guard<std::mutex> hold(wait->Mutex);
  if (rc == 0 && !wait->Abandoned) {
    wait->Got = true;
  } else {
    wait->Failed = rc != 0;
    ::close(wait->Fd);
  }
  wait->Ended.notify_all();
}

}  // namespace

TUpdateLock::TUpdateLock(const std::string& path) {
  const fs::path file(FollowLinks(path).value_or(path));
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  int rc = 0;
  while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc == 0) {
    fd_ = fd;
    return;
  }
  if (errno != EWOULDBLOCK) {
    ::close(fd);
    return;
  }
  // Another copy holds it. It may be stopped, or on a slow share: the
  // caller waits a while, never for good.
  auto wait = std::make_shared<TLockWait>();
  wait->Fd = fd;
  try {
    std::thread([wait] { WaitForLock(wait); }).detach();
  } catch (...) {
    ::close(fd);
    timedOut_ = true;
    return;
  }
  std::unique_lock<std::mutex> hold(wait->Mutex);
  wait->Ended.wait_for(hold, std::chrono::milliseconds(std::max(0, UpdateLockWaitMs)),
                       [&] { return wait->Got || wait->Failed; });
  if (wait->Got) {
    fd_ = fd;
  } else if (!wait->Failed) {
    wait->Abandoned = true;
    timedOut_ = true;
  }
}

TUpdateLock::~TUpdateLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool SetFileAsideIfUnchanged(const std::string& path, const std::optional<std::string>& judged,
                             const THeldFile& file) {
  // A copy that holds the lock past the wait does not keep the damaged file
  // in place: its save goes on unlocked then (WriteFileAtomicLocked), and
  // would replace the file unread, so the set-aside goes on unlocked too.
  // The lock is not what keeps a good file from going aside: a copy stopped
  // with it, at any step, may go on long after the other copy gave up
  // waiting, set the file aside and saved a good one.
  AsideStepFails(path, TAsideStep::Lock);
  const TUpdateLock lock(path);
  AsideStepFails(path, TAsideStep::Check);
  const auto target = FollowLinks(path);
  struct stat held {}, now {};
  if (!target || file.fd_ < 0 || ::fstat(file.fd_, &held) != 0) return false;
  // The path must stand for the very file judged, holding the bytes judged
  // (read again through the file held), or still unreadable. From here on
  // only the file held is named aside, whatever the path holds meanwhile.
  if (::stat(target->c_str(), &now) != 0 || !S_ISREG(now.st_mode) || !SameId(now, held)) return false;
  const bool readable = (::fcntl(file.fd_, F_GETFL) & O_PATH) == 0;
  if (readable && ::lseek(file.fd_, 0, SEEK_SET) != 0) return false;
  if ((readable ? ReadOpenFile(file.fd_) : ReadFileBytes(*target)) != judged) return false;

  // A hard link of the file held never replaces a name and never moves the
  // file; where the file system has none, the bytes judged are copied. A
  // name that holds the file already (another copy, or a start before,
  // linked it), or, for a copy, its bytes, means it is aside already.
  const std::string opened = "/proc/self/fd/" + std::to_string(file.fd_);
  bool copying = false;
  const auto kept = [&](const std::string& name) {
    struct stat there {};
    if (::lstat(name.c_str(), &there) != 0) return false;
    if (SameId(there, held)) return true;
    return copying && S_ISREG(there.st_mode) && static_cast<std::size_t>(there.st_size) == judged->size() &&
           ReadFileBytes(name) == judged;
  };
  const auto put = [&](const std::string& name) {
    if (copying) return CopyAside(path, name, *judged, held.st_mode);
    if (AsideStepFails(path, TAsideStep::Link)) errno = EPERM;
    else if (::linkat(AT_FDCWD, opened.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return TPut::Done;
    if (errno == EEXIST) return TPut::Taken;
    if (!judged) return TPut::Failed;  // nothing to copy
    copying = true;
    return TPut::Again;
  };
  TPut result = PutAside(*target, put, kept);
  if (result == TPut::Again) result = PutAside(*target, put, kept);
  AsideStepFails(path, TAsideStep::Done);
  return result == TPut::Done;
}

bool WriteFileAtomicLocked(const std::string& path, std::string_view bytes) {
  TFileReplacer file(path);
  if (!file.Ok() || !file.Write(bytes.data(), bytes.size()) || !file.Flush()) return false;
  const TUpdateLock lock(path);
  return file.Commit();
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    size_t stop = end;
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines.emplace_back(text.substr(start, stop - start));
    start = end + 1;
  }
  return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}
