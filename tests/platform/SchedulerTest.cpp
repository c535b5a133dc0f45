#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"

using namespace gf;

namespace {
Routine record(std::vector<std::string>& log, std::string name, double seconds) {
  log.push_back(name + ":start");
  co_await wait(seconds);
  log.push_back(name + ":resumed");
}
}  // namespace

TEST(Scheduler, FirstStepRunsInsideTheStarter) {
  Engine e;
  std::vector<std::string> log;
  auto& o = e.create("owner");
  e.scheduler.start(&o, "r", record(log, "a", 0.3));
  ASSERT_EQ(log, std::vector<std::string>{"a:start"});
  e.frame(0.2);
  EXPECT_EQ(log.size(), 1u);
  e.frame(0.1);
  EXPECT_EQ(log.back(), "a:resumed");
}
