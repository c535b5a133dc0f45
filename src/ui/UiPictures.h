#pragma once
// Every "ui/..." picture the windows, the splash and the house advert name, with the size
// they are drawn at (design units of the 1080 x 1920 portrait screen) and what it shows. The
// art library draws them; a picture may be drawn at other sizes, so shapes should scale.
// Buttons carry their caption as text on top: their pictures have no words in them.
// Collect icons and gem choices use the gem pictures "gem/<set>/<colour>".
#include <array>
#include <string_view>

namespace gf {

struct UiPicture {
  std::string_view name;
  float width, height;
  std::string_view look;
};

inline constexpr std::array kUiPictures = {
    // Full-screen backgrounds, bright, with a soft pattern; the board or the menu on top.
    UiPicture{"ui/background/splash", 1080, 1920, "splash backdrop, deep violet to blue, sparkles"},
    UiPicture{"ui/background/menu", 1080, 1920, "main menu backdrop, light and cheerful"},
    UiPicture{"ui/background/classic", 1080, 1920, "Classic level select backdrop (blue tones)"},
    UiPicture{"ui/background/adventure", 1080, 1920, "Adventure level select backdrop (warm orange tones)"},
    UiPicture{"ui/logo", 900, 450, "the Gemfall logo: the word with a gem or two"},
    // Bars.
    UiPicture{"ui/bar/back", 880, 38, "rounded bar track, dark translucent"},
    UiPicture{"ui/bar/fill", 880, 38, "rounded bar fill, bright green; drawn with Sprite::fill from the left"},
    UiPicture{"ui/bar/time", 880, 38, "time bar fill, green-yellow; drawn with Sprite::fill from the left"},
    // Buttons: rounded, glossy, a darker rim at the bottom; caption drawn on top.
    UiPicture{"ui/button/green", 540, 150, "main action (play, resume, next, OK)"},
    UiPicture{"ui/button/blue", 540, 150, "second action (Classic, restart)"},
    UiPicture{"ui/button/orange", 540, 150, "leave (Adventure, level select)"},
    UiPicture{"ui/button/purple", 540, 150, "more (more games, settings)"},
    UiPicture{"ui/button/small", 300, 110, "small plain button (privacy, quit)"},
    UiPicture{"ui/button/back", 140, 140, "round button with a left arrow"},
    UiPicture{"ui/button/pause", 130, 130, "round button with the pause sign (two bars)"},
    // Level select.
    UiPicture{"ui/levelButton", 180, 180, "rounded square tile of a level, bright"},
    UiPicture{"ui/levelLock", 180, 180, "dark translucent cover of the tile with a padlock in its centre"},
    UiPicture{"ui/digit/0", 46, 70, "digit 0 (and likewise ui/digit/1 ... ui/digit/9), white, dark outline"},
    UiPicture{"ui/star/slot", 46, 46, "empty star outline (also drawn at 230 on the level-won panel)"},
    UiPicture{"ui/star/small", 46, 46, "golden star of a level tile"},
    UiPicture{"ui/star/big", 230, 230, "big golden star of the level-won panel"},
    UiPicture{"ui/dot/off", 36, 36, "page dot, hollow or dim"},
    UiPicture{"ui/dot/on", 36, 36, "page dot, lit"},
    UiPicture{"ui/warning", 56, 56, "small warning mark (yellow triangle with !)"},
    // In-game display.
    UiPicture{"ui/hud/top", 1080, 280, "top band behind level, score and time bar, translucent dark"},
    UiPicture{"ui/hud/bottom", 1080, 240, "bottom band behind the goals, translucent dark"},
    UiPicture{"ui/icon/clock", 64, 64, "clock icon before the time bar"},
    UiPicture{"ui/icon/treasure", 100, 100, "treasure chest icon of the treasure goal"},
    UiPicture{"ui/icon/lost", 220, 220, "level-failed icon (a cracked gem or a sad face)"},
    UiPicture{"ui/icon/target", 96, 96, "target icon before the goal on the level's start card"},
    UiPicture{"ui/icon/arrow", 92, 92, "arrow pointing down, turned to show the gravity"},
    UiPicture{"ui/circle", 130, 130, "plain white disc, tinted by its user (behind the gravity arrow)"},
    // Pop-ups.
    UiPicture{"ui/veil", 1080, 1920, "plain white; tinted dark and translucent by the window"},
    UiPicture{"ui/panel", 840, 1060, "light rounded pop-up panel with a rim (also 760 x 960, 840 x 1120, 840 x 920)"},
    UiPicture{"ui/toggle/off", 190, 96, "on/off switch in the off position (grey)"},
    UiPicture{"ui/toggle/on", 190, 96, "on/off switch in the on position (green); drawn over the off one"},
    UiPicture{"ui/choice/off", 280, 230, "a choice card, unselected (plain frame)"},
    UiPicture{"ui/choice/on", 280, 230, "a choice card, selected (bright frame with a tick); drawn over the off one"},
    UiPicture{"ui/focus", 562, 172, "keyboard focus ring: a bright yellow rounded outline, hollow (drawn over a control)"},
    // The house advert.
    UiPicture{"ui/adBackdrop", 1080, 1920, "opaque dark backdrop of the advert"},
    UiPicture{"ui/adCard", 900, 1320, "light card of the advert"},
    UiPicture{"ui/adCountdown", 120, 120, "ring around the countdown number"},
    UiPicture{"ui/adArt/adventure", 640, 520, "gems falling in four directions (the Adventure mode)"},
    UiPicture{"ui/adArt/classic", 640, 520, "gems falling down in neat rows (the Classic mode)"},
    UiPicture{"ui/adArt/progress", 640, 520, "a trophy with stars (the player's progress)"},
};

// Whether `name` is one of the pictures above (the digits 1 to 9 included).
constexpr bool isUiPicture(std::string_view name) {
  if (name.size() == 10 && name.substr(0, 9) == "ui/digit/" && name[9] >= '0' && name[9] <= '9') return true;
  for (const UiPicture& p : kUiPictures)
    if (p.name == name) return true;
  return false;
}

}  // namespace gf
