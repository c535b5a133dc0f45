#pragma once
// The two modes, each with its own list of levels and its own level select. Adventure levels
// draw a random gravity when they start.
namespace gf {

enum class ModeGame { Classic = 0, Adventure = 1 };

}  // namespace gf
