#pragma once
// The page dots of the level select: when the grid stops moving, the dot of the page it
// stopped on lights and the others go out. Pages are 960 units wide.
#include <vector>

#include "platform/Component.h"

namespace gf {

class ScrollView;
class Sprite;

class ShowDotPage : public Component {
public:
  static constexpr float kPageWidth = 960;

  ScrollView* listRoot = nullptr;
  std::vector<Sprite*> dotPage;  // one per page, in page order

  static int PageAt(float localX);  // |x| / 960, truncated
  void OnStopped();

  void start() override;
};

}  // namespace gf
