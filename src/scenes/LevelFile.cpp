#include "scenes/LevelFile.h"

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"  // kColourLetters
#include "platform/FileRead.h"
#include "platform/TextClip.h"
#include "scenes/LevelReader.h"

namespace gf {
namespace {
using nlohmann::json;

constexpr int kMaxKinds = 32;
constexpr int kMaxScorePerCube = 1000000;
void readPieces(LevelReader& reader, const json& list, const KindNameTest& knownKind, std::vector<PieceKindData>& out) {
  if (!list.is_array() || list.empty() || list.size() > std::size_t(kMaxKinds)) {
    reader.fail("pieces", "a list of 1 to " + std::to_string(kMaxKinds) + " piece kinds", &list);
    return;
  }
  out.clear();
  for (std::size_t i = 0; i < list.size() && !reader.failed(); ++i) {
    const std::string path = "pieces[" + std::to_string(i) + "]";
    ObjectReader r(reader, list[i], path);
    PieceKindData k;
    const json* kind = r.take("kind");
    if (r.ok()) {
      if (!kind || !kind->is_string()) {
        reader.fail(r.pathOf("kind"), "the name of a piece kind, e.g. \"NormalPiece\"", kind);
      } else {
        k.kind = kind->get<std::string>();
        if (knownKind && !knownKind(k.kind))
          reader.failWith(r.pathOf("kind"), "no piece kind is called " + quoteText(k.kind));
      }
    }
    r.integer("scorePerCube", k.scorePerCube, 0, kMaxScorePerCube);
    r.boolean("isSpecial", k.isSpecial);
    r.boolean("ignoreReset", k.ignoreReset);
    r.boolean("createdByMatch", k.createdByMatch);
    r.boolean("isDestructible", k.isDestructible);
    r.boolean("allowGravity", k.allowGravity);
    r.integer("skins", k.skins, 1, PieceKindData::kMaxColours);
    r.finish();
    out.push_back(std::move(k));
  }
}

// Reads one token of the board: "?", or a colour (letter or digit) with an optional
// ":Kind" (a kind's name or its index in "pieces"). Returns an error text, empty when fine.
std::string readToken(std::string_view token, const LevelData& level, PresetCell& cell) {
  if (token == "?") {
    cell.keep = true;
    return {};
  }
  cell.keep = false;
  const std::size_t colon = token.find(':');
  const std::string_view colourPart = token.substr(0, colon);
  const int colours = level.colourCount();
  std::string letters;
  for (int c = 0; c < colours; ++c) letters += std::string(c ? " " : "") + kColourLetters[std::size_t(c)];
  const std::string colourHelp = "expected a colour of this level (" + letters + ", or a digit from 0 to " +
                                 std::to_string(colours - 1) + "), optionally followed by \":KindName\", or \"?\"";
  int colour = -1;
  if (colourPart.size() == 1) {
    const char ch = colourPart[0];
    if (ch >= '0' && ch <= '8') colour = ch - '0';
    const std::size_t at = kColourLetters.find(ch);
    if (at != std::string_view::npos) colour = int(at);
  }
  if (colour < 0 || colour >= colours) return colourHelp;
  cell.colour = colour;
  cell.kind = 0;
  if (colon == std::string_view::npos) return {};
  const std::string_view kindPart = token.substr(colon + 1);
  bool found = false;
  for (std::size_t i = 0; i < level.pieces.size() && !found; ++i)
    if (level.pieces[i].kind == kindPart || std::to_string(i) == kindPart) {
      cell.kind = int(i);
      found = true;
    }
  if (!found) {
    std::string names;
    for (std::size_t i = 0; i < level.pieces.size(); ++i) names += (i ? ", " : "") + level.pieces[i].kind;
    return "expected after \":\" a kind of this level's \"pieces\" (" + names + ") or its index";
  }
  const int kindColours = level.pieces[std::size_t(cell.kind)].skins;
  if (colour >= kindColours)
    return "expected a colour from 0 to " + std::to_string(kindColours - 1) + ": kind " +
           level.pieces[std::size_t(cell.kind)].kind + " has " + std::to_string(kindColours) + " skins";
  return {};
}

void readBoard(LevelReader& reader, const json& rows, LevelData& level) {
  const int w = level.gameManager.boardWidth, h = level.gameManager.boardHeight;
  const std::string shape = std::to_string(h) + " rows (gameManager.boardHeight) of " + std::to_string(w) +
                            " tokens (gameManager.boardWidth), top row first";
  if (!rows.is_array()) return reader.fail("board", "a list of " + shape, &rows);
  if (rows.size() != std::size_t(h))
    return reader.failWith("board", "expected " + shape + ", found " + std::to_string(rows.size()) +
                                        (rows.size() == 1 ? " row" : " rows"));
  BoardPreset board;
  board.width = w;
  board.height = h;
  board.cells.resize(std::size_t(w * h));
  for (int i = 0; i < h; ++i) {
    const std::string path = "board[" + std::to_string(i) + "]";
    const json& row = rows[std::size_t(i)];
    if (!row.is_string()) return reader.fail(path, "a row of tokens in double quotes, like \"R G B\"", &row);
    std::istringstream in(row.get<std::string>());
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);
    if (tokens.size() != std::size_t(w))
      return reader.failWith(path, "expected " + std::to_string(w) + " tokens (gameManager.boardWidth), found " +
                                       std::to_string(tokens.size()));
    const int y = h - 1 - i;  // the file shows the board as a player sees it
    for (int x = 0; x < w; ++x) {
      const std::string problem = readToken(tokens[std::size_t(x)], level, board.at(x, y));
      if (!problem.empty())
        return reader.failWith(path, "token " + std::to_string(x + 1) + " " + quoteText(tokens[std::size_t(x)]) + ": " + problem);
    }
  }
  level.board = std::move(board);
}
}  // namespace

