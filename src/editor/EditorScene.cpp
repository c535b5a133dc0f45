/*
 * Draws the level editor on one canvas and turns clicks, drags and keys into operations on the
 * session's model. The screen keeps no copy of the level: a handler changes the model, and
 * refresh() then redraws the board, findings, settings, palette and rating from it. The session
 * outlives the screen and carries the model, chosen tool, open tab, status line and rater between
 * the editor scene and the play scene. A routine polls the rater, starts a new rating once the
 * level has been still for a moment, and writes a fitted time back into the model. Playing loads a
 * second scene with a snapshot of the validated level and puts the player's profile back when that
 * scene goes.
 */
#include "editor/EditorScene.h"

// [SECTION] Index
//   Session       opening a level, the scene setup
//   Look          pictures of cells and palette tiles
//   Screen        the editor's component: keys, refresh, play, save, rating
//   Board         drawing the cells, the brush
//   Settings      the tabs' rows
//   Scenes        "Editor", "Editor play", the main menu's key

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>

#include "art/Pictures.h"
#include "engine/EngineTypes.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "progress/SaveManager.h"
#include "scenes/GoalsFile.h"
#include "scenes/KindTable.h"
#include "scenes/LevelScene.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiKit.h"

namespace gf::editor {
namespace fs = std::filesystem;

// =========================================================================================
// [SECTION] Session
// =========================================================================================

std::shared_ptr<EditorSession> openSession(const std::string& path, std::string* error) {
  // The reason for a refusal is written to `error` by openForEditing; the caller sees only a null
  // session.
  std::optional<EditorModel> m = openForEditing(path, error);
  if (!m) return nullptr;
  auto s = std::make_shared<EditorSession>();
  s->model = std::move(m);
  return s;
}

// The file's path gives the starting values, and the level's own fields win over them when they
// have the right type. A mode string other than "Adventure" counts as Classic, while a missing or
// non-string mode keeps what the path gave. The rater, the play scene and the Board tab's rows all
// go through here, so they agree on number and mode.
LevelSceneSetup EditorSession::sceneSetup() const {
  LevelSceneSetup setup = levelPlaceOf(model->path()).setup;
  const Json id = model->fieldOr("level", "ID", nullptr);
  const Json mode = model->fieldOr("level", "mode", nullptr);
  if (id.is_number_integer()) setup.id = id.get<int>();
  if (mode.is_string()) setup.mode = mode.get<std::string>() == "Adventure" ? ModeGame::Adventure : ModeGame::Classic;
  setup.windows = true;
  return setup;
}

namespace {

// =========================================================================================
// [SECTION] Look
// =========================================================================================

constexpr Color kFault{1.0f, 0.25f, 0.3f, 0.55f};
// The alpha below one lets the cell's picture show through the mark laid over it; the same holds
// for the fault and goal colours.
constexpr Color kWarn{1.0f, 0.75f, 0.1f, 0.42f};
constexpr Color kGoal{1.0f, 0.85f, 0.3f, 0.5f};
constexpr Color kLink{0.45f, 0.95f, 1.0f, 0.9f};
constexpr Color kSoft{0.85f, 0.85f, 1.0f, 1};
constexpr Color kFaultText{1.0f, 0.55f, 0.55f, 1};
constexpr Color kWarnText{1.0f, 0.85f, 0.45f, 1};
constexpr Color kGoodText{0.6f, 1.0f, 0.65f, 1};

// A panel kind's picture at a strength; a portal's strength is its pair's number, so every
// portal shows its first picture.
std::string panelPicture(const std::string& kind, int strength) {
  // An unknown kind falls back to the "basic" family rather than an empty name. Strengths outside
  // 0 to 3 take the nearest picture, so a strength of 7 shows picture 3.
  const PanelKind* k = KindTable::instance().panel(kind);
  const std::string family = k ? k->picture : "basic";
  if (kind == "PortalA" || kind == "PortalB") return "panel/" + family + "/1";
  return "panel/" + family + "/" + std::to_string(std::clamp(strength, 0, 3));
}

// A piece kind's picture for a colour (kinds with fewer pictures than colours repeat them).
std::string cellPiecePicture(const std::string& kind, int colour) {
  const PieceKind* k = KindTable::instance().piece(kind);
  // A colour of -1 means none, and is drawn as colour 0. The remainder wraps the rest: colour 7 of
  // a kind with 3 skins shows picture 1. The test on skins also keeps the remainder from dividing
  // by zero.
  const int c = std::max(colour, 0);
  return piecePicture(kind, k && k->skins > 0 ? c % k->skins : c, "Items");
}

bool inFront(const std::string& kind) {
  const PanelDefinition* k = KindTable::instance().panelAsItComes(kind);
  return k && k->isInFront;
}

std::string fileName(const std::string& path) { return fs::path(path).filename().string(); }

// A loader line names the file by its whole path; on screen the file's name does.
std::string shortLine(const std::string& line, const std::string& path) {
  // The path is replaced only at the very start of the line; a path further in, or a line without
  // one, stays as it is.
  std::string s = line;
  if (s.rfind(path, 0) == 0) s = fileName(path) + s.substr(path.size());
  return s;
}

// Up to two lines of about `width` characters, cut at spaces.
std::pair<std::string, std::string> twoLines(const std::string& s, std::size_t width) {
  // Lengths are counted in bytes. With a width of 56 the cut is the last space at or before
  // position 56; if there is none, or it lies before 28, the text is cut hard at 56 so the first
  // line is not left nearly empty. The space at the cut is dropped. A remainder over 64 bytes is
  // shortened to 61 plus three dots, which is 64 again.
  if (s.size() <= width) return {s, ""};
  std::size_t cut = s.rfind(' ', width);
  if (cut == std::string::npos || cut < width / 2) cut = width;
  std::string rest = s.substr(cut + (s[cut] == ' '));
  // The second line is set lighter, so it holds a few more letters.
  if (rest.size() > width + 8) rest = rest.substr(0, width + 5) + "...";
  return {s.substr(0, cut), rest};
}

std::string percent(double share) {
  // The share is a fraction, so 0.05 gives "5%"; the value is rounded to a whole percent.
  char b[16];
  std::snprintf(b, sizeof b, "%.0f%%", 100 * share);
  return b;
}

// The palette: what each tile paints and how it looks.
struct Tile {
  Tool tool;
  std::string picture;
  std::string caption;  // small text over the tile (a strength, a pair)
  std::string hint;     // what the status line says when it is chosen
};

Tool panelTool(const std::string& kind, int strength) {
  Tool t;
  t.kind = Tool::Kind::Panel;
  t.name = kind;
  t.strength = strength;
  return t;
}

// The order in which tiles are added is their order on screen: buildPalette and refreshPalette
// both work out a tile's place from its index alone.
std::vector<Tile> paletteTiles(int colours) {
  std::vector<Tile> out;
  // The panel kinds the kind table offers, in its order.
  for (const PanelKind& k : KindTable::instance().panels())
    for (const PanelPalette& p : k.palette) {
      // A palette entry with no strengths gives one tile that paints strength 0. One with 3
      // strengths skips this line and gives three tiles, captioned 1 to 3, each with its strength
      // added to the hint.
      if (p.strengths == 0) out.push_back({panelTool(k.name, 0), panelPicture(k.name, 0), p.caption, p.hint});
      for (int s = 1; s <= p.strengths; ++s)
        out.push_back({panelTool(k.name, s), panelPicture(k.name, s), std::to_string(s), p.hint + " " + std::to_string(s)});
    }
  Tool portal;
  portal.kind = Tool::Kind::Portal;
  out.push_back({portal, "panel/portalA/1", "A>B", "portal pair: entrance, then exit"});
  for (int c = 0; c < colours; ++c) {
    Tool t;
    t.kind = Tool::Kind::Colour;
    t.colour = c;
    out.push_back({t, "gem/Items/" + std::to_string(c), "", std::string("start gem: ") + art::gemLook(c).colour});
  }
  Tool none;
  // Painting the ordinary piece kind is how a preset special is taken off a cell, so it needs a
  // tile of its own beside the presets.
  none.kind = Tool::Kind::Piece;
  none.name = "NormalPiece";
  out.push_back({none, "gem/Items/0", "no", "no preset special on the cell"});
  for (const PieceKind& k : KindTable::instance().pieces()) {
    if (!k.preset) continue;
    Tool t;
    t.kind = Tool::Kind::Piece;
    t.name = k.name;
    out.push_back({t, cellPiecePicture(k.name, 0), "", "preset " + k.name});
  }
  Tool goal;
  goal.kind = Tool::Kind::TreasureGoal;
  out.push_back({goal, "ui/icon/treasure", "goal", "treasure goal: click the floor cell where the goal edge ends"});
  Tool eraser;
  eraser.kind = Tool::Kind::Erase;
  out.push_back({eraser, "ui/icon/close", "", "eraser (right click erases too)"});
  return out;
}

// Strength counts only for panels and colour only for start gems, because the other tools leave
// those fields at their defaults and do not use them. The palette finds the tile to frame with
// this, including when the eraser was chosen by key.
bool sameTool(const Tool& a, const Tool& b) {
  return a.kind == b.kind && a.name == b.name && (a.kind != Tool::Kind::Panel || a.strength == b.strength) &&
         (a.kind != Tool::Kind::Colour || a.colour == b.colour);
}

const char* symmetryName(Symmetry s) {
  switch (s) {
    case Symmetry::None: return "Mirror off";
    case Symmetry::LeftRight: return "Mirror LR";
    case Symmetry::UpDown: return "Mirror UD";
    case Symmetry::Both: return "Mirror 4";
  }
  return "";
}

// =========================================================================================
// [SECTION] Layout (design units: 1080 x 1920, origin at the centre, y up)
// =========================================================================================

constexpr float kLeft = -520;
// The board area runs from y 100 to 790. That leaves room for the toolbar above, whose buttons
// start at 800, and for the finding line below at 62. Moving one of these means checking its
// neighbours.
constexpr float kBoardY = 445, kBoardW = 1040, kBoardH = 690;
constexpr float kFindingY = 62;
// Twelve tiles at a pitch of 87 take 1044 of the 1080 units of width, with 7 units between
// neighbours.
constexpr float kPaletteY = -40, kTile = 80, kTilePitch = 87;
constexpr int kTilesPerRow = 12;
constexpr float kTabY = -300;
constexpr float kRowY = -372, kRowPitch = 56;
constexpr float kRatingY = -670;

class EditorScreen;

// =========================================================================================
// [SECTION] Board
// =========================================================================================

struct CellLook {
  // These pointers do not own anything: the objects belong to the board's group. When the cells
  // are destroyed, the list holding these must be cleared with them.
  SceneObject* root = nullptr;
  Sprite *back = nullptr, *panel = nullptr, *gem = nullptr, *mark = nullptr;
  Label* text = nullptr;
};

// The brush: paints the cell under the pointer while it is held, one undo step per drag.
class BoardBrush : public Component {
public:
  // Set by buildBoard as soon as the component is added; the handlers use it without a check.
  EditorScreen* screen = nullptr;
  void onPointerDown() override;
  void onPointerUp() override;
  void update(double) override;

private:
  bool held_ = false;
  // The cell painted last in this drag, so that holding still over a cell does not paint it again
  // each frame. -1 matches no cell, which lets the first one through.
  int lastX_ = -1, lastY_ = -1;
};

// =========================================================================================
// [SECTION] Screen
// =========================================================================================

struct SettingRow {
  std::string caption;
  std::function<std::string()> value;    // none: no stepper
  std::function<void(int)> step;         // -1 or +1 (x10 with shift)
  std::function<bool()> on;              // none: no toggle
  std::function<void(bool)> setOn;
  // Both are filled in by buildSettings and point into the settings group, so they last only until
  // that group is rebuilt.
  Label* valueLabel = nullptr;
  Sprite* toggle = nullptr;
};

class EditorScreen : public Component {
public:
  // The session, engine and canvas must be set before build() runs, since building already reads
  // the model and adds to the canvas. None of them is owned here.
  EditorSession* session = nullptr;
  Engine* engine = nullptr;
  SceneObject* canvas = nullptr;

