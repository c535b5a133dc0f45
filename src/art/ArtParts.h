#pragma once
// Internal to the art library: the drawing routines behind drawPicture.
#include <string_view>

#include "art/Raster.h"

namespace gf::art::parts {

// Faceted: the first set's cut jewels. Gilded: the second set's smooth domed stones in a gold
// setting. Jelly: soft sweets (the bomb's core).
enum class GemStyle { Faceted, Jelly, Gilded };

Rgba gemColour(int colour);
float gemShape(int colour, P p);  // the colour's silhouette, about 0.8 in radius

// Gems are drawn this much larger than their silhouettes' unit size, so that the widest
// reach the picture's edge: a gem then fills its padded cell.
inline constexpr float kGemFill = 1.14f;
inline constexpr float kSpecialRing = 0.9f;  // the radius of the ring every special wears
void gem(Canvas& c, int colour, GemStyle style, float scale = 1, P at = {});
void lineSpecial(Canvas& c, int colour, bool horizontal);
void bomb(Canvas& c, int colour);
void colourBomb(Canvas& c);
void specialSix(Canvas& c);
void treasure(Canvas& c, int n);

void panel(Canvas& c, std::string_view kind, int strength, int frame);
void backPanel(Canvas& c);

bool effect(Canvas& c, std::string_view name);
bool colouredEffect(Canvas& c, std::string_view name, int colour);  // fx/<name>/<colour>: 0..8 the gems', 9 white
bool interface(Canvas& c, std::string_view name);
bool windowParts(Canvas& c, std::string_view name);
void windowPanel(Canvas& c);  // the pop-up card (PanelSlices.cpp, which also draws it in slices)
bool buttonPill(Canvas& c, std::string_view name);  // "button/green" and the others; false for other names
void lettering(Canvas& c, std::string_view text, P at, float scale, float advance, float thick, Rgba top, Rgba bottom, Rgba rim);

// The distance to starPolygon(points, outer, inner, rotDeg), folded into one half spike: the
// same shape at a fraction of the cost of walking all its edges (the bomb's flash is drawn
// anew at the sizes it grows through).
class Star {
public:
  Star(int points, float outer, float inner, float rotDeg);
  float operator()(P p) const;

private:
  int n_;
  float wedge_, first_;
  std::vector<P> turn_;
  P half_, mirror_, a_, e_;
};

void placeholder(Canvas& c);
void dropShadow(Canvas& c, auto&& sdf, float strength, P offset = {0, -0.06f}, float reach = 0.12f) {
  c.glow([&](P p) { return sdf(p - offset); }, Rgba{0, 0, 0, strength}, reach);
}

}  // namespace gf::art::parts
