/*
 * Triggers visual effects on small boards and inspects the scene objects they leave: how many,
 * where, in which colour and for how long. Most tests call CustomAnimations directly and compare
 * its placed counter or the board's children before and after. Time is then advanced past an
 * effect's lifetime to see that it removes itself, in some tests both with and without pooling.
 * The score and combo pop-ups are different: they stay in the scene and hide by scaling to zero.
 */
#include <gtest/gtest.h>

#include "fx/ComboPopUp.h"
#include "fx/CustomAnimations.h"
#include "fx/EffectLifetime.h"
#include "fx/EffectTemplates.h"
#include "fx/EffectMotion.h"
#include "fx/HUDPopUp.h"
#include "platform/ui/ParticleBurst.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "support/TestLevel.h"

using namespace gf;
using namespace gf::test;

namespace {
// Counts the root itself and everything below it, whether active or not.
int countNamed(SceneObject& root, const std::string& name) {
  int n = root.name() == name ? 1 : 0;
  for (auto& c : root.children()) n += countNamed(*c, name);
  return n;
}
}  // namespace

TEST(Effects, CrossedBeamsAreCutAtTheBoardEdges) {
  struct Case {
    // The cross is three beams thick each way: vertical ones in columns x - 1 to x + 1, horizontal
    // ones in rows y - 1 to y + 1. At (8, 4) column 9 does not exist, so two vertical beams remain
    // beside three horizontal ones; in a corner both lose one.
    int x, y, vertical, horizontal;
  } cases[] = {{0, 0, 2, 2}, {4, 4, 3, 3}, {8, 4, 2, 3}, {4, 8, 3, 2}};
  for (const auto& c : cases) {
    auto game = TestLevel::random(9, 9).build();
    SceneObject& board = game.gm().object();
    const int v0 = countNamed(board, "fxBeamV"), h0 = countNamed(board, "fxBeamH");
    game.gm().animScript->doAnim(animType::ARROWTX, c.x, c.y);
    EXPECT_EQ(countNamed(board, "fxBeamV") - v0, c.vertical) << c.x << "," << c.y;
    EXPECT_EQ(countNamed(board, "fxBeamH") - h0, c.horizontal) << c.x << "," << c.y;
  }
}

TEST(Effects, AnEmptyTemplatePlacesNothingAndCopiesRemoveThemselves) {
  for (bool pooling : {false, true}) {
    auto game = TestLevel::random(4, 4).pooling(pooling).build();
    CustomAnimations& anim = *game.gm().object().get<CustomAnimations>();
    // ARROWVH still has its vertical template, yet nothing at all is placed: a missing half
    // cancels the pair.
    anim.horizontalAnim = Template{};
    const int before = anim.placed;
    anim.doAnim(animType::ARROWVH, 1, 1);  // needs both beams
    anim.doAnim(animType::ARROWH, 1, 1);
    EXPECT_EQ(anim.placed, before);
    anim.doAnim(animType::STAR, 2, 1);
    EXPECT_EQ(anim.placed, before + 1);
    SceneObject* star = game.gm().object().findChild("fxStar");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->position(), game.cell(2, 1).position);
    game.advance(1.0);  // its lifetime is 0.8 s
    EXPECT_EQ(game.gm().object().findChild("fxStar"), nullptr) << "pooling " << pooling;
  }
}

TEST(Effects, TheScorePopUpShowsTheLastScoreAndHidesAfterIt) {
  auto game = TestLevel::random(4, 4).configure([](GameManager& g) {
                g.displayScoreHUD = true;
                g.scoreHUD = fxtemplates::scorePopUp();
              }).build();
  auto* hud = dynamic_cast<HUDPopUp*>(game.cell(1, 1).scoreHUD);
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->object().localScale(), Vec3(0, 0, 0));
  // "123456" measured at 0.6 of the line height per glyph: 3.6 wide for a cell of 4.
  EXPECT_NEAR(hud->showSize.x, 4.0f / 3.6f, 1e-4);
  game.gm().increaseScore(10, 1, 1);
  EXPECT_EQ(hud->myLabel->text, "+10");
  EXPECT_EQ(hud->object().localScale(), hud->showSize);
  game.advance(0.2);
  setCombo(game.gm(), 2);
  game.gm().increaseScore(10, 1, 1);
  // The label shows the latest score alone, raised from 10 to 17 by the combo of 2; the earlier 10
  // is not added.
  EXPECT_EQ(hud->myLabel->text, "+17");
  // Now 0.5 s after the first score but 0.3 s after the second. The second score restarted the 0.4
  // s, so the pop-up is still up; the next step brings it to 0.45 s and hides it.
  game.advance(0.3);
  EXPECT_EQ(hud->object().localScale(), hud->showSize) << "0.4 s after the last score, not the first";
  game.advance(0.15);
  EXPECT_EQ(hud->object().localScale(), Vec3(0, 0, 0));
}

TEST(Effects, TheComboPopUpShowsTwoLinesAndHidesAgain) {
  Engine e;
  auto& o = e.create("combo");
  o.add<Label>("", 1.f);
  auto& combo = o.add<ComboPopUp>();
  e.frame(0.01);  // scene start of the new component
  EXPECT_EQ(o.localScale(), Vec3(0, 0, 0));
  combo.displayCombo(3);
  EXPECT_EQ(o.get<Label>()->text, "Combo\n3");
  e.frame(0.25);
  EXPECT_GT(o.localScale().x, 0.5f);
  // Two seconds in frame-sized steps, so that the animation runs through its stages as in play.
  for (int i = 0; i < 120; ++i) e.frame(1.0 / 60);
  EXPECT_EQ(o.localScale(), Vec3(0, 0, 0));
}

