#pragma once
// Reads one MS-NRBF stream into an object graph. Every record kind a binary-formatter graph
// of classes, arrays and strings can hold is accepted (class records with or without member
// types, metadata by reference, single-dimension arrays of any length with null runs, inline
// records, libraries anywhere before use); remoting records and anything else are refused.
// The reader never trusts a count or a length: everything it allocates is bounded by the
// bytes it was given, nesting is bounded, and references are checked once all is read.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "progress/NrbfGraph.h"

namespace gf::nrbf {

class NrbfReader {
public:
  struct Result {
    std::optional<Graph> graph;  // set on success
    std::string error;           // on failure: what was wrong, for a log line
    std::size_t offset = 0;      // on failure: the byte where it was found
  };

  static constexpr int kMaxNesting = 64;

  static Result read(std::string_view bytes);
};

}  // namespace gf::nrbf
