/*
 * Turns the "panels" and "layout" sections of a level file into LevelData, and later copies that
 * data onto the panel manager and the BoardLayout. Panel kinds are read first, because the
 * layout's cells are indices into level.panels. The layout then passes through a chain of readers
 * that share one LayoutShape and fill one local LayoutData; the first fault ends the chain, and
 * level.layout is set at the very end. Doubtful but legal layouts add to level.warnings instead.
 * Board size, piece kinds, colour count and any board must already be in the level.
 */
#include "scenes/LayoutFile.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "layout/BoardLayout.h"
#include "engine/PanelDefinition.h"
#include "panels/PanelSkins.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/TextClip.h"
#include "scenes/KindTable.h"
#include "scenes/LevelFile.h"
#include "scenes/LevelReader.h"

namespace gf {
namespace {
using nlohmann::json;

constexpr int kMaxPanelKinds = 32;
constexpr int kMaxLimit = 64 * 64;

// Turns an index of the per-cell arrays into board coordinates: the arrays start at the top row,
// while y counts up from the bottom. On a 9 x 9 board index 10 is x = 10 % 9 = 1 and y = 9 - 1 - 1
// = 7, so "cell [1, 7]".
std::string cellText(int i, int w, int h) {
  return "cell [" + std::to_string(i % w) + ", " + std::to_string(h - 1 - i / w) + "]";
}

std::string num(int v) { return std::to_string(v); }

// Stops at the first fault, but the entry being read is still appended, so after a failure `out`
// may end in a half-read kind. Callers must look at reader.failed() before using the list.
void readPanels(LevelReader& reader, const json& list, std::vector<PanelKindData>& out) {
  // An empty list is refused because readPanelCells starts every cell at kind 0, which therefore
  // has to exist.
  if (!list.is_array() || list.empty() || list.size() > std::size_t(kMaxPanelKinds))
    return reader.fail("panels", "a list of 1 to " + num(kMaxPanelKinds) + " panel kinds", &list);
  // The file's list replaces the kinds already there. This waits until the list has passed the
  // shape check, so a refused list leaves them alone.
  out.clear();
  for (std::size_t i = 0; i < list.size() && !reader.failed(); ++i) {
    ObjectReader r(reader, list[i], "panels[" + num(int(i)) + "]");
    PanelKindData k;
    const json* kind = r.take("kind");
    if (r.ok()) {
      if (!kind || !kind->is_string()) {
        reader.fail(r.pathOf("kind"), "the name of a panel kind, e.g. \"RockPanel\"", kind);
      } else {
        k.kind = kind->get<std::string>();
        if (!KindTable::instance().panel(k.kind)) {
          std::string names;
          for (const auto& n : KindTable::instance().panelNames()) names += (names.empty() ? "" : ", ") + n;
          reader.failWith(r.pathOf("kind"), "no panel kind is called " + quoteText(k.kind) + " (there are " + names + ")");
        }
      }
    }
    std::string mark;
    r.text("mark", mark);
    // A blank could not be a mark because readRows splits rows at whitespace, and a digit would be
    // hard to tell from the strength that follows the mark. size() counts bytes, so a letter that
    // takes several bytes in UTF-8 is refused too; readPanelRows compares just the first byte of a
    // token.
    if (r.has("mark") && (mark.size() != 1 || (mark[0] >= '0' && mark[0] <= '9') || mark[0] == ' ' || mark[0] == ':'))
      reader.failWith(r.pathOf("mark"), "expected one letter or sign (not a digit) that stands for this kind in layout.panelRows");
    // Without a "mark" the field stays 0, which the loop over the finished list takes as the sign
    // to fill in the kind's usual one.
    if (mark.size() == 1) k.mark = mark[0];
    r.boolean("isInFront", k.isInFront);
    r.boolean("hasStartingPiece", k.hasStartingPiece);
    r.boolean("hasDefaultPanel", k.hasDefaultPanel);
    r.boolean("hasNoSkin", k.hasNoSkin);
    r.integer("defaultStrength", k.defaultStrength, 0, PanelKindData::kMaxStrength);
    r.integer("skins", k.skins, 0, PanelKindData::kMaxSkins);
    // The usual number is looked up by name, so this has to come after "kind" is read. It also
    // runs when that name was just refused, and usualPanelSkins then answers 1.
    if (!r.has("skins")) k.skins = usualPanelSkins(k.kind);
    // The open lower end refuses 0 itself: a frame must last longer than no time.
    r.number("frameTime", k.frameTime, 0, 60, /*loOpen=*/true);
    r.finish();
    out.push_back(std::move(k));
  }
  // Marks must tell the kinds apart in panelRows.
  for (std::size_t i = 0; i < out.size() && !reader.failed(); ++i) {
    // Marks are settled in list order, so every entry before i already has its final one. Two
    // "RockPanel" entries without marks both get 'R', and the second is reported; one of them
    // needs a mark of its own.
    if (!out[i].mark) out[i].mark = usualPanelMark(out[i].kind);
    // At most one j can match, since a clash among the earlier entries would already have ended
    // the outer loop.
    for (std::size_t j = 0; j < i; ++j)
      if (out[j].mark == out[i].mark)
        reader.failWith("panels[" + num(int(i)) + "]",
                        std::string("expected a \"mark\" of its own: '") + out[i].mark + "' already stands for panels[" +
                            num(int(j)) + "] in layout.panelRows");
  }
}

// Reads a flat per-cell array of whole numbers.
bool readArray(LevelReader& reader, const json& v, const std::string& path, int cells, int w, int h, std::vector<int>& out) {
  // Checks just the form: a list, the right length, whole numbers. What range the numbers may have
  // differs by field, so each caller checks that afterwards.
  if (!v.is_array()) {
    reader.fail(path, "a list of " + num(cells) + " whole numbers, one per cell, top row first", &v);
    return false;
  }
  // The length must match exactly, because position is the sole link between an entry and its
  // cell; a short list is not padded.
  if (v.size() != std::size_t(cells)) {
    reader.failWith(path, "expected " + num(cells) + " entries (gameManager.boardWidth " + num(w) +
                              " x gameManager.boardHeight " + num(h) + "), found " + num(int(v.size())));
    return false;
  }
  // Discards whatever defaults the caller put in `out`, such as the -1 strengths of
  // readPanelCells.
  out.assign(std::size_t(cells), 0);
  for (int i = 0; i < cells; ++i) {
    const json& e = v[std::size_t(i)];
    // The test is on the JSON type, not the value: 3 passes, while 3.0 is a floating-point number
    // and is refused.
    if (!e.is_number_integer()) {
      reader.failWith(path + "[" + num(i) + "]", cellText(i, w, h) + ": expected a whole number, found " + LevelReader::describe(e));
      return false;
    }
    out[std::size_t(i)] = e.get<int>();
  }
  return true;
}

// Reads rows of tokens, top row first, into one token per cell in the cell order.
bool readRows(LevelReader& reader, const json& v, const std::string& path, int w, int h, std::vector<std::string>& out) {
  const std::string shape = num(h) + " rows (gameManager.boardHeight) of " + num(w) + " tokens (gameManager.boardWidth), top row first";
  if (!v.is_array()) {
    reader.fail(path, "a list of " + shape, &v);
    return false;
  }
  if (v.size() != std::size_t(h)) {
    reader.failWith(path, "expected " + shape + ", found " + num(int(v.size())) + (v.size() == 1 ? " row" : " rows"));
    return false;
  }
  out.clear();
  // Row 0 is the top row, so appending the tokens row by row puts row r, column c at r * w + c,
  // the same order as the flat arrays.
  for (int r = 0; r < h; ++r) {
    const json& row = v[std::size_t(r)];
    const std::string rp = path + "[" + num(r) + "]";
    if (!row.is_string()) {
      reader.fail(rp, "a row of tokens in double quotes, like \". R2 .\"", &row);
      return false;
    }
    std::istringstream in(row.get<std::string>());
    std::vector<std::string> tokens;
    // Extraction skips any run of whitespace, so columns may be padded to line up. It also yields
    // no empty token, which lets readPanelRows look at t[0] without a check.
    for (std::string t; in >> t;) tokens.push_back(t);
    if (tokens.size() != std::size_t(w)) {
      reader.failWith(rp, "expected " + num(w) + " tokens (gameManager.boardWidth), found " + num(int(tokens.size())));
      return false;
    }
    // Tokens are added once their row has the right count, so on success `out` holds exactly w * h
    // of them.
    for (auto& t : tokens) out.push_back(std::move(t));
  }
  return true;
}

// Rows are numbered from 0 as in JSON paths, tokens from 1 as a person counts them. With a 9 x 9
// board, index 10 of layout.panelRows gives "layout.panelRows[1]: token 2 (cell [1, 7])".
std::string rowTokenPath(const std::string& field, int i, int w, int h) {
  return field + "[" + num(i / w) + "]: token " + num(i % w + 1) + " (" + cellText(i, w, h) + ")";
}


// Entrance, its exit, the cell one step downstream of the exit: when that cell is another
// entrance the piece would go on through it. A walk that comes back to an entrance already
// passed is a ring of portals, which the game treats as leading nowhere: no piece comes
// through any of them. Warned once per ring, naming its cells, under the file's gravity.
void warnAboutPortalRings(const LevelReader& reader, LevelData& level, const LayoutData& lay) {
  const int w = level.gameManager.boardWidth, h = level.gameManager.boardHeight;
  const int cells = w * h;
  // Indexes level.panels without a check, so it may run only after readPanelCells has verified
  // panelArray.
  auto kindAt = [&](int i) -> const std::string& { return level.panels[std::size_t(lay.panelArray[std::size_t(i)])].kind; };
  // The exit an entrance uses: the first of its strength, by x then y; -1 for none.
  auto exitOf = [&](int i) {
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) {
        // The reverse of cellText: from [x, y] back to the array index. As y rises from 0, each
        // column is searched from the bottom up.
        const int j = (h - 1 - y) * w + x;
        if (kindAt(j) == "PortalB" && lay.pStrength[std::size_t(j)] == lay.pStrength[std::size_t(i)]) return j;
      }
    return -1;
  };
  static constexpr int kStep[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};  // UP, DOWN, LEFT, RIGHT
  // Used as an index into kStep, so the gravity values must run from 0 to 3 in the order of that
  // table.
  const int g = int(level.gameManager.currentGravity);
  // Marks the cells of rings already warned about, so that a later start inside the same ring is
  // skipped.
  std::vector<char> reported(std::size_t(cells), 0);
  for (int start = 0; start < cells; ++start) {
    if (kindAt(start) != "PortalA" || reported[std::size_t(start)]) continue;
    std::vector<int> path;  // entrance, exit, entrance, exit, ...
    int at = start;
    int ringFrom = -1;
    // The walk must end: every pass either stops or adds an entrance not yet in the path, and the
    // board has a limited number of cells.
    for (;;) {
      const auto seen = std::find(path.begin(), path.end(), at);
      if (seen != path.end()) {
        // `at` is an entrance here and the odd places of the path hold exits, so the match falls
        // on an even place. For a path A1, B1, A2, B2 that returns to A2, ringFrom is 2: A1 merely
        // leads in, and the ring is A2 to B2.
        ringFrom = int(seen - path.begin());
        break;
      }
      const int exit = exitOf(at);
      if (exit < 0) break;
      path.push_back(at);
      path.push_back(exit);
      // One step downstream of the exit, in board coordinates. On a 9 x 9 board, exit 40 is [4,
      // 4]; gravity DOWN adds (0, -1) and gives [4, 3], which the line that sets `at` turns back
      // into index (8 - 3) * 9 + 4 = 49.
      const int x = exit % w + kStep[g][0], y = h - 1 - exit / w + kStep[g][1];
      if (x < 0 || y < 0 || x >= w || y >= h) break;
      at = (h - 1 - y) * w + x;
      if (kindAt(at) != "PortalA") break;
    }
    if (ringFrom < 0) continue;
    if (ringFrom > 0)  // this entrance is outside the ring, its way out leads into it
      level.warnings.push_back(reader.file() + ": layout: " + cellText(start, w, h) +
                               ": the way out of this portal entrance leads into the ring of portals at " +
                               cellText(path[std::size_t(ringFrom)], w, h) + "; it will take no pieces");
    // Several entrances outside a ring can lead into it. Each got its own warning above, before
    // this test, while the ring itself is described once.
    bool known = false;
    for (std::size_t k = std::size_t(ringFrom); k < path.size(); ++k) known = known || reported[std::size_t(path[k])];
    if (known) continue;
    std::string ring;
    // Steps by two because the path is made of entrance and exit pairs, and ringFrom is even.
    for (std::size_t k = std::size_t(ringFrom); k < path.size(); k += 2) {
      ring += cellText(path[k], w, h) + " (entrance) to " + cellText(path[k + 1], w, h) + " (exit), then ";
      reported[std::size_t(path[k])] = reported[std::size_t(path[k + 1])] = 1;
    }
    ring += "back to " + cellText(path[std::size_t(ringFrom)], w, h);
    level.warnings.push_back(reader.file() + ": layout: portals form a ring: " + ring +
                             "; pieces would only go round, so none comes through these portals");
  }
}

// ---- readLayout, by field group ---------------------------------------------------------
// Each reader fills its part of the LayoutData and returns false after reporting the first
// fault; the cross-check runs once every part is read.

// The board's shape and what the level has already read, shared by the field readers.
struct LayoutShape {
  int w, h, cells;
  int panelKinds;  // entries of "panels"
};

// The fields of the section, each null when absent.
struct LayoutFields {
  const json *limits = nullptr, *panelArray = nullptr, *pStrength = nullptr, *pieceArray = nullptr, *colorArray = nullptr;
  const json *panelRows = nullptr, *pieceRows = nullptr, *colorRows = nullptr;
};

// Takes every field (an unknown one is a fault) and refuses a value given in both forms.
bool readLayoutFields(LevelReader& reader, const json& section, LayoutData& lay, LayoutFields& f) {
  ObjectReader r(reader, section, "layout");
  r.boolean("randomOnStart", lay.randomOnStart);
  f.limits = r.take("randomPanelLimit");
  f.panelArray = r.take("panelArray");
  f.pStrength = r.take("pStrength");
  f.pieceArray = r.take("pieceArray");
  f.colorArray = r.take("colorArray");
  f.panelRows = r.take("panelRows");
  f.pieceRows = r.take("pieceRows");
  f.colorRows = r.take("colorRows");
  r.finish();
  if (reader.failed()) return false;
  auto both = [&](const json* a, const char* an, const json* b, const char* bn) {
    // Once one clash is reported the later pairs are skipped, so the message is about the first
    // clash in the order of the calls below.
    if (a && b && !reader.failed())
      reader.failWith(std::string("layout.") + bn, std::string("expected either layout.") + an + " or layout." + bn + ", not both");
  };
  both(f.panelArray, "panelArray", f.panelRows, "panelRows");
  // The tokens of panelRows carry strengths as well as kinds, so the rows rule out pStrength even
  // when panelArray is absent.
  both(f.pStrength, "pStrength", f.panelRows, "panelRows");
  both(f.pieceArray, "pieceArray", f.pieceRows, "pieceRows");
  both(f.colorArray, "colorArray", f.colorRows, "colorRows");
  return !reader.failed();
}

// randomPanelLimit: exactly one per panel kind; required by the random scatter.
bool readPanelLimits(LevelReader& reader, const json* limits, const LayoutShape& s, LayoutData& lay) {
  const int kinds = s.panelKinds;
  if (limits) {
    if (!limits->is_array() || limits->size() != std::size_t(kinds)) {
      reader.fail("layout.randomPanelLimit",
                  "a list of " + num(kinds) + " whole numbers, one per entry of \"panels\" (the most cells the random scatter gives that kind)",
                  limits);
      return false;
    }
    for (int k = 0; k < kinds; ++k) {
      const json& e = (*limits)[std::size_t(k)];
      // Compared as long long before the value is narrowed to int, so a number too big for an int
      // is refused here rather than changed into a smaller one. The highest limit is 64 * 64 =
      // 4096.
      if (!e.is_number_integer() || e.get<long long>() < 0 || e.get<long long>() > kMaxLimit) {
        reader.fail("layout.randomPanelLimit[" + num(k) + "]", "a whole number from 0 to " + num(kMaxLimit), &e);
        return false;
      }
      lay.randomPanelLimit.push_back(e.get<int>());
    }
  } else if (lay.randomOnStart) {
    reader.failWith("layout.randomPanelLimit", "expected one limit per entry of \"panels\" (" + num(kinds) +
                                                   ") when layout.randomOnStart is true, but it is missing");
    return false;
  } else {
    // With no scatter the limits are not needed, but the list still gets one 0 per kind so that
    // its length matches "panels".
    lay.randomPanelLimit.assign(std::size_t(kinds), 0);
  }
  return true;
}

// panelRows: each token a kind's mark, optionally followed by a strength of one or two digits.
bool readPanelRows(LevelReader& reader, const json& rows, const LayoutShape& s, const LevelData& level, LayoutData& lay) {
  std::vector<std::string> tokens;
  if (!readRows(reader, rows, "layout.panelRows", s.w, s.h, tokens)) return false;
  std::string marks;
  for (const auto& k : level.panels) marks += std::string(marks.empty() ? "" : " ") + k.mark;
  for (int i = 0; i < s.cells; ++i) {
    const std::string& t = tokens[std::size_t(i)];
    int k = -1;
    // readPanels refuses repeated marks, so no more than one kind can match the token's first
    // character.
    for (int j = 0; j < s.panelKinds; ++j)
      if (level.panels[std::size_t(j)].mark == t[0]) k = j;
    const std::string digits = t.substr(1);
    // Two digits at most keeps the number within 0 to 99, which is kMaxStrength, so strengths from
    // rows need no range check later. "R2" gives strength 2, "R" gives none, and "R100" is
    // refused.
    const bool number = !digits.empty() && digits.size() <= 2 && digits.find_first_not_of("0123456789") == std::string::npos;
    if (k < 0 || (!digits.empty() && !number)) {
      reader.failWith(rowTokenPath("layout.panelRows", i, s.w, s.h),
                      quoteText(t) + ": expected the mark of a panel kind (" + marks + "), optionally followed by its strength, like R2");
      return false;
    }
    lay.panelArray[std::size_t(i)] = k;
    // A token without digits leaves the -1 set by readPanelCells, which then becomes the kind's
    // default.
    if (number) lay.pStrength[std::size_t(i)] = std::stoi(digits);
  }
  return true;
}

// Each cell's panel kind and strength, from the flat arrays or the rows; a cell given no
// strength takes its kind's default strength.
bool readPanelCells(LevelReader& reader, const LayoutFields& f, const LayoutShape& s, const LevelData& level, LayoutData& lay) {
  const int w = s.w, h = s.h, cells = s.cells;
  lay.panelArray.assign(std::size_t(cells), 0);
  lay.pStrength.assign(std::size_t(cells), -1);  // -1: the kind's default, filled in below
  if (f.panelArray && !readArray(reader, *f.panelArray, "layout.panelArray", cells, w, h, lay.panelArray)) return false;
  if (f.pStrength && !readArray(reader, *f.pStrength, "layout.pStrength", cells, w, h, lay.pStrength)) return false;
  // Runs before panelRows is read: it judges the flat array or the zeros put in above, while the
  // rows can store just indices they have found themselves.
  for (int i = 0; i < cells; ++i) {
    const int k = lay.panelArray[std::size_t(i)];
    if (k < 0 || k >= s.panelKinds) {
      reader.failWith("layout.panelArray[" + num(i) + "]", cellText(i, w, h) + ": expected a panel kind index from 0 to " +
                                                               num(s.panelKinds - 1) + " (an entry of \"panels\"), found " + num(k));
      return false;
    }
  }
  // Applies only to strengths the file gave. Without pStrength the array is still full of -1,
  // which this check would refuse; for the same reason a file cannot write -1 to ask for the
  // default.
  if (f.pStrength)
    for (int i = 0; i < cells; ++i) {
      const int st = lay.pStrength[std::size_t(i)];
      if (st < 0 || st > PanelKindData::kMaxStrength) {
        reader.failWith("layout.pStrength[" + num(i) + "]", cellText(i, w, h) + ": expected a strength from 0 to " +
                                                                num(PanelKindData::kMaxStrength) + ", found " + num(st));
        return false;
      }
    }
  if (f.panelRows && !readPanelRows(reader, *f.panelRows, s, level, lay)) return false;
  // A cell without a strength of its own takes its kind's default (the level's defaultStrength
  // for the kind, else the kind's own), so a layout writes a number only where a cell differs.
  for (int i = 0; i < cells; ++i)
    if (lay.pStrength[std::size_t(i)] < 0) {
      const PanelKindData& k = level.panels[std::size_t(lay.panelArray[std::size_t(i)])];
      // The level's setting wins, then the kind's own, and 0 remains if neither is found. With
      // defaultStrength 3 in the level, a token "R" becomes strength 3 while "R2" keeps 2.
      int st = k.defaultStrength.value_or(0);
      if (!k.defaultStrength)
        if (const PanelDefinition* own = KindTable::instance().panelAsItComes(k.kind)) st = own->defaultStrength;
      lay.pStrength[std::size_t(i)] = st;
    }
  return true;
}

// Preset pieces: 0 none, else an index into "pieces" from 1; the rows name a kind or its index.
bool readPresetPieces(LevelReader& reader, const LayoutFields& f, const LayoutShape& s, const LevelData& level, LayoutData& lay) {
  // Since 0 means no preset piece, the first entry of "pieces" cannot be asked for in a cell;
  // names and indices are matched from 1 on.
  const int w = s.w, h = s.h, cells = s.cells;
  const int pieces = int(level.pieces.size());
  lay.pieceArray.assign(std::size_t(cells), 0);
  if (f.pieceArray && !readArray(reader, *f.pieceArray, "layout.pieceArray", cells, w, h, lay.pieceArray)) return false;
  if (f.pieceRows) {
    std::vector<std::string> tokens;
    if (!readRows(reader, *f.pieceRows, "layout.pieceRows", w, h, tokens)) return false;
    for (int i = 0; i < cells; ++i) {
      const std::string& t = tokens[std::size_t(i)];
      int k = -1;
      if (t == "." || t == "0") k = 0;
      // Stops at the first match, so if two entries share a kind name, the name means the earlier
      // one and the later is reached by index. Indices are compared as text: "1" matches, "01"
      // does not.
      for (int j = 1; j < pieces && k < 0; ++j)
        if (level.pieces[std::size_t(j)].kind == t || num(j) == t) k = j;
      if (k < 0) {
        // Each name is added with a leading ", ", and substr(2) in the message drops the first
        // one.
        std::string names;
        for (int j = 1; j < pieces; ++j) names += ", " + level.pieces[std::size_t(j)].kind;
        reader.failWith(rowTokenPath("layout.pieceRows", i, w, h),
                        quoteText(t) + ": expected \".\" (no preset piece) or a later kind of \"pieces\" by name or index" +
                            (names.empty() ? std::string(" (this level has none)") : " (" + names.substr(2) + ")"));
        return false;
      }
      lay.pieceArray[std::size_t(i)] = k;
    }
  }
  // Rows have already been resolved to valid indices, so this catches bad numbers from the flat
  // array. With a single piece kind every value but 0 is refused.
  for (int i = 0; i < cells; ++i) {
    const int p = lay.pieceArray[std::size_t(i)];
    if (p != 0 && (p < 1 || p >= pieces)) {
      reader.failWith("layout.pieceArray[" + num(i) + "]",
                      cellText(i, w, h) + ": expected 0 (no preset piece)" +
                          (pieces > 1 ? " or a piece kind index from 1 to " + num(pieces - 1) : std::string(" (this level has one piece kind)")) +
                          ", found " + num(p));
      return false;
    }
  }
  return true;
}

// Preset colours: 0 random, else 1 .. NumOfActiveType.
bool readPresetColours(LevelReader& reader, const LayoutFields& f, const LayoutShape& s, const LevelData& level, LayoutData& lay) {
  const int w = s.w, h = s.h, cells = s.cells;
  const int colours = level.gameManager.NumOfActiveType;
  lay.colorArray.assign(std::size_t(cells), 0);
  if (f.colorArray && !readArray(reader, *f.colorArray, "layout.colorArray", cells, w, h, lay.colorArray)) return false;
  if (f.colorRows) {
    std::vector<std::string> tokens;
    if (!readRows(reader, *f.colorRows, "layout.colorRows", w, h, tokens)) return false;
    for (int i = 0; i < cells; ++i) {
      const std::string& t = tokens[std::size_t(i)];
      // The length limit keeps std::stoi from overflowing. It does not compare with the number of
      // colours; the loop at the end does that for both forms.
      const bool digits = t.size() <= 2 && t.find_first_not_of("0123456789") == std::string::npos;
      if (t != "." && !digits) {
        reader.failWith(rowTokenPath("layout.colorRows", i, w, h),
                        quoteText(t) + ": expected \".\" (random) or a colour number from 1 to " + num(colours));
        return false;
      }
      lay.colorArray[std::size_t(i)] = t == "." ? 0 : std::stoi(t);
    }
  }
  // With 5 active colours, a token "7" passes the digit test above and is refused here. A 0 is
  // accepted and means the same as ".".
  for (int i = 0; i < cells; ++i) {
    const int c = lay.colorArray[std::size_t(i)];
    if (c < 0 || c > colours) {
      reader.failWith(std::string(f.colorRows ? "layout.colorRows" : "layout.colorArray") + "[" + num(i) + "]",
                      cellText(i, w, h) + ": expected 0 (random) or a colour number from 1 to " + num(colours) +
                          " (gameManager.NumOfActiveType), found " + num(c));
      return false;
    }
  }
  return true;
}

// Portal entrances pair with exits of equal strength; one without is legal but useless, and
// so is one whose exit has no cell downstream under the file's gravity.
void warnAboutUnpairedPortals(const LevelReader& reader, const LayoutShape& s, LevelData& level, const LayoutData& lay) {
  const int w = s.w, h = s.h, cells = s.cells;
  auto kindAt = [&](int i) -> const std::string& { return level.panels[std::size_t(lay.panelArray[std::size_t(i)])].kind; };
  for (int i = 0; i < cells; ++i) {
    if (kindAt(i) != "PortalA") continue;
    // Settles first whether there is an exit at all, so an entrance without one gets that warning
    // alone and skips the check of the cell downstream.
    bool paired = false;
    for (int j = 0; j < cells && !paired; ++j)
      paired = kindAt(j) == "PortalB" && lay.pStrength[std::size_t(j)] == lay.pStrength[std::size_t(i)];
    if (!paired) {
      level.warnings.push_back(reader.file() + ": layout: " + cellText(i, w, h) + ": portal entrance of strength " +
                               num(lay.pStrength[std::size_t(i)]) + " has no exit (PortalB) of that strength; it will take no pieces");
      continue;
    }
    // The exit used is the first found, by x then y; its next cell downstream must exist.
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) {
        const int j = (h - 1 - y) * w + x;
        // The order of this search must stay the same as in warnAboutPortalRings, or the two
        // warnings could speak of different exits for the same entrance.
        if (kindAt(j) != "PortalB" || lay.pStrength[std::size_t(j)] != lay.pStrength[std::size_t(i)]) continue;
        static constexpr int kStep[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};  // UP, DOWN, LEFT, RIGHT
        const int g = int(level.gameManager.currentGravity);
        const int nx = x + kStep[g][0], ny = y + kStep[g][1];
        if (nx < 0 || ny < 0 || nx >= w || ny >= h)
          level.warnings.push_back(reader.file() + ": layout: " + cellText(i, w, h) + ": the exit of this portal entrance, " +
                                   cellText(j, w, h) + ", has no cell downstream; the entrance will take no pieces");
        // Ends the outer loop, as the break leaves just the inner one. Later exits of the same
        // strength are not examined, even if they do have a cell downstream.
        x = w;  // only the first
        break;
      }
  }
}

