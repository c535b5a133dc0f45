/*
 * Holds the editing state of one level document and turns tool clicks into the short text tokens
 * that the level file keeps for each cell. Edits run inside change(), which copies the state
 * first, compares afterwards and records history only when something differs. view() goes the
 * other way and reads a cell's tokens back as kinds, strength and colours, which the portal
 * numbering and the Adventure warnings build on. The revision counter ties this together: edits,
 * undo and redo raise it, validation() caches its result by it, and save() notes which one was
 * written. Row y = 0 is the bottom of the board.
 */
#include "editor/EditorModel.h"

#include <cassert>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "engine/EngineTypes.h"
#include "platform/DataFolder.h"
#include "platform/FileRead.h"
#include "scenes/KindTable.h"
#include "scenes/LayoutFile.h"
#include "scenes/LevelScene.h"

namespace gf::editor {
namespace fs = std::filesystem;

namespace {

// The order that lets the kinds of bigger patterns win (a later kind takes a pattern first):
// the kind table's.
int pieceRank(const std::string& kind) {
  const auto& kinds = KindTable::instance().pieces();
  for (std::size_t i = 0; i < kinds.size(); ++i)
    if (kind == kinds[i].name) return int(i);
  return int(kinds.size());
}

// A new kind's entry, as the game's levels write it; a kind the editor does not offer gets
// its name alone.
Json pieceEntry(const std::string& kind, int colours) {
  Json e = Json::object();
  e["kind"] = kind;
  const PieceKind* k = KindTable::instance().piece(kind);
  if (!k || k->label.empty()) return e;
  e["scorePerCube"] = k->scorePerCube;
  // A kind with a skin count of its own keeps it; a count of 0 means one skin for each colour of
  // the level.
  e["skins"] = k->skins > 0 ? k->skins : colours;
  if (k->keeper) {
    // Kept through reshuffles and never blown up: a treasure leaves only on a goal cell.
    e["isSpecial"] = true, e["ignoreReset"] = true, e["isDestructible"] = false;
  }
  return e;
}

// The kind as it comes: whether its cells hold a piece, its default strength.
const PanelDefinition* panelAsItComes(const std::string& kind) { return KindTable::instance().panelAsItComes(kind); }

// A kind the table does not know counts as holding a piece, so painting it leaves the cell's piece
// and gem alone.
bool holdsNoPiece(const std::string& panelKind) {
  const PanelDefinition* k = panelAsItComes(panelKind);
  return k && !k->hasStartingPiece;
}

// Splits a panel token into its mark and strength (-1: none given; -2: not a strength).
std::pair<std::string, int> splitPanelToken(const std::string& t) {
  if (t.empty()) return {".", -1};
  const std::string mark = t.substr(0, 1);
  if (t.size() == 1) return {mark, -1};
  int s = 0;
  for (std::size_t k = 1; k < t.size(); ++k) {
    if (!std::isdigit(static_cast<unsigned char>(t[k]))) return {mark, -2};
    // The cap at 1000 on each digit keeps a long run of digits from overflowing the int.
    s = std::min(s * 10 + (t[k] - '0'), 1000);
  }
  return {mark, s};
}

// Adventure boards meet every gravity: the editor's own warnings for them.
void adventureFindings(const EditorModel& m, std::vector<Finding>& out) {
  const LevelDocument& d = m.document();
  const int w = d.width(), h = d.height();
  std::vector<Cell> asymmetric, onEdge, besideAnother, portals;
  auto kindAt = [&](int x, int y) { return m.view(x, y).panelKind; };
  auto blocking = [&](int x, int y) {
    const std::string k = kindAt(x, y);
    return k == "RockPanel" || k == "FrostPanel";
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::string& t = d.at(x, y).panel;
      // Each cell is compared with its left-right and its up-down partner; on a board 8 wide, x =
      // 1 pairs with x = 6. It is the token text that is compared, and both cells of an unequal
      // pair get listed. On an odd board the middle line is its own partner.
      if (t != d.at(w - 1 - x, y).panel || t != d.at(x, h - 1 - y).panel) asymmetric.push_back({x, y});
      const std::string k = kindAt(x, y);
      if (k == "PortalA" || k == "PortalB") portals.push_back({x, y});
      if (!blocking(x, y)) continue;
      // Which edge is the entry and which is the floor depends on gravity, so all four edges
      // count.
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) onEdge.push_back({x, y});
      // All four sides are looked at, so both cells of a touching pair are listed; diagonal
      // neighbours do not count. The bounds are tested before each lookup.
      if ((x + 1 < w && blocking(x + 1, y)) || (y + 1 < h && blocking(x, y + 1)) || (x > 0 && blocking(x - 1, y)) ||
          (y > 0 && blocking(x, y - 1)))
        besideAnother.push_back({x, y});
    }
  // The false that opens each finding below marks a warning; validation() passes true for a level
  // that fails to load.
  const std::string file = m.path();
  if (!asymmetric.empty())
    out.push_back({false, file + ": Adventure: the panels are not mirrored across both middle lines; under some gravity the board plays unlike the others", asymmetric});
  if (!onEdge.empty())
    out.push_back({false, file + ": Adventure: a rock or frost on an edge stands at the entry or on the floor under some gravity", onEdge});
  if (!besideAnother.empty())
    out.push_back({false, file + ": Adventure: rocks or frost side by side wall cells in (gems slide past a single one only)", besideAnother});
  if (!portals.empty())
    out.push_back({false, file + ": Adventure: a portal pair leads somewhere useful under one gravity only", portals});
}

}  // namespace

