// Level files name the special kinds; their order is the kind order of the level.
#include <gtest/gtest.h>

#include "engine/GameManager.h"
#include "engine/PieceDefinition.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "scenes/LevelScene.h"

using namespace gf;

// Level text is parsed from memory, with isPieceKindName passed in to judge the kind names. The
// first test carries the parsed level into an engine scene and reads the kinds back from its game
// manager, so order and settings are checked after the whole load. The second stops at the parse
// and looks at the error text.
TEST(SpecialLevelFile, KindsAreTakenByNameInTheFilesOrder) {
  const LevelLoad r = parseLevel(R"({
    "gameManager": {"boardWidth": 6, "boardHeight": 6},
    "pieces": [{"kind": "NormalPiece", "skins": 6}, {"kind": "VerticalPiece"}, {"kind": "HorizontalPiece"},
               {"kind": "BombPiece"}, {"kind": "SpecialFive"}, {"kind": "SpecialSix", "scorePerCube": 20}]
  })", "specials.json", isPieceKindName);
  ASSERT_TRUE(r.ok()) << r.error;

  Log::setEcho(false);
  Engine engine;
  registerLevelScene(engine, "Specials", std::make_shared<const LevelData>(*r.level));
  engine.loadSceneNow("Specials");
  GameManager* gm = findGameManager(engine);
  ASSERT_TRUE(gm);
  std::vector<std::string> names;
  for (PieceDefinition* k : gm->pieceTypes) names.push_back(k->kindName);
  EXPECT_EQ(names, (std::vector<std::string>{"NormalPiece", "VerticalPiece", "HorizontalPiece", "BombPiece",
                                             "SpecialFive", "SpecialSix"}));
  // Unset settings keep the kinds' own: every special is special.
  for (std::size_t i = 1; i < names.size(); ++i) EXPECT_TRUE(gm->pieceTypes[i]->isSpecial) << names[i];
  // Index 5 is SpecialSix, the one entry that sets scorePerCube, so the file's 20 must have
  // reached that kind.
  EXPECT_EQ(gm->pieceTypes[5]->scorePerCube, 20);
  Log::setEcho(true);
}

TEST(SpecialLevelFile, UnknownKindIsRefusedByName) {
  const LevelLoad r = parseLevel(R"({"pieces": [{"kind": "NormalPiece"}, {"kind": "SpecialSeven"}]})", "seven.json",
                                 isPieceKindName);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error.find("seven.json"), std::string::npos) << r.error;
  // The quotes are part of the searched text, so the bare name in the message would not be enough.
  EXPECT_NE(r.error.find("\"SpecialSeven\""), std::string::npos) << r.error;
}
