/*
 * Builds a one-line JSON snapshot of the game by appending fragments to a string. World positions
 * go through the camera to screen and then to page coordinates, and an entry is left out when its
 * window, object or board is not there, so a missing key is itself an answer. Everything hangs on
 * one engine pointer, set from outside before the first useful call; until then the reply holds
 * nothing but "ok".
 */
#include "app/game/WebProbe.h"

#include <cstdio>
#include <memory>
#include <string>

#include "ads/Admenu.h"
#include "ads/HouseAds.h"
#include "engine/Board.h"
#include "engine/GameManager.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/sdl/WebLoop.h"
#include "platform/ui/Button.h"
#include "progress/SaveManager.h"
#include "scenes/LevelScene.h"
#include "sim/Bot.h"
#include "ui/EndGameWindow.h"
#include "ui/LevelItem.h"
#include "ui/LevelWindow.h"
#include "ui/MainMenuWindow.h"
#include "ui/StartCard.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace gf {
namespace {

// Borrowed, not owned: the engine must outlive the calls that read it. at() uses it unchecked and
// relies on probe() having returned early on null.
Engine* probed = nullptr;

// Each fragment starts with a comma because the text already opens with the "ok" entry, for
// example ,"play":[120.0,340.5]. The name is written unescaped, so it must be plain text.
void point(std::string& out, const char* name, Vec2 page) {
  char buf[96];
  std::snprintf(buf, sizeof buf, ",\"%s\":[%.1f,%.1f]", name, double(page.x), double(page.y));
  out += buf;
}

void at(std::string& out, const char* name, const SceneObject* o) {
  if (!o || !o->activeInHierarchy()) return;
  point(out, name, WebLoop::toPage(probed->camera.worldToScreen(o->position())));
}

[[maybe_unused]] std::string probe() {  // read by the browser build only
  std::string out = "{\"ok\":true";
  if (!probed) return out + "}";
  Engine& e = *probed;
  out += ",\"clock\":" + std::to_string(e.scheduler.time());
  point(out, "lastPress", WebLoop::toPage(e.input.pressPosition()));
  if (Admenu::Instance() && Admenu::Instance()->playButton) at(out, "play", &Admenu::Instance()->playButton->object());
  // The cast gives null when another advert service is in place, and the close button is then
  // skipped.
  if (auto* house = dynamic_cast<HouseAds*>(&e.ads()); house && house->showing())
    if (SceneObject* card = house->card())
      if (auto* c = card->get<HouseAdCard>()) at(out, "adClose", c->closeButton);
  if (MainMenuWindow::Instance() && MainMenuWindow::Instance()->classicButton)
    at(out, "classic", &MainMenuWindow::Instance()->classicButton->object());
  if (LevelWindow::Instance() && !LevelWindow::Instance()->listLevel.empty() && LevelWindow::Instance()->listLevel.front()->playButton)
    at(out, "level1", &LevelWindow::Instance()->listLevel.front()->playButton->object());
  // Reported only until the card has been played, so a card that still shows after that no longer
  // offers a place to tap.
  if (StartCard::Instance() && StartCard::Instance()->IsShowing() && !StartCard::Instance()->played() && StartCard::Instance()->card)
    at(out, "startCard", StartCard::Instance()->card);
  if (EndGameWindow::Instance() && EndGameWindow::Instance()->IsShowing()) {
    out += ",\"won\":true";
    if (EndGameWindow::Instance()->mainMenuButton) at(out, "endMainMenu", &EndGameWindow::Instance()->mainMenuButton->object());
  }
  if (GameManager* gm = findGameManager(e)) {
    out += ",\"score\":" + std::to_string(gm->score());
    // "ready" is written for every board found, but a move is looked for only when it is true.
    const bool ready = gm->awaitsMove();
    out += std::string(",\"ready\":") + (ready ? "true" : "false");
    // Both live across calls and are made when a board is first found. The bot draws from this
    // generator of its own with a fixed seed, and its state carries over from one call to the
    // next.
    static std::unique_ptr<sim::Bot> bot = sim::makeBot("greedy");
    static Random random{7};
    if (ready && bot)
      if (auto m = bot->chooseMove(*gm, random)) {
        // The bot gives a cell and a direction, while a drag needs two points. A move UP from (3,
        // 4) therefore ends at (3, 5), as y grows upwards on the board.
        int x2 = m->x, y2 = m->y;
        switch (m->dir) {
          case SwitchedWith::LEFT: --x2; break;
          case SwitchedWith::RIGHT: ++x2; break;
          case SwitchedWith::UP: ++y2; break;
          case SwitchedWith::DOWN: --y2; break;
          default: break;
        }
        const Board* a = gm->cell(m->x, m->y);
        const Board* b = gm->cell(x2, y2);
        // Both ends are written or neither, so a reader that finds "moveFrom" finds "moveTo" as
        // well.
        if (a && b) {
          point(out, "moveFrom", WebLoop::toPage(e.camera.worldToScreen(a->position)));
          point(out, "moveTo", WebLoop::toPage(e.camera.worldToScreen(b->position)));
        }
      }
  }
  // The profile is read only once it is loaded; before that the key is absent, which differs from
  // a count of 0.
  if (SaveManager::Loaded()) {
    int unlocked = 0;
    for (const Level& l : SaveManager::MyProfile().listLevelClassic) unlocked += l.unlock ? 1 : 0;
    out += ",\"classicUnlocked\":" + std::to_string(unlocked);
  }
  return out + "}";
}

}  // namespace

void setProbedEngine(Engine* engine) { probed = engine; }

}  // namespace gf

#ifdef __EMSCRIPTEN__
// The C linkage keeps the name unmangled and the keepalive mark stops the linker from dropping a
// function that no C++ code calls. The static string owns the returned characters, so the pointer
// holds only until the next call and the page must copy the text before asking again.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gemfall_probe() {
  static std::string last;
  last = gf::probe();
  return last.c_str();
}
#endif
