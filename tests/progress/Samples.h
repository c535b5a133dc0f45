#pragma once
// Save streams written or checked by a real .NET binary formatter (Mono), kept in nrbf/.
#include <fstream>
#include <sstream>
#include <string>

namespace gf::test {

inline std::string sample(const std::string& name) {
  std::ifstream in(std::string(GEMFALL_SOURCE_DIR) + "/tests/progress/nrbf/" + name, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace gf::test
