/*
 * Turns names into paths under one root folder and reads, saves, removes and renames files there.
 * Each operation that takes a name goes through pathOf first, and an empty path from it means
 * refusal. Reads are handed to readRegularFile, while saves go through a temporary file and a
 * rename. Successful changes end in changed(), which runs the callback if one is set.
 */
#include "platform/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>

#include "platform/Log.h"
#include "platform/TextClip.h"
#include "platform/i18n/Translate.h"

namespace gf {
namespace fs = std::filesystem;

DataFolder::DataFolder(fs::path root) : root_(std::move(root)) {
  // The error code overload keeps a failure from throwing: it is logged and the object is still
  // constructed.
  std::error_code ec;
  fs::create_directories(root_, ec);
  if (ec) Log::error("cannot create the data folder " + root_.string() + ": " + ec.message());
}

fs::path DataFolder::defaultRoot() {
  // A variable that is set but empty counts as unset, so the next choice is tried.
  if (const char* d = std::getenv("GEMFALL_DATA"); d && *d) return d;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "gemfall";
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local/share/gemfall";
  return fs::current_path() / "data";
}

fs::path DataFolder::pathOf(std::string_view name) const {
  std::string n(name);
  while (!n.empty() && (n.front() == '/' || n.front() == '\\')) n.erase(n.begin());
  // Normalising comes before the check so that inner ".." parts are resolved: "a/../b" becomes "b"
  // and passes, while "a/../../b" becomes "../b" and is refused. Leading slashes are already gone,
  // so "/b" means "b" inside the folder.
  fs::path p = fs::path(n).lexically_normal();
  if (n.empty() || p.is_absolute() || p.empty() || *p.begin() == "..") {
    Log::error("refused a data file name outside the data folder: " + std::string(name));
    return {};
  }
  return root_ / p;
}

bool DataFolder::exists(std::string_view name) const {
  const fs::path p = pathOf(name);
  std::error_code ec;
  return !p.empty() && fs::is_regular_file(p, ec);
}

FileRead DataFolder::readFile(std::string_view name, std::size_t limit) const {
  const fs::path p = pathOf(name);
  if (p.empty()) {
    FileRead r;
    r.missing = true;
    r.error = "is outside the data folder";
    return r;
  }
  return readRegularFile(p, limit);
}

std::optional<std::string> DataFolder::read(std::string_view name, std::size_t limit) const {
  FileRead r = readFile(name, limit);
  // A missing file is an ordinary result and is not logged. A refused name also arrives as
  // missing, since pathOf has already logged it.
  if (!r.ok() && !r.missing) Log::error(pathOf(name).string() + ": " + r.error + "; not read");
  return std::move(r.bytes);
}

std::string DataFolder::writeFailure(int err) {
  switch (err) {
    case ENOSPC: return N_("the disk is full");
#ifdef EDQUOT
    case EDQUOT: return N_("the disk quota is full");
#endif
    case EROFS: return N_("the folder is read-only");
    case EACCES:
    case EPERM: return N_("no permission to write");
    case ENOENT:
    case ENOTDIR: return N_("the folder is missing");
    case EIO: return N_("a disk error");
    default: return clipText(std::strerror(err), 30);
  }
}

bool DataFolder::writeAtomically(std::string_view name, std::string_view bytes, std::string* why) const {
  auto fail = [&](int err, const std::string& what) {
    const std::string reason = writeFailure(err);
    if (why) *why = reason;
    Log::error(what + " (" + reason + "); the old file is kept");
    return false;
  };
  const fs::path p = pathOf(name);
  if (p.empty()) return fail(EACCES, "refused to save outside the data folder");
  const fs::path tmp = p.string() + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(errno, "cannot write " + tmp.string());
  std::size_t done = 0;
  int err = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so it is reported as a full disk instead of looping
      // forever.
      err = n < 0 ? errno : ENOSPC;
      break;
    }
    done += std::size_t(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete contents.
  if (!err && ::fsync(fd) != 0) err = errno;
  // The descriptor is closed even after an error, and the first error is the one reported.
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && std::rename(tmp.c_str(), p.c_str()) != 0) err = errno;
  if (err) {
    std::remove(tmp.c_str());
    return fail(err, "saving " + p.string() + " failed");
  }
  // Make the rename itself durable.
  const int dfd = ::open(p.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is already in place here, so a folder that cannot be opened or synced does not
  // turn the save into a failure.
  if (dfd >= 0) { ::fsync(dfd); ::close(dfd); }
  changed();
  return true;
}

bool DataFolder::remove(std::string_view name) const {
  const fs::path p = pathOf(name);
  std::error_code ec;
  // Removing a file that does not exist gives false, so no change is announced.
  const bool removed = !p.empty() && fs::remove(p, ec);
  if (removed) changed();
  return removed;
}

bool DataFolder::rename(std::string_view from, std::string_view to) const {
  const fs::path a = pathOf(from), b = pathOf(to);
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  fs::rename(a, b, ec);
  if (!ec) changed();
  return !ec;
}

}  // namespace gf
