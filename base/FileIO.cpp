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
#include <sys/xattr.h>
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

// Writes the whole of data to fd; false on a write error.
bool WriteAll(int fd, const char* data, std::size_t size) {
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n >= 0) done += static_cast<std::size_t>(n);
    else if (errno != EINTR) return false;
  }
  return true;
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

// A fresh temporary beside target (its links followed already), made with
// exclusive create after the stale ones of target are gone: its descriptor,
// open for writing and holding the temporary's lock until it is closed
// (temp: its name), or -1.
int NewTemporary(const std::string& target, std::string& temp) {
  RemoveStaleTemporaries(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path t(target);
    const std::string stem(TempStem(t.filename().string()));
    const std::string name = (t.parent_path() / stem).string() + "." + TempTag() + std::string(TempEnding);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) break;
    // Between the create and the lock a cleaner may have taken the file for
    // a dead writer's and removed it, or hold it still (never waited for: a
    // cleaner may be a copy stopped with it): then start again under a new
    // name.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (locked && SameFile(fd, name)) {
      temp = name;
      return fd;
    }
    if (!locked && SameFile(fd, name)) ::unlink(name.c_str());
    ::close(fd);
  }
  return -1;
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
  fd_ = NewTemporary(target_, temp_);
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
  failed_ = Fails(TWriteStep::Write) || !WriteAll(fd_, data, size);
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
// taken (by another copy meanwhile), no way to put it, or the file found
// aside already.
enum class TPut { Done, Taken, Failed, Kept };

// Puts a file aside under the first of target's aside names that is free:
// put(name) never replaces anything, and says Taken when the name exists.
// A name that holds the file already (kept) ends the scan. Every name
// taken: the copy that has been aside longest gives way, so the newest
// damage is kept and the writer can go on. The rename or link that set a
// copy aside stamped its change time; its modification time (a moved
// file's own) says nothing of when it went aside. Copies set aside within
// one tick of the clock go in their numbers' order.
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

// Whether some aside name of target (any, not only the first ones: the
// player may have taken some away) holds a file that found takes for the
// one sought. One look at the folder, not one at every name.
bool AnyAsideName(const std::string& target, const std::function<bool(const std::string&)>& found) {
  const fs::path t(target);
  const std::string stem = t.filename().string() + ".bad";
  std::error_code ec;
  for (fs::directory_iterator it(t.has_parent_path() ? t.parent_path() : fs::path("."), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(stem)) continue;
    const std::string number = name.substr(stem.size());
    const bool aside = number.empty() || (number.size() <= 3 && number[0] != '0' &&
                                          number.find_first_not_of("0123456789") == std::string::npos &&
                                          std::stoi(number) >= 2);
    if (aside && found(it->path().string())) return true;
  }
  return false;
}

// The extended attribute that names, on a copy set aside, the file it was
// copied from (its handle).
constexpr char AsideOfAttribute[] = "user.morvastel.aside-of";

// What names the file open at fd on its file system for as long as it is
// there: its handle (its number and that number's generation, so never
// another file given the number after it is gone). Empty where the file
// system has none.
std::string HandleOf(int fd) {
  alignas(struct file_handle) unsigned char room[sizeof(struct file_handle) + MAX_HANDLE_SZ] = {};
  auto* handle = reinterpret_cast<struct file_handle*>(room);
  handle->handle_bytes = MAX_HANDLE_SZ;
  int mount = 0;
  if (::name_to_handle_at(fd, "", handle, &mount, AT_EMPTY_PATH) != 0) return {};
  return std::string(reinterpret_cast<const char*>(&handle->handle_type), sizeof handle->handle_type) +
         std::string(reinterpret_cast<const char*>(handle->f_handle), handle->handle_bytes);
}

// Whether the file at name is a copy set aside of the file that handle
// names, holding bytes: made for it, not merely holding the same bytes.
bool IsCopyAsideOf(const std::string& name, const std::string& handle, const std::string& bytes) {
  if (handle.empty()) return false;
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st {};
  std::string of(handle.size() + 1, '\0');  // a longer mark does not fit: no match
  const bool copy = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                    static_cast<std::size_t>(st.st_size) == bytes.size() &&
                    ::fgetxattr(fd, AsideOfAttribute, of.data(), of.size()) == static_cast<ssize_t>(handle.size()) &&
                    of.compare(0, handle.size(), handle) == 0 && ReadOpenFile(fd) == bytes;
  ::close(fd);
  return copy;
}