std::optional<LevelSetting> levelSetting(std::string_view section, std::string_view key) {
  auto found = [](const auto* f) -> std::optional<LevelSetting> {
    if (!f) return std::nullopt;
    return LevelSetting{settingDefault(*f), f->range};
  };
  if (section == "gameManager") return found(findSettingField<GameSettings>(kGameSettingFields, key));
  if (section == "goals") return found(findSettingField<GoalsData>(kGoalSettingFields, key));
  return std::nullopt;
}

int LevelData::colourCount() const {
  const int skins = pieces.empty() ? PieceKindData::kMaxColours : pieces[0].skins;
  return std::max(1, std::min(gameManager.NumOfActiveType, skins));
}

namespace {
// JSON lets a field appear twice and keeps the last one; in a level file the first would be
// lost without a word, so the parse watches for it. Records the path of the first repeat.
class RepeatWatch {
public:
  bool operator()(int /*depth*/, json::parse_event_t event, json& parsed) {
    using E = json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start:
        frames_.emplace_back();
        frames_.back().array = event == E::array_start;
        break;
      case E::key: {
        Frame& f = frames_.back();
        f.key = parsed.get<std::string>();
        if (!f.seen.insert(f.key).second && repeated_.empty()) repeated_ = pathHere() + clipText(f.key);
        break;
      }
      case E::object_end:
      case E::array_end:
        frames_.pop_back();
        elementDone();
        break;
      case E::value: elementDone(); break;
    }
    return true;
  }
  const std::string& repeated() const { return repeated_; }

private:
  struct Frame {
    bool array = false;
    int index = 0;
    std::string key;
    std::set<std::string> seen;
  };
  void elementDone() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }
  // The path of the innermost open object, ending in "." when it is not the top.
  std::string pathHere() const {
    std::string p;
    for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      if (f.array) p += "[" + std::to_string(f.index) + "]";
      else p += (p.empty() ? "" : ".") + clipText(f.key);
    }
    return p.empty() ? p : p + ".";
  }
  std::vector<Frame> frames_;
  std::string repeated_;
};
}  // namespace

namespace {
// Where the JSON parser stopped: a second, validating pass that builds nothing. Used only
// when the first parse refused the text with an exception that carries no position (a
// number too large for a double: 1e309, a 400-digit integer).
class StopFinder : public json::json_sax_t {
public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t at, const std::string& token, const nlohmann::detail::exception&) override {
    // `at` counts the characters read, the token included: the fault starts at its start.
    offset = at >= token.size() ? at - token.size() : 0;
    lastToken = token;
    return false;
  }
  std::size_t offset = 0;
  std::string lastToken;
};

