/*
 * Drives the running engine through three stops and asks for a picture at each: a gem burst in
 * Classic 2, three specials fired on a board built from the JSON text here, and the settings
 * window. Time passes only through the frame callback of the hands passed in, so every wait is a
 * count of drawn frames and not wall-clock time. The showcase goes through a temporary file and
 * the ordinary level loader, is registered as a scene and then played. The stops run in order,
 * since the settings are opened from the showcase level, and the first one that fails ends the run
 * with false.
 */
#include "app/game/TourBoard.h"

#include <fstream>

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/PieceDefinition.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "scenes/LevelScene.h"
#include "ui/InGameWindow.h"
#include "ui/PauseWindow.h"
#include "ui/StartCard.h"

namespace gf {
namespace {

// An 8 x 8 board of five colours with no line standing, a colour bomb, a bomb beside a line
// special, and a special six.
const char* kShowcase = R"({
  "comment": "The screenshot tour's showcase of the specials.",
  "gameManager": {"boardWidth": 8, "boardHeight": 8, "NumOfActiveType": 5, "defaultBackPanel": "panel/back",
                  "scoreHUD": true, "displayScoreHUD": true},
  "pieces": [{"kind": "NormalPiece", "skins": 5}, {"kind": "HorizontalPiece", "skins": 5}, {"kind": "VerticalPiece", "skins": 5},
             {"kind": "BombPiece", "skins": 5}, {"kind": "SpecialFive", "skins": 5}, {"kind": "SpecialSix", "skins": 5}],
  "board": [
    "R G B Y P R G B",
    "G B Y P R G B:SpecialFive Y",
    "B Y P R G B Y P",
    "Y P R G B Y P R",
    "P B:BombPiece G:HorizontalPiece B Y P R G",
    "R G B Y P R G B",
    "G B Y P R G B Y",
    "B Y P R G B Y:SpecialSix P"
  ]
})";

// A piece of kind `kind` beside one of kind `partner`, and the way to it; x < 0 when none.
struct Swap {
  // A negative x marks "no pair", so callers must test at[0] before using dir, which holds RIGHT
  // even in that case.
  std::array<int, 2> at{-1, -1};
  SwitchedWith dir = SwitchedWith::RIGHT;
};
Swap findPair(const GameManager& gm, const std::string& kind, const std::string& partner) {
  // The tests run in this order because the piece may be read only once the cell exists and is
  // filled. Falling pieces do not count.
  auto is = [&](int x, int y, const std::string& k) {
    const Board* c = gm.cell(x, y);
    return c && c->isFilled() && !c->isFalling && c->piece->pd->kindName == k;
  };
  const struct {
    int dx, dy;
    SwitchedWith dir;
  } ways[] = {{1, 0, SwitchedWith::RIGHT}, {-1, 0, SwitchedWith::LEFT}, {0, 1, SwitchedWith::UP}, {0, -1, SwitchedWith::DOWN}};
  // The first hit wins, scanning x first and then y upwards from 0. The direction leads from the
  // kind to its partner: a partner at y + 1 gives UP.
  for (int x = 0; x < gm.boardWidth; ++x)
    for (int y = 0; y < gm.boardHeight; ++y)
      if (is(x, y, kind))
        for (const auto& w : ways)
          if (is(x + w.dx, y + w.dy, partner)) return {{x, y}, w.dir};
  return {};
}

}  // namespace