// Finds the cells a loader message speaks of, so that a finding can point at them on the board.
// The form "cell [3, 4]" is searched first, through the whole message; only if it gives no cell is
// the row and token form tried. Cells outside the board and repeats are dropped, and a message
// that names no cell gives an empty list.
std::vector<Cell> cellsNamedIn(const std::string& message, int width, int height) {
  std::vector<Cell> out;
  auto add = [&](int x, int y) {
    if (x >= 0 && y >= 0 && x < width && y < height && std::find(out.begin(), out.end(), Cell{x, y}) == out.end())
      out.push_back({x, y});
  };
  // Reads digits from position i and leaves i just behind them, never past the end of the message,
  // so the compare() calls that follow cannot throw. The cap at 100000 prevents overflow.
  auto numberAt = [&](std::size_t& i, int& v) {
    if (i >= message.size() || !std::isdigit(static_cast<unsigned char>(message[i]))) return false;
    v = 0;
    while (i < message.size() && std::isdigit(static_cast<unsigned char>(message[i]))) v = std::min(v * 10 + (message[i++] - '0'), 100000);
    return true;
  };
  for (std::size_t at = message.find("cell ["); at != std::string::npos; at = message.find("cell [", at + 1)) {
    // 6 is the length of "cell [".
    std::size_t i = at + 6;
    int x = 0, y = 0;
    if (!numberAt(i, x) || message.compare(i, 2, ", ") != 0) continue;
    i += 2;
    if (numberAt(i, y) && i < message.size() && message[i] == ']') add(x, y);
  }
  if (!out.empty()) return out;
  // "board[2]: token 3" and "layout.pieceRows[2]: token 3": row 2 from the top, column 3 from 1.
  for (const char* key : {"board[", "Rows["}) {
    std::size_t at = message.find(key);
    if (at == std::string::npos) continue;
    std::size_t i = at + std::char_traits<char>::length(key);
    int row = 0, token = 0;
    if (!numberAt(i, row) || message.compare(i, 9, "]: token ") != 0) continue;
    i += 9;
    // Tokens count from 1 and rows from the top, while x counts from 0 and y from the bottom. On a
    // board 8 high, "board[2]: token 3" becomes x = 2, y = 5. A token 0 becomes x = -1, which
    // add() drops.
    if (numberAt(i, token)) add(token - 1, height - 1 - row);
  }
  return out;
}

EditorModel::EditorModel(LevelDocument document, std::string path) : doc_(std::move(document)), path_(std::move(path)) {}

