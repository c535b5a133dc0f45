/*
 * Checks the two readers that stand between the user's text and a simulation: the one for drag
 * scripts and the one for command-line arguments. Each returns an object that carries either the
 * values read or one error message, and the tests compare those messages word for word. A drag
 * script is checked in two steps, first the form and time order of its lines, then its cells
 * against the board's size, which is not known while reading. The tables of cases mostly hold
 * values at or just past a limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/InputScript.h"
#include "sim/SimOptions.h"

using namespace gf;
using namespace gf::sim;

TEST(SimInput, DragsAreReadInOrderSkippingCommentsAndBlankLines) {
  // The text mixes what an edited file may hold: a comment, a blank line, a Windows line ending,
  // extra spaces, and two drags at the same time, which must keep their order.
  const InputScript s = parseInputScript("# time x y dir\n\n0 0 1 UP\r\n1.5 4 2 LEFT\n  1.5  2 0   RIGHT  \n9 7 9 DOWN\n",
                                         "drags.txt");
  ASSERT_TRUE(s.ok()) << s.error;
  struct Want {
    double time;
    int x, y;
    SwitchedWith dir;
    int line;
  } want[] = {{0, 0, 1, SwitchedWith::UP, 3},
              {1.5, 4, 2, SwitchedWith::LEFT, 4},
              {1.5, 2, 0, SwitchedWith::RIGHT, 5},
              {9, 7, 9, SwitchedWith::DOWN, 6}};
  // Stops the test if the counts differ, so that the loop does not read past the end of the drags.
  ASSERT_EQ(s.drags.size(), std::size(want));
  for (std::size_t i = 0; i < std::size(want); ++i) {
    EXPECT_DOUBLE_EQ(s.drags[i].time, want[i].time) << i;
    EXPECT_EQ(s.drags[i].x, want[i].x) << i;
    EXPECT_EQ(s.drags[i].y, want[i].y) << i;
    EXPECT_EQ(s.drags[i].dir, want[i].dir) << i;
    EXPECT_EQ(s.drags[i].line, want[i].line) << i;
  }
  // An empty text means that each cell fits. The drag at 7 9 needs at least 8 columns and 10 rows,
  // as both count from 0; with 9 rows the last is 8, and the message names the drag's line.
  EXPECT_EQ(s.checkBoard(8, 10), "");
  EXPECT_EQ(s.checkBoard(8, 9), "drags.txt:6: the cell 7 9 is off the 8 x 9 board");
}

TEST(SimInput, BadLinesAreRefusedWithTheirLineNumber) {
  // The wording shared by the lines of the wrong form: too few or too many words, a direction in
  // small letters, a time that is negative or no number, and a column that is not whole.
  const std::string shape =
      "expected TIME X Y DIR (seconds, the cell's column and row from 0, and LEFT, RIGHT, UP or DOWN), found ";
  struct Case {
    std::string text, error;
  } cases[] = {
      {"1 2 3\n", "drags.txt:1: " + shape + "\"1 2 3\""},
      {"1 2 3 LEFT extra\n", "drags.txt:1: " + shape + "\"1 2 3 LEFT extra\""},
      {"0 1 1 left\n", "drags.txt:1: " + shape + "\"0 1 1 left\""},
      {"soon 1 1 UP\n", "drags.txt:1: " + shape + "\"soon 1 1 UP\""},
      {"-1 1 1 UP\n", "drags.txt:1: " + shape + "\"-1 1 1 UP\""},
      {"1 1.5 1 UP\n", "drags.txt:1: " + shape + "\"1 1.5 1 UP\""},
      {"# ok\n2 0 0 UP\n1 0 0 UP\n", "drags.txt:3: the time 1 is earlier than the line before; drags must be in time order"},
  };
  for (const Case& c : cases) {
    const InputScript s = parseInputScript(c.text, "drags.txt");
    EXPECT_EQ(s.error, c.error) << c.text;
  }
  // A negative column is a whole number and passes the reading; only the check against the board
  // refuses it. A negative time, by contrast, is refused while reading.
  const InputScript offBoard = parseInputScript("0 -1 0 RIGHT\n", "drags.txt");
  ASSERT_TRUE(offBoard.ok());
  EXPECT_EQ(offBoard.checkBoard(4, 4), "drags.txt:1: the cell -1 0 is off the 4 x 4 board");
  EXPECT_EQ(loadInputScript("/nonexistent/drags.txt").error, "/nonexistent/drags.txt: does not exist");
}

TEST(SimOptions, ArgumentsAreReadOrRefusedWithOneLine) {
  // The seed is the largest value 64 bits can hold. One more, in the cases below, must be refused
  // and not wrap round to 0.
  const SimArgs full = parseSimArgs({"l.json", "--seed", "18446744073709551615", "--input", "in.txt", "--bot", "random",
                                     "--until", "30.5", "--trace", "t.jsonl", "--board-every", "2"});
  ASSERT_TRUE(full.ok()) << full.error;
  EXPECT_EQ(full.options.level, "l.json");
  EXPECT_EQ(full.options.seed, 18446744073709551615ULL);
  EXPECT_EQ(full.options.input, "in.txt");
  EXPECT_EQ(full.options.bot, "random");
  EXPECT_DOUBLE_EQ(full.options.until, 30.5);
  EXPECT_EQ(full.options.trace, "t.jsonl");
  EXPECT_DOUBLE_EQ(full.options.boardEvery, 2);

  const SimArgs plain = parseSimArgs({"l.json"});
  ASSERT_TRUE(plain.ok());
  // A seed left out stays distinguishable from a seed of 0.
  EXPECT_FALSE(plain.options.seed.has_value());
  EXPECT_EQ(plain.options.bot, "none");
  EXPECT_DOUBLE_EQ(plain.options.until, 120);
  // This 0 can only come from leaving the option out, since giving it as an argument is refused
  // below.
  EXPECT_DOUBLE_EQ(plain.options.boardEvery, 0);
  // Help is recognised without a level file, which is otherwise required.
  EXPECT_TRUE(parseSimArgs({"--help"}).options.help);

  struct Case {
    // The numbers must fill the whole argument in plain decimal form, so "10s", " 5" and "0x10"
    // are refused. "1e309" is beyond the range of a double, and "1e7" is a good number above the
    // limit of 1000000.
    std::vector<std::string> args;
    // The complete message, with the argument quoted as the user should see it: 5000 letters are
    // cut to 60 and three dots, and a newline inside an argument appears as a backslash and an n.
    std::string error;
  } cases[] = {
      {{}, "no level file given (try --help)"},
      {{"a.json", "b.json"}, "only one level file can be played, got \"a.json\" and \"b.json\""},
      {{"l.json", "--speed", "2"}, "unknown option \"--speed\" (try --help)"},
      {{"l.json", "--seed"}, "--seed needs a value"},
      {{"l.json", "--seed", "-3"}, "--seed expects a whole number from 0 to 18446744073709551615, got \"-3\""},
      {{"l.json", "--seed", "18446744073709551616"},
       "--seed expects a whole number from 0 to 18446744073709551615, got \"18446744073709551616\""},
      {{"l.json", "--bot", "clever"}, "--bot expects one of none|random|greedy, got \"clever\""},
      {{"l.json", "--until", "10s"}, "--until expects seconds from 0 to 1000000, got \"10s\""},
      {{"l.json", "--until", "-1"}, "--until expects seconds from 0 to 1000000, got \"-1\""},
      {{"l.json", "--until", "inf"}, "--until expects seconds from 0 to 1000000, got \"inf\""},
      {{"l.json", "--until", "nan"}, "--until expects seconds from 0 to 1000000, got \"nan\""},
      {{"l.json", "--until", "1e309"}, "--until expects seconds from 0 to 1000000, got \"1e309\""},
      {{"l.json", "--until", "1e7"}, "--until expects seconds from 0 to 1000000, got \"1e7\""},
      {{"l.json", "--until", " 5"}, "--until expects seconds from 0 to 1000000, got \" 5\""},
      {{"l.json", "--until", "0x10"}, "--until expects seconds from 0 to 1000000, got \"0x10\""},
      {{"l.json", "--think", "-0.5"}, "--think expects seconds from 0 to 1000000, got \"-0.5\""},
      // A step that cannot move the clock would never end the run.
      {{"l.json", "--board-every", "0"}, "--board-every expects seconds from 0.001 to 1000000, got \"0\""},
      {{"l.json", "--board-every", "1e-300"}, "--board-every expects seconds from 0.001 to 1000000, got \"1e-300\""},
      // Quoted arguments are cut to a readable length and kept on one line.
      {{"l.json", "--bot", std::string(5000, 'x')},
       "--bot expects one of none|random|greedy, got \"" + std::string(60, 'x') + "...\""},
      {{"l.json", "--seed", "1\n2"}, "--seed expects a whole number from 0 to 18446744073709551615, got \"1\\n2\""},
  };
  for (const Case& c : cases) {
    const SimArgs r = parseSimArgs(c.args);
    // The first case has no arguments, and calling back() on an empty vector is undefined, so it
    // gets a label of its own.
    EXPECT_EQ(r.error, c.error) << (c.args.empty() ? "(none)" : c.args.back());
  }
}
