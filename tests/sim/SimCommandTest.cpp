/*
 * Runs the simulator's command in the test process, with string streams in place of standard
 * output and error, and checks what a caller of the program would see. A good run must give status
 * 0, one line of JSON and a trace file with events in time order. Unusable arguments or files must
 * give status 2, one error line and no output. Input and trace files live in a scratch folder that
 * lasts as long as its test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/SimCommand.h"

using namespace gf::sim;
namespace fs = std::filesystem;

namespace {
const std::string kPreset = std::string(GEMFALL_SOURCE_DIR) + "/levels/samples/preset-5x5.json";

struct Result {
  int code;
  std::string out, err;
};
Result run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = runSimCommand(args, out, err);
  return {code, out.str(), err.str()};
}

// A scratch folder of its own, removed afterwards.
struct Scratch {
  // The process id and the test's name keep tests running at the same time out of each other's
  // folders. The name is only available while a test is running, so a Scratch cannot be a global.
  fs::path dir = fs::temp_directory_path() / ("gemfall-sim-test-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  Scratch() { fs::create_directories(dir); }
  ~Scratch() { fs::remove_all(dir); }
  std::string write(const std::string& name, const std::string& text) const {
    const fs::path p = dir / name;
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path is handed to the command.
    std::ofstream(p) << text;
    return p.string();
  }
};
}  // namespace

TEST(SimCommand, PrintsOneSummaryLineAndWritesTheTrace) {
  Scratch s;
  const std::string drags = s.write("drags.txt", "1.5 0 1 UP\n");
  const std::string trace = (s.dir / "trace.jsonl").string();
  const Result r = run({kPreset, "--seed", "5", "--until", "6", "--input", drags, "--trace", trace, "--board-every", "2"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  ASSERT_EQ(r.out.find('\n'), r.out.size() - 1);
  // The ordered kind of JSON keeps the keys as they were printed; the plain kind would sort them
  // and hide a change of order.
  const auto summary = nlohmann::ordered_json::parse(r.out);
  std::vector<std::string> keys;
  for (auto it = summary.begin(); it != summary.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"seed", "score", "moves", "maxCombo", "simSeconds"}));
  EXPECT_EQ(summary["seed"], 5);
  EXPECT_EQ(summary["moves"], 1);
  EXPECT_GE(summary["score"].get<int>(), 30);  // the line, and whatever cascades the refills make
  EXPECT_EQ(summary["simSeconds"], 6.0);

  std::ifstream in(trace);
  int lines = 0, boards = 0;
  double last = 0;
  for (std::string line; std::getline(in, line); ++lines) {
    const auto j = nlohmann::ordered_json::parse(line);
    // Two entries are needed before the second one can be looked at below.
    ASSERT_GE(j.size(), 2u) << line;
    EXPECT_EQ(j.begin().key(), "t") << line;
    EXPECT_EQ(std::next(j.begin()).key(), "ev") << line;
    // Equal times are allowed, since several events can happen at one moment.
    EXPECT_GE(j["t"].get<double>(), last) << "times never go backwards: " << line;
    last = j["t"].get<double>();
    boards += j["ev"] == "board";
  }
  EXPECT_GT(lines, 10);
  EXPECT_GE(boards, 3);  // every 2 s up to 6 s, and on each stable
}

TEST(SimCommand, UnusableArgumentsAndFilesExitWithTwoAndOneLine) {
  Scratch s;
  const std::string badLevel = s.write("bad.json", "{\"gameManager\": {\"boardWidth\": 0}}");
  // A well-formed line whose column is one too far: a board 5 wide has columns 0 to 4. The garbled
  // file below fails earlier, while its line is being read.
  const std::string drags = s.write("drags.txt", "1 5 0 LEFT\n");
  const std::string garbled = s.write("garbled.txt", "1 0 0 SIDEWAYS\n");
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{}, "no level file given (try --help)"},
      {{kPreset, "--bot", "clever"}, "--bot expects one of none|random|greedy, got \"clever\""},
      {{badLevel}, badLevel + ": gameManager.boardWidth: expected a whole number from 1 to 48, found 0"},
      {{(s.dir / "missing.json").string()}, (s.dir / "missing.json").string() + ": does not exist"},
      {{kPreset, "--input", drags}, drags + ":1: the cell 5 0 is off the 5 x 5 board"},
      {{kPreset, "--input", garbled},
       garbled + ":1: expected TIME X Y DIR (seconds, the cell's column and row from 0, and LEFT, RIGHT, UP or DOWN), found \"1 0 0 SIDEWAYS\""},
      {{kPreset, "--trace", (s.dir / "no/such/folder/t.jsonl").string()},
       (s.dir / "no/such/folder/t.jsonl").string() + ": cannot be opened for writing"},
  };
  for (const Case& c : cases) {
    const Result r = run(c.args);
    EXPECT_EQ(r.code, 2) << c.err;
    // The whole error text is compared, so a second line or a missing newline fails as well.
    EXPECT_EQ(r.err, "gemfall-sim: " + c.err + "\n");
    EXPECT_EQ(r.out, "");
  }
  const Result help = run({"--help"});
  // Asking for help counts as success and its text goes to the output stream, even with no level
  // named.
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out.rfind("usage: gemfall-sim LEVEL.json", 0), 0u);
}