// The bytes judged of a file (handle: the file's), set aside as a copy of
// their own: a new file, never a second name of the file judged, which a
// writer of that file in place, or a rename onto it, would change too. The
// copy is made whole under a temporary (written, marked with the handle of
// the file it was copied from, flushed to the disk) before it takes the
// first free aside name, never one that exists. Kept, and the copy gone,
// when a copy of that file with those bytes is aside already: set aside by
// an earlier start, or by another copy of the program while this one was
// stopped before the naming. A copy killed before it is named is a stale
// temporary of the file, removed by the next save of it (or the next copy).
TPut CopyAside(const std::string& path, const std::string& target, const std::string& bytes, mode_t mode,
               const std::string& handle) {
  const auto isCopy = [&](const std::string& name) { return IsCopyAsideOf(name, handle, bytes); };
  const auto asideAlready = [&] { return AnyAsideName(target, isCopy); };
  if (asideAlready()) return TPut::Kept;
  if (AsideStepFails(path, TAsideStep::Copy)) return TPut::Failed;
  std::string temp;
  const int fd = NewTemporary(target, temp);
  if (fd < 0) return TPut::Failed;
  bool ok = !AsideStepFails(path, TAsideStep::Fill) && WriteAll(fd, bytes.data(), bytes.size());
  // Marked while it may still be written (a read-only mode would forbid
  // it). Where the file system keeps no such mark the copy is made all the
  // same: nothing knows it then for the file's, and a start that reads the
  // same file again before its save sets it aside once more.
  if (ok && !handle.empty()) ::fsetxattr(fd, AsideOfAttribute, handle.data(), handle.size(), 0);
  ok = ok && ::fchmod(fd, mode & 0666) == 0 && ::fsync(fd) == 0;
  const auto put = [&](const std::string& name) {
    const bool noReplaceRefused = AsideStepFails(path, TAsideStep::Name);
    if (asideAlready()) return TPut::Kept;
    if (!noReplaceRefused) {
      if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) return TPut::Done;
      if (errno == EEXIST) return TPut::Taken;
      if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return TPut::Failed;
    }
    // A file system that cannot rename without replacing: the copy gets its
    // aside name as a second name, and then loses its temporary one.
    if (AsideStepFails(path, TAsideStep::Link)) return TPut::Failed;
    if (asideAlready()) return TPut::Kept;
    if (::link(temp.c_str(), name.c_str()) != 0) return errno == EEXIST ? TPut::Taken : TPut::Failed;
    ::unlink(temp.c_str());
    return TPut::Done;
  };
  const TPut result = ok ? PutAside(target, put, isCopy) : TPut::Failed;
  // A copy not named goes, while it is still the one made and locked (no
  // cleaner takes its name meanwhile).
  if (result != TPut::Done && SameFile(fd, temp)) ::unlink(temp.c_str());
  ::close(fd);
  return result;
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
  // only what was judged of the file held goes aside, whatever the path
  // holds meanwhile.
  if (::stat(target->c_str(), &now) != 0 || !S_ISREG(now.st_mode) || !SameId(now, held)) return false;
  const bool readable = (::fcntl(file.fd_, F_GETFL) & O_PATH) == 0;
  if (readable && ::lseek(file.fd_, 0, SEEK_SET) != 0) return false;
  if ((readable ? ReadOpenFile(file.fd_) : ReadFileBytes(*target)) != judged) return false;

  TPut result = TPut::Failed;
  if (judged) {
    result = CopyAside(path, *target, *judged, held.st_mode, HandleOf(file.fd_));
  } else {
    // What cannot be read cannot be copied: the file held gets a second
    // name, the one way to keep it from the save that replaces it. A name
    // that holds it already means it is aside already.
    const std::string opened = "/proc/self/fd/" + std::to_string(file.fd_);
    const auto put = [&](const std::string& name) {
      if (AsideStepFails(path, TAsideStep::Link)) return TPut::Failed;
      if (::linkat(AT_FDCWD, opened.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return TPut::Done;
      return errno == EEXIST ? TPut::Taken : TPut::Failed;
    };
    const auto kept = [&](const std::string& name) {
      struct stat there {};
      return ::lstat(name.c_str(), &there) == 0 && SameId(there, held);
    };
    result = PutAside(*target, put, kept);
  }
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