  void build();
  void start() override { startRoutine("Watch", watch()); }
  void update(double) override;
  void onDestroy() override {}

  EditorModel& model() { return *session->model; }
  // The cell under a screen point, or false.
  bool cellAt(Vec2 screen, int& x, int& y) const;
  void paintAt(int x, int y, bool eraseIt);
  void refresh();

private:
  Routine watch();
  void buildToolbar();
  void buildBoard();
  void buildPalette();
  void buildTabs();
  void buildSettings();
  void buildRating();
  void refreshBoard();
  void refreshFindings();
  void refreshSettings();
  void refreshRating();
  void refreshPalette();
  void play();
  void save();
  void rateNow();
  void fitTime();
  std::vector<SettingRow> rowsOf(SettingsTab tab);
  // Shift is read at the moment of the click, so the same button steps by 5 or by 50.
  int stepSize(int base) const { return engine->input.shiftHeld() ? base * 10 : base; }

  // Settings helpers over the model: a field of "gameManager" or "goals", or its default.
  long long num(const char* section, const char* key) {
    // A value of the wrong type in the file reads as the default, so the rows can still show and
    // step it. The section and key must be in the level settings table, because the lookup's
    // result is used without a check.
    const Json v = model().setting(section, key);
    return v.is_number() ? v.get<long long>() : levelSetting(section, key)->byDefault.get<long long>();
  }
  bool flag(const char* section, const char* key) {
    const Json v = model().setting(section, key);
    return v.is_boolean() ? v.get<bool>() : levelSetting(section, key)->byDefault.get<bool>();
  }
  // A value equal to the default is left out of the file.
  void setFlag(const char* section, const char* key, bool on) {
    // A null removes the field. Switching a flag on and off again therefore leaves no trace of it
    // in the file when off is the default.
    model().setField(section, key, Json(on) == Json(levelSetting(section, key)->byDefault) ? Json(nullptr) : Json(on));
  }
  // Steps a whole number by `by` (ten times that with shift) within the values the level
  // file allows, and no further than `most`.
  SettingRow stepper(std::string caption, const char* section, const char* key, int by,
                     long long most = std::numeric_limits<long long>::max());
  SettingRow toggle(std::string caption, const char* section, const char* key);