bool runBoardStops(Engine& engine, const TourHands& hands, const std::filesystem::path& scratch) {
  auto seconds = [&](double s) {
    // The small tolerance absorbs rounding in the summed steps, so seconds(0.5) draws 30 frames
    // and not a 31st.
    for (double t = 0; t < s - 1e-9; t += 1.0 / 60) hands.frame();
  };
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) hands.frame();
  };

  // A burst: Classic 2, the greedy player's first match, four frames 50 ms apart.
  engine.loadScene("Classic 2");
  seconds(0.5);
  if (!findGameManager(engine) || !hands.startCardAway()) {
    Log::error("tour: Classic 2 did not load");
    return false;
  }
  seconds(1);
  if (!hands.playUntilBurst(20)) {
    Log::error("tour: no gem burst in Classic 2");
    return false;
  }
  // The first picture comes one frame after the burst is reported and the others three frames
  // apart, so they show frames 1, 4, 7 and 10.
  for (int k = 1; k <= 4; ++k) {
    frames(k == 1 ? 1 : 3);
    hands.shot("20-burst-" + std::to_string(k));
  }

  // The specials, on the showcase board.
  const std::filesystem::path file = scratch / "tour-showcase.json";
  {
    // The inner block closes the stream, which flushes the text to disk before loadLevel reads the
    // file.
    std::ofstream out(file);
    out << kShowcase;
  }
  LevelLoad l = loadLevel(file.string());
  std::error_code ec;
  // Removed before the result is looked at, so a failed load leaves no file behind either. The
  // error code overload keeps a failed removal from throwing.
  std::filesystem::remove(file, ec);
  if (!l.ok()) {
    Log::error("tour: the showcase board does not load: " + l.error);
    return false;
  }
  LevelSceneSetup setup;
  setup.id = 99;
  registerLevelScene(engine, "Tour showcase", std::make_shared<const LevelData>(std::move(*l.level)), setup);
  engine.loadScene("Tour showcase");
  seconds(0.5);
  GameManager* gm = findGameManager(engine);
  // Unlike in Classic 2, a start card is optional here: the run stops only when one is showing and
  // cannot be tapped away.
  if (StartCard::Instance() && StartCard::Instance()->IsShowing() && !hands.startCardAway()) return false;
  if (!gm) {
    Log::error("tour: the showcase board did not load");
    return false;
  }
  seconds(1);
  hands.shot("21-special-board");
  struct Fire {
    const char* kind;
    const char* partner;
    const char* name;
    double at[3];  // seconds after the swap for each picture
  } fires[] = {
      {"BombPiece", "HorizontalPiece", "bomb-and-line", {0.3, 0.45, 0.7}},
      {"SpecialFive", "NormalPiece", "colour-bomb", {0.3, 0.42, 0.6}},
      {"SpecialSix", "NormalPiece", "six", {0.35, 0.6, 0.85}},
  };
  for (const Fire& f : fires) {
    // Waits until the board can take a move, for at most 8 s of frames. The pair is then searched
    // afresh for each special, because the earlier firings have changed the board.
    for (double t = 0; t < 8 && !(gm->canMove() && gm->checkedPossibleMove()); t += 1.0 / 60) hands.frame();
    const Swap sw = findPair(*gm, f.kind, f.partner);
    if (sw.at[0] < 0) {
      Log::error(std::string("tour: no ") + f.kind + " beside a " + f.partner + " on the showcase board");
      return false;
    }
    // The swap is handed straight to the game manager, not made with a pointer drag.
    gm->draggedFromHere(sw.at, sw.dir);
    double now = 0;
    for (int k = 0; k < 3; ++k) {
      // The times count from the swap, so only the difference to the last picture is waited: 0.3,
      // 0.45 and 0.7 become waits of 0.3, 0.15 and 0.25 s.
      seconds(f.at[k] - now);
      now = f.at[k];
      hands.shot("21-special-" + std::string(f.name) + "-" + std::to_string(k + 1));
    }
    seconds(2.5);
  }

  // The settings over the pause window: both gem sets side by side.
  if (!InGameWindow::Instance() || !InGameWindow::Instance()->pauseButton) {
    Log::error("tour: the showcase has no pause button");
    return false;
  }
  // Each window is looked up only after the frames that follow the tap before it, which give it
  // time to appear.
  hands.tap(InGameWindow::Instance()->pauseButton->object());
  seconds(1.2);
  if (!PauseWindow::Instance() || !PauseWindow::Instance()->settingButton) {
    Log::error("tour: the pause window has no settings button");
    return false;
  }
  hands.tap(PauseWindow::Instance()->settingButton->object());
  seconds(1.2);
  hands.shot("22-settings");
  return true;
}

}  // namespace gf
