#include "base/FileIO.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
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

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buf;
  buf << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return buf.str();
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
  // Renaming onto a link would put a plain file in its place: the new file
  // goes beside the link's target and replaces that.
  const auto target = FollowLinks(path);
  if (!target) return false;
  const auto fails = [&](TWriteStep step) { return WriteFaultHook && WriteFaultHook(path, step); };
  struct stat old {};
  const bool replacing = ::stat(target->c_str(), &old) == 0;
  const std::string temp = *target + ".new~";

  if (fails(TWriteStep::Create)) return false;
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // A file the user made private (or read-only) stays so after the update.
  bool ok = !replacing || ::fchmod(fd, old.st_mode & 07777) == 0;
  ok = ok && !fails(TWriteStep::Write);
  size_t done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) ok = false;
    else done += static_cast<size_t>(n);
  }
  ok = ok && !fails(TWriteStep::Flush) && ::fsync(fd) == 0;
  ok = ok && !fails(TWriteStep::Close);
  ok = (::close(fd) == 0) && ok;
  ok = ok && !fails(TWriteStep::Rename) && std::rename(temp.c_str(), target->c_str()) == 0;
  if (!ok) std::remove(temp.c_str());
  return ok;
}

bool SetFileAside(const std::string& path) {
  const auto target = FollowLinks(path);
  if (!target) return false;
  for (int k = 1; k < 1000; ++k) {
    const std::string aside = *target + ".bad" + (k == 1 ? "" : std::to_string(k));
    std::error_code ec;
    if (fs::exists(fs::symlink_status(aside, ec))) continue;
    fs::rename(*target, aside, ec);
    return !ec;
  }
  return false;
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

// TFileReplacer
#include <cstdlib>

TFileReplacer::TFileReplacer(const std::string& target) : target_(target) {
  temp_ = target + ".XXXXXX";
  fd_ = ::mkstemp(temp_.data());
  if (fd_ < 0) temp_.clear();
  else ::fchmod(fd_, 0644);
}

bool TFileReplacer::Ok() const { return fd_ >= 0; }

bool TFileReplacer::Write(const char* data, std::size_t size) {
  while (fd_ >= 0 && !failed_ && size > 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n < 0) failed_ = true;
    else data += n, size -= static_cast<std::size_t>(n);
  }
  return fd_ >= 0 && !failed_;
}

bool TFileReplacer::Commit() {
  if (fd_ < 0 || failed_) return false;
  bool ok = ::fsync(fd_) == 0;
  ok = ::close(fd_) == 0 && ok;
  fd_ = -1;
  ok = ok && std::rename(temp_.c_str(), target_.c_str()) == 0;
  if (!ok) std::remove(temp_.c_str());
  temp_.clear();
  return ok;
}

void TFileReplacer::Abort() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) std::remove(temp_.c_str());
  temp_.clear();
}

TFileReplacer::~TFileReplacer() { Abort(); }
