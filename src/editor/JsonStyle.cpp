#include "editor/JsonStyle.h"

#include <algorithm>
#include <string_view>

namespace gf::editor {
namespace {

bool isComposite(const Json& v) { return v.is_object() || v.is_array(); }

void compact(const Json& v, std::string& out) {
  if (v.is_object()) {
    out += '{';
    bool first = true;
    for (const auto& [k, x] : v.items()) {
      if (!first) out += ", ";
      first = false;
      out += Json(k).dump(-1, ' ', /*ensure_ascii=*/true);
      out += ": ";
      compact(x, out);
    }
    out += '}';
  } else if (v.is_array()) {
    out += '[';
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i) out += ", ";
      compact(v[i], out);
    }
    out += ']';
  } else {
    out += v.dump(-1, ' ', /*ensure_ascii=*/true);
  }
}

// The one-line form is used while it stays short; rows of text always go one per line
// once the list is long, so that the board shows as drawn.
constexpr std::size_t kShort = 100;

// The drawn rows of a board: one per line whatever their length, so that they read as the
// board and one cell changed is one line changed.
bool isDrawnRows(std::string_view key) {
  return key == "board" || key == "panelRows" || key == "pieceRows" || key == "colorRows";
}

void render(const Json& v, int indent, std::string& out, bool drawn = false) {
  const std::string pad(std::size_t(indent) * 2, ' ');
  if (v.is_object()) {
    const bool flat = std::none_of(v.begin(), v.end(), [](const Json& x) { return isComposite(x); });
    if (flat && compactJson(v).size() < kShort) return compact(v, out);
    out += "{\n";
    bool first = true;
    for (const auto& [k, x] : v.items()) {
      if (!first) out += ",\n";
      first = false;
      out += pad + "  " + Json(k).dump(-1, ' ', true) + ": ";
      render(x, indent + 1, out, isDrawnRows(k));
    }
    out += "\n" + pad + "}";
    return;
  }
  if (v.is_array()) {
    const bool flat = std::none_of(v.begin(), v.end(), [](const Json& x) { return isComposite(x); });
    const bool allText = std::all_of(v.begin(), v.end(), [](const Json& x) { return x.is_string(); });
    if (flat && ((compactJson(v).size() < kShort && !(drawn && allText && !v.empty())) || !allText)) return compact(v, out);
    out += "[\n";
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i) out += ",\n";
      out += pad + "  ";
      render(v[i], indent + 1, out);
    }
    out += "\n" + pad + "]";
    return;
  }
  compact(v, out);
}

}  // namespace

std::string compactJson(const Json& v) {
  std::string out;
  compact(v, out);
  return out;
}

std::string renderLevelJson(const Json& level) {
  std::string out;
  render(level, 0, out);
  out += '\n';
  return out;
}

}  // namespace gf::editor