template <class F>
bool EditorModel::change(F&& f) {
  State before{doc_, openPortal_};
  f();
  if (doc_ == before.doc && openPortal_ == before.openPortal) return false;
  // Inside a stroke only the first real change stores a state; later ones still raise the
  // revision. A stroke that changes nothing leaves no undo step.
  if (inStroke_) {
    if (!strokeChanged_) {
      // The whole stroke is one step: the state before its first change.
      undo_.push_back(std::move(before));
      strokeChanged_ = true;
    }
  } else {
    undo_.push_back(std::move(before));
  }
  // The oldest state is dropped once the history exceeds its depth.
  if (undo_.size() > kUndoDepth) undo_.erase(undo_.begin());
  // The redo states continue from a history that this change has just left, so they no longer fit.
  redo_.clear();
  ++revision_;
  return true;
}

void EditorModel::beginStroke() {
  inStroke_ = true;
  strokeChanged_ = false;
}
void EditorModel::endStroke() { inStroke_ = false; }

// Puts the present state on the redo stack before it is overwritten, so redo() can come back to
// it. The revision goes up, not back, so validation() does not take its cached result for the
// restored document.
bool EditorModel::undo() {
  if (undo_.empty()) return false;
  redo_.push_back({doc_, openPortal_});
  doc_ = std::move(undo_.back().doc);
  openPortal_ = undo_.back().openPortal;
  undo_.pop_back();
  ++revision_;
  return true;
}

// The mirror of undo(). It needs no depth check, as it only returns steps that undo() took off the
// undo stack.
bool EditorModel::redo() {
  if (redo_.empty()) return false;
  undo_.push_back({doc_, openPortal_});
  doc_ = std::move(redo_.back().doc);
  openPortal_ = redo_.back().openPortal;
  redo_.pop_back();
  ++revision_;
  return true;
}

// An entry's own "mark" goes before the usual mark of its kind. Without a "panels" list the level
// has a single kind at index 0 with the mark "."; an index out of range or an unusable entry gives
// "?".
std::string EditorModel::markOfIndex(int index) const {
  const Json* panels = doc_.json().contains("panels") ? &doc_.json()["panels"] : nullptr;
  if (!panels || !panels->is_array()) return index == 0 ? "." : "?";
  if (index < 0 || std::size_t(index) >= panels->size() || !(*panels)[std::size_t(index)].is_object()) return "?";
  const Json& e = (*panels)[std::size_t(index)];
  if (e.contains("mark") && e["mark"].is_string()) return e["mark"].get<std::string>();
  if (e.contains("kind") && e["kind"].is_string()) return std::string(1, usualPanelMark(e["kind"].get<std::string>()));
  return "?";
}

// Gives the kind's place in "panels" and adds the kind at the end if it is new, so the indexes of
// present entries stay the same. This may replace the whole JSON object: references into it taken
// before the call must not be used after it.
int EditorModel::panelIndex(const std::string& kind) {
  Json& j = doc_.json();
  if (!j.contains("panels") || !j["panels"].is_array()) {
    // view() reads a level without a list as having BasicPanel alone, so the new list begins with
    // that kind.
    Json list = Json::array({Json{{"kind", "BasicPanel"}}});
    // Where the game's levels have it: after the piece kinds.
    Json out = Json::object();
    bool placed = false;
    for (auto& [k, v] : j.items()) {
      if (k == "panels") continue;
      out[k] = v;
      // With neither "pieces" nor "gameManager" in the level, the list goes to the end.
      if (k == "pieces" || (k == "gameManager" && !j.contains("pieces"))) out["panels"] = list, placed = true;
    }
    if (!placed) out["panels"] = list;
    j = std::move(out);
  }
  Json& panels = j["panels"];
  for (std::size_t i = 0; i < panels.size(); ++i)
    if (panels[i].is_object() && panels[i].value("kind", "") == kind) return int(i);
  panels.push_back(Json{{"kind", kind}});
  return int(panels.size() - 1);
}

