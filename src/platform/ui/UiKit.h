#pragma once
// Small builders for window parts laid out in design units (see UiCanvas): a picture, a text,
// a plain group. Each returns the new child so that callers can keep and configure it.
#include <string>

#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace gf::ui {

// The palette of the windows: bright, high contrast on the dark panels.
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kInk{0.18f, 0.13f, 0.32f, 1};       // dark text on light cards
inline constexpr Color kGold{1.0f, 0.82f, 0.25f, 1};
inline constexpr Color kShadow{0.10f, 0.06f, 0.22f, 1};    // outlines of light text
inline constexpr Color kDim{0.04f, 0.02f, 0.10f, 0.62f};   // veil over the board

// Texts given to these builders are English and shown translated (see i18n/Translate.h);
// tools/po.sh finds them in calls of label, title and button (and ink). A label's text made
// later by code goes through tr() there.
void translated(Label& l, std::string englishText);

SceneObject& group(SceneObject& parent, std::string name, Vec3 pos = {});
Sprite& sprite(SceneObject& parent, std::string name, std::string picture, Vec2 size, Vec3 pos = {},
               int sortOrder = 0);
Label& label(SceneObject& parent, std::string name, std::string text, float fontSize, Vec3 pos = {},
             Color color = kWhite, bool bold = true);
// Light text with a dark outline, readable over any background.
Label& title(SceneObject& parent, std::string name, std::string text, float fontSize, Vec3 pos = {});

// A button: a face picture with a hit area of its size and, when text is given, a caption.
Button& button(SceneObject& parent, std::string name, std::string picture, Vec2 size, Vec3 pos,
               std::string text = {}, float fontSize = 56);

// Gives every label under `root` that has no box of its own the room it has: the width of
// the card or band it stands on (a sibling of one of its holders named "Face" or "Band", or
// the canvas), less a margin, on the sides its alignment lets it grow to. Its height stays
// its own lines: a text too wide is made smaller, never taller.
void boxTexts(SceneObject& root, float margin = 36);

}  // namespace gf::ui
