#pragma once
// A level scene built from rows of tokens, for tests. Top row first, tokens separated by
// spaces. A token is a colour letter (RGBYPOWCK) or '.' (no piece), followed by any marks:
// a panel mark names the cell's panel kind, a piece mark the piece's kind. A lone '#' is a
// cell with the solid test panel and no piece.
//
//   auto game = TestLevel::fromRows({
//       "R G B",
//       "G R .",    // [2, 0] starts empty and is refilled
//   }).seed(7).build();
//   game.drag(0, 0, SwitchedWith::RIGHT);
//   game.advance(0.5);
//
// The scene runs on the simulated clock: advance() steps frames of at most 1/60 s, landing
// exactly on the asked time. Sounds, trace events and log lines are recorded.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameManager.h"
#include "engine/PlexUtils.h"
#include "fx/AudioPlayer.h"
#include "fx/CustomAnimations.h"
#include "layout/BoardLayout.h"
#include "engine/BasicPanel.h"
#include "engine/BoardPanel.h"
#include "engine/NormalPiece.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Trace.h"
#include "platform/ui/Sprite.h"

namespace gf::test {

// A skin: a 1 x 1 gem picture.
inline Template gemSkin(int colour) {
  const std::string pic = "gem/Items/" + std::to_string(colour);
  return Template{"gem" + std::to_string(colour), [pic] {
                    auto o = std::make_unique<SceneObject>("gem");
                    o->add<Sprite>(pic, Vec2{1, 1});
                    return o;
                  }};
}

inline std::vector<Template> gemSkins(int n) {
  std::vector<Template> s;
  for (int i = 0; i < n; ++i) s.push_back(gemSkin(i));
  return s;
}

// A cell that pieces cannot enter, leave or match in; falling pieces slide around it.
class SolidPanel : public PanelDefinition {
public:
  SolidPanel() {
    hasStartingPiece = false;
    traits = {.allowsGravity = false, .isMatchable = false, .isSwitchable = false, .isDestructible = false,
              .isStealable = false, .isFillable = false, .isSolid = true};
  }
  void playAudioVisuals(BoardPanel&) override {}
};

// A basic cell that forbids swapping.
class LockedTestPanel : public BasicPanel {
public:
  LockedTestPanel() { traits.isSwitchable = false; }
};

// Records the calls the engine makes, as "hook x,y", in one shared log.
struct CallLog {
  std::vector<std::string> calls;
  void add(const std::string& hook, const Board& c) {
    calls.push_back(hook + " " + std::to_string(c.x()) + "," + std::to_string(c.y()));
  }
  std::vector<std::string> only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
};

class RecordingPanel : public BasicPanel {
public:
  explicit RecordingPanel(CallLog* l) : log(l) {}
  CallLog* log;
  bool splashDamage(BoardPanel& bp) override {
    log->add("panel.splash", *bp.master);
    return false;
  }
  void onPlayerMove(BoardPanel& bp) override { log->add("panel.move", *bp.master); }
  void onBoardStabilize(BoardPanel& bp) override { log->add("panel.stable", *bp.master); }
  void onGameStart(Board& b) override { log->add("panel.start", b); }
};

class RecordingPiece : public NormalPiece {
public:
  explicit RecordingPiece(CallLog* l) : log(l) {}
  CallLog* log;
  void onPlayerMove(Board& b) override { log->add("piece.move", b); }
  void onBoardStabilize(Board& b) override {
    log->add("piece.stable combo=" + std::to_string(gm()->currentCombo()), b);
  }
  void onGameStart(Board& b) override { log->add("piece.start", b); }
  void splashDamage(Board& b) override { log->add("piece.splash", b); }
};

class Game;

// The counts of a game as a test needs them, reached by the rules' own operations.
// A combo of `n`, as after n matches of one cascade.
inline void setCombo(GameManager& gm, int n) {
  gm.endCombo();
  for (int i = 0; i < n; ++i) gm.increaseCombo();
}
// `points` more for the score (more than that while a combo runs), scored on cell [0, 0].
inline void addScore(GameManager& gm, int points) { gm.increaseScore(points, 0, 0); }
// `n` moves made.
inline void makeMoves(GameManager& gm, int n) {
  for (int i = 0; i < n; ++i) gm.playerMadeAMove();
}
// `n` normal pieces of colour `colour` destroyed.
inline void countDestroyed(GameManager& gm, int colour, int n) {
  for (int i = 0; i < n; ++i) gm.countDestroyed(colour);
}

class TestLevel {
public:
  using PanelFactory = std::function<std::unique_ptr<PanelDefinition>()>;
  using PieceFactory = std::function<std::unique_ptr<PieceDefinition>()>;