std::string EditorModel::panelToken(const std::string& kind, int strength) {
  // This must come first: it may add the entry that the mark and the reference below are read
  // from.
  const int index = panelIndex(kind);
  const std::string mark = markOfIndex(index);
  const Json& e = doc_.json()["panels"][std::size_t(index)];
  // A portal's strength is its pair number, so it is written out even where it equals a default.
  if (kind == "PortalA" || kind == "PortalB") return mark + std::to_string(std::max(strength, 0));
  // A mark alone takes the kind's default strength: the level's, else the kind's own (1 for
  // obstacles, 0 otherwise).
  const PanelDefinition* own = panelAsItComes(kind);
  const int ownStrength = own ? own->defaultStrength : 0;
  const int byDefault = e.contains("defaultStrength") && e["defaultStrength"].is_number_integer()
                            ? e["defaultStrength"].get<int>()
                            : ownStrength;
  // A kind whose own strength is 0, in a level that sets no default for it, gets its mark alone
  // whatever strength was asked for.
  if (ownStrength == 0 && !e.contains("defaultStrength")) return mark;
  // With a default of 1, strength 1 gives the bare mark and strength 3 gives the mark followed by
  // "3".
  return strength == byDefault ? mark : mark + std::to_string(strength);
}

// The lowest number from 1 up that neither an entrance nor an exit uses: with 1 and 3 on the board
// it is 2. Starting at 1 leaves 0 free to mean that no portal is open.
int EditorModel::freePortalNumber() const {
  std::set<int> used;
  for (int y = 0; y < doc_.height(); ++y)
    for (int x = 0; x < doc_.width(); ++x) {
      const CellView v = view(x, y);
      if (v.panelKind == "PortalA" || v.panelKind == "PortalB") used.insert(v.strength);
    }
  int n = 1;
  while (used.count(n)) ++n;
  return n;
}

void EditorModel::keepPieceOff(CellTokens& c) const {
  // A cell that holds no piece takes neither a preset piece nor a gem of the board.
  c.piece = ".";
  c.board = "?";
}

// Applies the tool to one cell without mirroring. False means that the tool had nothing to do
// there, for example off the board; paint() relies on change() instead of this result.
bool EditorModel::paintOne(int x, int y, const Tool& tool) {
  if (!doc_.contains(x, y)) return false;
  switch (tool.kind) {
    case Tool::Kind::Erase: doc_.at(x, y) = CellTokens{}; return true;
    case Tool::Kind::Panel: {
      if (tool.name.empty()) return false;
      // The token is made before the cell is touched, since making it may add the kind to
      // "panels".
      const std::string token = panelToken(tool.name, std::clamp(tool.strength, 0, PanelKindData::kMaxStrength));
      CellTokens& c = doc_.at(x, y);
      c.panel = token;
      if (holdsNoPiece(tool.name)) keepPieceOff(c);
      return true;
    }
    case Tool::Kind::Portal: {
      // Portals are placed in two clicks. The first puts PortalA with a free number and remembers
      // that number; the second puts PortalB with the same number and closes the pair.
      const bool exit = openPortal_ > 0;
      const int n = exit ? openPortal_ : freePortalNumber();
      doc_.at(x, y).panel = panelToken(exit ? "PortalB" : "PortalA", n);
      openPortal_ = exit ? 0 : n;
      return true;
    }
    case Tool::Kind::Piece: {
      CellTokens& c = doc_.at(x, y);
      // The level's ordinary gems need no preset, so choosing NormalPiece clears the one on the
      // cell.
      if (tool.name.empty() || tool.name == "NormalPiece") {
        c.piece = ".";
        return true;
      }
      setPieceKind(tool.name, true);
      c.piece = tool.name;
      return true;
    }
    case Tool::Kind::Colour: {
      CellTokens& c = doc_.at(x, y);
      const char letter = kColourLetters[std::size_t(std::clamp(tool.colour, 0, 8))];
      const std::size_t colon = c.board.find(':');
      // Only the colour in front of the colon changes; a kind named behind it stays. With the
      // letter L, "3:Name" becomes "L:Name" and "?" becomes "L".
      c.board = std::string(1, letter) + (colon == std::string::npos ? "" : c.board.substr(colon));
      return true;
    }
    case Tool::Kind::TreasureGoal: {
      // 0 is UP, 1 DOWN, 2 LEFT and 3 RIGHT. A value that is not text, or an unknown word, counts
      // as DOWN.
      const int gravity = [&] {
        const Json g = setting("gameManager", "currentGravity");
        const std::string s = g.is_string() ? g.get<std::string>() : "DOWN";
        return s == "UP" ? 0 : s == "LEFT" ? 2 : s == "RIGHT" ? 3 : 1;
      }();
      // Only a click on the edge that gravity points to counts; elsewhere along stays -1 and
      // nothing changes.
      int along = -1;
      if (gravity == 1 && y == 0) along = x;
      if (gravity == 0 && y == doc_.height() - 1) along = x;
      if (gravity == 2 && x == 0) along = y;
      if (gravity == 3 && x == doc_.width() - 1) along = y;
      if (along < 0) return false;
      // The goal is stored as a count of cells from the start of the edge, so a click at x = 3
      // under DOWN stores 4 and makes cells 0 to 3 the goal. treasureGoalCells() reads it back the
      // same way.
      doc_.section("goals")["treasureGoal"] = along + 1;
      return true;
    }
  }
  return false;
}

