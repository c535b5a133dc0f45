/*
 * Builds the player-facing strings from plain values and keeps no state between calls. goalFacts
 * reduces the winning conditions to a goal word with its figures, and goalLine turns that word
 * into a sentence. lossReason and lossHint branch on the same words in GoalProgress, so a word
 * changed in one place must change in all of them. Goal figures are passed through grouped for
 * display, while the plural form is chosen from the raw number.
 */
#include "ui/LevelTexts.h"

#include <algorithm>
#include <cmath>

#include "platform/i18n/Translate.h"

namespace gf::texts {

std::string grouped(int n) {
  const bool negative = n < 0;
  // Widened before the sign is turned, because the lowest int has no positive counterpart in int.
  std::string digits = std::to_string(negative ? -static_cast<long long>(n) : static_cast<long long>(n));
  // TRANSLATORS: what goes between groups of three digits (1,234,567): "." or a no-break space.
  const std::string separator = trc("thousands separator", ",");
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in where the digits still to come are a multiple of three: for 1234567 that
    // is at i = 1 (six left) and i = 4 (three left). Without i > 0, 123 would start with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

std::string seconds(float s) {
  // Written as a negated test so that NaN also ends here instead of reaching the integer cast.
  if (!(s > 0)) return "0";
  // The small subtraction keeps float noise from adding a second: 20.00005 still gives 20, while
  // 20.2 gives 21.
  return std::to_string(static_cast<long long>(std::ceil(s - 1e-4f)));
}

std::string colourName(int index) {
  static constexpr const char* kNames[] = {"red", "green", "blue", "yellow", "purple", "orange", "white", "cyan", "pink"};
  return index >= 0 && index < int(std::size(kNames)) ? kNames[index] : "other";
}

namespace {
// A count of gems of one colour, as the goal lists them: "12 red".
std::string colourCount(int index, int n) {
  // Each colour has a whole pattern of its own, so a translation can change word order and
  // agreement. N_ only marks the text; trf gets it at the call. The order must match kNames.
  static constexpr const char* kCounts[] = {N_("%s red"),    N_("%s green"), N_("%s blue"), N_("%s yellow"), N_("%s purple"),
                                            N_("%s orange"), N_("%s white"), N_("%s cyan"), N_("%s pink")};
  return index >= 0 && index < int(std::size(kCounts)) ? trf(kCounts[index], grouped(n)) : grouped(n);
}
}  // namespace

// The first flag set wins, in the order tested here. With none set the goal word stays empty, and
// goalLine falls through to its last sentence.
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
// Only the last gap takes " and ": three parts read "12 red, 5 blue and 3 pink", two parts have no
// comma, and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += i + 1 == parts.size() ? trc("list", " and ") : trc("list", ", ");
    out += parts[i];
  }
  return out;
}

// Colours with nothing to count are left out, so in lossReason a colour already complete does not
// appear.
std::vector<std::string> colourCounts(const std::array<int, 9>& counts) {
  std::vector<std::string> parts;
  for (int i = 0; i < int(counts.size()); ++i)
    if (counts[std::size_t(i)] > 0) parts.push_back(colourCount(i, counts[std::size_t(i)]));
  return parts;
}
}  // namespace

std::string goalLine(const GoalFacts& g) {
  if (g.goal == "score") return trp("Score more than %s point", "Score more than %s points", g.amount, grouped(g.amount));
  if (g.goal == "collect") return trf("Collect %s gems", joined(colourCounts(g.perColour)));
  if (g.goal == "shaded") return tr("Clear every shaded cell");
  if (g.goal == "treasure")
    return g.adventure ? trp("Bring %s treasure to the edge the gems fall to", "Bring %s treasures to the edge the gems fall to", g.amount,
                             grouped(g.amount))
                       : trp("Bring %s treasure down to the floor", "Bring %s treasures down to the floor", g.amount, grouped(g.amount));
  return tr("Play as long as you like");
}

StarTimes starTimes(float timeGiven) {
  // As the stars are counted: a third and two thirds in single precision.
  const float third = timeGiven / 3;
  const float twoThirds = (timeGiven + timeGiven) / 3;
  // Rounded up like the timer: 85 s gives 28.33 and 56.67, so 29 and 57; 60 s gives 20 and 40.
  return {int(std::ceil(third)), int(std::ceil(twoThirds))};
}

