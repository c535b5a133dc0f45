#include <gtest/gtest.h>

#include "fx/ComboPopUp.h"
#include "fx/CustomAnimations.h"
#include "fx/EffectLifetime.h"
#include "fx/EffectTemplates.h"
#include "fx/HUDPopUp.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "support/TestLevel.h"

using namespace gf;
using namespace gf::test;

namespace {
int countNamed(SceneObject& root, const std::string& name) {
  int n = root.name() == name ? 1 : 0;
  for (auto& c : root.children()) n += countNamed(*c, name);
  return n;
}
}  // namespace

TEST(Effects, CrossedBeamsAreCutAtTheBoardEdges) {
  struct Case {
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
    CustomAnimations& anim = *game.gm().animScript;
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
  HUDPopUp* hud = game.cell(1, 1).scoreHUD;
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->object().localScale(), Vec3(0, 0, 0));
  // "123456" measured at 0.6 of the line height per glyph: 3.6 wide for a cell of 4.
  EXPECT_NEAR(hud->showSize.x, 4.0f / 3.6f, 1e-4);
  game.gm().increaseScore(10, 1, 1);
  EXPECT_EQ(hud->myLabel->text, "+10");
  EXPECT_EQ(hud->object().localScale(), hud->showSize);
  game.advance(0.2);
  game.gm().currentCombo = 2;
  game.gm().increaseScore(10, 1, 1);
  EXPECT_EQ(hud->myLabel->text, "+17");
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
  for (int i = 0; i < 120; ++i) e.frame(1.0 / 60);
  EXPECT_EQ(o.localScale(), Vec3(0, 0, 0));
}
