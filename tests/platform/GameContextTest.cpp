// Each engine is one game: what its components register and keep lives in its own context,
// and the engine that code without an object reaches is the one stepping.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameContext.h"

using namespace gf;

namespace {

// Registers itself as the rules' "Instance" does, and notes which game its routines and
// frames run in.
struct Named : Component {
  std::vector<Engine*>* seen = nullptr;
  void awake() override { context().set(this); }
  void onDestroy() override { context().clear(this); }
  void update(double) override {
    if (seen) seen->push_back(Engine::tryCurrent());
  }
};

struct Kept {
  int wins = 0;
  std::string gems = "Items";
};

struct Counted {
  static inline int alive = 0;
  Counted() { ++alive; }
  ~Counted() { --alive; }
};

}  // namespace

TEST(GameContext, WhatAComponentRegistersIsItsOwnGamesAndLeavesWithIt) {
  Engine a;
  Named& inA = a.create("named").add<Named>();
  Engine b;
  Named& inB = b.create("named").add<Named>();
  EXPECT_EQ(a.context.find<Named>(), &inA);
  EXPECT_EQ(b.context.find<Named>(), &inB);
  EXPECT_EQ(&inA.engine(), &a) << "a component reaches the engine its object was made in";

  // A newer one replaces the registered one; the older one leaving does not take it away.
  Named& newer = a.create("newer").add<Named>();
  EXPECT_EQ(a.context.find<Named>(), &newer);
  inA.object().destroy();
  a.frame(0.1);
  EXPECT_EQ(a.context.find<Named>(), &newer);
  newer.object().destroy();
  a.frame(0.1);
  EXPECT_EQ(a.context.find<Named>(), nullptr);
  EXPECT_EQ(b.context.find<Named>(), &inB);
}

TEST(GameContext, KeptStateIsEachGamesAndDiesWithItsEngine) {
  auto a = std::make_unique<Engine>();
  a->context.state<Kept>().wins = 3;
  a->context.state<Counted>();
  {
    Engine b;
    EXPECT_EQ(currentState<Kept>().wins, 0) << "the current game is the one made last";
    EXPECT_EQ(currentState<Kept>().gems, "Items");
    currentState<Kept>().gems = "SpecialItems";
    {
      Engine::Scope scope(*a);
      EXPECT_EQ(currentState<Kept>().wins, 3);
      EXPECT_EQ(currentState<Kept>().gems, "Items");
    }
    EXPECT_EQ(currentState<Kept>().gems, "SpecialItems");
  }
  EXPECT_EQ(Counted::alive, 1);
  a.reset();
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_EQ(currentContext(), nullptr);
  EXPECT_EQ(currentInstance<Named>(), nullptr) << "no game: nothing registered, and no crash";
}

// Engines may die in any order: the one current afterwards is one still alive.
TEST(GameContext, EnginesDestroyedOutOfOrderLeaveALiveOneCurrent) {
  auto a = std::make_unique<Engine>();
  auto b = std::make_unique<Engine>();
  auto c = std::make_unique<Engine>();
  EXPECT_EQ(Engine::tryCurrent(), c.get());
  b.reset();
  EXPECT_EQ(Engine::tryCurrent(), c.get());
  c.reset();
  EXPECT_EQ(Engine::tryCurrent(), a.get());
  a.reset();
  EXPECT_EQ(Engine::tryCurrent(), nullptr);
}

TEST(GameContext, AStepRunsInItsOwnGameWhicheverWasMadeLast) {
  std::vector<Engine*> seen;
  Engine a;
  a.create("a").add<Named>().seen = &seen;
  Engine b;
  b.create("b").add<Named>().seen = &seen;
  a.frame(0.1);
  b.frame(0.1);
  a.frame(0.1);
  EXPECT_EQ(seen, (std::vector<Engine*>{&a, &b, &a}));
  EXPECT_EQ(Engine::tryCurrent(), &b) << "after a step, the game made last is current again";
  // Routines started while a game steps join its scheduler.
  int ran = 0;
  struct Starter : Component {
    int* ran = nullptr;
    void start() override { startRoutine("r", body(ran)); }
    static Routine body(int* n) {
      co_await wait(0.5);
      ++*n;
    }
  };
  a.create("starter").add<Starter>().ran = &ran;
  a.frame(0.1);  // starts it, on a's clock
  EXPECT_EQ(a.scheduler.size(), 1u);
  EXPECT_EQ(b.scheduler.size(), 0u);
  for (int i = 0; i < 10; ++i) b.frame(0.1);
  EXPECT_EQ(ran, 0) << "the other game's time does not move it";
  for (int i = 0; i < 5; ++i) a.frame(0.1);
  EXPECT_EQ(ran, 1);
}