  SceneObject* board_ = nullptr;
  SceneObject* links_ = nullptr;
  SceneObject* settings_ = nullptr;
  std::vector<CellLook> cells_;
  // The board size the cell objects were built for. -1 matches no level, so the first refresh
  // builds them.
  int shownW_ = -1, shownH_ = -1;
  float cell_ = 1;
  std::uint64_t shownRevision_ = 0;
  Label *title_ = nullptr, *finding1_ = nullptr, *finding2_ = nullptr, *status_ = nullptr, *mirror_ = nullptr;
  // Kept in palette order, because refreshPalette turns the index back into a row and column.
  std::vector<std::pair<Tile, Sprite*>> tiles_;
  Sprite* tileFocus_ = nullptr;
  std::vector<std::pair<SettingsTab, Button*>> tabs_;
  std::vector<SettingRow> rows_;
  // Rating.
  Sprite* barFill_ = nullptr;
  Label *barText_ = nullptr, *figures1_ = nullptr, *figures2_ = nullptr, *fitText_ = nullptr, *fitRate_ = nullptr;
  SceneObject* plot_ = nullptr;
  std::vector<Sprite*> plotBars_;
  bool erasing_ = false;  // a right-button drag
  int eraseX_ = -1, eraseY_ = -1;
  // The start card's line, typed in place.
  bool editingIntro_ = false;
  std::string draft_;
  Label* introLabel_ = nullptr;
  Label* introButton_ = nullptr;
  void editIntro(bool on, bool keep);
  std::string intro() {
    const Json v = model().fieldOr("level", "intro", "");
    return v.is_string() ? v.get<std::string>() : std::string();
  }
  std::uint64_t changedAtRevision_ = 0;
  // Unscaled time at which refresh() last saw a new revision. The watch routine waits until this
  // is a quarter of a second old before it rates the level.
  double changedAt_ = 0;
  // The revision handed to the rater last. The model starts at revision 1, so 0 means this screen
  // has not rated yet; a screen built anew after playing starts at 0 too, which is why rating
  // resumes on return.
  std::uint64_t ratedRevision_ = 0;
};

// The stroke is opened before the first paint so that the cell clicked belongs to the same undo
// step as the rest of the drag. Calling update() at once paints that cell without waiting for the
// next frame.
void BoardBrush::onPointerDown() {
  held_ = true;
  lastX_ = lastY_ = -1;
  screen->model().beginStroke();
  update(0);
}

// The held_ test makes a second call harmless: update() also calls this when it sees the button
// up, and the stroke must be ended only once.
void BoardBrush::onPointerUp() {
  if (!held_) return;
  held_ = false;
  screen->model().endStroke();
}

void BoardBrush::update(double) {
  if (!held_) return;
  const Input& in = Engine::current().input;
  int x = 0, y = 0;
  // The position is sampled once per frame. The cell is remembered before painting, and moving
  // back to an earlier cell paints it again.
  if (screen->cellAt(in.pointer(), x, y) && (x != lastX_ || y != lastY_)) {
    lastX_ = x, lastY_ = y;
    screen->paintAt(x, y, false);
  }
  if (!in.pointerHeld()) onPointerUp();
}

// Turns a screen point into board units with the origin at the board's lower left corner. On a
// board 8 wide with cells of 86.25, a local x of -345 gives 0, the left edge, and a local x of 0
// gives 4. The range is tested before the conversion to int, since that cuts towards zero and
// would turn -0.5 into cell 0. It uses the size last drawn, so the answer matches what is on
// screen.
bool EditorScreen::cellAt(Vec2 screenPoint, int& x, int& y) const {
  if (!board_) return false;
  const Vec3 local = board_->toLocal(engine->camera.screenToWorld(screenPoint));
  const int w = shownW_, h = shownH_;
  const float fx = local.x / cell_ + float(w) / 2, fy = local.y / cell_ + float(h) / 2;
  if (fx < 0 || fy < 0 || fx >= float(w) || fy >= float(h)) return false;
  x = int(fx), y = int(fy);
  return true;
}

void EditorScreen::paintAt(int x, int y, bool eraseIt) {
  if (eraseIt) model().erase(x, y);
  else model().paint(x, y, session->tool);
  refresh();
}

// The build functions come first and refresh() last, because refreshing writes to the labels,
// sprites and lists they create. Only the two finding labels are made by refresh() itself.
void EditorScreen::build() {
  ui::sprite(*canvas, "Background", "ui/background/classic", {UiCanvas::kWidth, UiCanvas::kHeight}, {0, 0, 1}, -10);
  title_ = &ui::label(*canvas, "Title", "", 40, {kLeft, 905, -1}, ui::kWhite, true);
  title_->align = TextAlign::Left;
  status_ = &ui::label(*canvas, "Status", "", 30, {520, 905, -1}, kSoft, false);
  status_->align = TextAlign::Right;
  buildToolbar();
  buildBoard();
  buildPalette();
  buildTabs();
  buildSettings();
  buildRating();
  refresh();
}

void EditorScreen::buildToolbar() {
  struct Item {
    const char* name;
    const char* text;
    const char* picture;
    std::function<void()> act;
  };
  const Item items[] = {
      {"Undo", "Undo", "ui/button/small", [this] { model().undo(); }},
      {"Redo", "Redo", "ui/button/small", [this] { model().redo(); }},
      {"FlipH", "Flip LR", "ui/button/small", [this] { model().flipLeftRight(); }},
      {"FlipV", "Flip UD", "ui/button/small", [this] { model().flipUpDown(); }},
      {"Turn", "Turn", "ui/button/small", [this] { model().turnClockwise(); }},
      {"Mirror", "Mirror off", "ui/button/purple", [this] {
         // Steps through the four values in the order they are declared: 3, mirroring both ways,
         // goes back to 0, off. The 4 has to follow the enum if a value is added.
         model().symmetry = Symmetry((int(model().symmetry) + 1) % 4);
       }},
      {"Save", "Save", "ui/button/blue", [this] { save(); }},
      {"Play", "Play", "ui/button/green", [this] { play(); }},
  };
  // Eight buttons at a pitch of 130 run from -455 to 455, which centres the row. Another button
  // needs a new start or pitch.
  float x = -455;
  for (const Item& it : items) {
    Button& b = ui::button(*canvas, std::string("Tool") + it.name, it.picture, {124, 70}, {x, 835, -1}, it.text, 23);
    // The action is copied into the listener because the items array is gone when this function
    // returns.
    auto act = it.act;
    b.onClick.addListener([this, act] {
      act();
      refresh();
    });
    if (std::string(it.name) == "Mirror") mirror_ = b.object().findChild("Caption")->get<Label>();
    x += 130;
  }
}

void EditorScreen::buildBoard() {
  ui::sprite(*canvas, "BoardBack", "ui/shade", {kBoardW + 20, kBoardH + 20}, {0, kBoardY, 0.5f}, -5);
  board_ = &ui::group(*canvas, "Board", {0, kBoardY, 0});
  links_ = &ui::group(*canvas, "Links", {0, kBoardY, -0.6f});
  // This size is only a start; refreshBoard shrinks the area to the cells actually drawn once it
  // knows the level's size.
  board_->add<HitArea>(kBoardW, kBoardH);
  board_->add<BoardBrush>().screen = this;
}

void EditorScreen::refreshBoard() {
  const LevelDocument& d = model().document();
  const int w = d.width(), h = d.height();
  // Cell objects are rebuilt only when the width or height changes. Other edits reuse them and
  // just change pictures, colours and texts, which matters because a refresh follows each cell of
  // a brush drag.
  if (w != shownW_ || h != shownH_) {
    for (const auto& c : board_->children()) c->destroy();
    cells_.clear();
    shownW_ = w, shownH_ = h;
    // The largest square cell that fits both ways, up to 110. An 8 x 8 board gives the smallest of
    // 130, 86.25 and 110, so 86.25; a 4 x 4 board stops at 110.
    cell_ = std::min({kBoardW / float(w), kBoardH / float(h), 110.f});
    board_->get<HitArea>()->width = cell_ * float(w);
    board_->get<HitArea>()->height = cell_ * float(h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        CellLook c;
        // The centre of the cell relative to the board's middle: in a width of 8, column 0 sits
        // 3.5 cells to the left. Row 0 is at the bottom, as y points up. cellAt() is the reverse
        // of this and has to change with it.
        const Vec3 at{(float(x) - float(w - 1) / 2) * cell_, (float(y) - float(h - 1) / 2) * cell_, 0};
        c.root = &ui::group(*board_, "Cell", at);
        const Vec2 full{cell_, cell_};
        c.back = &ui::sprite(*c.root, "Back", "panel/back", full, {0, 0, 0}, 0);
        c.panel = &ui::sprite(*c.root, "Panel", "panel/basic/0", full, {0, 0, -0.1f}, 1);
        c.gem = &ui::sprite(*c.root, "Gem", "gem/Items/0", {cell_ * 0.8f, cell_ * 0.8f}, {0, 0, -0.2f}, 2);
        c.mark = &ui::sprite(*c.root, "Mark", "ui/white", {cell_ * 0.94f, cell_ * 0.94f}, {0, 0, -0.4f}, 4);
        c.text = &ui::title(*c.root, "Text", "", std::max(14.f, cell_ * 0.32f), {cell_ * 0.22f, -cell_ * 0.24f, -0.5f});
        c.text->sortOrder = 6;
        // Cells are appended row by row, so cell (x, y) is found at y * w + x below.
        cells_.push_back(c);
      }
  }
  // Marks: faults, warnings, the treasure goal.
  std::vector<Color> marks(std::size_t(w * h), Color{0, 0, 0, 0});
  // Goal marks go in first so that a warning or a fault on the same cell replaces them.
  for (const Cell& g : model().treasureGoalCells()) marks[std::size_t(g.y * w + g.x)] = kGoal;
  const Validation& v = model().validation();
  // Findings are walked from last to first because a later write wins: the fault stands first in
  // the list, so it is written last and stays visible over warnings on the same cell. The contains
  // test keeps cells named outside the board from being used as an index.
  for (auto it = v.findings.rbegin(); it != v.findings.rend(); ++it)
    for (const Cell& c : it->cells)
      if (d.contains(c.x, c.y)) marks[std::size_t(c.y * w + c.x)] = it->error ? kFault : kWarn;
  struct End {
    bool a = false, b = false;
    Vec3 at[2];
  };
  // Indexed by pair number, 0 to 99. A portal with a number outside that still shows its letter
  // and number, but gets no line.
  std::vector<End> pairs(100);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      CellLook& c = cells_[std::size_t(y * w + x)];
      const EditorModel::CellView cv = model().view(x, y);
      const std::string kind = cv.panelKind.empty() ? "BasicPanel" : cv.panelKind;
      // A hole hides the backing tile as well, so the board's shade shows through.
      const bool hole = kind == "EmptyPanel";
      c.back->visible = !hole;
      c.panel->picture = panelPicture(kind, cv.strength);
      c.panel->visible = kind != "BasicPanel";
      // The gem is drawn at order 2, so a panel that belongs in front goes to 3 and other panels
      // stay beneath it at 1.
      c.panel->sortOrder = inFront(kind) ? 3 : 1;
      c.panel->color = cv.panelKind.empty() ? Color{1, 0.4f, 0.4f, 1} : Color{};
      std::string gem;
      // A preset piece is shown before the board token's kind, and that before a plain start
      // colour. A kind without a colour is drawn in colour 0. When none of the three is set, the
      // cell shows no gem.
      if (!cv.pieceKind.empty()) gem = cellPiecePicture(cv.pieceKind, std::max(cv.boardColour, 0));
      else if (!cv.boardKind.empty()) gem = cellPiecePicture(cv.boardKind, std::max(cv.boardColour, 0));
      else if (cv.boardColour >= 0) gem = cellPiecePicture("NormalPiece", cv.boardColour);
      c.gem->visible = !gem.empty() && kind != "RockPanel";
      if (!gem.empty()) c.gem->picture = gem;
      const Color mark = marks[std::size_t(y * w + x)];
      c.mark->visible = mark.a > 0;
      c.mark->color = mark;
      std::string text;
      if (kind == "PortalA" || kind == "PortalB") {
        text = std::string(kind == "PortalA" ? "A" : "B") + std::to_string(cv.strength);
        if (cv.strength >= 0 && cv.strength < int(pairs.size())) {
          End& e = pairs[std::size_t(cv.strength)];
          (kind == "PortalA" ? e.a : e.b) = true;
          // Entrance and exit are stored by side, so the two may be met in either order during the
          // scan. The position is the cell's own within the board group; the links group has the
          // same x and y, so it can be used there unchanged.
          e.at[kind == "PortalA" ? 0 : 1] = c.root->localPosition();
        }
      } else if (cv.colourGroup > 0) {
        text = "#" + std::to_string(cv.colourGroup);
      }
      c.text->text = text;
    }
  // Portal pairs, drawn linked: a line from each entrance to its exit.
  for (const auto& ch : links_->children()) ch->destroy();
  for (const End& e : pairs) {
    // A pair still missing its entrance or its exit is not linked.
    if (!e.a || !e.b) continue;
    // The line is a plain sprite as long as the distance, placed at the midpoint and turned to the
    // angle between the ends. An exit 200 units straight above its entrance gives a length of 200
    // and a turn of 90 degrees.
    const float dx = e.at[1].x - e.at[0].x, dy = e.at[1].y - e.at[0].y;
    const float len = std::sqrt(dx * dx + dy * dy);
    Sprite& line = ui::sprite(*links_, "Link", "ui/white", {len, std::max(4.f, cell_ * 0.06f)},
                              {(e.at[0].x + e.at[1].x) / 2, (e.at[0].y + e.at[1].y) / 2, 0}, 7);
    line.color = kLink;
    line.object().setLocalRotation(std::atan2(dy, dx) * 180 / 3.14159265f);
    for (int k = 0; k < 2; ++k)
      ui::sprite(*links_, "LinkEnd", "ui/circle", {cell_ * 0.18f, cell_ * 0.18f}, {e.at[k].x, e.at[k].y, 0}, 7).color = kLink;
  }
}

void EditorScreen::buildPalette() {
  ui::sprite(*canvas, "PaletteBack", "ui/shade", {1060, 280}, {0, kPaletteY - kTilePitch, 0.5f}, -5);
  tiles_.clear();
  const auto tiles = paletteTiles(model().colourCount());
  SceneObject& pal = ui::group(*canvas, "Palette", {0, 0, -1});
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const int row = int(i) / kTilesPerRow, col = int(i) % kTilesPerRow;
    // Tile 14 is in row 1, column 2. The first column is at -478.5, so the tile lands at x -304.5
    // and y -127.
    const Vec3 at{-kTilePitch * (kTilesPerRow - 1) / 2 + float(col) * kTilePitch, kPaletteY - float(row) * kTilePitch, 0};
    Button& b = ui::button(pal, "Tile", "panel/back", {kTile, kTile}, at);
    Sprite& pic = ui::sprite(b.object(), "Picture", tiles[i].picture, {kTile * 0.86f, kTile * 0.86f}, {0, 0, -0.2f}, 6);
    if (!tiles[i].caption.empty()) {
      Label& l = ui::title(b.object(), "Caption", tiles[i].caption, 24, {0, -26, -0.5f});
      l.sortOrder = 12;
    }
    // The listener needs its own copy, since the list of tiles is local to this function.
    const Tile tile = tiles[i];
    b.onClick.addListener([this, tile] {
      session->tool = tile.tool;
      session->status = tile.hint;
      refresh();
    });
    tiles_.push_back({tiles[i], &pic});
  }
  tileFocus_ = &ui::sprite(pal, "Chosen", "ui/focus", {kTile + 14, kTile + 14}, {0, 0, -0.8f}, 13);
}

