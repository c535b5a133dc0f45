#pragma once
// Every text the level's start card, its end banner and its end windows show, made in one
// place: numbers with their thousands grouped, the goal in words, the star rule, why a level
// was lost. Pure functions of plain values, so that they can be tested (and translated) alone.
#include <array>
#include <string>
#include <vector>

#include "goals/WinningConditions.h"

namespace gf::texts {

// 11614 -> "11,614"
std::string grouped(int n);
// Whole seconds as the timer shows them, rounded up and never below 0: 58.2 -> "59".
std::string seconds(float s);

// The colour of a collect goal by its index (R G B Y P O W C K): "red", "green", ...
std::string colourName(int index);

// The goal of a level, in words and figures, as the start card states it.
struct GoalFacts {
  std::string goal;  // "score", "collect", "shaded", "treasure", or empty
  int amount = 0;    // score to pass, treasures to bring down
  std::array<int, 9> perColour{};  // collect: pieces wanted by colour
  bool adventure = false;
};
GoalFacts goalFacts(const WinningConditions& wc, bool adventure);
std::string goalLine(const GoalFacts& g);  // "Score more than 7,500 points"

// The seconds left that two and three stars need, as whole seconds a player can read off
// the timer: the stars come from the time left (below a third 1, below two thirds 2, else 3).
struct StarTimes {
  int two = 0, three = 0;
};
StarTimes starTimes(float timeGiven);
std::string starRule(float timeGiven);  // "★★ 20 s     ★★★ 40 s"

// The banner while the end of the level plays out, by what ended it.
std::string endBanner(const std::string& reason);

// Why a level was lost, from the goal as it stood when time ran out, and the score at the end
// (the leftovers fired after time's up may have raised it): up to two lines.
std::vector<std::string> lossReason(const GoalProgress& atEnd, int finalScore);
// Whether it was close enough to say so: 80 % of the goal or more.
bool wasClose(const GoalProgress& atEnd);
// "So close! Try again." only when it was close; else a tip for the goal.
std::string lossHint(const GoalProgress& atEnd);

// The win window's line about the time left and what each star asked for.
std::string winTimeLine(float timeLeft);  // "Time left: 42 s"

// Breaks a text into lines of at most `width` characters at its spaces (a longer word stands
// alone on its line).
std::string wrapped(const std::string& text, std::size_t width);

// Start card captions.
std::string cardTitle(int id);             // "LEVEL 5"
std::string cardMode(bool adventure);      // "CLASSIC" / "ADVENTURE"
std::string cardTime(float timeGiven);     // "85 seconds"
std::string cardGravity();                 // beside the gravity arrow
std::string cardStarsCaption();            // over the star rule
std::string cardTapToPlay();

}  // namespace gf::texts