bool EditorModel::paint(int x, int y, const Tool& tool) {
  return change([&] {
    const int w = doc_.width(), h = doc_.height();
    std::vector<Cell> at{{x, y}};
    // Portals come in pairs and the goal edge is one row: neither is mirrored.
    if (tool.kind != Tool::Kind::Portal && tool.kind != Tool::Kind::TreasureGoal) {
      if (symmetry == Symmetry::LeftRight || symmetry == Symmetry::Both) at.push_back({w - 1 - x, y});
      if (symmetry == Symmetry::UpDown || symmetry == Symmetry::Both) at.push_back({x, h - 1 - y});
      if (symmetry == Symmetry::Both) at.push_back({w - 1 - x, h - 1 - y});
    }
    std::vector<Cell> done;
    for (const Cell& c : at) {
      // On a middle line a cell is its own mirror image: with width 9, x = 4 maps to 4. Such a
      // cell is painted once.
      if (std::find(done.begin(), done.end(), c) != done.end()) continue;
      done.push_back(c);
      paintOne(c.x, c.y, tool);
    }
  });
}

bool EditorModel::erase(int x, int y) {
  Tool t;
  t.kind = Tool::Kind::Erase;
  return paint(x, y, t);
}

bool EditorModel::resize(int width, int height) {
  return change([&] {
    doc_.resize(width, height);
    // Nothing stays open across a resize that may have cut its entrance off.
    openPortal_ = 0;
  });
}

// Mode 0 mirrors left to right, 1 mirrors top to bottom and 2 makes a quarter turn, which swaps
// width and height. The cells go into a fresh array, because moving them in place would overwrite
// cells not yet read. An open portal stays open, since it is remembered by number and not by
// place.
bool EditorModel::flipOrTurn(int mode) {
  return change([&] {
    const int w = doc_.width(), h = doc_.height();
    const int nw = mode == 2 ? h : w, nh = mode == 2 ? w : h;
    std::vector<CellTokens> next(std::size_t(nw * nh));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int nx = x, ny = y;
        if (mode == 0) nx = w - 1 - x;
        if (mode == 1) ny = h - 1 - y;
        // On a board 3 wide and 2 high the top left cell (0, 1) goes to (1, 2), the top right of
        // the new board, which is 2 wide and 3 high.
        if (mode == 2) nx = y, ny = w - 1 - x;  // clockwise as seen on screen: the top row becomes the right column
        next[std::size_t(ny * nw + nx)] = doc_.at(x, y);
      }
    doc_.setCells(nw, nh, std::move(next));
  });
}

