#pragma once
// Fixed sizes of the game's content.
namespace gf {

struct SettingGame {
  static constexpr int NUMBER_LEVEL_CLASSIC = 80;
  static constexpr int NUMBER_LEVEL_ADVENTURE = 80;
};

}  // namespace gf
