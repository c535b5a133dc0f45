/*
 * Turns an MS-NRBF byte stream into a Graph in one forward pass, or reports the first problem and
 * its offset. Parser::run() reads the header, then takes records by their type byte until
 * MessageEnd. Classes and arrays read their contents through slot(), which calls objectRecord()
 * again for nested objects, yet all objects land in one flat map by id. References are only
 * collected on the way and checked at the end, because they may point forward. Errors travel as a
 * thrown Failure that read() turns into a result.
 */
#include "progress/NrbfReader.h"

#include <cstring>
#include <new>

namespace gf::nrbf {
namespace {

// The offset is usually the start of the offending record or field, not the place where reading
// stopped.
struct Failure {
  std::string what;
  std::size_t offset;
};

// Gives two digits, enough for a record's type byte: 31 becomes 0x1F.
std::string hex(unsigned v) {
  static const char* d = "0123456789ABCDEF";
  return std::string("0x") + d[(v >> 4) & 15] + d[v & 15];
}

// Null and String pass here, so callers that go on to read a raw value refuse those two
// themselves.
bool isPrimitive(unsigned v) { return v >= 1 && v <= 18 && v != 4; }

// Works on a view, so the bytes must outlive the parser. It serves one stream only, since run()
// moves the graph out.
class Parser {
public:
  explicit Parser(std::string_view bytes) : b_(bytes) {}

  Graph run() {
    header();
    for (;;) {
      const std::size_t at = pos_;
      const unsigned t = u8();
      // Anything after MessageEnd is left unread. A stream without that record fails in u8() when
      // the bytes run out.
      if (t == unsigned(RecordType::MessageEnd)) break;
      if (t == unsigned(RecordType::BinaryLibrary)) {
        library();
        continue;
      }
      if (!isObjectRecord(t)) fail("record " + hex(t) + " is not allowed at the top level", at);
      objectRecord(RecordType(t), at);
    }
    checkReferences();
    return std::move(g_);
  }

private:
  [[noreturn]] void fail(std::string what, std::size_t at) { throw Failure{std::move(what), at}; }
  [[noreturn]] void fail(std::string what) { fail(std::move(what), pos_); }

  // pos_ never passes the end, so this subtraction cannot wrap, whereas pos_ + n could for a huge
  // n.
  void need(std::size_t n) {
    if (b_.size() - pos_ < n) fail("the stream ends in the middle of a record");
  }
  std::size_t left() const { return b_.size() - pos_; }
  unsigned u8() {
    need(1);
    return static_cast<unsigned char>(b_[pos_++]);
  }
  // Little-endian: the bytes 2C 01 00 00 give 0x2C + (0x01 << 8) = 300. n is at most 8.
  std::uint64_t le(int n) {
    need(std::size_t(n));
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= std::uint64_t(static_cast<unsigned char>(b_[pos_ + std::size_t(i)])) << (8 * i);
    pos_ += std::size_t(n);
    return v;
  }
  std::int32_t i32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(le(4))); }
  // Refusing negative numbers here lets callers convert the result to size_t without it turning
  // into a huge value.
  std::int32_t count(const char* what) {
    const std::size_t at = pos_;
    const std::int32_t n = i32();
    if (n < 0) fail(std::string("negative ") + what, at);
    return n;
  }
  // The length comes first, seven bits per byte with the low group first, and a set top bit means
  // another byte follows. AC 02 is 44 + (2 << 7) = 300. The fifth byte may add only three bits,
  // which keeps the length below 2^31.
  std::string text() {
    const std::size_t at = pos_;
    std::uint32_t len = 0;
    for (int i = 0;; ++i) {
      const unsigned c = u8();
      if (i == 4 && c > 0x07) fail("a string length is out of range", at);
      len |= std::uint32_t(c & 0x7F) << (7 * i);
      if (!(c & 0x80)) break;
      if (i == 4) fail("a string length is out of range", at);
    }
    // Must precede substr(), which would quietly shorten the string while pos_ moved past the end.
    if (len > left()) fail("a string is longer than the rest of the stream", at);
    std::string s(b_.substr(pos_, len));
    pos_ += len;
    return s;
  }

