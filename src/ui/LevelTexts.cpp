#include "ui/LevelTexts.h"

#include <algorithm>
#include <cmath>

namespace gf::texts {

std::string grouped(int n) {
  const bool negative = n < 0;
  std::string digits = std::to_string(negative ? -static_cast<long long>(n) : static_cast<long long>(n));
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

std::string seconds(float s) {
  if (!(s > 0)) return "0";
  return std::to_string(static_cast<long long>(std::ceil(s - 1e-4f)));
}

std::string colourName(int index) {
  static constexpr const char* kNames[] = {"red", "green", "blue", "yellow", "purple", "orange", "white", "cyan", "pink"};
  return index >= 0 && index < int(std::size(kNames)) ? kNames[index] : "other";
}

GoalFacts goalFacts(const WinningConditions& wc, bool adventure) {
  GoalFacts g;
  g.adventure = adventure;
  if (wc.isTreasureGame) {
    g.goal = "treasure";
    g.amount = wc.numOfTreasures;
  } else if (wc.isGetTypesGame) {
    g.goal = "collect";
    g.perColour = wc.numToGet;
  } else if (wc.isClearShadedGame) {
    g.goal = "shaded";
  } else if (wc.isScoreGame) {
    g.goal = "score";
    g.amount = wc.scoreToReach;
  }
  return g;
}

namespace {
std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += i + 1 == parts.size() ? " and " : ", ";
    out += parts[i];
  }
  return out;
}

std::vector<std::string> colourCounts(const std::array<int, 9>& counts) {
  std::vector<std::string> parts;
  for (int i = 0; i < int(counts.size()); ++i)
    if (counts[std::size_t(i)] > 0) parts.push_back(grouped(counts[std::size_t(i)]) + " " + colourName(i));
  return parts;
}
}  // namespace

std::string goalLine(const GoalFacts& g) {
  if (g.goal == "score") return "Score more than " + grouped(g.amount) + " points";
  if (g.goal == "collect") return "Collect " + joined(colourCounts(g.perColour)) + " gems";
  if (g.goal == "shaded") return "Clear every shaded cell";
  if (g.goal == "treasure")
    return "Bring " + grouped(g.amount) + (g.amount == 1 ? " treasure" : " treasures") +
           (g.adventure ? " to the edge the gems fall to" : " down to the floor");
  return "Play as long as you like";
}

StarTimes starTimes(float timeGiven) {
  // As the stars are counted: a third and two thirds in single precision.
  const float third = timeGiven / 3;
  const float twoThirds = (timeGiven + timeGiven) / 3;
  return {int(std::ceil(third)), int(std::ceil(twoThirds))};
}

std::string starRule(float timeGiven) {
  const StarTimes t = starTimes(timeGiven);
  return "\u2605\u2605 " + std::to_string(t.two) + " s     \u2605\u2605\u2605 " + std::to_string(t.three) + " s";
}

std::string endBanner(const std::string& reason) {
  if (reason == "time") return "Time's up!";
  if (reason == "score") return "Target reached!";
  if (reason == "collect") return "All gems collected!";
  if (reason == "shaded") return "All shades cleared!";
  if (reason == "treasure") return "All treasures in!";
  if (reason == "moves") return "Out of moves!";
  return "Level over!";
}

std::vector<std::string> lossReason(const GoalProgress& p, int finalScore) {
  std::vector<std::string> lines;
  if (p.goal == "score") {
    lines.push_back("Time ran out at " + grouped(p.have) + " of " + grouped(p.need) + " points.");
    if (finalScore > p.need) lines.push_back("Points after time's up do not count.");
  } else if (p.goal == "collect") {
    lines.push_back("Time ran out before the last gems.");
    lines.push_back("Still to collect: " + joined(colourCounts(p.stillToCollect)) + ".");
  } else if (p.goal == "shaded") {
    const int left = p.need - p.have;
    lines.push_back("Time ran out with " + grouped(left) + (left == 1 ? " shade" : " shades") + " to clear.");
  } else if (p.goal == "treasure") {
    const int left = p.need - p.have;
    lines.push_back("Time ran out with " + grouped(left) + (left == 1 ? " treasure" : " treasures") + " still to bring in.");
  } else {
    lines.push_back("Time ran out.");
  }
  return lines;
}

bool wasClose(const GoalProgress& p) { return p.need > 0 && p.share() >= 0.8f; }

std::string lossHint(const GoalProgress& p) {
  if (wasClose(p)) return "So close! Try again.";
  if (p.goal == "score") return "Tip: lines of four or more make specials.";
  if (p.goal == "collect") return "Tip: specials take many gems at once.";
  if (p.goal == "shaded") return "Tip: a line special clears a whole row.";
  if (p.goal == "treasure") return "Tip: clear the gems below a treasure.";
  return "Try again!";
}

std::string winTimeLine(float timeLeft) { return "Time left: " + seconds(timeLeft) + " s"; }

std::string wrapped(const std::string& text, std::size_t width) {
  std::string out, line, word;
  auto flushWord = [&] {
    if (word.empty()) return;
    // Counted in code points, so that a letter of several bytes counts once.
    auto length = [](const std::string& s) {
      return std::size_t(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    };
    if (!line.empty() && length(line) + 1 + length(word) > width) {
      out += (out.empty() ? "" : "\n") + line;
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    word.clear();
  };
  for (char c : text) {
    if (c == ' ' || c == '\n') flushWord();
    else word += c;
  }
  flushWord();
  if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
  return out;
}

std::string cardTitle(int id) { return "LEVEL " + std::to_string(id); }
std::string cardMode(bool adventure) { return adventure ? "ADVENTURE" : "CLASSIC"; }
std::string cardTime(float timeGiven) { return seconds(timeGiven) + " seconds"; }
std::string cardGravity() { return "Gems fall this way"; }
std::string cardStarsCaption() { return "Stars for the time left"; }
std::string cardTapToPlay() { return "Tap to play"; }

}  // namespace gf::texts
