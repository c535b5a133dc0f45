// The log: every line kept and written to the log file; stderr gets the errors, and the
// normal lines only when asked.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Log.h"

namespace gf {
namespace {

std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Log, TheFileHoldsEveryLineAndStderrOnlyTheErrorsUnlessVerbose) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("gemfall-log-test-" + std::to_string(::getpid()) + ".log");
  ASSERT_TRUE(Log::setFile(file));
  Log::setEchoInfo(false);
  testing::internal::CaptureStderr();
  Log::info("window stack depth 1");
  Log::error("a level file does not validate");
  const std::string quiet = testing::internal::GetCapturedStderr();
  Log::setEchoInfo(true);
  testing::internal::CaptureStderr();
  Log::info("drawing with the software renderer");
  const std::string verbose = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(Log::setFile({}));

  EXPECT_EQ(quiet, "error: a level file does not validate\n");
  EXPECT_EQ(verbose, "drawing with the software renderer\n");
  EXPECT_EQ(readAll(file),
            "window stack depth 1\nerror: a level file does not validate\ndrawing with the software renderer\n");
  EXPECT_TRUE(Log::contains("window stack depth 1"));  // still kept for the tests and the debug window
  std::filesystem::remove(file);
  EXPECT_FALSE(Log::setFile("/no/such/folder/gemfall.log"));
}

}  // namespace
}  // namespace gf