void EditorScreen::refreshPalette() {
  // Hidden first, so no frame is shown when the current tool matches no tile. The position worked
  // out below must stay the same formula as in buildPalette.
  tileFocus_->visible = false;
  for (std::size_t i = 0; i < tiles_.size(); ++i)
    if (sameTool(tiles_[i].first.tool, session->tool)) {
      const int row = int(i) / kTilesPerRow, col = int(i) % kTilesPerRow;
      tileFocus_->object().setLocalPosition({-kTilePitch * (kTilesPerRow - 1) / 2 + float(col) * kTilePitch, kPaletteY - float(row) * kTilePitch, -0.8f});
      tileFocus_->visible = true;
    }
}

void EditorScreen::buildTabs() {
  const std::pair<SettingsTab, const char*> tabs[] = {{SettingsTab::Goals, "Goals"},
                                                       {SettingsTab::Collect, "Collect"},
                                                       {SettingsTab::Limits, "Limits"},
                                                       {SettingsTab::Kinds, "Kinds"},
                                                       {SettingsTab::Board, "Board"}};
  float x = -416;
  tabs_.clear();
  for (const auto& [tab, text] : tabs) {
    Button& b = ui::button(*canvas, std::string("Tab") + text, "ui/button/small", {196, 62}, {x, kTabY, -1}, text, 30);
    const SettingsTab t = tab;
    b.onClick.addListener([this, t] {
      // The tab is stored before the rows are rebuilt because buildSettings reads it from the
      // session. New value labels start empty, and the refresh after it fills them.
      session->tab = t;
      buildSettings();
      refresh();
    });
    tabs_.push_back({tab, &b});
    x += 208;
  }
}

