#pragma once
// Writes MS-NRBF records, byte for byte as the .NET binary formatter lays them out. It knows
// records, not graphs: the caller decides the order and the object ids.
#include <cstdint>
#include <string>
#include <string_view>

#include "progress/NrbfGraph.h"

namespace gf::nrbf {

class NrbfWriter {
public:
  void header(std::int32_t rootId);  // header id -1, version 1.0
  void library(std::int32_t id, std::string_view name);
  // ClassWithMembersAndTypes, or SystemClassWithMembersAndTypes when meta.libraryId < 0.
  // The member values follow.
  void classWithTypes(std::int32_t id, const ClassMeta& meta);
  void classWithId(std::int32_t id, std::int32_t metadataId);  // the member values follow
  // A single-dimension BinaryArray header; the elements follow.
  void singleArray(std::int32_t id, std::int32_t length, const MemberType& elementType);
  void reference(std::int32_t id);
  void nulls(std::int32_t count);  // a run of null array elements, in its shortest form
  void int32(std::int32_t v);
  void boolean(bool v);
  void messageEnd();

  const std::string& bytes() const { return out_; }
  std::string take() { return std::move(out_); }

private:
  void u8(unsigned v) { out_.push_back(char(v & 0xFF)); }
  void text(std::string_view s);
  void typeInfo(const MemberType& t);

  std::string out_;
};

}  // namespace gf::nrbf
