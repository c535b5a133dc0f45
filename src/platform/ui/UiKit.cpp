/*
 * Builds window parts as children of a given object and later fits their texts. The builders place
 * a child through group() and then add components to it. boxTexts() is for the finished tree,
 * since it reads the positions, sizes and alignments set by then.
 */
#include "platform/ui/UiKit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "platform/i18n/Translate.h"

namespace gf::ui {

// "12/30" is stored as plain text, while "Level 3" becomes a source that calls tr(). Bytes above
// 0x7F count as letters, so non-ASCII UTF-8 text is translated too.
void translated(Label& l, std::string text) {
  // Numbers and empty texts are shown as they are; anything with a letter is translated.
  const bool words = std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80); });
  if (!words) {
    l.text = std::move(text);
    return;
  }
  l.setSource([msgid = std::move(text)] { return tr(msgid); });
}

SceneObject& group(SceneObject& parent, std::string name, Vec3 pos) {
  SceneObject& o = parent.createChild(std::move(name));
  o.setLocalPosition(pos);
  return o;
}

Sprite& sprite(SceneObject& parent, std::string name, std::string picture, Vec2 size, Vec3 pos, int sortOrder) {
  SceneObject& o = group(parent, std::move(name), pos);
  Sprite& s = o.add<Sprite>(std::move(picture), size);
  s.sortOrder = sortOrder;
  return s;
}

Label& label(SceneObject& parent, std::string name, std::string text, float fontSize, Vec3 pos, Color color,
             bool bold) {
  SceneObject& o = group(parent, std::move(name), pos);
  Label& l = o.add<Label>(std::string(), fontSize);
  translated(l, std::move(text));
  l.color = color;
  l.bold = bold;
  l.sortOrder = 10;
  return l;
}

Label& title(SceneObject& parent, std::string name, std::string text, float fontSize, Vec3 pos) {
  Label& l = label(parent, std::move(name), std::move(text), fontSize, pos, kWhite, true);
  l.outline = 0.08f;
  l.outlineColor = kShadow;
  return l;
}

Button& button(SceneObject& parent, std::string name, std::string picture, Vec2 size, Vec3 pos, std::string text,
               float fontSize) {
  SceneObject& o = group(parent, std::move(name), pos);
  o.add<Sprite>(std::move(picture), size).sortOrder = 5;
  o.add<HitArea>(size.x, size.y);
  Button& b = o.add<Button>();
  if (!text.empty()) {
    Label& caption = title(o, "Caption", std::move(text), fontSize, {0, 4, -0.5f});
    caption.sortOrder = 12;
    // A 300 x 120 button gives its caption 256 x 100. With a positive width here, boxTexts()
    // leaves the caption alone.
    caption.box = {size.x - 44, size.y - 20};  // inside the face's rounded edge
  }
  return b;
}

namespace {

// The face a label stands on, in the coordinates of `holder`: a sprite named Face or Band
// among the holder's children, else none.
bool faceOf(const SceneObject& holder, float& left, float& right) {
  // The first match wins. Without one, left and right stay untouched, and boxOne() relies on that
  // to keep its canvas limits.
  for (std::size_t i = 0; i < holder.childCount(); ++i) {
    const SceneObject& c = *holder.child(i);
    if (c.name() != "Face" && c.name() != "Band") continue;
    const Sprite* s = c.get<Sprite>();
    if (!s || std::abs(s->size.x) < 200) continue;
    left = c.localPosition().x - std::abs(s->size.x) / 2;
    right = c.localPosition().x + std::abs(s->size.x) / 2;
    return true;
  }
  return false;
}

void boxOne(Label& l, float margin) {
  if (l.box.x > 0) return;
  const SceneObject& o = l.object();
  float x = o.localPosition().x;  // in the holder's coordinates, as laid out (scales are 1 once shown)
  float left = -540, right = 540;  // the canvas, when no face is found
  // Each step up adds the holder's own x, so x is in the coordinates of the holder whose children
  // are searched next.
  for (const SceneObject* h = o.parent(); h; h = h->parent()) {
    if (faceOf(*h, left, right)) break;
    if (h->name() == "Canvas") break;
    x += h->localPosition().x;
  }
  float w = 0;
  // With x 100, a face from -300 to 300 and margin 36, centred text gets 2 * 200 - 72 = 328,
  // left-aligned 164 and right-aligned 364.
  switch (l.align) {
    case TextAlign::Center: w = 2 * std::min(x - left, right - x) - 2 * margin; break;
    case TextAlign::Left: w = right - x - margin; break;
    case TextAlign::Right: w = x - left - margin; break;
  }
  // Room narrower than one font size is not used, and the label stays without a box.
  if (w >= l.fontSize) l.box = {w, 0};
}

void boxAll(SceneObject& o, float margin) {
  for (auto* l : o.getAll<Label>()) boxOne(*l, margin);
  for (std::size_t i = 0; i < o.childCount(); ++i) boxAll(*o.child(i), margin);
}

}  // namespace

void boxTexts(SceneObject& root, float margin) { boxAll(root, margin); }

}  // namespace gf::ui
