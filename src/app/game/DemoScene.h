#pragma once
// A board built from code that shows every kind of gem, special and panel, for the window
// until the level scenes take over. Tapping a piece bursts it with its sound.
#include "platform/Engine.h"

namespace gf::demo {

void buildDemoScene(Engine& engine);

}  // namespace gf::demo
