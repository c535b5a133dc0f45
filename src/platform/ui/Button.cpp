/*
 * Calls a button's click listeners, or returns false when either flag is off.
 */
#include "platform/ui/Button.h"

namespace gf {

bool Button::click() {
  if (!interactable || !enabled) return false;
  onClick.invoke();
  return true;
}

}  // namespace gf
