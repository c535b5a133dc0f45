#pragma once
// An object graph as read from an MS-NRBF stream (the .NET binary formatter's format): class
// instances with named members, arrays and strings, keyed by object id. References between
// objects are ids; a reader resolves them through `find`.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace gf::nrbf {

// First byte of every record.
enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0x00,
  ClassWithId = 0x01,
  SystemClassWithMembers = 0x02,
  ClassWithMembers = 0x03,
  SystemClassWithMembersAndTypes = 0x04,
  ClassWithMembersAndTypes = 0x05,
  BinaryObjectString = 0x06,
  BinaryArray = 0x07,
  MemberPrimitiveTyped = 0x08,
  MemberReference = 0x09,
  ObjectNull = 0x0A,
  MessageEnd = 0x0B,
  BinaryLibrary = 0x0C,
  ObjectNullMultiple256 = 0x0D,
  ObjectNullMultiple = 0x0E,
  ArraySinglePrimitive = 0x0F,
  ArraySingleObject = 0x10,
  ArraySingleString = 0x11,
};

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// The declared type of a member or of an array's elements.
struct MemberType {
  BinaryType type = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray only
  std::string className;                           // SystemClass and Class only
  std::int32_t libraryId = 0;                      // Class only

  static MemberType primitiveOf(PrimitiveType p) { return {BinaryType::Primitive, p, {}, 0}; }
  static MemberType systemClass(std::string name) { return {BinaryType::SystemClass, {}, std::move(name), 0}; }
  static MemberType userClass(std::string name, std::int32_t library) {
    return {BinaryType::Class, {}, std::move(name), library};
  }
  bool operator==(const MemberType&) const = default;
};

// A class's layout, shared by every instance written with the same metadata.
struct ClassMeta {
  std::string name;
  std::int32_t libraryId = -1;  // -1: the .NET class library (no library record)
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;
  int indexOf(std::string_view member) const {
    for (std::size_t i = 0; i < memberNames.size(); ++i)
      if (memberNames[i] == member) return int(i);
    return -1;
  }
};

struct Reference {
  std::int32_t id = 0;
  bool operator==(const Reference&) const = default;
};
struct Null {
  bool operator==(const Null&) const = default;
};
// A member value or an array element: null, a reference, or a primitive (integers of every
// width as int64 / uint64, floating point as double, chars, decimals and strings as text).
using Value = std::variant<Null, Reference, bool, std::int64_t, std::uint64_t, double, std::string>;

struct ClassObject {
  std::shared_ptr<const ClassMeta> meta;
  std::vector<Value> values;  // one per member, in member order
  const Value* member(std::string_view name) const {
    const int i = meta->indexOf(name);
    return i < 0 ? nullptr : &values[std::size_t(i)];
  }
};

// Arrays keep only their non-null elements, so that a huge run of nulls costs nothing.
struct ArrayObject {
  RecordType record = RecordType::BinaryArray;
  std::int32_t length = 0;
  MemberType elementType;
  std::vector<std::pair<std::int32_t, Value>> elements;  // index, value; ascending indices
};

struct StringObject {
  std::string value;
};

using Object = std::variant<ClassObject, ArrayObject, StringObject>;

struct Graph {
  std::int32_t rootId = 0;
  std::map<std::int32_t, std::string> libraries;
  std::map<std::int32_t, Object> objects;

  const Object* find(std::int32_t id) const {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
  }
};

}  // namespace gf::nrbf
