/*
 * Reads a whole regular file into memory under a size limit, or returns a short reason for
 * refusing. The path is checked before opening and the opened descriptor again after it, then the
 * bytes are read until end of file or one past the limit. Only a complete read fills in the bytes;
 * the other exits leave an error text.
 */
#include "platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdint>
#include <algorithm>

namespace gf {
namespace {
std::string openFailure(int err) {
  switch (err) {
    case ENOENT: return "does not exist";
    case ENOTDIR: return "does not exist (a part of its path is not a folder)";
    case EACCES: return "cannot be read (permission denied)";
    case ELOOP: return "cannot be read (too many levels of links)";
    case ENAMETOOLONG: return "cannot be read (the name is too long)";
    default: return std::string("cannot be opened: ") + std::strerror(err);
  }
}

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "is a pipe (FIFO), not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
  if (S_ISSOCK(mode)) return "is a socket, not a regular file";
  return "is not a regular file";
}

// Closes the descriptor on each return path of the reader, early refusals included.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};
}  // namespace

std::string byteSizeText(std::size_t bytes) {
  // Larger units are used only for exact multiples: 16384 gives "16 KiB", but 1536 stays "1536
  // bytes".
  if (bytes >= (std::size_t(1) << 20) && bytes % (std::size_t(1) << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

FileRead readRegularFile(const std::filesystem::path& path, std::size_t limit) {
  FileRead r;
  // Refused before opening, so that a FIFO is never opened at all (an open for reading waits
  // for a writer; O_NONBLOCK below is the guard against a swap between the two looks).
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    r.missing = errno == ENOENT;
    r.error = openFailure(errno);
    return r;
  }
  if (!S_ISREG(st.st_mode)) {
    r.error = kindOf(st.st_mode);
    return r;
  }
  Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
  if (f.fd < 0) {
    r.missing = errno == ENOENT;
    r.error = openFailure(errno);
    return r;
  }
  // This looks at the file actually opened, which may differ from the one the path named a moment
  // ago.
  if (::fstat(f.fd, &st) != 0) {
    r.error = std::string("cannot be read: ") + std::strerror(errno);
    return r;
  }
  if (!S_ISREG(st.st_mode)) {
    r.error = kindOf(st.st_mode);
    return r;
  }
  const std::string tooLarge = "is larger than " + byteSizeText(limit) + ", too large for what it should hold";
  // The sign is tested first, because a negative size would turn into a huge number in the
  // unsigned comparison.
  if (st.st_size < 0 || std::uintmax_t(st.st_size) > limit) {
    r.error = tooLarge;
    return r;
  }
  // The size is only a hint (a file may grow, some report 0): read up to one byte past the limit.
  std::string bytes;
  // The spare byte lets end of file show without growing the buffer: a 100-byte file gets 101
  // bytes, and the second read returns 0.
  bytes.resize(std::min<std::size_t>(std::size_t(st.st_size), limit) + 1);
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      // A full buffer longer than the limit already proves the file too large. A shorter one
      // grows, for example from 1 byte to 4098, but never past limit + 1.
      if (bytes.size() > limit) break;
      bytes.resize(std::min(limit + 1, bytes.size() * 2 + 4096));
    }
    const ssize_t n = ::read(f.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      r.error = std::string("could not be read: ") + std::strerror(errno);
      return r;
    }
    if (n == 0) break;
    done += std::size_t(n);
  }
  if (done > limit) {
    r.error = tooLarge;
    return r;
  }
  bytes.resize(done);
  r.bytes = std::move(bytes);
  return r;
}

}  // namespace gf