// The layout against the rest of the level, once every part is read: a cell whose kind holds
// no gem must show "?" in the board and takes no preset piece (a warning); then the portals'
// warnings. A random scatter decides the panels only at start, so it is checked then.
bool crossCheckLayout(LevelReader& reader, const LayoutShape& s, LevelData& level, const LayoutData& lay) {
  // With a random scatter, the kinds in panelArray are not the ones the board will start with, so
  // checking against them would prove nothing.
  if (lay.randomOnStart) return true;
  const int w = s.w, h = s.h, cells = s.cells;
  std::vector<char> holdsGem(level.panels.size(), 1);
  for (std::size_t k = 0; k < level.panels.size(); ++k) {
    const PanelKindData& d = level.panels[k];
    // The level's own setting decides if given, else the kind's; a kind without a definition
    // counts as holding a gem, so it causes no complaint.
    bool v = true;
    if (d.hasStartingPiece) v = *d.hasStartingPiece;
    else if (const PanelDefinition* own = KindTable::instance().panelAsItComes(d.kind)) v = own->hasStartingPiece;
    holdsGem[k] = v;
  }
  for (int i = 0; i < cells; ++i) {
    const int k = lay.panelArray[std::size_t(i)];
    if (holdsGem[std::size_t(k)]) continue;
    const int x = i % w, y = h - 1 - i / w;
    const std::string what = cellText(i, w, h) + " is " + level.panels[std::size_t(k)].kind + ", which holds no gem";
    // The board is optional, and without one there is no token to contradict. `keep` is what
    // readToken sets for "?".
    if (level.board && !level.board->at(x, y).keep) {
      // The fault is reported at the board's token rather than in the layout, with the row counted
      // from the top as in the file.
      reader.failWith("board[" + num(i / w) + "]", "token " + num(x + 1) + ": " + what + " (layout): expected \"?\"");
      return false;
    }
    if (lay.pieceArray[std::size_t(i)] != 0)
      level.warnings.push_back(reader.file() + ": layout: " + what + "; its preset piece is never placed");
  }
  warnAboutUnpairedPortals(reader, s, level, lay);
  warnAboutPortalRings(reader, level, lay);
  return true;
}

