// Fuzz target for the level loader: any bytes must be refused with one short line or give a
// level that builds and plays. A level the loader accepts is built into a level scene with
// its windows and played headless by the random bot for a few simulated seconds, so the
// whole road from a file to a running board is under test.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/Log.h"
#include "scenes/LevelScene.h"
#include "sim/Bot.h"
#include "sim/Simulation.h"

namespace {
constexpr std::string_view kFile = "fuzz.json";
// A refusal names the file and quotes at most a short piece of the input.
constexpr std::size_t kLongestMessage = 600;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gf::Log::setEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const gf::LevelLoad load = gf::parseLevel(bytes, kFile, gf::isPieceKindName);
  if (!load.ok()) {
    const bool oneLine = load.error.find_first_of("\r\n") == std::string::npos;
    if (load.error.empty() || !oneLine || load.error.size() > kLongestMessage || load.error.rfind(kFile, 0) != 0) {
      std::fprintf(stderr, "bad refusal (%zu bytes): %.300s\n", load.error.size(), load.error.c_str());
      std::abort();
    }
    return 0;
  }
  const auto bot = gf::sim::makeBot("random");
  gf::sim::SimSetup setup;
  setup.seed = 1;
  setup.until = 3;
  setup.bot = bot.get();
  setup.bot->think = 0;
  const gf::sim::SimSummary s = gf::sim::simulate(*load.level, setup);
  if (!s.error.empty()) {
    std::fprintf(stderr, "an accepted level did not start: %s\n", s.error.c_str());
    std::abort();
  }
  return 0;
}