bool EditorModel::flipLeftRight() { return flipOrTurn(0); }
bool EditorModel::flipUpDown() { return flipOrTurn(1); }
bool EditorModel::turnClockwise() { return flipOrTurn(2); }

// A null value removes the key, so setting() falls back to the default again. Removing from a
// section that does not exist does not create it.
bool EditorModel::setField(const std::string& section, const std::string& key, const Json& value) {
  return change([&] {
    if (value.is_null()) {
      if (doc_.json().contains(section) && doc_.json()[section].is_object()) doc_.json()[section].erase(key);
      return;
    }
    Json& s = doc_.section(section);
    if (!s.contains(key) || s[key] != value) s[key] = value;
  });
}

Json EditorModel::fieldOr(const std::string& section, const std::string& key, const Json& fallback) const {
  const Json* f = doc_.field(section, key);
  return f ? *f : fallback;
}

// The level's own value, else the default from the level-file table. A name that the table lacks
// is a mistake in the calling code: it stops on the assert, or gives null where asserts are
// compiled out.
Json EditorModel::setting(const std::string& section, const std::string& key) const {
  if (const Json* f = doc_.field(section, key)) return *f;
  const std::optional<LevelSetting> s = levelSetting(section, key);
  assert(s && "a setting that no level-file table has");
  return s ? Json(s->byDefault) : Json(nullptr);
}

bool EditorModel::setComment(const std::string& text) {
  return change([&] { doc_.json()["comment"] = text; });
}

// A level without a "pieces" list counts as having NormalPiece only.
bool EditorModel::hasPieceKind(const std::string& kind) const {
  const Json& j = doc_.json();
  if (!j.contains("pieces") || !j["pieces"].is_array()) return kind == "NormalPiece";
  for (const Json& e : j["pieces"])
    if (e.is_object() && e.value("kind", "") == kind) return true;
  return false;
}

bool EditorModel::setPieceKind(const std::string& kind, bool present) {
  if (kind == "NormalPiece") return false;  // the first kind stays: it is the level's gems
  return change([&] {
    Json& j = doc_.json();
    if (!j.contains("pieces") || !j["pieces"].is_array()) {
      // Without a list there is nothing to remove, so none is created.
      if (!present) return;
      Json out = Json::object();
      bool placed = false;
      for (auto& [k, v] : j.items()) {
        out[k] = v;
        // The document still holds the old object here, so colourCount() reads the level's own
        // setting while the new one is built.
        if (k == "gameManager") out["pieces"] = Json::array({pieceEntry("NormalPiece", colourCount())}), placed = true;
      }
      if (!placed) out["pieces"] = Json::array({pieceEntry("NormalPiece", colourCount())});
      j = std::move(out);
    }
    Json& list = j["pieces"];
    if (!present) {
      Json kept = Json::array();
      for (Json& e : list)
        if (!(e.is_object() && e.value("kind", "") == kind)) kept.push_back(e);
      list = std::move(kept);
      return;
    }
    if (hasPieceKind(kind)) return;
    std::size_t at = list.size();
    // The new entry goes before the first one of higher rank: rank 2 goes between ranks 1 and 3.
    // The search starts at 1 so that the first entry, whose skins colourCount() reads, stays in
    // front.
    for (std::size_t i = 1; i < list.size(); ++i)
      if (list[i].is_object() && pieceRank(list[i].value("kind", "")) > pieceRank(kind)) {
        at = i;
        break;
      }
    list.insert(list.begin() + std::ptrdiff_t(at), pieceEntry(kind, colourCount()));
  });
}

// Changes the first entry of the kind and holds the score within 0 to 1000000. A kind that is not
// listed is not added, and the result is then false.
bool EditorModel::setScore(const std::string& kind, int scorePerCube) {
  return change([&] {
    Json& j = doc_.json();
    if (!j.contains("pieces") || !j["pieces"].is_array()) return;
    for (Json& e : j["pieces"])
      if (e.is_object() && e.value("kind", "") == kind) {
        e["scorePerCube"] = std::clamp(scorePerCube, 0, 1000000);
        return;
      }
  });
}

