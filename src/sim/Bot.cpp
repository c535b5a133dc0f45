/*
 * Holds the table of bot names with a function that makes each bot, and the bot that draws a
 * random possible move. Creation, the name check and the joined name list all walk this table, so
 * a new row reaches all three.
 */
#include "sim/Bot.h"

#include "platform/Random.h"
#include "sim/GreedyBot.h"

namespace gf::sim {
namespace {
struct BotEntry {
  const char* name;
  std::unique_ptr<Bot> (*make)();
};
const BotEntry kBots[] = {
    {"none", [] { return std::unique_ptr<Bot>(); }},
    {"random", [] { return std::unique_ptr<Bot>(new RandomBot()); }},
    {"greedy", [] { return std::unique_ptr<Bot>(new GreedyBot()); }},
};
}  // namespace

std::optional<PossibleMove> RandomBot::chooseMove(GameManager& gm, Random& random) {
  const std::vector<PossibleMove> moves = gm.possibleMoves();
  if (moves.empty()) return std::nullopt;
  return moves[std::size_t(random.range(0, int(moves.size())))];
}

// Null can mean "none" or an unknown name; isBotName tells the two apart.
std::unique_ptr<Bot> makeBot(std::string_view name) {
  for (const BotEntry& b : kBots)
    if (name == b.name) return b.make();
  return nullptr;
}

bool isBotName(std::string_view name) {
  for (const BotEntry& b : kBots)
    if (name == b.name) return true;
  return false;
}

std::string botNames() {
  std::string s;
  for (const BotEntry& b : kBots) {
    if (!s.empty()) s += '|';
    s += b.name;
  }
  return s;
}

}  // namespace gf::sim