std::string starRule(float timeGiven) {
  const StarTimes t = starTimes(timeGiven);
  return "\u2605\u2605 " + trf("%s s", std::to_string(t.two)) + "     \u2605\u2605\u2605 " + trf("%s s", std::to_string(t.three));
}

std::string endBanner(const std::string& reason) {
  if (reason == "time") return tr("Time's up!");
  if (reason == "score") return tr("Target reached!");
  if (reason == "collect") return tr("All gems collected!");
  if (reason == "shaded") return tr("All shades cleared!");
  if (reason == "treasure") return tr("All treasures in!");
  if (reason == "moves") return tr("Out of moves!");
  return tr("Level over!");
}

std::vector<std::string> lossReason(const GoalProgress& p, int finalScore) {
  std::vector<std::string> lines;
  if (p.goal == "score") {
    // The plural follows the target, the number next to the noun, and not the score reached.
    lines.push_back(trp("Time ran out at %s of %s point.", "Time ran out at %s of %s points.", p.need, grouped(p.have), grouped(p.need)));
    // Strictly more, as the goal asks: with a target of 7,500, a final 7,600 adds this line and
    // exactly 7,500 does not.
    if (finalScore > p.need) lines.push_back(tr("Points after time's up do not count."));
  } else if (p.goal == "collect") {
    lines.push_back(tr("Time ran out before the last gems."));
    lines.push_back(trf("Still to collect: %s.", joined(colourCounts(p.stillToCollect))));
  } else if (p.goal == "shaded") {
    const int left = p.need - p.have;
    lines.push_back(trp("Time ran out with %s shade to clear.", "Time ran out with %s shades to clear.", left, grouped(left)));
  } else if (p.goal == "treasure") {
    const int left = p.need - p.have;
    lines.push_back(
        trp("Time ran out with %s treasure still to bring in.", "Time ran out with %s treasures still to bring in.", left, grouped(left)));
  } else {
    lines.push_back(tr("Time ran out."));
  }
  return lines;
}

// The need is tested first, so a goal without a target is never close, whatever share() would
// give.
bool wasClose(const GoalProgress& p) { return p.need > 0 && p.share() >= 0.8f; }

std::string lossHint(const GoalProgress& p) {
  if (wasClose(p)) return tr("So close! Try again.");
  if (p.goal == "score") return tr("Tip: lines of four or more make specials.");
  if (p.goal == "collect") return tr("Tip: specials take many gems at once.");
  if (p.goal == "shaded") return tr("Tip: a line special clears a whole row.");
  if (p.goal == "treasure") return tr("Tip: clear the gems below a treasure.");
  return tr("Try again!");
}

std::string winTimeLine(float timeLeft) { return trf("Time left: %s s", seconds(timeLeft)); }

// Fills lines greedily: letters gather in word, and flushWord moves it to line, or first closes
// the line when the word no longer fits. At width 20, "Score more than 7,500 points" breaks after
// "than", since 15 + 1 + 5 is 21. Runs of spaces collapse, and line breaks in the text count as
// spaces. A no-break space does not split a word.
std::string wrapped(const std::string& text, std::size_t width) {
  std::string out, line, word;
  auto flushWord = [&] {
    if (word.empty()) return;
    // Counted in code points, so that a letter of several bytes counts once.
    auto length = [](const std::string& s) {
      return std::size_t(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    };
    // The 1 is the joining space. An empty line is never closed, so an overlong word gets no blank
    // line before it.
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
  // The text need not end in a space, so the last word is still waiting here, and after it the
  // last line.
  flushWord();
  if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
  return out;
}

std::string cardTitle(int id) { return trf("LEVEL %d", id); }
std::string cardMode(bool adventure) { return adventure ? tr("ADVENTURE") : tr("CLASSIC"); }
std::string cardTime(float timeGiven) {
  const std::string s = seconds(timeGiven);
  // The plural is chosen from the rounded figure, so 0.4 s reads "1 second". stol needs the bare
  // digits of seconds(); with a separator, "1,234" would be read as 1.
  return trp("%s second", "%s seconds", std::stol(s), s);
}
std::string cardGravity() { return tr("Gems fall this way"); }
std::string cardStarsCaption() { return tr("Stars for the time left"); }
std::string cardTapToPlay() { return tr("Tap to play"); }

}  // namespace gf::texts
