#pragma once
// The locales the player's system prefers, most wanted first ("pt_BR", "de"): SDL's list
// (the desktop's settings, the browser's languages, the phone's), else the environment's
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
#include <string>
#include <vector>

namespace gf {

std::vector<std::string> preferredLocales();

}  // namespace gf
