#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/sdl/XdgUrlOpener.h"

using namespace gf;

TEST(XdgUrlOpener, AnOpenerThatCannotBeStartedIsAFailure) {
  struct Case {
    const char* program;
    bool opened;
  } cases[] = {
      {"true", true},                     // started (and done at once)
      {"/nonexistent/xdg-open", false},  // no such program: exec fails in the grandchild
      {"/dev/null", false},              // not a program
  };
  for (const Case& c : cases) {
    XdgUrlOpener urls;
    urls.program = c.program;
    Log::clear();
    EXPECT_EQ(urls.open("https://example.com/"), c.opened) << c.program;
    EXPECT_EQ(Log::contains("could not be started"), !c.opened) << c.program;
  }
  XdgUrlOpener refused;
  refused.program = "true";
  EXPECT_FALSE(refused.open("https://example.com/" + std::string(10 << 20, 'a'))) << "a 10 MB address never reaches exec";
}