// The smaller of the active colour count and the skins of the first piece kind: 6 active colours
// with 5 skins give 5. The result is held to 1 to 9, matching the colour indexes 0 to 8 used for
// painting.
int EditorModel::colourCount() const {
  const Json n = setting("gameManager", "NumOfActiveType");
  int colours = n.is_number_integer() ? n.get<int>() : GameSettings{}.NumOfActiveType;
  const Json& j = doc_.json();
  if (j.contains("pieces") && j["pieces"].is_array() && !j["pieces"].empty() && j["pieces"][0].is_object()) {
    const Json& first = j["pieces"][0];
    if (first.contains("skins") && first["skins"].is_number_integer()) colours = std::min(colours, first["skins"].get<int>());
  }
  return std::clamp(colours, 1, 9);
}

// Reads one cell's tokens as the level means them. A cell off the board gives an untouched
// CellView, and a panel mark that no entry has leaves the panel kind empty.
EditorModel::CellView EditorModel::view(int x, int y) const {
  CellView v;
  if (!doc_.contains(x, y)) return v;
  const CellTokens& c = doc_.at(x, y);
  const auto [mark, strength] = splitPanelToken(c.panel);
  const Json& j = doc_.json();
  const bool listed = j.contains("panels") && j["panels"].is_array();
  const std::size_t kinds = listed ? j["panels"].size() : 1;
  for (std::size_t i = 0; i < kinds; ++i) {
    // The first entry with the mark wins, even if a later one has the same mark.
    if (markOfIndex(int(i)) != mark) continue;
    v.panelKind = listed ? j["panels"][i].value("kind", "") : "BasicPanel";
    int byDefault = 0;
    // A mark without a number takes the level's default strength for the kind, then the kind's
    // own, then 1 for a kind the table does not know.
    if (listed && j["panels"][i].contains("defaultStrength") && j["panels"][i]["defaultStrength"].is_number_integer())
      byDefault = j["panels"][i]["defaultStrength"].get<int>();
    else if (const PanelDefinition* own = panelAsItComes(v.panelKind))
      byDefault = own->defaultStrength;
    else
      byDefault = 1;
    v.strength = strength >= 0 ? strength : byDefault;
    break;
  }
  // A strength that is not a number makes the token unreadable, so no kind is reported even though
  // the mark matched.
  if (strength == -2) v.panelKind.clear();
  // The preset piece: a kind by name or by its index in "pieces".
  const Json* pieces = j.contains("pieces") && j["pieces"].is_array() ? &j["pieces"] : nullptr;
  // Both "." and "0" mean no preset. A token "2" gives the name of the entry at index 2, and one
  // that matches nothing is returned as it stands.
  auto kindNamed = [&](const std::string& t) -> std::string {
    if (t.empty() || t == "." || t == "0") return {};
    if (pieces) {
      for (std::size_t i = 0; i < pieces->size(); ++i)
        if ((*pieces)[i].is_object() && ((*pieces)[i].value("kind", "") == t || std::to_string(i) == t))
          return (*pieces)[i].value("kind", "");
    }
    return t;
  };
  v.pieceKind = kindNamed(c.piece);
  if (c.board != "?" && !c.board.empty()) {
    const char ch = c.board[0];
    // The colour may be written as a digit from 0 to 8 or as a letter, whose position in
    // kColourLetters is the same index.
    if (ch >= '0' && ch <= '8') v.boardColour = ch - '0';
    else if (auto at = kColourLetters.find(ch); at != std::string_view::npos) v.boardColour = int(at);
    if (const std::size_t colon = c.board.find(':'); colon != std::string::npos) v.boardKind = kindNamed(c.board.substr(colon + 1));
  }
  if (c.colour.size() == 1 && std::isdigit(static_cast<unsigned char>(c.colour[0]))) v.colourGroup = c.colour[0] - '0';
  return v;
}

