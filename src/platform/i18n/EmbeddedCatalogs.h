#pragma once
// The .po files of po/, built into the program by cmake/EmbedCatalogs.cmake.
#include <cstddef>

namespace gf::i18n {

struct EmbeddedCatalog {
  const char* code;  // the file's name without ".po"
  const char* text;
  std::size_t size;
};

extern const EmbeddedCatalog kEmbeddedCatalogs[];
extern const std::size_t kEmbeddedCatalogCount;

}  // namespace gf::i18n