// Section and key are kept as bare pointers inside the row's functions, which run long after this
// returns, so they must be string literals. The limits are worked out once, from the table's range
// and `most`; the current value is read anew at each click.
SettingRow EditorScreen::stepper(std::string caption, const char* section, const char* key, int by, long long most) {
  const SettingRange range = levelSetting(section, key)->range;
  const long long lo = range.lowestWhole(), hi = std::min(range.highestWhole(), most);
  SettingRow r;
  r.caption = std::move(caption);
  r.value = [this, section, key] { return std::to_string(num(section, key)); };
  r.step = [this, section, key, by, lo, hi](int dir) {
    // Clamping the result also pulls a value that was out of range back in at the first step. A
    // step of 5 from 98 with a highest value of 100 stops at 100.
    const long long v = std::clamp(num(section, key) + dir * stepSize(by), lo, hi);
    model().setField(section, key, v);
  };
  return r;
}

SettingRow EditorScreen::toggle(std::string caption, const char* section, const char* key) {
  SettingRow r;
  r.caption = std::move(caption);
  r.on = [this, section, key] { return flag(section, key); };
  r.setOn = [this, section, key](bool on) { setFlag(section, key, on); };
  return r;
}

std::vector<SettingRow> EditorScreen::rowsOf(SettingsTab tab) {
  std::vector<SettingRow> rows;
  switch (tab) {
    case SettingsTab::Goals: {
      rows.push_back(toggle("Score goal", "goals", "isScoreGame"));
      rows.push_back(stepper("Score to pass", "goals", "scoreToReach", 500));
      rows.push_back(toggle("Clear shaded", "goals", "isClearShadedGame"));
      SettingRow t = toggle("Treasures", "goals", "isTreasureGame");
      // Replaces the plain switch made by toggle(), while its caption and its reading of the flag
      // stay. Switching off clears only the flag and leaves the other treasure settings for the
      // next time.
      t.setOn = [this](bool on) {
        setFlag("goals", "isTreasureGame", on);
        if (!on) return;
        // A treasure goal needs its kind and goal cells: the whole floor to begin with.
        model().setPieceKind("TreasurePiece", true);
        // Only a count of zero is filled in, so a number chosen earlier survives switching the
        // goal off and on.
        if (num("goals", "treasureGoal") == 0) {
          const Json grav = model().setting("gameManager", "currentGravity");
          // With gravity to the side the floor is a column, so its length is the board's height. A
          // board 8 wide and 6 high gets 6 goal cells under LEFT and 8 under DOWN.
          const bool side = grav == "LEFT" || grav == "RIGHT";
          model().setField("goals", "treasureGoal", side ? model().document().height() : model().document().width());
        }
      };
      rows.push_back(t);
      rows.push_back(stepper("Treasures to bring", "goals", "numOfTreasures", 1, 1000));
      rows.push_back(stepper("Most on board", "goals", "maxOnScreen", 1, 1000));
      rows.push_back(stepper("Spawn chance %", "goals", "chanceToSpawn", 5));
      rows.push_back(stepper("Goal cells", "goals", "treasureGoal", 1, kMaxBoardSide));
      break;
    }
    case SettingsTab::Collect: {
      rows.push_back(toggle("Collect goal", "goals", "isGetTypesGame"));
      for (int c = 0; c < model().colourCount(); ++c) {
        SettingRow r;
        r.caption = std::string("  ") + art::gemLook(c).colour;
        // Gives the nine counts, or nine zeros when the field is not an array of exactly nine.
        // Both functions below can then index by colour without checking the size.
        auto counts = [this] {
          Json v = model().setting("goals", "numToGet");
          if (!v.is_array() || v.size() != 9) v = Json::array({0, 0, 0, 0, 0, 0, 0, 0, 0});
          return v;
        };
        r.value = [counts, c] {
          const Json v = counts();
          return v[std::size_t(c)].is_number() ? std::to_string(v[std::size_t(c)].get<long long>()) : "?";
        };
        r.step = [this, counts, c](int dir) {
          Json v = counts();
          const long long now = v[std::size_t(c)].is_number() ? v[std::size_t(c)].get<long long>() : 0;
          // Counts stop at zero: 3 stepped down by 5 becomes 0. An entry that is not a number
          // counts as 0 here. The whole array is written back, as the model sets a field as one
          // value.
          v[std::size_t(c)] = std::max(0LL, now + dir * stepSize(5));
          model().setField("goals", "numToGet", v);
        };
        rows.push_back(r);
      }
      break;
    }
    case SettingsTab::Limits:
      rows.push_back(toggle("Time limit", "goals", "isTimerGame"));
      rows.push_back(stepper("Seconds", "goals", "TimeGiven", 5));
      rows.push_back(toggle("Moves limit", "goals", "isMaxMovesGame"));
      rows.push_back(stepper("Moves", "goals", "allowedMoves", 1, 1000000));
      rows.push_back(toggle("Leftovers to specials", "goals", "specialTheLeftovers"));
      rows.push_back(toggle("Fire specials at end", "goals", "popSpecialsBeforeEnd"));
      rows.push_back(stepper("Seconds per special", "goals", "secondsPerSpecial", 1, 3600));
      rows.push_back(stepper("Moves per special", "goals", "movesPerSpecial", 1, 1000));
      break;
    case SettingsTab::Kinds: {
      for (const PieceKind& kind : KindTable::instance().pieces()) {
        // A kind with no label in the kind table gets no row.
        if (kind.label.empty()) continue;
        SettingRow r;
        const std::string k = kind.name;
        r.caption = kind.label;
        // The ordinary piece gets no switch, so it cannot be removed from here; its points can
        // still be stepped.
        if (k != "NormalPiece") {
          r.on = [this, k] { return model().hasPieceKind(k); };
          r.setOn = [this, k](bool on) { model().setPieceKind(k, on); };
        }
        // Looks the kind up in the document's own list. -1 means the kind is not listed, which
        // differs from a listed kind with no points given, read as 0. The row shows a dash for -1,
        // and its stepper then does nothing.
        auto score = [this, k]() -> long long {
          const Json& j = model().document().json();
          if (j.contains("pieces") && j["pieces"].is_array())
            for (const Json& e : j["pieces"])
              if (e.is_object() && e.value("kind", "") == k) return e.value("scorePerCube", 0LL);
          return -1;
        };
        r.value = [score] {
          const long long s = score();
          return s < 0 ? std::string("-") : std::to_string(s);
        };
        r.step = [this, k, score](int dir) {
          if (score() >= 0) model().setScore(k, int(std::max(0LL, score() + dir * stepSize(5))));
        };
        rows.push_back(r);
      }
      break;
    }
    case SettingsTab::Board: {
      SettingRow wr;
      wr.caption = "Width";
      wr.value = [this] { return std::to_string(model().document().width()); };
      wr.step = [this](int dir) { model().resize(model().document().width() + dir * stepSize(1), model().document().height()); };
      rows.push_back(wr);
      SettingRow hr;
      hr.caption = "Height";
      hr.value = [this] { return std::to_string(model().document().height()); };
      hr.step = [this](int dir) { model().resize(model().document().width(), model().document().height() + dir * stepSize(1)); };
      rows.push_back(hr);
      rows.push_back(stepper("Colours", "gameManager", "NumOfActiveType", 1));
      SettingRow grav;
      grav.caption = "Gravity (Classic)";
      // Static, because the step function uses the array after this function has returned.
      static const char* const dirs[] = {"DOWN", "LEFT", "UP", "RIGHT"};
      grav.value = [this] {
        const Json v = model().setting("gameManager", "currentGravity");
        return v.is_string() ? v.get<std::string>() : std::string("?");
      };
      grav.step = [this](int dir) {
        const Json v = model().setting("gameManager", "currentGravity");
        int i = 0;
        for (int k = 0; k < 4; ++k)
          if (v == dirs[k]) i = k;
        // Adding 4 keeps the remainder from going negative: DOWN stepped back is 0 - 1 + 4, which
        // is 3, RIGHT. A value not in the list is treated as DOWN. DOWN itself is stored by
        // removing the field.
        i = (i + dir + 4) % 4;
        model().setField("gameManager", "currentGravity", i == 0 ? Json(nullptr) : Json(dirs[i]));
      };
      rows.push_back(grav);
      SettingRow mode;
      mode.caption = "Mode";
      mode.value = [this] { return session->sceneSetup().mode == ModeGame::Adventure ? "Adventure" : "Classic"; };
      // With two modes, both buttons do the same and the direction is ignored. The mode in effect
      // may come from the file's path; the switch writes the other one into the level explicitly.
      mode.step = [this](int) {
        model().setField("level", "mode", session->sceneSetup().mode == ModeGame::Adventure ? "Classic" : "Adventure");
      };
      rows.push_back(mode);
      SettingRow id;
      id.caption = "Level number";
      id.value = [this] { return std::to_string(session->sceneSetup().id); };
      id.step = [this](int dir) { model().setField("level", "ID", std::clamp(session->sceneSetup().id + dir * stepSize(1), 1, 80)); };
      rows.push_back(id);
      rows.push_back(toggle("No lines at start", "gameManager", "eliminatePreStartMatch"));
      rows.push_back(toggle("Score pop-ups", "gameManager", "scoreHUD"));
      break;
    }
  }
  return rows;
}

