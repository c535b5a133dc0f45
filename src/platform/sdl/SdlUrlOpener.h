#pragma once
// Opens addresses with SDL_OpenURL: the phone's browser or store (an Android intent), a new
// tab of the browser the game runs in. Only http and https get here (UrlOpener::open).
#include "platform/Services.h"

namespace gf {

class SdlUrlOpener : public UrlOpener {
protected:
  bool launch(const std::string& url) override;
};

}  // namespace gf
