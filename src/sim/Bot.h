#pragma once
// Players for the simulator. A bot is asked for a move each time the board has settled and a
// move would be accepted; it answers with a drag (or none, to let the moment pass).
//
// Bots are listed by name in one table (Bot.cpp); a new one (a greedy player, ...) is a class
// here and a line there.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/GameManager.h"

namespace gf {
class Random;
}

namespace gf::sim {

class Bot {
public:
  virtual ~Bot() = default;
  // `random` is the bot's own source, apart from the game's, so that a bot's choices never
  // change the pieces the game draws.
  virtual std::optional<PossibleMove> chooseMove(GameManager& gm, Random& random) = 0;
  // Seconds the bot waits, once the board has settled, before it is asked.
  double think = 0;
};

// A random move among the possible ones.
class RandomBot : public Bot {
public:
  std::optional<PossibleMove> chooseMove(GameManager& gm, Random& random) override;
};

// The bot of that name; null for "none" (and for unknown names).
std::unique_ptr<Bot> makeBot(std::string_view name);
bool isBotName(std::string_view name);  // "none" included
std::string botNames();                 // "none|random"

}  // namespace gf::sim