// "line L, column C" of a byte offset (counted from 1, as editors do).
std::string lineAndColumn(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's own message without its "[json.exception.parse_error.101] " prefix, with the
// quoted text it ends on cut to a readable length.
std::string parserMessage(const json::exception& e) {
  std::string what = e.what();
  const std::size_t at = what.find("] ");
  if (at != std::string::npos) what = what.substr(at + 2);
  return clipText(what, 160);
}

LevelLoad parseChecked(std::string_view text, std::string_view file, const KindNameTest& knownKind);
}  // namespace

LevelLoad parseLevel(std::string_view text, std::string_view file, const KindNameTest& knownKind) {
  // Nothing that reading a level can raise may leave here: whatever a file holds, the caller
  // gets one line and no level.
  try {
    return parseChecked(text, file, knownKind);
  } catch (const std::bad_alloc&) {
    LevelLoad r;
    r.error = std::string(file) + ": too large to read";
    return r;
  } catch (const std::exception& e) {
    LevelLoad r;
    r.error = std::string(file) + ": cannot be read: " + clipText(e.what(), 160);
    return r;
  }
}

namespace {
LevelLoad parseChecked(std::string_view text, std::string_view file, const KindNameTest& knownKind) {
  LevelReader reader{std::string(file)};
  LevelLoad result;
  json doc;
  RepeatWatch repeats;
  try {
    doc = json::parse(text.begin(), text.end(), std::ref(repeats));
  } catch (const json::parse_error& e) {
    // e.what() reads "[json.exception.parse_error.101] parse error at line 3, column 7: ...".
    reader.failWith("", "not valid JSON: " + parserMessage(e));
    result.error = reader.error();
    return result;
  } catch (const json::exception& e) {
    // A number out of range (out_of_range.406) is refused without a position: find it.
    StopFinder stop;
    json::sax_parse(text.begin(), text.end(), &stop);
    std::string what = e.id == 406 ? "a number too large to use (" + quoteText(stop.lastToken) + ")" : parserMessage(e);
    reader.failWith("", "not valid JSON at " + lineAndColumn(text, stop.offset) + ": " + what);
    result.error = reader.error();
    return result;
  }
  if (!repeats.repeated().empty()) {
    reader.failWith(repeats.repeated(), "appears twice; give each field once");
    result.error = reader.error();
    return result;
  }

  LevelData level;
  level.file = std::string(file);
  ObjectReader top(reader, doc, "");
  std::string comment;
  top.text("comment", comment);  // free text for the designer; not used by the game
  if (const json* gm = top.take("gameManager")) {
    ObjectReader r(reader, *gm, "gameManager");
    readSettingFields<GameSettings>(r, kGameSettingFields, level.gameManager);
    r.finish();
  }
  if (const json* pieces = top.take("pieces")) readPieces(reader, *pieces, knownKind, level.pieces);
  else if (knownKind && !reader.failed() && !knownKind(level.pieces[0].kind))
    reader.failWith("pieces", "expected a list of piece kinds (the default kind \"" + level.pieces[0].kind + "\" is not available)");
  // The board is read last whatever its place in the file: its checks need the size and kinds.
  const json* board = top.take("board");
  const json* panels = top.take("panels");
  const json* layout = top.take("layout");
  const json* levelPart = top.take("level");
  const json* goals = top.take("goals");
  top.finish();
  if (board && !reader.failed()) readBoard(reader, *board, level);
  if (!reader.failed()) readPanelsAndLayout(reader, panels, layout, level);
  if (!reader.failed()) readGoals(reader, levelPart, goals, level);

  if (reader.failed()) {
    result.error = reader.error();
    return result;
  }
  result.level = std::move(level);
  return result;
}
}  // namespace

LevelLoad loadLevelFile(const std::string& path, const KindNameTest& knownKind) {
  FileRead file = readRegularFile(path, kLevelFileLimit);
  if (!file.ok()) {
    LevelLoad r;
    r.error = path + ": " + file.error;
    return r;
  }
  return parseLevel(*file.bytes, path, knownKind);
}

}  // namespace gf
