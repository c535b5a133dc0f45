/*
 * Builds the sprites, labels and buttons of a screen as children of a given parent. Each helper
 * starts from group(), which creates the named child and sets its position relative to the parent,
 * then adds its components and returns a reference the caller can go on adjusting. Sort orders
 * stack the parts: a button's picture at 5, labels at 10, a button's caption at 12.
 */
#include "ui/UiKit.h"

#include <memory>

namespace gf::ui {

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
  Label& l = o.add<Label>(std::move(text), fontSize);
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
  // An empty text makes no Caption child, so a picture-only button has nothing to look up by that
  // name.
  if (!text.empty()) title(o, "Caption", std::move(text), fontSize, {0, 4, -0.5f}).sortOrder = 12;
  return b;
}

}  // namespace gf::ui