  static TestLevel fromRows(std::vector<std::string> rows) {
    TestLevel t;
    t.rows_ = std::move(rows);
    return t;
  }
  // A board of the given size with random pieces (the default start).
  static TestLevel random(int w, int h) {
    TestLevel t;
    t.w_ = w;
    t.h_ = h;
    return t;
  }
  TestLevel& seed(std::uint64_t s) { seed_ = s; return *this; }
  TestLevel& colours(int n) { colours_ = n; return *this; }
  TestLevel& skins(int n) { skins_ = n; return *this; }
  TestLevel& scorePerCube(int s) { score_ = s; return *this; }
  TestLevel& configure(std::function<void(GameManager&)> f) { configure_.push_back(std::move(f)); return *this; }
  // The normal kind (index 0); default: a NormalPiece.
  TestLevel& normalKind(PieceFactory f) { normal_ = std::move(f); return *this; }
  // The basic kind (panel index 0, on every cell without a panel mark); default: BasicPanel.
  TestLevel& basicPanel(PanelFactory f) { basic_ = std::move(f); return *this; }
  TestLevel& panelMark(char mark, PanelFactory f) { panelMarks_[mark] = std::move(f); return *this; }
  TestLevel& pieceMark(char mark, PieceFactory f) { pieceMarks_[mark] = std::move(f); return *this; }
  TestLevel& pooling(bool on) { pooling_ = on; return *this; }
  Game build();

private:
  friend class Game;