// Throws the old group away and builds the open tab's rows from nothing. The row list is replaced
// in the same pass, so no label or toggle pointer into the destroyed group is left in it. Values
// are blank until refresh() runs, so callers follow this with one.
void EditorScreen::buildSettings() {
  if (settings_) settings_->destroy();
  settings_ = &ui::group(*canvas, "Settings", {0, 0, -1});
  ui::sprite(*settings_, "Back", "ui/shade", {1060, 5 * kRowPitch + 20}, {0, kRowY - 2 * kRowPitch, 1.5f}, -5);
  rows_ = rowsOf(session->tab);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    SettingRow& r = rows_[i];
    // The Board tab keeps its last row for the start card's line.
    const int perColumn = session->tab == SettingsTab::Board ? 4 : 5;
    // Rows fill the left column and then the right. There are only two columns: ten rows fit, or
    // eight on the Board tab, and one more would land on top of the second column. The Collect tab
    // reaches ten with nine colours.
    const int col = int(i) / perColumn, row = int(i) % perColumn;
    const float cx = col ? 268.f : -268.f, y = kRowY - float(row) * kRowPitch;
    SceneObject& g = ui::group(*settings_, "Row", {cx, y, 0});
    Label& cap = ui::label(g, "Caption", r.caption, 27, {-244, 0, 0}, ui::kWhite, false);
    cap.align = TextAlign::Left;
    if (r.on) {
      // A row with both a switch and a stepper moves the switch left to clear the minus button; a
      // switch alone sits where the value would be.
      const float tx = r.value ? -20.f : 158.f;
      r.toggle = &ui::sprite(g, "Toggle", "ui/toggle/off", {84, 44}, {tx, 0, 0}, 5);
      r.toggle->object().add<HitArea>(84, 44);
      Button& b = r.toggle->object().add<Button>();
      auto on = r.on;
      auto setOn = r.setOn;
      b.onClick.addListener([this, on, setOn] {
        setOn(!on());
        refresh();
      });
    }
    if (r.value) {
      // A row that gives a value must give a step as well, since the buttons call it without a
      // check.
      auto step = r.step;
      Button& minus = ui::button(g, "Minus", "ui/button/small", {46, 42}, {74, 0, 0}, "-", 32);
      minus.onClick.addListener([this, step] {
        step(-1);
        refresh();
      });
      r.valueLabel = &ui::label(g, "Value", "", 24, {154, 0, 0}, ui::kGold, true);
      Button& plus = ui::button(g, "Plus", "ui/button/small", {46, 42}, {234, 0, 0}, "+", 32);
      plus.onClick.addListener([this, step] {
        step(+1);
        refresh();
      });
    }
  }
  // The old labels went with the destroyed group. refreshSettings takes a null label to mean that
  // the open tab has no intro line.
  introLabel_ = introButton_ = nullptr;
  if (session->tab == SettingsTab::Board) {
    SceneObject& g = ui::group(*settings_, "Intro", {0, kRowY - 4 * kRowPitch, 0});
    ui::label(g, "Caption", "Intro", 28, {-515, 0, 0}, ui::kWhite, false).align = TextAlign::Left;
    introLabel_ = &ui::label(g, "Text", "", 24, {-430, 0, 0}, ui::kGold, false);
    introLabel_->align = TextAlign::Left;
    Button& b = ui::button(g, "Edit", "ui/button/small", {110, 44}, {460, 0, 0}, "Edit", 26);
    introButton_ = b.object().findChild("Caption")->get<Label>();
    b.onClick.addListener([this] { editIntro(!editingIntro_, true); });
  }
}

// Typing changes only the draft; the model is touched once, when the edit ends with `keep`. An
// unchanged draft writes nothing and so makes no undo step, and an empty one removes the field.
// The flag is set after both tests because they need to know the state before the call.
void EditorScreen::editIntro(bool on, bool keep) {
  if (on && !editingIntro_) draft_ = intro();
  if (!on && editingIntro_ && keep && draft_ != intro())
    model().setField("level", "intro", draft_.empty() ? Json(nullptr) : Json(draft_));
  editingIntro_ = on;
  session->status = on ? "type the intro; Enter keeps it, Escape drops it" : "";
  refresh();
}

void EditorScreen::refreshSettings() {
  if (introLabel_) {
    const std::string text = editingIntro_ ? draft_ + "|" : intro();
    // While typing, a bar marks the end of the draft. Text over 58 bytes shows its last 55 after
    // three dots, so the end being typed stays in view.
    introLabel_->text = text.empty() ? "(none)" : text.size() > 58 ? "..." + text.substr(text.size() - 55) : text;
    introButton_->text = editingIntro_ ? "Done" : "Edit";
  }
  for (SettingRow& r : rows_) {
    if (r.valueLabel) {
      r.valueLabel->text = r.value();
      // Long values ("Adventure", a big score) set smaller, to stay between the buttons.
      r.valueLabel->fontSize = r.valueLabel->text.size() > 6 ? 18.f : r.valueLabel->text.size() > 5 ? 21.f : 24.f;
    }
    if (r.toggle) r.toggle->picture = r.on() ? "ui/toggle/on" : "ui/toggle/off";
  }
  for (auto& [tab, b] : tabs_) b->object().get<Sprite>()->picture = tab == session->tab ? "ui/button/orange" : "ui/button/small";
}

void EditorScreen::buildRating() {
  const float y = kRatingY;
  ui::sprite(*canvas, "RatingBack", "ui/shade", {1060, 320}, {0, y - 128, 0.5f}, -5);
  ui::sprite(*canvas, "Bar", "ui/bar/back", {1020, 40}, {0, y, -1}, 1);
  barFill_ = &ui::sprite(*canvas, "BarFill", "ui/bar/fill", {1020, 40}, {0, y, -1.1f}, 2);
  barFill_->fill = 0;
  barText_ = &ui::title(*canvas, "BarText", "", 26, {0, y + 2, -1.2f});
  figures1_ = &ui::label(*canvas, "Figures1", "", 30, {kLeft, y - 50, -1}, ui::kWhite, true);
  figures1_->align = TextAlign::Left;
  figures2_ = &ui::label(*canvas, "Figures2", "", 28, {kLeft, y - 90, -1}, kSoft, false);
  figures2_->align = TextAlign::Left;
  // The plot: each game's time left, longest first.
  ui::label(*canvas, "PlotCaption", "time left per game (greedy), longest first", 22, {kLeft, y - 128, -1}, kSoft, false).align =
      TextAlign::Left;
  // The group's origin is the lower left end of the axis, so bars grow to the right and up from
  // zero.
  plot_ = &ui::group(*canvas, "Plot", {kLeft, y - 270, -1});
  ui::sprite(*plot_, "Axis", "ui/white", {620, 3}, {310, 0, 0}, 3).color = Color{1, 1, 1, 0.6f};
  // Fitting the time.
  const float fx = 330;
  ui::label(*canvas, "FitCaption", "Fit the time to a win rate", 26, {fx, y - 135, -1}, ui::kWhite, true);
  Button& minus = ui::button(*canvas, "FitMinus", "ui/button/small", {56, 48}, {fx - 150, y - 185, -1}, "-", 34);
  fitRate_ = &ui::label(*canvas, "FitRate", "", 32, {fx - 60, y - 185, -1}, ui::kGold, true);
  Button& plus = ui::button(*canvas, "FitPlus", "ui/button/small", {56, 48}, {fx + 30, y - 185, -1}, "+", 34);
  Button& fit = ui::button(*canvas, "Fit", "ui/button/blue", {110, 48}, {fx + 130, y - 185, -1}, "Fit", 28);
  fitText_ = &ui::label(*canvas, "FitText", "", 26, {fx, y - 240, -1}, kSoft, false);
  minus.onClick.addListener([this] {
    // The wanted rate moves in steps of 5 points between 5% and 100%. Only the figure changes
    // here; no fit starts until the Fit button or its key is used.
    session->wantedWinRate = std::max(0.05, session->wantedWinRate - 0.05);
    refreshRating();
  });
  plus.onClick.addListener([this] {
    session->wantedWinRate = std::min(1.0, session->wantedWinRate + 0.05);
    refreshRating();
  });
  fit.onClick.addListener([this] { fitTime(); });
}

