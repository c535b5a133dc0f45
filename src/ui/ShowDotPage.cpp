/*
 * Turns the scroll view's offset into a page index whenever it stops, and shows only the dot with
 * that index.
 */
#include "ui/ShowDotPage.h"

#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"

namespace gf {

// The sign is dropped, so scrolling either way counts alike: -1920 gives page 2, -1900 still page
// 1.
int ShowDotPage::PageAt(float localX) { return int(std::fabs(localX) / kPageWidth); }

void ShowDotPage::OnStopped() {
  if (!listRoot) return;
  const int page = PageAt(listRoot->contentPosition().x);
  Log::info("page " + std::to_string(page));
  // A page beyond the last dot leaves them all dark.
  for (std::size_t i = 0; i < dotPage.size(); ++i)
    if (dotPage[i]) dotPage[i]->visible = int(i) == page;
}

void ShowDotPage::start() {
  if (listRoot) listRoot->onStoppedMoving.addListener([this] { OnStopped(); });
}

}  // namespace gf
