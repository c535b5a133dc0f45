/*
 * Builds a stream by appending each record to one in-memory string: integers go out low byte first
 * and strings carry a length prefix. Values are not checked against earlier records, so ids,
 * counts and order are the caller's duty. A class or array call writes just the head, and the
 * caller must follow it with exactly the values it announces.
 */
#include "progress/NrbfWriter.h"

namespace gf::nrbf {

void NrbfWriter::int32(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) u8(u >> (8 * i));
}

void NrbfWriter::boolean(bool v) { u8(v ? 1 : 0); }

void NrbfWriter::text(std::string_view s) {
  std::size_t n = s.size();
  // The length goes out in groups of seven bits, lowest first, with the high bit set while more
  // follow: 200 bytes gives C8 01. Testing at the end lets an empty string still write its single
  // 0 byte.
  do {
    const unsigned low = unsigned(n & 0x7F);
    n >>= 7;
    u8(n ? (low | 0x80) : low);
  } while (n);
  out_.append(s);
}

void NrbfWriter::header(std::int32_t rootId) {
  u8(unsigned(RecordType::SerializedStreamHeader));
  int32(rootId);
  int32(-1);
  int32(1);
  int32(0);
}

void NrbfWriter::library(std::int32_t id, std::string_view name) {
  u8(unsigned(RecordType::BinaryLibrary));
  int32(id);
  text(name);
}

void NrbfWriter::typeInfo(const MemberType& t) {
  switch (t.type) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: u8(unsigned(t.primitive)); break;
    case BinaryType::SystemClass: text(t.className); break;
    case BinaryType::Class:
      text(t.className);
      int32(t.libraryId);
      break;
    // The remaining kinds are fully described by their type byte and add nothing here.
    default: break;
  }
}

void NrbfWriter::classWithTypes(std::int32_t id, const ClassMeta& meta) {
  const bool system = meta.libraryId < 0;
  u8(unsigned(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes));
  int32(id);
  text(meta.name);
  int32(std::int32_t(meta.memberNames.size()));
  for (const auto& n : meta.memberNames) text(n);
  // All the type bytes come before the first extra type detail, so the two loops cannot be merged.
  for (const auto& t : meta.memberTypes) u8(unsigned(t.type));
  for (const auto& t : meta.memberTypes) typeInfo(t);
  if (!system) int32(meta.libraryId);
}

void NrbfWriter::classWithId(std::int32_t id, std::int32_t metadataId) {
  u8(unsigned(RecordType::ClassWithId));
  int32(id);
  int32(metadataId);
}

void NrbfWriter::singleArray(std::int32_t id, std::int32_t length, const MemberType& elementType) {
  u8(unsigned(RecordType::BinaryArray));
  int32(id);
  u8(0);  // Single
  int32(1);
  int32(length);
  u8(unsigned(elementType.type));
  typeInfo(elementType);
}

void NrbfWriter::reference(std::int32_t id) {
  u8(unsigned(RecordType::MemberReference));
  int32(id);
}

// Zero writes nothing, so a full array needs no special case in the caller. A run of 48 takes two
// bytes, a run of 300 takes five.
void NrbfWriter::nulls(std::int32_t count) {
  if (count <= 0) return;
  if (count == 1) {
    u8(unsigned(RecordType::ObjectNull));
  } else if (count < 256) {
    u8(unsigned(RecordType::ObjectNullMultiple256));
    u8(unsigned(count));
  } else {
    u8(unsigned(RecordType::ObjectNullMultiple));
    int32(count);
  }
}

void NrbfWriter::messageEnd() { u8(unsigned(RecordType::MessageEnd)); }

}  // namespace gf::nrbf
