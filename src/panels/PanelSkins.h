#pragma once
// The looks of the panel kinds: skin templates that show the pictures "panel/<kind>/<strength>"
// (portals animate "panel/<kind>/<strength>/frame<k>" through a Portal), and the default back
// panel "panel/back". A level names a kind and how many skins it has; these build them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Pool.h"

namespace gf {

// `count` skins of a picture family ("rock": the kind table gives each kind's), skin i
// showing strength picture i. Each visual is one cell (1 x 1 before fitting). With `frames`,
// the skins animate (the portals): each carries a Portal with that many frames, `frameTime`
// apart.
std::vector<Template> panelSkins(std::string_view family, int count, int frames = 0, float frameTime = 0.1f);

// The default back panel under cells whose kind asks for one.
Template defaultBackPanelTemplate(std::string picture = "panel/back");

}  // namespace gf