void EditorScreen::refreshRating() {
  // Taken once at the start so that the bar, texts and plot below all describe the same moment of
  // a running rating.
  const RatingFigures f = session->rater.figures();
  const BotFigures& g = f.greedy;
  // Figures from before the latest edit are still shown, but marked as belonging to an earlier
  // state.
  const bool current = f.revision == model().revision();
  const int planned = g.planned + f.random.planned, played = g.played + f.random.played;
  barFill_->fill = planned ? float(played) / float(planned) : 0;
  // A level that does not load comes before whatever the rater last reported, and empties the bar
  // again.
  if (!model().validation().ok()) {
    barText_->text = "not rated: the level does not load";
    barFill_->fill = 0;
  } else if (f.revision == 0) {
    barText_->text = session->rate ? "rating starts..." : "press R to rate";
  } else if (f.running) {
    barText_->text = "rating" + std::string(current ? "" : " (an earlier state)") + ": greedy " + std::to_string(g.played) +
                     " of " + std::to_string(g.planned) + ", random " + std::to_string(f.random.played) + " of " +
                     std::to_string(f.random.planned) + " games";
  } else {
    barText_->text = "rated: " + std::to_string(played) + " games" + (current ? "" : " (of an earlier state)");
  }
  if (g.played > 0) {
    char line[200];
    std::snprintf(line, sizeof line, "Win %s   stars 0/1/2/3: %d / %d / %d / %d", percent(g.winRate()).c_str(), g.stars[0],
                  g.stars[1], g.stars[2], g.stars[3]);
    figures1_->text = line;
    std::snprintf(line, sizeof line, "time left %.0f s (median)   reshuffles %s   random bot wins %s", g.medianTimeLeft(),
                  percent(g.reshuffleShare()).c_str(), f.random.played ? percent(f.random.winRate()).c_str() : "-");
    figures2_->text = line;
  } else {
    figures1_->text = "Win -";
    figures2_->text = "";
  }
  // The plot's bars.
  std::vector<double> left = g.timeLeft;
  // Sorts a local copy; going through the reverse iterators puts the longest time first.
  std::sort(left.rbegin(), left.rend());
  // Bar heights are relative to the time given. The floor of 1 avoids dividing by zero for a level
  // that gives no time.
  const double top = std::max(1.0, double(num("goals", "TimeGiven")));
  // The width comes from the games planned, not those played, so bars keep their width while
  // results arrive. With 60 planned each slot is about 10.3 units wide and the bar fills four
  // fifths of it.
  const std::size_t n = std::max<std::size_t>(std::size_t(g.planned), 1);
  const float width = 620.f / float(n);
  // Bars are made as needed and then reused. When a later run has fewer results, the spare ones
  // are hidden.
  while (plotBars_.size() < left.size()) {
    Sprite& s = ui::sprite(*plot_, "Game", "ui/white", {1, 1}, {0, 0, 0}, 2);
    s.color = Color{0.5f, 0.9f, 0.5f, 0.9f};
    plotBars_.push_back(&s);
  }
  for (std::size_t i = 0; i < plotBars_.size(); ++i) {
    Sprite* s = plotBars_[i];
    s->visible = i < left.size();
    if (!s->visible) continue;
    // With 100 seconds given, 50 left makes a bar 60 units high. A game with no time left still
    // gets 2 units, so it can be seen, and is coloured red below.
    const float h = std::max(2.f, float(left[i] / top) * 120.f);
    s->size = {std::max(1.f, width * 0.8f), h};
    s->object().setLocalPosition({width * (float(i) + 0.5f), h / 2, 0});
    s->color = left[i] > 0 ? Color{0.5f, 0.9f, 0.5f, 0.9f} : Color{1, 0.4f, 0.4f, 0.9f};
  }
  fitRate_->text = percent(session->wantedWinRate);
  const TimeFit fit = session->rater.fit();
  if (fit.running) fitText_->text = "fitting: " + std::to_string(fit.played) + " of " + std::to_string(fit.planned) + " games";
  else if (fit.done && fit.timeGiven) fitText_->text = "TimeGiven " + std::to_string(*fit.timeGiven) + " s (set)";
  else if (fit.done) fitText_->text = "not won that often within " + std::to_string(fit.cap) + " s";
  else fitText_->text = "greedy bot, 60 games";
}

void EditorScreen::refreshFindings() {
  const Validation& v = model().validation();
  if (v.findings.empty()) {
    finding1_->text = "The level loads: no fault, no warning.";
    finding1_->color = kGoodText;
    finding2_->text = "";
    return;
  }
  const Finding& f = v.findings[0];
  auto [a, b] = twoLines((f.error ? "Fault: " : "Warning: ") + shortLine(f.text, model().path()), 56);
  // The count of further findings is shown only if the first one leaves the second line free; a
  // long message takes precedence over it.
  if (v.findings.size() > 1 && b.empty()) b = "(and " + std::to_string(v.findings.size() - 1) + " more)";
  finding1_->text = a;
  finding2_->text = b;
  finding1_->color = finding2_->color = f.error ? kFaultText : kWarnText;
}

// Brings the whole screen in line with the model and session, and is to be called after a change
// to either. Nothing else notices an edit: a change made without it stays undrawn and does not
// restart the wait before the next rating.
void EditorScreen::refresh() {
  const EditorModel& m = model();
  title_->text = "Editor: " + fileName(m.path()) + (m.dirty() ? " *" : "");
  status_->text = session->status;
  if (mirror_) mirror_->text = symmetryName(m.symmetry);
  if (!finding1_) {
    finding1_ = &ui::label(*canvas, "Finding1", "", 28, {kLeft, kFindingY, -1}, ui::kWhite, true);
    finding1_->align = TextAlign::Left;
    finding2_ = &ui::label(*canvas, "Finding2", "", 28, {kLeft, kFindingY - 36, -1}, ui::kWhite, false);
    finding2_->align = TextAlign::Left;
  }
  refreshBoard();
  refreshFindings();
  refreshSettings();
  refreshPalette();
  refreshRating();
  // Choosing a tool or a tab also refreshes but leaves the revision alone, so it does not put the
  // rating off.
  if (m.revision() != shownRevision_) {
    shownRevision_ = m.revision();
    changedAtRevision_ = m.revision();
    changedAt_ = engine->scheduler.unscaledTime();
  }
}

// The revision goes along with the level so that the figures can later be told apart from newer
// states. A level that does not load stops the running rating instead. The R key comes straight
// here, so it works when automatic rating is off and also repeats a rating already made.
void EditorScreen::rateNow() {
  EditorModel& m = model();
  const Validation& v = m.validation();
  if (!v.ok()) {
    session->rater.cancel();
    return;
  }
  session->rater.start(*v.level, session->sceneSetup(), m.revision(), session->ratingOptions);
  ratedRevision_ = m.revision();
}

void EditorScreen::fitTime() {
  const Validation& v = model().validation();
  if (!v.ok()) {
    session->status = "mend the fault first";
    return refresh();
  }
  session->rater.fitTime(*v.level, session->sceneSetup(), session->wantedWinRate);
  session->status = "fitting the time...";
  refresh();
}