// The order of the steps matters: the limits depend on randomOnStart from the first step, and the
// cross-check needs the finished kinds and preset pieces.
void readLayout(LevelReader& reader, const json& section, LevelData& level) {
  const int w = level.gameManager.boardWidth, h = level.gameManager.boardHeight;
  const LayoutShape shape{w, h, w * h, int(level.panels.size())};
  LayoutData lay;
  LayoutFields fields;
  if (!readLayoutFields(reader, section, lay, fields)) return;
  if (!readPanelLimits(reader, fields.limits, shape, lay)) return;
  if (!readPanelCells(reader, fields, shape, level, lay)) return;
  if (!readPresetPieces(reader, fields, shape, level, lay)) return;
  if (!readPresetColours(reader, fields, shape, level, lay)) return;
  if (!crossCheckLayout(reader, shape, level, lay)) return;
  // Reached only when every step has passed, so after a fault level.layout is left as it was, not
  // half filled.
  level.layout = std::move(lay);
}
}  // namespace

// Sets its mark and skins here because it does not pass through readPanels, which fills them in
// for kinds listed in a file.
PanelKindData basicPanelKind() {
  PanelKindData k;
  k.kind = "BasicPanel";
  k.mark = '.';
  k.skins = usualPanelSkins(k.kind);
  return k;
}

