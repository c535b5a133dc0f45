#pragma once
// Checks of a screen as a player sees it: what shows lies inside the 1080 x 1920 design
// screen, no two buttons overlap, no two texts overlap, and every window picture is one the
// art library knows. Text width is estimated from its length (a bold glyph is at most about 0.7 of
// the font size wide), which is what the front end's font gives within a few per cent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiCanvas.h"
#include "ui/UiPictures.h"

namespace gf::test {

struct Box {
  std::string what;
  float x0, y0, x1, y1;
  bool overlaps(const Box& o, float margin = 0) const {
    return x0 < o.x1 - margin && o.x0 < x1 - margin && y0 < o.y1 - margin && o.y0 < y1 - margin;
  }
  bool inside(float w, float h) const { return x0 >= -w / 2 - 0.5f && x1 <= w / 2 + 0.5f && y0 >= -h / 2 - 0.5f && y1 <= h / 2 + 0.5f; }
};

inline std::string pathOf(const SceneObject& o) {
  std::string p = o.name();
  for (const SceneObject* q = o.parent(); q && q->parent(); q = q->parent()) p = q->name() + "/" + p;
  return p;
}

// The box of a w x h thing centred on `o`, in the canvas's design units.
inline Box boxIn(const SceneObject& canvas, const SceneObject& o, float w, float h, std::string what) {
  const Affine m = canvas.worldMatrix().inverse() * o.worldMatrix();
  const Vec3 c = m.apply({0, 0, 0});
  const float hw = w * m.scaleX() / 2, hh = h * m.scaleY() / 2;
  return {std::move(what), c.x - hw, c.y - hh, c.x + hw, c.y + hh};
}

// The longest line of a text in letters (code points, so that a star counts once) and its
// number of lines.
inline std::pair<float, float> textExtent(const std::string& text) {
  float longest = 0, count = 0, lines = 1;
  for (char c : text) {
    if (c == '\n') {
      longest = std::max(longest, count);
      count = 0;
      ++lines;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++count;
    }
  }
  return {std::max(longest, count), lines};
}

struct Screen {
  std::vector<Box> sprites, labels, buttons;
  std::vector<std::string> unknownPictures;
  std::vector<std::string> offPanel;  // texts and buttons that run over the rim of their pop-up panel
};

// A pop-up panel is drawn by a child named "Face"; what hangs beside it sits on the panel.
inline const Box* panelOf(const SceneObject& canvas, const SceneObject& o, Box& store) {
  const SceneObject* face = nullptr;
  for (const auto& c : o.children())
    if (c->name() == "Face" && c->get<Sprite>()) face = c.get();
  if (!face) return nullptr;
  const Sprite* sp = face->get<Sprite>();
  store = boxIn(canvas, *face, sp->size.x, sp->size.y, pathOf(*face));
  return &store;
}

inline void collect(const SceneObject& canvas, const SceneObject& o, Screen& s, bool (*skip)(const SceneObject&),
                    const Box* panel = nullptr) {
  if (!o.activeSelf() || (skip && skip(o))) return;
  Box store;
  if (const Box* p = panelOf(canvas, o, store)) panel = p;
  if (auto* sp = o.get<Sprite>(); sp && sp->visible) {
    if (sp->picture.rfind("ui/", 0) == 0 && !isUiPicture(sp->picture)) s.unknownPictures.push_back(sp->picture);
    s.sprites.push_back(boxIn(canvas, o, sp->size.x, sp->size.y, pathOf(o) + " " + sp->picture));
  }
  if (auto* l = o.get<Label>(); l && l->visible && !l->text.empty()) {
    const auto [letters, lines] = textExtent(l->text);
    // A line takes about 1.17 of the font size (DejaVu's line skip).
    const float height = lines > 1 ? 1.17f * l->fontSize * lines : l->fontSize;
    const float width = 0.7f * l->fontSize * letters;
    Box box = boxIn(canvas, o, width, height, pathOf(o) + " \"" + l->text + "\"");
    // A left-aligned text starts at its object, a right-aligned one ends there.
    if (l->align != TextAlign::Center) {
      const float shift = (box.x1 - box.x0) / 2 * (l->align == TextAlign::Left ? 1 : -1);
      box.x0 += shift;
      box.x1 += shift;
    }
    s.labels.push_back(box);
    constexpr float rim = 30;
    const Box& b = s.labels.back();
    if (panel && (b.x0 < panel->x0 + rim || b.x1 > panel->x1 - rim || b.y0 < panel->y0 + rim || b.y1 > panel->y1 - rim))
      s.offPanel.push_back(b.what);
  }
  if (o.get<Button>())
    if (auto* h = o.get<HitArea>()) {
      s.buttons.push_back(boxIn(canvas, o, h->width, h->height, pathOf(o)));
      constexpr float rim = 20;
      const Box& b = s.buttons.back();
      if (panel && (b.x0 < panel->x0 + rim || b.x1 > panel->x1 - rim || b.y0 < panel->y0 + rim || b.y1 > panel->y1 - rim))
        s.offPanel.push_back(b.what);
    }
  for (const auto& c : o.children()) collect(canvas, *c, s, skip, panel);
}

// Checks the canvas as it stands; `skip` leaves out subtrees (off-screen pages).
inline void expectCleanScreen(const SceneObject& canvas, const std::string& where,
                              bool (*skip)(const SceneObject&) = nullptr) {
  Screen s;
  collect(canvas, canvas, s, skip);
  for (const std::string& t : s.offPanel) ADD_FAILURE() << where << ": over the panel's rim: " << t;
  EXPECT_TRUE(s.unknownPictures.empty()) << where << ": " << (s.unknownPictures.empty() ? "" : s.unknownPictures[0]);
  for (auto* list : {&s.sprites, &s.labels})
    for (const Box& b : *list)
      EXPECT_TRUE(b.inside(UiCanvas::kWidth, UiCanvas::kHeight)) << where << ": cut off: " << b.what << " x " << b.x0
                                                                  << ".." << b.x1 << " y " << b.y0 << ".." << b.y1;
  for (std::size_t i = 0; i < s.buttons.size(); ++i)
    for (std::size_t j = i + 1; j < s.buttons.size(); ++j)
      EXPECT_FALSE(s.buttons[i].overlaps(s.buttons[j])) << where << ": " << s.buttons[i].what << " / " << s.buttons[j].what;
  for (std::size_t i = 0; i < s.labels.size(); ++i)
    for (std::size_t j = i + 1; j < s.labels.size(); ++j)
      EXPECT_FALSE(s.labels[i].overlaps(s.labels[j], 2)) << where << ": " << s.labels[i].what << " / " << s.labels[j].what;
}

}  // namespace gf::test