TEST(Effects, ADestroyedGemBurstsInItsOwnColourAndLeavesNothingMoving) {
  for (bool pooling : {false, true}) {
    auto game = TestLevel::fromRows({"R G B", "G B R", "B R G"}).pooling(pooling).build();
    game.advance(0.5);
    CustomAnimations& anim = *game.gm().object().get<CustomAnimations>();
    const Color green{0.2f, 0.76f, 0.29f, 1};
    // Tints are looked up by the piece's slot, R at 0 and G at 1, so the green gem must take the
    // second entry.
    anim.colourTints = {{0.94f, 0.19f, 0.23f, 1}, green};
    anim.doAnim(animType::GLOBALDESTROY, 1, 2);  // the green gem of the top row
    SceneObject* burst = game.gm().object().findChild("fxSpark");
    ASSERT_NE(burst, nullptr);
    const Sprite* flash = burst->get<Sprite>();
    EXPECT_EQ(flash->picture, "fx/flash");
    EXPECT_EQ(flash->color.g, green.g);
    EXPECT_EQ(flash->color.r, green.r);
    const auto* shards = burst->get<ParticleBurst>();
    ASSERT_NE(shards, nullptr);
    EXPECT_EQ(shards->picture, "fx/shard");
    EXPECT_EQ(shards->startColor.g, green.g);
    EXPECT_TRUE(shards->alive());
    game.advance(0.1);
    EXPECT_GT(burst->localScale().x, 0.7f) << "the flash swells";
    EXPECT_LT(burst->get<Sprite>()->color.a, 1.f) << "and fades";
    game.advance(0.25);  // about a quarter second in all
    EXPECT_EQ(game.gm().object().findChild("fxSpark"), nullptr) << "pooling " << pooling;
    // Only a pooled copy still exists at this point. Without pooling the burst has been destroyed
    // and the shards pointer must not be read.
    if (pooling) {
      EXPECT_FALSE(shards->alive()) << "the pooled copy keeps no live particles";
    }
  }
}

TEST(Effects, TheColourBombsRaysRunFromItToEachGemItTakes) {
  auto game = TestLevel::fromRows({"R G B G", "G B R B", "B R G R"}).build();
  game.advance(0.5);
  CustomAnimations& anim = *game.gm().object().get<CustomAnimations>();
  anim.colourTints = {{1, 0, 0, 1}, {0, 1, 0, 1}};
  // Sets the source cell for the strikes that follow; it stays in force until (-1, -1) clears it
  // below.
  anim.raysFrom(0, 0);
  const int before = anim.placed;
  SceneObject& target = *game.cell(3, 2).piece->thisPiece;
  anim.doAnim(3, 2, target);
  std::vector<SceneObject*> sparks;
  for (auto& c : game.gm().object().children())
    if (c->name() == "fxRay") sparks.push_back(c.get());
  ASSERT_GE(sparks.size(), 3u);
  // One for the strike on the gem plus one for each spark of the ray.
  EXPECT_EQ(anim.placed, before + 1 + int(sparks.size()));  // the strike at the gem and the ray
  const Vec3 from = game.cell(0, 0).position, to = game.cell(3, 2).position;
  // In the gem's colour, on the line between, the last one on the gem.
  for (SceneObject* s : sparks) {
    EXPECT_EQ(s->get<Sprite>()->picture, "fx/flash");
    EXPECT_EQ(s->get<Sprite>()->color.g, 1.f) << "green, the gem's colour";
    EXPECT_EQ(s->get<Sprite>()->color.r, 0.f);
    const Vec3 p = s->position();
    // The cross product is zero for a point on the line. With cells of 4 the ray runs (12, 8), and
    // its midpoint (6, 4) gives 12 * 4 - 8 * 6 = 0.
    const float cross = (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x);
    EXPECT_NEAR(cross, 0, 1e-2);
  }
  EXPECT_NEAR(sparks.back()->position().x, to.x, 1e-4);
  anim.raysFrom(-1, -1);
  const int placedBefore = anim.placed;
  anim.doAnim(1, 1, *game.cell(1, 1).piece->thisPiece);
  EXPECT_EQ(anim.placed, placedBefore + 1) << "no source: the strike alone";
}

TEST(Effects, TheWholeBoardWaveLightsEachCellAsItPasses) {
  auto game = TestLevel::random(5, 4).build();
  CustomAnimations& anim = *game.gm().object().get<CustomAnimations>();
  const int before = anim.placed;
  anim.doAnim(animType::BOMB, 1, 1);
  // One effect at the centre and one light for each of the 20 cells, the centre cell included.
  EXPECT_EQ(anim.placed, before + 1 + 5 * 4);
  // The far corner (4, 3) lights 0.05 s per step after the centre: 5 steps, 0.25 s.
  float farthest = 0;
  for (auto& c : game.gm().object().children())
    if (c->name() == "fxWave") farthest = std::max(farthest, c->get<EffectMotion>()->delay);
  // Steps add up along both axes: from (1, 1) to (4, 3) is 3 + 2 = 5. Counting diagonals as one
  // step would give 3, or 0.15 s.
  EXPECT_NEAR(farthest, 0.25f, 1e-5);
}