Routine EditorScreen::watch() {
  // Whether a fit was running at the previous poll. Its result is applied on the change from
  // running to done, so it is written once and does not overwrite later edits of the time.
  bool fitting = false;
  for (;;) {
    co_await waitUnscaled(0.2);
    // A level that stays still for a moment is rated again (the old run is cancelled).
    const bool idle = !engine->input.pointerHeld() && engine->scheduler.unscaledTime() - changedAt_ >= 0.25;
    // Waiting for the pointer to be up keeps a brush drag from starting a rating for each cell. A
    // level that does not load is passed over without being recorded, so it is rated once it is
    // mended.
    if (session->rate && idle && ratedRevision_ != model().revision() && model().validation().ok()) rateNow();
    const TimeFit fit = session->rater.fit();
    if (fitting && fit.done && fit.timeGiven) {
      model().setField("goals", "TimeGiven", *fit.timeGiven);
      // The time limit is switched on with it, because a fitted time means nothing in a level
      // without one. Both edits move the revision, so the level is rated again with the new time
      // if automatic rating is on.
      model().setField("goals", "isTimerGame", true);
      session->status = "time fitted: " + std::to_string(*fit.timeGiven) + " s";
      refresh();
    }
    fitting = fit.running;
    // Runs at each poll even when nothing was edited, so progress and new bars appear while the
    // bots play.
    refreshRating();
  }
}

void EditorScreen::update(double) {
  const Input& in = engine->input;
  EditorModel& m = model();
  bool changed = false;
  if (editingIntro_) {
    // Typing goes to the field; the editor's keys wait until it is done.
    if (in.keyDown(Key::Back)) return editIntro(false, false);
    if (in.keyDown(Key::Enter)) return editIntro(false, true);
    std::string typed;
    for (char c : in.typedText())
      if (c != '\n' && c != '\r' && c != '\t') typed += c;
    if (in.charDown('\b') && !draft_.empty()) {
      // Steps back over continuation bytes to the first byte of the letter. For an e with an acute
      // accent, bytes C3 A9, the cut moves from A9 to C3 and both go.
      std::size_t cut = draft_.size() - 1;
      while (cut > 0 && (static_cast<unsigned char>(draft_[cut]) & 0xC0) == 0x80) --cut;  // a whole UTF-8 letter
      draft_.erase(cut);
      changed = true;
    }
    // The limit is in bytes and is tested before the new text is added.
    if (!typed.empty() && draft_.size() < 400) draft_ += typed, changed = true;
    if (changed) refresh();
    return;
  }
  if (in.keyDown(Key::Back)) {
    session->rater.cancel();
    engine->loadScene(session->backScene);
    return;
  }
  if (in.keyDown(Key::Enter)) play();
  const bool ctrl = in.ctrlHeld(), shift = in.shiftHeld();
  // The letters work without Ctrl, and Shift turns z into redo. An operation reports whether it
  // changed something, so a key with no effect causes no redraw.
  if (in.charDown('z')) changed |= (shift ? m.redo() : m.undo());
  if (in.charDown('y')) changed |= m.redo();
  if (in.charDown('h')) changed |= m.flipLeftRight();
  if (in.charDown('v')) changed |= m.flipUpDown();
  if (in.charDown('t')) changed |= m.turnClockwise();
  // Mirroring is not part of the level and does not move the revision, so the redraw of its button
  // is asked for here.
  if (in.charDown('m')) m.symmetry = Symmetry((int(m.symmetry) + 1) % 4), changed = true;
  if (in.charDown('s')) save();
  if (in.charDown('r')) rateNow();
  if (in.charDown('f')) fitTime();
  if (in.charDown('x') || in.charDown('e')) {
    // Starting from a fresh tool clears the name of the one before; otherwise the eraser tile
    // would not match and would not be framed.
    session->tool = Tool{};
    session->tool.kind = Tool::Kind::Erase;
    changed = true;
  }
  (void)ctrl;
  // The right button erases while held, one undo step per drag.
  bool& erasing = erasing_;
  int &lastX = eraseX_, &lastY = eraseY_;
  if (in.secondaryHeld()) {
    int x = 0, y = 0;
    // The stroke opens on the first frame the button is held, even with the pointer off the board,
    // and is closed by the branch below on the first frame it is up.
    if (!erasing) {
      erasing = true;
      lastX = lastY = -1;
      m.beginStroke();
    }
    if (cellAt(in.pointer(), x, y) && (x != lastX || y != lastY)) {
      lastX = x, lastY = y;
      m.erase(x, y);
      changed = true;
    }
  } else if (erasing) {
    erasing = false;
    m.endStroke();
  }
  // One redraw serves whatever changed during the frame.
  if (changed) refresh();
}

void EditorScreen::save() {
  std::string error;
  // On failure the status line shows the reason given by the model. The refresh also updates the
  // star in the title, which follows the model's dirty state.
  if (model().save(&error)) session->status = "saved " + fileName(model().path());
  else session->status = error;
  refresh();
}

void EditorScreen::play() {
  const Validation& v = model().validation();
  if (!v.ok()) {
    session->status = "mend the fault to play";
    return refresh();
  }
  // The bots would take every core from the game; the rating starts again on return.
  session->rater.cancel();
  // A separate copy of the validated level, so the scene does not depend on the model's cached
  // result, which is worked out again when the level changes.
  session->playing = std::make_shared<const LevelData>(*v.level);
  engine->loadScene(kEditorPlayScene);
}

// While the editor's level plays: the back key returns to the editor, and the player's
// progress is neither changed nor saved (the profile is put back as it was when the scene
// goes, whichever scene comes next).
class PlayGuard : public Component {
public:
  std::shared_ptr<EditorSession> session;
  void update(double) override {
    if (Engine::current().input.keyDown(Key::Back)) Engine::current().loadScene(kEditorScene);
  }
  // Restoring here rather than on the back key covers each way out of the scene. It relies on the
  // profile and data having been kept before the level scene was built.
  void onDestroy() override {
    SaveManager::MyProfile() = session->keptProfile;
    Engine::current().setData(session->keptData);
  }
};

class EditorKey : public Component {
public:
  void update(double) override {
    Engine& e = Engine::current();
    // The key acts only in the main menu, and only if the editor scene has been registered with
    // the engine.
    if (e.input.keyDown(Key::Debug) && e.activeSceneName() == "MainMenu" && e.hasScene(kEditorScene)) e.loadScene(kEditorScene);
  }
};

}  // namespace

// =========================================================================================
// [SECTION] Scenes
// =========================================================================================

void buildEditorScene(Engine& engine, EditorSession& session) {
  SceneObject& canvas = engine.create("Canvas");
  canvas.add<UiCanvas>();
  EditorScreen& screen = canvas.add<EditorScreen>();
  // The three pointers are set before build(), which uses them at once. The session is passed by
  // reference and must outlive the scene.
  screen.session = &session;
  screen.engine = &engine;
  screen.canvas = &canvas;
  screen.build();
}

void registerEditorScenes(Engine& engine, std::shared_ptr<EditorSession> session) {
  // Both scene functions hold the shared pointer, which keeps the session, with its unsaved edits
  // and undo steps, alive between the two scenes.
  engine.registerScene(kEditorScene, [session](Engine& e) { buildEditorScene(e, *session); });
  engine.registerScene(kEditorPlayScene, [session](Engine& e) {
    // Without a level handed over by play() the scene stays empty.
    if (!session->playing) return;
    // Profile and engine data are kept before the level scene is built, so nothing that scene does
    // is in the copy. The data is then cleared for the level to start without any, and the guard
    // puts both back at the end.
    session->keptProfile = SaveManager::MyProfile();
    session->keptData = e.data();
    e.setData(nullptr);
    buildLevelScene(e, *session->playing, session->sceneSetup());
    e.create("EditorPlayGuard").add<PlayGuard>().session = session;
  });
}

void addEditorKey(Engine& engine) {
  SceneObject& o = engine.create("EditorKey");
  // The object survives scene changes, so one call is enough for the key to work each time the
  // main menu comes back.
  o.dontDestroyOnLoad = true;
  o.add<EditorKey>();
}

}  // namespace gf::editor
