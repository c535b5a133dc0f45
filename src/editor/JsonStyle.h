#pragma once
// The house style of level files: JSON with short objects and lists on one line and longer
// ones (the drawn rows, the kind lists) one entry per line, two spaces per level, so that a
// file reads like the board and a diff of one edit is one line. tools/levelgen.py writes the
// same bytes (its render()); a file written by either reads back unchanged.
//
// Drawn rows (board, panelRows, pieceRows, colorRows) always go one per line, even where
// levelgen.py would put a short list on one line (boards of a few cells).
//
// Scalars are written as Python's json.dumps writes them (ASCII only, ", " and ": " between
// entries), since the 160 game levels were written that way.
#include <string>

#include <nlohmann/json.hpp>

namespace gf::editor {

using Json = nlohmann::ordered_json;

// One value on one line: {"a": 1, "b": [1, 2]}.
std::string compactJson(const Json& v);
// A whole file in the house style, ending with a newline.
std::string renderLevelJson(const Json& level);

}  // namespace gf::editor