  std::vector<std::string> rows_;
  int w_ = 0, h_ = 0;
  std::uint64_t seed_ = 1;
  int colours_ = 6, skins_ = 6, score_ = 10;
  bool pooling_ = false;
  std::vector<std::function<void(GameManager&)>> configure_;
  PieceFactory normal_;
  PanelFactory basic_;
  std::map<char, PanelFactory> panelMarks_;
  std::map<char, PieceFactory> pieceMarks_;
};

inline std::vector<std::string> splitTokens(const std::string& row) {
  std::istringstream in(row);
  std::vector<std::string> out;
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

class Game {
public:
  explicit Game(const TestLevel& recipe) : engine_(std::make_unique<Engine>()) {
    Log::setEcho(false);
    Log::clear();
    engine_->trace.sink([this](const TraceEvent& e) { events.push_back(e); });
    engine_->baseSeed = recipe.seed_;
    engine_->registerScene("Level", [this, recipe](Engine& e) { buildScene(e, recipe); });
    engine_->loadSceneNow("Level");
  }
  ~Game() {
    engine_->trace.sink(nullptr);
    Log::setEcho(true);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Engine& engine() { return *engine_; }
  GameManager& gm() { return *gm_; }
  Board& cell(int x, int y) { return *gm_->cell(x, y); }
  double now() const { return engine_->scheduler.time(); }

  // Steps the scene to now + seconds.
  void advance(double seconds) {
    const double target = now() + seconds;
    while (now() < target - 1e-9) stepUntil(target);
  }
  // Steps until the board has settled and been searched (or `limit` seconds pass).
  bool settle(double limit = 30) {
    const double end = now() + limit;
    while (now() < end) {
      if (gm_->checkedPossibleMove() && !gm_->isCheckingPossibleMoves()) return true;
      stepUntil(end);
    }
    return gm_->checkedPossibleMove();
  }
  // One simulator step, or a plain frame when nothing at all is due (after game over, say),
  // so that the clock always moves on towards `target`.
  void stepUntil(double target) {
    const double dt = engine_->step(1.0 / 60, target - now());
    if (!std::isfinite(dt)) engine_->frame(std::min(1.0 / 60, target - now()));
  }
  // Calls into this game from outside its frames: in its scope, so that tests may keep
  // several games at once.
  void drag(int x, int y, SwitchedWith dir) {
    Engine::Scope scope(*engine_);
    gm_->draggedFromHere({x, y}, dir);
  }

  std::vector<std::string> rows() const { return gm_->boardRows(); }
  std::vector<std::string>& sounds() { return dynamic_cast<SilentAudio&>(engine_->audio()).played; }
  std::vector<TraceEvent> eventsNamed(const std::string& ev) const {
    std::vector<TraceEvent> out;
    for (auto& e : events)
      if (e.ev == ev) out.push_back(e);
    return out;
  }

  // Screen pixel position of a cell centre.
  Vec2 screenOf(int x, int y) { return engine_->camera.worldToScreen(cell(x, y).position); }

  std::vector<TraceEvent> events;
  SceneObject* pieceManager = nullptr;
  SceneObject* panelManager = nullptr;
  std::map<char, PieceDefinition*> pieceKinds;
  std::map<char, PanelDefinition*> panelKinds;

private:
  void buildScene(Engine& e, const TestLevel& recipe) {
    SceneObject& pm = e.create("PiecesManager");
    pieceManager = &pm;
    std::unique_ptr<PieceDefinition> normal = recipe.normal_ ? recipe.normal_() : std::make_unique<NormalPiece>();
    normal->kindName = "NormalPiece";
    normal->skin = gemSkins(recipe.skins_);
    normal->scorePerCube = recipe.score_;
    PieceDefinition* normalKind = static_cast<PieceDefinition*>(&pm.attach(std::move(normal)));
    for (auto& [mark, f] : recipe.pieceMarks_) {
      auto k = f();
      if (k->kindName.empty()) k->kindName = std::string("kind") + mark;
      if (k->skin.empty()) k->skin = gemSkins(9);
      pieceKinds[mark] = static_cast<PieceDefinition*>(&pm.attach(std::move(k)));
    }
    SceneObject& panels = e.create("PanelsManager");
    panelManager = &panels;
    panels.attach(recipe.basic_ ? recipe.basic_() : std::make_unique<BasicPanel>());
    std::map<char, int> panelIndex;
    int pi = 1;
    for (auto& [mark, f] : recipe.panelMarks_) {
      panelKinds[mark] = static_cast<PanelDefinition*>(&panels.attach(f()));
      panelIndex[mark] = pi++;
    }
    if (!recipe.panelMarks_.count('#')) {
      panelKinds['#'] = static_cast<PanelDefinition*>(&panels.attach(std::make_unique<SolidPanel>()));
      panelIndex['#'] = pi++;
    }

    auto obj = std::make_unique<SceneObject>(std::string(PlexUtils::gmPanelName));
    auto& g = obj->add<GameManager>();
    obj->add<AudioPlayer>();
    obj->add<CustomAnimations>().useDefaultTemplates();
    auto& layout = obj->add<BoardLayout>();
    g.pieceManager = &pm;
    g.panelManager = &panels;
    g.NumOfActiveType = recipe.colours_;
    g.usingPoolManager = recipe.pooling_;
    g.defaultBackPanel = Template{"back", [] {
                                    auto o = std::make_unique<SceneObject>("back");
                                    o->add<Sprite>("panel/back", Vec2{1, 1});
                                    return o;
                                  }};
    if (!recipe.rows_.empty()) {
      g.boardHeight = int(recipe.rows_.size());
      g.boardWidth = int(splitTokens(recipe.rows_[0]).size());
      const int W = g.boardWidth, H = g.boardHeight;
      layout.panelArray.assign(std::size_t(W * H), 0);
      for (int r = 0; r < H; ++r) {
        const auto toks = splitTokens(recipe.rows_[std::size_t(r)]);
        const int y = H - 1 - r;
        for (int x = 0; x < W && x < int(toks.size()); ++x) {
          std::string t = toks[std::size_t(x)];
          if (t == "#") t = ".#";
          PresetPiece p{x, y, nullptr, 0, false};
          if (t[0] == '.')
            p.empty = true;
          else
            p.colour = colourFromLetter(t[0]);
          for (std::size_t i = 1; i < t.size(); ++i) {
            if (panelIndex.count(t[i])) layout.panelArray[std::size_t(r * W + x)] = panelIndex[t[i]];
            if (pieceKinds.count(t[i])) p.kind = pieceKinds[t[i]];
          }
          if (!p.empty && !p.kind) p.kind = normalKind;
          g.startingPieces.push_back(p);
        }
      }
    } else {
      g.boardWidth = recipe.w_;
      g.boardHeight = recipe.h_;
    }
    for (auto& f : recipe.configure_) f(g);
    gm_ = &g;
    e.root().addChild(std::move(obj));
  }

  std::unique_ptr<Engine> engine_;
  GameManager* gm_ = nullptr;
};

inline Game TestLevel::build() { return Game(*this); }

}  // namespace gf::test
