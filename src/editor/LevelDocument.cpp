/*
 * Holds a level file as its JSON plus a grid of text tokens, one set per cell, and turns the pair
 * back into file text. Reading fills the grid from either the drawn rows or the flat index lists,
 * then keeps a copy of the grid as it was read. Edits change the grid, and writing compares it
 * with that copy, so that a layer nobody touched keeps the form it had in the file. Everything
 * else in the JSON passes through in its own order.
 */
#include "editor/LevelDocument.h"

#include <algorithm>
#include <sstream>

#include "scenes/LayoutFile.h"
#include "scenes/LevelFile.h"

namespace gf::editor {
namespace {

struct LayerFields {
  const char* rows;   // the drawn form
  const char* flat;   // the flat form's list (and, for panels, pStrength beside it)
  bool inLayout;      // a field of "layout" (else of the file itself)
};

LayerFields fieldsOf(Layer layer) {
  switch (layer) {
    case Layer::Panel: return {"panelRows", "panelArray", true};
    case Layer::Piece: return {"pieceRows", "pieceArray", true};
    case Layer::Colour: return {"colorRows", "colorArray", true};
    case Layer::Board: return {"board", nullptr, false};
  }
  return {"board", nullptr, false};
}

// Any run of blanks separates tokens, so the padding drawRow adds disappears again on reading.
std::vector<std::string> splitTokens(const std::string& row) {
  std::istringstream in(row);
  std::vector<std::string> out;
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

// Tokens padded to `column` characters, one space apart, the row's end trimmed.
std::string drawRow(const std::vector<std::string>& tokens, std::size_t column) {
  std::string row;
  for (std::size_t x = 0; x < tokens.size(); ++x) {
    if (x) row += ' ';
    row += tokens[x];
    // With a column of 2, the tokens "a" and "bb" give "a  bb". A token longer than the column is
    // not cut; it pushes the rest of its row to the right.
    if (tokens[x].size() < column) row.append(column - tokens[x].size(), ' ');
  }
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

// The panelRows mark of the kind at `index` of the file's "panels".
std::string markOf(const Json& json, long long index) {
  const auto panels = json.find("panels");
  // Without a list of kinds only index 0 has a meaning, the empty cell.
  if (panels == json.end() || !panels->is_array()) return index == 0 ? "." : "?";
  if (index < 0 || std::size_t(index) >= panels->size()) return "?";
  const Json& k = (*panels)[std::size_t(index)];
  if (!k.is_object()) return "?";
  if (auto m = k.find("mark"); m != k.end() && m->is_string()) return m->get<std::string>();
  if (auto kind = k.find("kind"); kind != k.end() && kind->is_string()) return std::string(1, usualPanelMark(kind->get<std::string>()));
  return "?";
}

// Rebuilds an object with `key` put in place of `at` (or appended when `at` is absent).
void putInPlaceOf(Json& obj, const std::string& at, const std::string& key, Json value) {
  // The object keeps insertion order and a new key would land at the end, so taking over a
  // position means building it anew. If both names are present, the first one met gives the place
  // and the other is dropped.
  Json out = Json::object();
  bool placed = false;
  for (auto& [k, v] : obj.items()) {
    if (k == at || k == key) {
      if (!placed) out[key] = value;
      placed = true;
      continue;
    }
    out[k] = v;
  }
  if (!placed) out[key] = std::move(value);
  obj = std::move(out);
}

// Rebuilds an object with `key` inserted after `after` (appended when `after` is absent).
void insertAfter(Json& obj, const std::string& after, const std::string& key, Json value) {
  // A key that already exists keeps its own place and only its value changes.
  if (obj.contains(key)) {
    obj[key] = std::move(value);
    return;
  }
  Json out = Json::object();
  bool placed = false;
  for (auto& [k, v] : obj.items()) {
    out[k] = v;
    if (k == after) {
      out[key] = value;
      placed = true;
    }
  }
  if (!placed) out[key] = std::move(value);
  obj = std::move(out);
}

}  // namespace

std::string_view emptyToken(Layer layer) { return layer == Layer::Board ? "?" : "."; }

std::string& tokenOf(CellTokens& c, Layer layer) {
  switch (layer) {
    case Layer::Panel: return c.panel;
    case Layer::Piece: return c.piece;
    case Layer::Colour: return c.colour;
    case Layer::Board: return c.board;
  }
  return c.panel;
}
// The cast lets both overloads share one switch; the other one writes nothing, and the result is
// const again.
const std::string& tokenOf(const CellTokens& c, Layer layer) { return tokenOf(const_cast<CellTokens&>(c), layer); }

std::optional<LevelDocument> LevelDocument::parse(std::string_view text, std::string* error) {
  // With exceptions off, bad text comes back as a discarded value, which is tested before anything
  // else is asked of it.
  Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded() || !j.is_object()) {
    if (error) *error = j.is_discarded() ? "not valid JSON" : "not a JSON object: a level file is {...}";
    return std::nullopt;
  }
  LevelDocument d;
  d.json_ = std::move(j);
  d.readLayers();
  return d;
}

LevelDocument LevelDocument::blank(int width, int height) {
  LevelDocument d;
  d.json_ = Json::object();
  d.json_["comment"] = "";
  d.json_["gameManager"] = Json::object();
  d.readLayers();
  d.readCells_.clear();
  d.readWidth_ = d.readHeight_ = 0;  // nothing was read: every used layer is new
  d.resize(width, height);
  return d;
}

void LevelDocument::readLayers() {
  auto side = [&](const char* key) {
    // A side that is missing or not an integer takes the setting's default; an integer out of
    // range is clamped.
    const Json* v = field("gameManager", key);
    if (v && v->is_number_integer()) return std::clamp(int(v->get<long long>()), kMinBoardSide, kMaxBoardSide);
    return levelSetting("gameManager", key)->byDefault.get<int>();
  };
  width_ = side("boardWidth");
  height_ = side("boardHeight");
  cells_.assign(std::size_t(width_ * height_), CellTokens{});
  const int w = width_, h = height_;
  // contains() is asked first because [] on a missing key would add it to the document.
  const Json* layout = json_.contains("layout") && json_["layout"].is_object() ? &json_["layout"] : nullptr;

  for (Layer layer : kLayers) {
    const LayerFields f = fieldsOf(layer);
    const Json* holder = f.inLayout ? layout : &json_;
    if (!holder) continue;
    if (auto rows = holder->find(f.rows); rows != holder->end() && rows->is_array()) {
      // The file's own column width, so that a redrawn row lines up with the others.
      for (std::size_t c = 1; c <= 4; ++c) {
        // Tries widths 1 to 4 and takes the first that redraws every text row exactly. "L1 .  P"
        // fails at 1, which gives "L1 . P", and fits at 2. If none fits, the column stays as it
        // was.
        bool all = !rows->empty();
        for (const Json& r : *rows) {
          if (!r.is_string()) continue;
          const auto tokens = splitTokens(r.get<std::string>());
          all = all && r.get<std::string>() == drawRow(tokens, c);
        }
        if (all) {
          column_[int(layer)] = c;
          break;
        }
      }
      for (std::size_t i = 0; i < rows->size() && int(i) < h; ++i) {
        if (!(*rows)[i].is_string()) continue;
        const auto tokens = splitTokens((*rows)[i].get<std::string>());
        // The first row in the file is the top of the board, which has the highest y: with h = 9,
        // row 0 is y = 8. Surplus rows and tokens are ignored, and cells a short row does not
        // reach keep their default tokens.
        const int y = h - 1 - int(i);
        for (int x = 0; x < w && std::size_t(x) < tokens.size(); ++x) tokenOf(at(x, y), layer) = tokens[std::size_t(x)];
      }
      // Drawn rows win: the flat list is not looked at when both are present.
      continue;
    }
    if (!f.flat) continue;
    auto flat = holder->find(f.flat);
    if (flat == holder->end() || !flat->is_array()) continue;
    const Json* strength = nullptr;
    if (layer == Layer::Panel)
      if (auto s = holder->find("pStrength"); s != holder->end() && s->is_array()) strength = &*s;
    for (std::size_t i = 0; i < flat->size() && i < std::size_t(w * h); ++i) {
      const Json& e = (*flat)[i];
      if (!e.is_number_integer()) continue;
      const long long v = e.get<long long>();
      // The flat list also runs from the top row: with w = 4 and h = 3, entry 5 is x = 1, y = 1.
      CellTokens& c = at(int(i) % w, h - 1 - int(i) / w);
      if (layer == Layer::Panel) {
        // -1 stands for no strength given. Mark "L" with strength 2 becomes "L2", while strength 0
        // on index 0 adds nothing, so that an empty cell stays "." and not ".0".
        long long s = -1;
        if (strength && i < strength->size() && (*strength)[i].is_number_integer()) s = (*strength)[i].get<long long>();
        c.panel = markOf(json_, v) + (s < 0 || (v == 0 && s == 0) ? "" : std::to_string(s));
      } else if (layer == Layer::Piece) {
        c.piece = v == 0 ? "." : std::to_string(v);
        // By name where the name says which kind: an index would shift with the kind list.
        if (auto pieces = json_.find("pieces"); v > 0 && pieces != json_.end() && pieces->is_array() &&
                                                std::size_t(v) < pieces->size() && (*pieces)[std::size_t(v)].is_object()) {
          const std::string name = (*pieces)[std::size_t(v)].value("kind", "");
          int same = 0;
          // A name shared by two kinds would be ambiguous, so the number is kept unless exactly
          // one entry has it.
          for (const Json& e : *pieces) same += e.is_object() && e.value("kind", "") == name;
          if (!name.empty() && same == 1) c.piece = name;
        }
      } else {
        c.colour = v == 0 ? "." : std::to_string(v);
      }
    }
  }
  // Taken after all layers are filled, since layerChanged measures every later edit against this
  // copy.
  readWidth_ = width_;
  readHeight_ = height_;
  readCells_ = cells_;
}

// A missing section, or one that is not an object, becomes an empty object, so the caller can
// index it at once.
Json& LevelDocument::section(const std::string& name) {
  Json& s = json_[name];
  if (!s.is_object()) s = Json::object();
  return s;
}

// The pointer leads into the document's own JSON, so use it before that JSON is changed.
const Json* LevelDocument::field(std::string_view sectionName, std::string_view key) const {
  auto s = json_.find(std::string(sectionName));
  if (s == json_.end() || !s->is_object()) return nullptr;
  auto f = s->find(std::string(key));
  return f == s->end() ? nullptr : &*f;
}

void LevelDocument::resize(int width, int height) {
  width = std::clamp(width, kMinBoardSide, kMaxBoardSide);
  height = std::clamp(height, kMinBoardSide, kMaxBoardSide);
  std::vector<CellTokens> next(std::size_t(width * height));
  // Cells keep their x and y, so the board grows and shrinks at the right and at the top: from
  // height 3 to 4, the new row is y = 3 and is drawn first.
  for (int y = 0; y < std::min(height, height_); ++y)
    for (int x = 0; x < std::min(width, width_); ++x) next[std::size_t(y * width + x)] = at(x, y);
  setCells(width, height, std::move(next));
}

// The sides are taken as given; resize does the clamping. Cells are ordered by y * width + x, and
// the list is cut or filled with default cells to fit.
void LevelDocument::setCells(int width, int height, std::vector<CellTokens> cells) {
  width_ = width;
  height_ = height;
  cells_ = std::move(cells);
  cells_.resize(std::size_t(width_ * height_));
  Json& gm = section("gameManager");
  if (!gm.contains("boardWidth") || gm["boardWidth"] != width_) gm["boardWidth"] = width_;
  if (!gm.contains("boardHeight") || gm["boardHeight"] != height_) gm["boardHeight"] = height_;
}

bool LevelDocument::layerUsed(Layer layer) const {
  const std::string_view empty = emptyToken(layer);
  return std::any_of(cells_.begin(), cells_.end(), [&](const CellTokens& c) { return tokenOf(c, layer) != empty; });
}

bool LevelDocument::layerChanged(Layer layer) const {
  // A new size changes every layer, as each list has to match the board. The test also keeps the
  // loop below within both lists.
  if (width_ != readWidth_ || height_ != readHeight_ || readCells_.size() != cells_.size()) return true;
  for (std::size_t i = 0; i < cells_.size(); ++i)
    if (tokenOf(cells_[i], layer) != tokenOf(readCells_[i], layer)) return true;
  return false;
}

std::vector<std::string> LevelDocument::rowsOf(Layer layer) const {
  std::size_t column = column_[int(layer)];
  // The column never gets narrower than the one read, but one longer token widens it for the whole
  // layer.
  for (const CellTokens& c : cells_) column = std::max(column, tokenOf(c, layer).size());
  std::vector<std::string> rows;
  for (int y = height_ - 1; y >= 0; --y) {
    std::vector<std::string> tokens;
    for (int x = 0; x < width_; ++x) tokens.push_back(tokenOf(at(x, y), layer));
    rows.push_back(drawRow(tokens, column));
  }
  return rows;
}

std::string LevelDocument::write() const {
  // Works on a copy, so writing leaves the document as it is and can be repeated.
  Json out = json_;
  for (Layer layer : kLayers) {
    if (!layerChanged(layer)) continue;
    const LayerFields f = fieldsOf(layer);
    const bool used = layerUsed(layer);
    if (!f.inLayout) {
      if (!used) out.erase(f.rows);
      else insertAfter(out, "pieces", f.rows, rowsOf(layer));
      continue;
    }
    if (!out.contains("layout") || !out["layout"].is_object()) {
      if (!used) continue;
      // The new section goes after "panels", or after "pieces" where the file has no "panels".
      insertAfter(out, out.contains("panels") ? "panels" : "pieces", "layout", Json::object());
    }
    // Bound only now, because insertAfter rebuilds the whole object and an earlier reference would
    // dangle.
    Json& layout = out["layout"];
    if (!used) {
      layout.erase(f.rows);
      layout.erase(f.flat);
      if (layer == Layer::Panel) layout.erase("pStrength");
    } else {
      // A layer that was flat until now gets its drawn rows at the place of the old list.
      const std::string at = layout.contains(f.rows) ? f.rows : f.flat;
      putInPlaceOf(layout, at, f.rows, rowsOf(layer));
      layout.erase(f.flat);
      // The strengths are part of the panel tokens by now, so the separate list would only repeat
      // them.
      if (layer == Layer::Panel) layout.erase("pStrength");
    }
    // A later layer that needs the section creates it again in its own turn.
    if (layout.empty()) out.erase("layout");
  }
  return renderLevelJson(out);
}

}  // namespace gf::editor
