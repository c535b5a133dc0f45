#pragma once
// The kind table: every piece kind and every panel kind a level file may name, one entry each,
// with all that the loader, the level scene and the editor need to know of it beside its
// behaviour (which is the kind's class, one file pair in pieces/ or panels/; the two ordinary
// kinds the engine falls back on live in engine/).
//
// Adding a kind: write its file pair, then one line in KindTable.cpp (a test adds its own
// kinds with add()). The table sits above every folder of kinds and is read by the loader,
// the level scene and the editor.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PanelDefinition.h"
#include "engine/PieceDefinition.h"

namespace gf {

class SceneObject;

struct PieceKind {
  std::string name{};  // what level files and traces call it: its class name
  std::function<std::unique_ptr<PieceDefinition>()> make{};
  // The picture of its skin for a colour: "{colour}" stands for the colour's number, "{gems}"
  // for the player's gem set ("Items" or "SpecialItems").
  std::string picture = "gem/{gems}/{colour}";
  // What the level editor writes into a new level entry and shows.
  int skins = 0;          // pictures: 0, one per colour of the level
  int scorePerCube = 0;   // points per piece of a pattern it accepts
  bool keeper = false;    // special, kept through reshuffles and never blown up (the treasure)
  std::string label{};    // its name in the editor's kinds tab; none: not offered there
  bool preset = false;    // the editor's palette places it on cells
};

// How the level editor's palette offers a panel kind: one tile per strength from 1 to
// `strengths` (captioned with the strength, hinted "<hint> <strength>"), or one tile of
// strength 0 captioned `caption` when `strengths` is 0.
struct PanelPalette {
  std::string caption{};
  std::string hint{};
  int strengths = 0;
};

struct PanelKind {
  std::string name{};  // what level files and traces call it: its class name
  std::function<std::unique_ptr<PanelDefinition>()> make{};
  char mark = '?';   // its letter in layout.panelRows, unless the level gives another
  int skins = 4;     // skin pictures a level gives it unless it says otherwise
  std::string picture = "basic";  // picture family: strength s shows "panel/<picture>/<s>"
  int frames = 0;    // animated pictures: frames of each ("panel/<picture>/<s>/frame<k>")
  PanelTraits traits{};
  std::vector<PanelPalette> palette{};  // none: the editor's palette does not offer it
};

class KindTable {
public:
  // The game's table. Read from every thread; add() only before games start.
  static KindTable& instance();

  // Registers a kind; a later entry of the same name replaces the earlier one in its place.
  void add(PieceKind kind);
  void add(PanelKind kind);

  const std::vector<PieceKind>& pieces() const { return pieces_; }  // in the editor's order:
  const std::vector<PanelKind>& panels() const { return panels_; }  // kinds of bigger patterns later
  const PieceKind* piece(std::string_view name) const;  // null for an unknown name
  const PanelKind* panel(std::string_view name) const;
  // The kind's settings as it comes (defaultStrength, hasStartingPiece...), before a level
  // changes them; null for an unknown name.
  const PanelDefinition* panelAsItComes(std::string_view name) const;

  // A new kind object with its name (and a panel's traits) set, or null for an unknown name.
  std::unique_ptr<PieceDefinition> makePiece(std::string_view name) const;
  std::unique_ptr<PanelDefinition> makePanel(std::string_view name) const;
  // The same, attached to the kinds' manager object.
  PieceDefinition* addPieceTo(SceneObject& manager, std::string_view name) const;
  PanelDefinition* addPanelTo(SceneObject& manager, std::string_view name) const;

  std::vector<std::string> pieceNames() const;
  std::vector<std::string> panelNames() const;  // in table order

private:
  KindTable();
  std::vector<PieceKind> pieces_;
  std::vector<PanelKind> panels_;
  std::vector<std::unique_ptr<PanelDefinition>> panelSamples_;  // one per panel kind, as it comes
};

// The factory of a kind class, for the table's lines.
template <class T, class Base>
std::unique_ptr<Base> makeKind() {
  return std::make_unique<T>();
}
template <class T>
std::unique_ptr<PieceDefinition> makePieceKind() {
  return makeKind<T, PieceDefinition>();
}
template <class T>
std::unique_ptr<PanelDefinition> makePanelKind() {
  return makeKind<T, PanelDefinition>();
}

// The picture of a piece kind's skin for one colour (see PieceKind::picture); an unknown kind
// looks like a normal gem.
std::string piecePicture(std::string_view kind, int colour, std::string_view gemSet);

}  // namespace gf