// Lists the goal cells along the edge that gravity points to, counted from its start: a count of 4
// under DOWN gives (0, 0) to (3, 0). The list is empty unless the treasure goal is switched on,
// and a count longer than the edge is cut at the board.
std::vector<Cell> EditorModel::treasureGoalCells() const {
  std::vector<Cell> out;
  const Json on = setting("goals", "isTreasureGame");
  const Json n = setting("goals", "treasureGoal");
  if (!on.is_boolean() || !on.get<bool>() || !n.is_number_integer()) return out;
  const Json g = setting("gameManager", "currentGravity");
  const std::string s = g.is_string() ? g.get<std::string>() : "DOWN";
  const int w = doc_.width(), h = doc_.height();
  for (int i = 0; i < n.get<int>(); ++i) {
    Cell c{i, 0};
    if (s == "UP") c = {i, h - 1};
    if (s == "LEFT") c = {0, i};
    if (s == "RIGHT") c = {w - 1, i};
    if (doc_.contains(c.x, c.y)) out.push_back(c);
  }
  return out;
}

// Parses again only when the revision has moved since the last call, so repeated calls are cheap.
// The reference points at the cache, whose contents the next call after an edit replaces.
const Validation& EditorModel::validation() {
  if (validatedRevision_ == revision_) return validation_;
  validatedRevision_ = revision_;
  validation_ = {};
  // This is the same text that save() writes, so the findings apply to the file as it would be
  // saved.
  LevelLoad load = parseLevel(text(), path_, isPieceKindName);
  const int w = doc_.width(), h = doc_.height();
  if (!load.ok()) {
    validation_.findings.push_back({true, load.error, cellsNamedIn(load.error, w, h)});
  } else {
    for (const std::string& warning : load.level->warnings) validation_.findings.push_back({false, warning, cellsNamedIn(warning, w, h)});
    // The level is moved out last, after its warnings have been read; when loading fails there is
    // only the error and no level.
    validation_.level = std::move(load.level);
  }
  const Json mode = fieldOr("level", "mode", "");
  const bool adventure = (mode.is_string() && mode.get<std::string>() == "Adventure") ||
                         (!mode.is_string() && levelPlaceOf(path_).setup.mode == ModeGame::Adventure);
  if (adventure) adventureFindings(*this, validation_.findings);
  return validation_;
}

bool EditorModel::save(std::string* error) {
  // Made absolute first, because a bare file name has no parent folder to write into.
  const fs::path p = fs::absolute(fs::path(path_));
  DataFolder folder(p.parent_path());
  if (!folder.writeAtomically(p.filename().string(), text())) {
    if (error) *error = "cannot save " + path_ + " (the old file is kept; see the log)";
    return false;
  }
  // Noted only after the write succeeded, so a failed save does not count the revision as saved.
  savedRevision_ = revision_;
  return true;
}

// Opens a level for editing, or starts a new one if the file does not exist. A file that cannot be
// read or parsed gives nullopt, with the reason in *error if the caller passed one.
std::optional<EditorModel> openForEditing(const std::string& path, std::string* error) {
  FileRead file = readRegularFile(path, kLevelFileLimit);
  // A missing file is handled before the general error check, because here it is no error. The
  // blank 8 by 8 level exists only in memory until save() is called.
  if (file.missing) {
    LevelDocument d = LevelDocument::blank(8, 8);
    Json& j = d.json();
    j["comment"] = "A new level.";
    j["gameManager"]["NumOfActiveType"] = 6;
    j["goals"] = Json{{"isTimerGame", true}, {"TimeGiven", 120}, {"isScoreGame", true}, {"scoreToReach", 3000}};
    return EditorModel(std::move(d), path);
  }
  if (!file.ok()) {
    if (error) *error = path + ": " + file.error;
    return std::nullopt;
  }
  const std::string& text = *file.bytes;
  std::string why;
  std::optional<LevelDocument> d = LevelDocument::parse(text, &why);
  if (!d) {
    if (error) *error = path + ": " + why;
    return std::nullopt;
  }
  return EditorModel(std::move(*d), path);
}

}  // namespace gf::editor
