#pragma once
// Opens addresses with the desktop's xdg-open. The address is handed over as one argument
// of a directly executed program (no shell), and only after UrlOpener has allowed it.
#include <string>

#include "platform/Services.h"

namespace gf {

class XdgUrlOpener : public UrlOpener {
public:
  std::string program = "xdg-open";

protected:
  bool launch(const std::string& url) override;
};

}  // namespace gf
