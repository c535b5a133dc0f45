#pragma once
// A line (or a few lines) of text drawn at its object's world transform. `fontSize` is the
// height of a line in the object's local units.
#include <string>

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace gf {

enum class TextAlign { Left, Center, Right };

class Label : public Component {
public:
  Label() = default;
  explicit Label(std::string t, float size = 1) : text(std::move(t)), fontSize(size) {}
  std::string text;
  float fontSize = 1;
  Color color{};
  TextAlign align = TextAlign::Center;
  bool bold = false;
  float outline = 0;  // outline thickness as a share of fontSize (0: none)
  Color outlineColor{0, 0, 0, 1};
  int sortOrder = 0;
  bool visible = true;
};

}  // namespace gf
