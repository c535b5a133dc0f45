#pragma once
// Directions and power names shared by the match engine, the piece kinds and the panel kinds.
#include <cstdint>
#include <string_view>

namespace gf {

// The direction in which pieces fall. DOWN moves pieces toward y-1.
enum class Gravity : std::int32_t { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };

// A neighbour direction for the move tests: the direction of the step that brought a piece to
// a cell (UP = it came from below).
enum class Check : std::int32_t { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };

// Names of the special powers, for reading; play tells the powers apart by their kinds.
enum class PowerType : std::int32_t { NONE = 0, POWH = 1, POWV = 2, POWT = 3, POW5 = 4, POW6 = 5 };

// A board cell as {x, y}.
struct CellRef {
  int x = 0, y = 0;
  constexpr bool operator==(const CellRef&) const = default;
};

// One letter per colour index 0..8, used wherever a board is written or read as rows of text
// (test fixtures, the simulator's board dump, level files).
inline constexpr std::string_view kColourLetters = "RGBYPOWCK";
inline char colourLetter(int colour) {
  return colour >= 0 && colour < int(kColourLetters.size()) ? kColourLetters[std::size_t(colour)] : '?';
}
inline int colourFromLetter(char c) {
  const auto p = kColourLetters.find(c);
  return p == std::string_view::npos ? -1 : int(p);
}

}  // namespace gf
