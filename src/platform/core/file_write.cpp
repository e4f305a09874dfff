/*
 * Writes a byte string to a path by one of two routes, chosen by what stat finds there. A regular
 * file or a path stat cannot read goes through a temporary file and a rename, a folder is refused,
 * and other kinds are written directly. On both routes the first failure's text is the one kept in
 * error, which may be null.
 */
#include "platform/core/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace spire {
namespace {

bool writeAll(int fd, std::string_view bytes, std::string* error) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  // write may take fewer bytes than asked: if 4 of 10 go through, p moves by 4 and 6 remain. An
  // interrupted call is repeated, while a zero result counts as failure so the loop cannot spin
  // forever.
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (error) *error = n < 0 ? std::strerror(errno) : "nothing written";
      return false;
    }
    p += n;
    left -= size_t(n);
  }
  return true;
}

bool closeChecked(int fd, std::string* error) {
  if (::close(fd) != 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) {
      if (error) *error = "is a folder";
      return false;
    }
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
      if (error) *error = std::strerror(errno);
      return false;
    }
    bool ok = writeAll(fd, bytes, error);
    // A device reports a full disk at the write or only when its buffers are flushed.
    if (ok && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
      if (error) *error = std::strerror(errno);
      ok = false;
    }
    // closeChecked stands first so the descriptor is closed even when ok is already false; the
    // null then protects the earlier reason.
    return closeChecked(fd, ok ? error : nullptr) && ok;
  }
  // Process id and a counter: two writers never share a temporary file.
  static std::atomic<unsigned> counter{0};
  // A bare file name has an empty parent, hence ".". The temporary file shares the target's folder
  // because rename cannot cross file systems.
  std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  std::filesystem::path tmp =
      folder / ("." + path.filename().string() + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp");
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  bool ok = writeAll(fd, bytes, error);
  // Syncing before the rename keeps the target's name from pointing at data that has not reached
  // the disk.
  if (ok && ::fsync(fd) != 0) {
    if (error) *error = std::strerror(errno);
    ok = false;
  }
  ok = closeChecked(fd, ok ? error : nullptr) && ok;
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    if (error) *error = std::strerror(errno);
    ok = false;
  }
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

}  // namespace spire