char usualPanelMark(const std::string& kind) {
  const PanelKind* k = KindTable::instance().panel(kind);
  return k ? k->mark : '?';
}

// Answers 1 for a name the table does not know, so readPanels can call it even after refusing that
// name.
int usualPanelSkins(const std::string& kind) {
  const PanelKind* k = KindTable::instance().panel(kind);
  return k ? k->skins : 1;
}

void readPanelsAndLayout(LevelReader& reader, const json* panels, const json* layout, LevelData& level) {
  // Without a "panels" section, level.panels keeps the kinds it already has and the layout is read
  // against those.
  if (panels) readPanels(reader, *panels, level.panels);
  // A fault in the panels skips the layout, whose indices and marks would otherwise be judged
  // against an incomplete list.
  if (layout && !reader.failed()) readLayout(reader, *layout, level);
}

std::vector<PanelDefinition*> addPanelKinds(SceneObject& panelManager, const LevelData& level) {
  std::vector<PanelDefinition*> out;
  for (const PanelKindData& k : level.panels) {
    // Dereferenced only further down, after the check of `pd` has turned away names the table does
    // not know.
    const PanelKind* entry = KindTable::instance().panel(k.kind);
    PanelDefinition* pd = KindTable::instance().addPanelTo(panelManager, k.kind);
    if (!pd) {
      Log::error(level.file + ": no panel kind is called \"" + k.kind + "\"; left out");
      continue;
    }
    // A setting is written only when the level gives it; the others keep what addPanelTo set up.
    // An explicit false therefore differs from leaving the field out.
    if (k.isInFront) pd->isInFront = *k.isInFront;
    if (k.hasStartingPiece) pd->hasStartingPiece = *k.hasStartingPiece;
    if (k.hasDefaultPanel) pd->hasDefaultPanel = *k.hasDefaultPanel;
    if (k.hasNoSkin) pd->hasNoSkin = *k.hasNoSkin;
    if (k.defaultStrength) pd->defaultStrength = *k.defaultStrength;
    // The picture and its frame count come from the kind's table entry, the number of skins and
    // the frame time from the level.
    pd->skin = panelSkins(entry->picture, k.skins, entry->frames, k.frameTime);
    out.push_back(pd);
  }
  return out;
}

void applyLayout(BoardLayout& layout, const LevelData& level) {
  // Cleared before being rebuilt, so applying a level to a layout that was used before does not
  // add to its old limits.
  layout.randomPanelLimit.clear();
  layout.randomPanelCount.assign(level.panels.size(), 0);
  for (std::size_t k = 0; k < level.panels.size(); ++k) {
    // A kind without a limit of its own, or a level without a layout, gets 0, so the list still
    // has one entry per kind in the order of level.panels.
    const int limit = level.layout && k < level.layout->randomPanelLimit.size() ? level.layout->randomPanelLimit[k] : 0;
    layout.randomPanelLimit.push_back({level.panels[k].kind, limit});
  }
  // Without a layout section just the limits and counts are reset; randomOnStart and the per-cell
  // arrays keep what the BoardLayout already held.
  if (!level.layout) return;
  const LayoutData& l = *level.layout;
  layout.randomOnStart = l.randomOnStart;
  // The arrays are copied, not moved, so the level stays whole and can be applied again.
  layout.panelArray = l.panelArray;
  layout.pStrength = l.pStrength;
  layout.pieceArray = l.pieceArray;
  layout.colorArray = l.colorArray;
}

}  // namespace gf
