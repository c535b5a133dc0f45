/*
 * Checks that file reads are bounded by a size limit and refuse whatever is not a regular file,
 * with an exact reason for each refusal. The tests make real files, links, a pipe and a socket in
 * a temporary folder of their own and read them back. The last test goes through the data folder,
 * where a refusal turns into an empty result and a log line, while a missing file is passed over
 * in silence.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/DataFolder.h"
#include "platform/FileRead.h"
#include "platform/Log.h"

using namespace gf;
namespace fs = std::filesystem;

namespace {
// A folder that lives as long as the test using it. The process id and test name in its path keep
// test processes running side by side out of each other's files.
struct Scratch {
  fs::path dir = fs::temp_directory_path() / ("gemfall-fileread-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  Scratch() { fs::create_directories(dir); }
  ~Scratch() {
    // With an error code remove_all reports failure instead of throwing, and an exception leaving
    // a destructor would end the program.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path file(const std::string& name, const std::string& bytes) const {
    // The stream is a temporary that closes at the end of this statement, so the bytes are written
    // out before the path is returned. An existing file of that name is replaced, which lets the
    // size cases all reuse "f".
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
  }
};
}  // namespace

TEST(FileRead, RegularFilesAreReadWholeUpToTheirLimit) {
  Scratch s;
  struct Case {
    std::string what;
    std::size_t size, limit;
    bool ok;
  } cases[] = {
      {"empty", 0, 16, true},
      {"one under the limit", 15, 16, true},
      {"at the limit", 16, 16, true},
      {"one over the limit", 17, 16, false},
      {"a 4 MiB level file", std::size_t(4) << 20, kLevelFileLimit, true},
      {"just over 4 MiB", (std::size_t(4) << 20) + 1, kLevelFileLimit, false},
  };
  for (const Case& c : cases) {
    std::string bytes(c.size, 'a');
    // For 17 bytes the zero lands at index 8, so a read that stopped at it would return too
    // little. The empty case has no byte to change.
    if (!bytes.empty()) bytes[bytes.size() / 2] = '\0';  // binary content is kept as it is
    const FileRead r = readRegularFile(s.file("f", bytes), c.limit);
    EXPECT_EQ(r.ok(), c.ok) << c.what << ": " << r.error;
    if (c.ok) {
      EXPECT_EQ(*r.bytes, bytes) << c.what;
    }
    if (!c.ok) {
      EXPECT_EQ(r.error, "is larger than " + byteSizeText(c.limit) + ", too large for what it should hold") << c.what;
    }
  }
}

TEST(FileRead, FifosDevicesFoldersAndSocketsAreRefusedAtOnce) {
  Scratch s;
  const fs::path fifo = s.dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path toZero = s.dir / "zero-link";
  fs::create_symlink("/dev/zero", toZero);
  const fs::path toFile = s.dir / "file-link";
  fs::create_symlink(s.file("real", "text"), toFile);
  const fs::path socketPath = s.dir / "sock";
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socketPath.c_str());
  // Binding is what creates the socket's entry in the folder.
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

  struct Case {
    fs::path path;
    std::string error;
    // Set only for the plain absent file. A path that runs through a regular file, as "real/below"
    // does, is also said not to exist but must not count as missing.
    bool missing = false;
  } cases[] = {
      {fifo, "is a pipe (FIFO), not a regular file"},
      {"/dev/zero", "is a device, not a regular file"},
      {"/dev/null", "is a device, not a regular file"},
      {toZero, "is a device, not a regular file"},
      {s.dir, "is a folder, not a file"},
      {socketPath, "is a socket, not a regular file"},
      {s.dir / "none", "does not exist", true},
      {s.dir / "real" / "below", "does not exist (a part of its path is not a folder)"},
  };
  const auto start = std::chrono::steady_clock::now();
  for (const Case& c : cases) {
    const FileRead r = readRegularFile(c.path, kSmallTextLimit);
    EXPECT_FALSE(r.ok()) << c.path;
    EXPECT_EQ(r.error, c.error) << c.path;
    EXPECT_EQ(r.missing, c.missing) << c.path;
  }
  // Nothing above waited for a writer (a FIFO opened for reading would wait for ever).
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  ::close(sock);

  const FileRead linked = readRegularFile(toFile, kSmallTextLimit);
  ASSERT_TRUE(linked.ok()) << "a link to a regular file is read: " << linked.error;
  EXPECT_EQ(*linked.bytes, "text");
}

TEST(FileRead, TheDataFolderReadsItsSmallFilesBoundedAndSaysWhyNot) {
  Scratch s;
  DataFolder folder(s.dir);
  Log::clear();
  // One byte over the limit is enough to be refused.
  s.file("settings.txt", std::string(kSmallTextLimit + 1, 'x'));
  EXPECT_FALSE(folder.read("settings.txt").has_value());
  EXPECT_TRUE(Log::contains("settings.txt: is larger than 16 KiB")) << "a refused file is logged";
  fs::create_symlink("/dev/zero", s.dir / "links.txt");
  EXPECT_FALSE(folder.read("links.txt").has_value());
  EXPECT_TRUE(Log::contains("links.txt: is a device, not a regular file"));
  // Drops the two refusals logged above, so the empty log below speaks for the absent file alone.
  Log::clear();
  EXPECT_FALSE(folder.read("absent.txt").has_value());
  EXPECT_TRUE(Log::lines().empty()) << "a missing file is no fault";
}