  void header() {
    if (b_.empty()) fail("the file is empty", 0);
    if (u8() != unsigned(RecordType::SerializedStreamHeader)) fail("not an NRBF stream (no header record)", 0);
    g_.rootId = i32();
    i32();  // header id: -1 from the binary formatter, not used by a plain object graph
    const std::size_t at = pos_;
    // The two declarators are evaluated left to right, so major is read before minor as the stream
    // has them.
    const std::int32_t major = i32(), minor = i32();
    if (major != 1 || minor != 0)
      fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor), at);
  }

  void library() {
    const std::size_t at = pos_;
    const std::int32_t id = i32();
    std::string name = text();
    if (!g_.libraries.emplace(id, std::move(name)).second) fail("library id " + std::to_string(id) + " given twice", at);
  }

  // Libraries are checked at once, unlike object references: the library record must come before
  // the class that names it.
  void requireLibrary(std::int32_t id, std::size_t at) {
    if (!g_.libraries.count(id)) fail("library id " + std::to_string(id) + " is used before it is declared", at);
  }

  static bool isObjectRecord(unsigned t) {
    switch (RecordType(t)) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        return true;
      default:
        return false;
    }
  }

  // Adds the object before its members are read, so a nested object reusing the id is caught. The
  // returned reference stays valid while nested objects are added, because std::map does not move
  // its entries.
  Object& newObject(std::int32_t id, Object o, std::size_t at) {
    if (id == 0) fail("object id 0 is not allowed", at);
    auto [it, fresh] = g_.objects.emplace(id, std::move(o));
    if (!fresh) fail("object id " + std::to_string(id) + " is given twice", at);
    return it->second;
  }

  // A class, array or string record whose type byte has been read. Returns its object id.
  std::int32_t objectRecord(RecordType t, std::size_t at) {
    // Nested objects recurse through values() or elements() and slot() back to here, so this limit
    // bounds the call stack. A failure need not lower depth_, as it ends the parse.
    if (++depth_ > NrbfReader::kMaxNesting) fail("records are nested too deeply", at);
    std::int32_t id = 0;
    switch (t) {
      case RecordType::ClassWithId: id = classWithId(at); break;
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: id = classRecord(t, at); break;
      case RecordType::BinaryObjectString: {
        id = i32();
        std::string s = text();
        newObject(id, StringObject{std::move(s)}, at);
        break;
      }
      case RecordType::BinaryArray: id = binaryArray(at); break;
      case RecordType::ArraySinglePrimitive: {
        id = i32();
        const std::int32_t n = count("array length");
        const std::size_t pat = pos_;
        const unsigned p = u8();
        if (!isPrimitive(p) || p == unsigned(PrimitiveType::Null) || p == unsigned(PrimitiveType::String))
          fail("bad primitive type " + std::to_string(p) + " for a primitive array", pat);
        // Every primitive takes at least one byte, so a larger count is refused before elements
        // are stored for it.
        if (std::size_t(n) > left()) fail("an array is longer than the rest of the stream", at);
        ArrayObject a{t, n, MemberType::primitiveOf(PrimitiveType(p)), {}};
        auto& obj = std::get<ArrayObject>(newObject(id, std::move(a), at));
        for (std::int32_t i = 0; i < n; ++i) obj.elements.emplace_back(i, primitive(PrimitiveType(p)));
        break;
      }
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: {
        id = i32();
        // This length is not compared with the bytes left: a run of a million nulls takes only
        // five bytes, and elements() stores nothing for it.
        const std::int32_t n = count("array length");
        const BinaryType et = t == RecordType::ArraySingleObject ? BinaryType::Object : BinaryType::String;
        auto& obj = std::get<ArrayObject>(newObject(id, ArrayObject{t, n, MemberType{et, {}, {}, 0}, {}}, at));
        elements(obj);
        break;
      }
      default: fail("record " + hex(unsigned(t)) + " is not an object", at);
    }
    --depth_;
    return id;
  }

  // Another instance of a class already described: it shares that layout and brings only its
  // values. Only classRecord() registers layouts, so metaId must be the id of a full class record.
  std::int32_t classWithId(std::size_t at) {
    const std::int32_t id = i32();
    const std::int32_t metaId = i32();
    auto it = metas_.find(metaId);
    if (it == metas_.end()) fail("metadata id " + std::to_string(metaId) + " names no earlier class record", at);
    auto meta = it->second;
    auto& obj = std::get<ClassObject>(newObject(id, ClassObject{meta, {}}, at));
    values(obj);
    return id;
  }

  std::int32_t classRecord(RecordType t, std::size_t at) {
    auto meta = std::make_shared<ClassMeta>();
    const std::int32_t id = i32();
    meta->name = text();
    const std::int32_t n = count("member count");
    // Each member name needs at least its length byte, so this bounds the reserve() below by the
    // size of the stream.
    if (std::size_t(n) > left()) fail("a member count is larger than the rest of the stream", at);
    meta->memberNames.reserve(std::size_t(n));
    for (std::int32_t i = 0; i < n; ++i) meta->memberNames.push_back(text());
    const bool typed = t == RecordType::SystemClassWithMembersAndTypes || t == RecordType::ClassWithMembersAndTypes;
    if (typed) {
      memberTypes(*meta, n);
    } else {
      // Without member types every value is a self-describing record.
      meta->memberTypes.assign(std::size_t(n), MemberType{});
    }
    // System classes carry no library id and keep the default of -1.
    if (t == RecordType::ClassWithMembers || t == RecordType::ClassWithMembersAndTypes) {
      const std::size_t lat = pos_;
      meta->libraryId = i32();
      requireLibrary(meta->libraryId, lat);
    }
    // Registered before the values are read, so that a member holding another instance of the same
    // class, such as the next node of a list, can already refer to this layout.
    metas_[id] = meta;
    auto& obj = std::get<ClassObject>(newObject(id, ClassObject{meta, {}}, at));
    values(obj);
    return id;
  }

  // The stream holds all the type bytes first and then all the extra details, hence two loops. An
  // Int32 member followed by a String member is 00 01 and then 08, the Int32 code.
  void memberTypes(ClassMeta& meta, std::int32_t n) {
    need(std::size_t(n));
    for (std::int32_t i = 0; i < n; ++i) {
      const std::size_t at = pos_;
      const unsigned bt = u8();
      if (bt > 7) fail("bad member type " + std::to_string(bt), at);
      meta.memberTypes.push_back(MemberType{BinaryType(bt), {}, {}, 0});
    }
    for (auto& mt : meta.memberTypes) additionalInfo(mt);
  }

  // Reads what follows a type byte. The kinds that fall to default have no details, and reading
  // any for them would misplace everything after.
  void additionalInfo(MemberType& mt) {
    const std::size_t at = pos_;
    switch (mt.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: {
        const unsigned p = u8();
        if (!isPrimitive(p) || p == unsigned(PrimitiveType::Null) || p == unsigned(PrimitiveType::String))
          fail("bad primitive type " + std::to_string(p), at);
        mt.primitive = PrimitiveType(p);
        break;
      }
      case BinaryType::SystemClass: mt.className = text(); break;
      case BinaryType::Class:
        mt.className = text();
        mt.libraryId = i32();
        requireLibrary(mt.libraryId, at);
        break;
      default: break;
    }
  }

  // Stores exactly one value per member type, in order, which ClassObject::member() needs to index
  // values by a member's position.
  void values(ClassObject& obj) {
    const auto& types = obj.meta->memberTypes;
    obj.values.reserve(types.size());
    for (const auto& mt : types) {
      // Declared primitives are stored bare, without a record type byte. Other members start with
      // one and go through slot().
      if (mt.type == BinaryType::Primitive) {
        obj.values.push_back(primitive(mt.primitive));
      } else {
        std::int32_t run = 0;
        obj.values.push_back(slot(nullptr, run));
      }
    }
  }

  std::int32_t binaryArray(std::size_t at) {
    const std::int32_t id = i32();
    const std::size_t tat = pos_;
    const unsigned kind = u8();
    const std::int32_t rank = i32();
    // Level arrays and every array of a class are single-dimension and zero-based.
    if (kind != 0 || rank != 1) fail("only single-dimension arrays are supported", tat);
    const std::int32_t n = count("array length");
    MemberType et;
    const std::size_t eat = pos_;
    const unsigned bt = u8();
    if (bt > 7) fail("bad array element type " + std::to_string(bt), eat);
    et.type = BinaryType(bt);
    additionalInfo(et);
    auto& obj = std::get<ArrayObject>(newObject(id, ArrayObject{RecordType::BinaryArray, n, et, {}}, at));
    // Primitive elements are packed without type bytes, so each is stored, and the count can be
    // checked against the bytes left.
    if (et.type == BinaryType::Primitive) {
      if (std::size_t(n) > left()) fail("an array is longer than the rest of the stream", at);
      for (std::int32_t i = 0; i < n; ++i) obj.elements.emplace_back(i, primitive(et.primitive));
    } else {
      elements(obj);
    }
    return id;
  }

  // i counts array positions, not stored elements. For length 5, a reference, a run of 3 nulls and
  // another reference store indices 0 and 4.
  void elements(ArrayObject& a) {
    std::int32_t i = 0;
    while (i < a.length) {
      std::int32_t run = 0;
      const std::size_t at = pos_;
      Value v = slot(&a, run);
      if (run > 0) {
        // Compared with the room left rather than added first, since i + run could overflow.
        if (run > a.length - i) fail("a run of nulls overshoots its array", at);
        i += run;
      } else {
        if (!std::holds_alternative<Null>(v)) a.elements.emplace_back(i, std::move(v));
        ++i;
      }
    }
  }

  // A value in a reference-typed member or array slot. `array` is set inside arrays, where
  // runs of nulls are allowed; a run comes back in `run`.
  Value slot(const ArrayObject* array, std::int32_t& run) {
    for (;;) {
      const std::size_t at = pos_;
      const unsigned t = u8();
      switch (RecordType(t)) {
        // A library record may stand before the value that needs it. It is no value itself, so the
        // loop reads on.
        case RecordType::BinaryLibrary: library(); continue;
        case RecordType::MemberReference: {
          const std::int32_t id = i32();
          if (id == 0) fail("a reference to object id 0", at);
          // The target may come later in the stream, so it is kept with its offset for
          // checkReferences().
          refs_.push_back({id, at});
          return Reference{id};
        }
        case RecordType::ObjectNull: return Null{};
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple:
          if (!array) fail("a run of nulls outside an array", at);
          run = t == unsigned(RecordType::ObjectNullMultiple256) ? std::int32_t(u8()) : i32();
          // elements() takes a run of 0 to mean a single value, so an empty run would wrongly use
          // up one position.
          if (run < 1) fail("an empty or negative run of nulls", at);
          return Null{};
        case RecordType::MemberPrimitiveTyped: {
          const std::size_t pat = pos_;
          const unsigned p = u8();
          if (!isPrimitive(p) || p == unsigned(PrimitiveType::Null) || p == unsigned(PrimitiveType::String))
            fail("bad primitive type " + std::to_string(p), pat);
          return primitive(PrimitiveType(p));
        }
        default:
          if (!isObjectRecord(t)) fail("record " + hex(t) + " is not allowed as a value", at);
          // The nested object goes into the graph's map, and its holder gets just a reference, as
          // if it had been written elsewhere.
          return Reference{objectRecord(RecordType(t), at)};
      }
    }
  }

  Value primitive(PrimitiveType p) {
    switch (p) {
      case PrimitiveType::Boolean: return u8() != 0;
      case PrimitiveType::Byte: return std::uint64_t(le(1));
      // The cast to the narrow signed type comes first so that the sign carries over: FF becomes
      // -1, not 255. The other signed widths do the same.
      case PrimitiveType::SByte: return std::int64_t(std::int8_t(le(1)));
      case PrimitiveType::Int16: return std::int64_t(std::int16_t(le(2)));
      case PrimitiveType::UInt16: return std::uint64_t(le(2));
      case PrimitiveType::Int32: return std::int64_t(std::int32_t(le(4)));
      case PrimitiveType::UInt32: return std::uint64_t(le(4));
      case PrimitiveType::Int64:
      // Kept as the raw 64 bits, as is DateTime below; neither is converted to a time.
      case PrimitiveType::TimeSpan: return std::int64_t(le(8));
      case PrimitiveType::UInt64:
      case PrimitiveType::DateTime: return std::uint64_t(le(8));
      case PrimitiveType::Single: {
        const std::uint32_t bits = std::uint32_t(le(4));
        float f;
        // Copies the bit pattern instead of converting the number: 0x3F800000 becomes 1.0.
        std::memcpy(&f, &bits, 4);
        return double(f);
      }
      case PrimitiveType::Double: {
        const std::uint64_t bits = le(8);
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
      }
      case PrimitiveType::Char: {
        // One UTF-8 encoded character.
        const std::size_t at = pos_;
        const unsigned c = u8();
        // The lead byte tells how many bytes follow: C3 >> 5 is 6, so one more; E2 >> 4 is 14, so
        // two; F0 >> 3 is 30, so three. A byte from 80 to BF cannot start a character and gives
        // -1.
        const int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (more < 0) fail("a bad character", at);
        need(std::size_t(more));
        std::string s(b_.substr(at, std::size_t(more) + 1));
        pos_ += std::size_t(more);
        return s;
      }
      case PrimitiveType::Decimal:
      case PrimitiveType::String: return text();
      default: fail("bad primitive type " + std::to_string(unsigned(p)));
    }
  }

  // Runs after MessageEnd, when every object is known. A reference that passes here will be found
  // by Graph::find().
  void checkReferences() {
    for (const auto& [id, at] : refs_)
      if (!g_.objects.count(id)) fail("a reference to object " + std::to_string(id) + ", which the stream does not hold", at);
    // Offset 1 is where the root id stands, right after the header's type byte.
    if (!g_.objects.count(g_.rootId)) fail("the root object " + std::to_string(g_.rootId) + " is missing", 1);
  }

  std::string_view b_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  Graph g_;
  // Layouts by the id of the object whose record described them.
  std::map<std::int32_t, std::shared_ptr<const ClassMeta>> metas_;
  // Target id and the offset of the referring record, for the error text.
  std::vector<std::pair<std::int32_t, std::size_t>> refs_;
};

}  // namespace

NrbfReader::Result NrbfReader::read(std::string_view bytes) {
  Result r;
  try {
    // The graph is assigned only when the whole parse succeeds, so a failure never hands out a
    // partly read one.
    r.graph = Parser(bytes).run();
  } catch (const Failure& f) {
    r.error = f.what;
    r.offset = f.offset;
  } catch (const std::bad_alloc&) {
    r.error = "out of memory";
  }
  return r;
}

}  // namespace gf::nrbf
