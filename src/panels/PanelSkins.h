#pragma once
// The looks of the panel kinds: skin templates that show the pictures "panel/<kind>/<strength>"
// (portals animate "panel/<kind>/<strength>/frame<k>" through a Portal), and the default back
// panel "panel/back". A level names a kind and how many skins it has; these build them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Pool.h"

namespace gf {

// The picture family of a registered kind name ("RockPanel" -> "rock"); kinds without looks
// of their own (aTemplate2, unknown names) use "basic".
std::string panelPictureKind(std::string_view kindName);

// `count` skins for the kind, skin i showing strength picture i. Each visual is one cell
// (1 x 1 before fitting). Portal skins carry a Portal with `frames` frames, `frameTime` apart.
std::vector<Template> panelSkins(std::string_view kindName, int count, int frames = 8, float frameTime = 0.1f);

// The default back panel under cells whose kind asks for one.
Template defaultBackPanelTemplate(std::string picture = "panel/back");

}  // namespace gf
