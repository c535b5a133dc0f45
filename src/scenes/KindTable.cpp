/*
 * Holds the table of piece and panel kinds and builds kind objects from it by name. The
 * constructor registers the game's kinds through add(), which also makes one sample object per
 * panel kind for panelAsItComes to show. makePiece and makePanel find the entry, run its factory
 * and stamp the entry's name, and a panel's traits, on the new object; addPieceTo and addPanelTo
 * then attach it to a scene object. piecePicture looks up the same table to build a picture path.
 */
#include "scenes/KindTable.h"

#include "engine/BasicPanel.h"
#include "engine/NormalPiece.h"
#include "panels/EmptyPanel.h"
#include "panels/FrostPanel.h"
#include "panels/LockedPanel.h"
#include "panels/PortalA.h"
#include "panels/PortalB.h"
#include "panels/RockPanel.h"
#include "panels/ShadedPanel.h"
#include "panels/aTemplate2.h"
#include "pieces/BombPiece.h"
#include "pieces/HorizontalPiece.h"
#include "pieces/SpecialFive.h"
#include "pieces/SpecialSix.h"
#include "pieces/TreasurePiece.h"
#include "pieces/VerticalPiece.h"
#include "pieces/aTemplate1.h"
#include "platform/SceneObject.h"

namespace gf {

// ---- The table -------------------------------------------------------------------------
// Piece kinds in the order a level lists them: a later kind takes a pattern first, so the
// kinds of bigger patterns come later. The first is the level's gems.
// Panel kinds: the first is the ordinary cell; the rest in the order of the messages that
// list them.

KindTable::KindTable() {
  // clang-format off
  add(PieceKind{.name = "NormalPiece", .make = makePieceKind<NormalPiece>, .picture = "gem/{gems}/{colour}", .scorePerCube = 10, .label = "Gems"});
  add(PieceKind{.name = "VerticalPiece", .make = makePieceKind<VerticalPiece>, .picture = "special/vertical/{colour}", .scorePerCube = 20, .label = "Row clearer", .preset = true});
  add(PieceKind{.name = "HorizontalPiece", .make = makePieceKind<HorizontalPiece>, .picture = "special/horizontal/{colour}", .scorePerCube = 20, .label = "Column clearer", .preset = true});
  add(PieceKind{.name = "BombPiece", .make = makePieceKind<BombPiece>, .picture = "special/bomb/{colour}", .scorePerCube = 30, .label = "Bomb", .preset = true});
  // The picture has no {colour} field, so one skin serves every colour.
  add(PieceKind{.name = "SpecialFive", .make = makePieceKind<SpecialFive>, .picture = "special/colorbomb", .skins = 1, .scorePerCube = 40, .label = "Colour bomb", .preset = true});
  add(PieceKind{.name = "SpecialSix", .make = makePieceKind<SpecialSix>, .picture = "special/six", .skins = 1, .scorePerCube = 50, .label = "Special six", .preset = true});
  // Has three skins whatever the level's colour count, and no preset, so the editor's palette does
  // not place it on cells.
  add(PieceKind{.name = "TreasurePiece", .make = makePieceKind<TreasurePiece>, .picture = "treasure/{colour}", .skins = 3, .keeper = true, .label = "Treasure"});
  // Without a label or preset the editor does not offer it, but makePiece still builds it by name.
  add(PieceKind{.name = "aTemplate1", .make = makePieceKind<aTemplate1>});

  add(PanelKind{.name = "BasicPanel", .make = makePanelKind<BasicPanel>, .mark = '.', .skins = 1, .picture = "basic", .palette = {{"cell", "ordinary cell"}}});
  // A trait not named in a line keeps its default from PanelTraits.
  add(PanelKind{.name = "EmptyPanel", .make = makePanelKind<EmptyPanel>, .mark = 'E', .skins = 1, .picture = "empty", .traits = {.isSwitchable = false, .isFillable = false}, .palette = {{"hole", "hole: gems fall through"}}});
  // Three strengths give three palette tiles, hinted "lock, strength 1" to "lock, strength 3".
  add(PanelKind{.name = "LockedPanel", .make = makePanelKind<LockedPanel>, .mark = 'L', .picture = "locked", .traits = {.isSwitchable = false}, .palette = {{"", "lock, strength", 3}}});
  add(PanelKind{.name = "RockPanel", .make = makePanelKind<RockPanel>, .mark = 'R', .picture = "rock", .traits = {.allowsGravity = false, .isMatchable = false, .isSwitchable = false, .isDestructible = false, .isStealable = false, .isFillable = false, .isSolid = true}, .palette = {{"", "rock, strength", 3}}});
  add(PanelKind{.name = "ShadedPanel", .make = makePanelKind<ShadedPanel>, .mark = 'S', .picture = "shaded", .palette = {{"", "shaded cell, layers", 2}}});
  // Sets the same traits as RockPanel, except that isFillable keeps its default.
  add(PanelKind{.name = "FrostPanel", .make = makePanelKind<FrostPanel>, .mark = 'F', .picture = "frost", .traits = {.allowsGravity = false, .isMatchable = false, .isSwitchable = false, .isDestructible = false, .isStealable = false, .isSolid = true}, .palette = {{"", "frost, strength", 3}}});
  // The two portals differ in their traits: A is solid and not stealable but keeps the default for
  // gravity, while B turns gravity off and keeps the defaults for the other two. Neither has a
  // palette entry, so the editor's palette offers neither.
  add(PanelKind{.name = "PortalA", .make = makePanelKind<PortalA>, .mark = 'A', .picture = "portalA", .frames = 8, .traits = {.isMatchable = false, .isSwitchable = false, .isStealable = false, .isSolid = true}});
  add(PanelKind{.name = "PortalB", .make = makePanelKind<PortalB>, .mark = 'B', .picture = "portalB", .frames = 8, .traits = {.allowsGravity = false, .isMatchable = false, .isSwitchable = false}});
  add(PanelKind{.name = "aTemplate2", .make = makePanelKind<aTemplate2>, .mark = 'T'});
  // clang-format on
}

// ---- Lookups ---------------------------------------------------------------------------

KindTable& KindTable::instance() {
  // Built on the first call; C++ makes that happen once even when several threads arrive together.
  // Later reads take no lock, which is why add() must not run beside them.
  static KindTable table;
  return table;
}

namespace {
// The result points into the vector, so it must not be kept across an add() that may grow the
// list.
template <class Kind>
Kind* named(std::vector<Kind>& list, std::string_view name) {
  for (auto& k : list)
    if (k.name == name) return &k;
  return nullptr;
}
}  // namespace

void KindTable::add(PieceKind kind) {
  // Replacing in place keeps the kind's position, which matters because a later kind takes a
  // pattern first.
  if (PieceKind* known = named(pieces_, kind.name)) *known = std::move(kind);
  else pieces_.push_back(std::move(kind));
}

void KindTable::add(PanelKind kind) {
  // The sample is made while `kind` is still whole, as both branches below move from it. `make`
  // must be set, since calling an empty std::function throws.
  auto sample = kind.make();
  sample->kindName = kind.name;
  sample->traits = kind.traits;
  if (PanelKind* known = named(panels_, kind.name)) {
    // panelSamples_ runs parallel to panels_, so the entry's offset is also the sample's index.
    // The old sample is destroyed here, and pointers to it from panelAsItComes end with it.
    panelSamples_[std::size_t(known - panels_.data())] = std::move(sample);
    *known = std::move(kind);
  } else {
    panels_.push_back(std::move(kind));
    panelSamples_.push_back(std::move(sample));
  }
}

// named() takes a mutable list; the cast is only for the search, and the result is const again.
const PieceKind* KindTable::piece(std::string_view name) const { return named(const_cast<std::vector<PieceKind>&>(pieces_), name); }
const PanelKind* KindTable::panel(std::string_view name) const { return named(const_cast<std::vector<PanelKind>&>(panels_), name); }

const PanelDefinition* KindTable::panelAsItComes(std::string_view name) const {
  const PanelKind* k = panel(name);
  return k ? panelSamples_[std::size_t(k - panels_.data())].get() : nullptr;
}

std::unique_ptr<PieceDefinition> KindTable::makePiece(std::string_view name) const {
  const PieceKind* k = piece(name);
  if (!k) return nullptr;
  auto made = k->make();
  made->kindName = k->name;
  return made;
}

std::unique_ptr<PanelDefinition> KindTable::makePanel(std::string_view name) const {
  const PanelKind* k = panel(name);
  if (!k) return nullptr;
  auto made = k->make();
  made->kindName = k->name;
  // The traits are copied, so a level that changes them on its own object leaves the table's entry
  // as it was.
  made->traits = k->traits;
  return made;
}

PieceDefinition* KindTable::addPieceTo(SceneObject& manager, std::string_view name) const {
  auto k = makePiece(name);
  // attach takes over the object, so the caller gets a borrowed pointer and must not delete it.
  return k ? static_cast<PieceDefinition*>(&manager.attach(std::move(k))) : nullptr;
}

PanelDefinition* KindTable::addPanelTo(SceneObject& manager, std::string_view name) const {
  auto k = makePanel(name);
  return k ? static_cast<PanelDefinition*>(&manager.attach(std::move(k))) : nullptr;
}

std::vector<std::string> KindTable::pieceNames() const {
  std::vector<std::string> out;
  for (const auto& k : pieces_) out.push_back(k.name);
  return out;
}

std::vector<std::string> KindTable::panelNames() const {
  std::vector<std::string> out;
  for (const auto& k : panels_) out.push_back(k.name);
  return out;
}

std::string piecePicture(std::string_view kind, int colour, std::string_view gemSet) {
  const PieceKind* k = KindTable::instance().piece(kind);
  std::string out = k ? k->picture : std::string("gem/{gems}/{colour}");
  auto put = [&out](std::string_view field, const std::string& value) {
    // The search goes on after the inserted value, so a value that contained the field's own text
    // could not loop forever.
    for (std::size_t at = out.find(field); at != std::string::npos; at = out.find(field, at + value.size()))
      out.replace(at, field.size(), value);
  };
  // NormalPiece with colour 3 and gem set "SpecialItems" gives "gem/SpecialItems/3"; BombPiece
  // with colour 2 gives "special/bomb/2" for either set.
  put("{colour}", std::to_string(colour));
  put("{gems}", std::string(gemSet));
  return out;
}

}  // namespace gf
