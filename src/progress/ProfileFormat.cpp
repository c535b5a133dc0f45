/*
 * Converts a PlayerProfile to and from an MS-NRBF stream. Writing lays the records out directly
 * with NrbfWriter, numbering the objects as it goes. Reading first has NrbfReader build the whole
 * graph, then Mapper walks it from the root through the two lists to the level records, checking
 * names and types on the way. Mapper reports a mismatch by throwing Bad, which Read turns into an
 * error text, so a profile is returned complete or not at all.
 */
#include "progress/ProfileFormat.h"

#include <bit>
#include <cstdint>
#include <limits>

#include "progress/NrbfReader.h"
#include "progress/NrbfWriter.h"

namespace gf {
namespace {
using namespace nrbf;

std::string listTypeName() { return "System.Collections.Generic.List`1[[Level, " + std::string(ProfileFormat::kLibrary) + "]]"; }

// A List<T> filled by Add from empty, as the game's lists are: capacity 0, then 4, doubling.
std::int32_t capacityOf(std::size_t n) {
  // Gives 0 for 0, 4 for 3, 8 for 5 and 128 for 80. Write pads the array with nulls up to this
  // length.
  return n == 0 ? 0 : std::int32_t(std::max<std::size_t>(4, std::bit_ceil(n)));
}

ClassMeta profileMeta(std::int32_t library) {
  const std::string list = listTypeName();
  return {"PlayerProfile", library, {"listLevelClassic", "listLevelAdventure"},
          {MemberType::systemClass(list), MemberType::systemClass(list)}};
}

ClassMeta listMeta(std::int32_t library) {
  // The library id of -1 makes the writer use the system class record, which carries no library.
  // The _items member still needs the game's library, because its element class lives there.
  return {listTypeName(), -1, {"_items", "_size", "_version"},
          {MemberType::userClass("Level[]", library), MemberType::primitiveOf(PrimitiveType::Int32),
           MemberType::primitiveOf(PrimitiveType::Int32)}};
}

ClassMeta levelMeta(std::int32_t library) {
  const auto i32 = MemberType::primitiveOf(PrimitiveType::Int32);
  return {"Level", library, {"id", "star", "unlock", "Score", "HighScore"},
          {i32, i32, MemberType::primitiveOf(PrimitiveType::Boolean), i32, i32}};
}

// --- reading ---------------------------------------------------------------------------

struct Bad {
  std::string what;
};

// "Level", "Ns.Level" and "Outer+Level" all name the class Level.
bool namesClass(std::string_view full, std::string_view simple) {
  // The simple name must be the end of the full one and start at a separator: "Ns.Level" passes,
  // while "MyLevel" fails because the character before the match is "y".
  if (full.size() < simple.size() || full.substr(full.size() - simple.size()) != simple) return false;
  if (full.size() == simple.size()) return true;
  const char sep = full[full.size() - simple.size() - 1];
  return sep == '.' || sep == '+';
}

bool isListOfLevel(std::string_view name) {
  constexpr std::string_view prefix = "System.Collections.Generic.List`1[[";
  if (name.substr(0, prefix.size()) != prefix) return false;
  name.remove_prefix(prefix.size());
  const auto comma = name.find(',');
  const auto close = name.find(']');
  // The element name ends at whichever comes first, the comma before its library or the closing
  // bracket. A missing one is npos, the largest value, so the other wins; if both are missing the
  // name is refused. The library part after the comma is not compared.
  const auto end = std::min(comma, close);
  return end != std::string_view::npos && namesClass(name.substr(0, end), "Level");
}

// Holds a reference to the graph, and the objects its helpers return are references into it, so
// the graph must outlive the mapper. The finished profile is a separate value.
class Mapper {
public:
  explicit Mapper(const Graph& g) : g_(g) {}

  PlayerProfile profile() {
    const ClassObject& root = classObject(g_.rootId, "the root");
    if (!namesClass(root.meta->name, "PlayerProfile")) throw Bad{"the root is a " + root.meta->name + ", not a PlayerProfile"};
    PlayerProfile p;
    p.listLevelClassic = list(root, "listLevelClassic");
    p.listLevelAdventure = list(root, "listLevelAdventure");
    return p;
  }

private:
  const ClassObject& classObject(std::int32_t id, const std::string& what) {
    const Object* o = g_.find(id);
    if (!o || !std::holds_alternative<ClassObject>(*o)) throw Bad{what + " (object " + std::to_string(id) + ") is not a class instance"};
    return std::get<ClassObject>(*o);
  }

  const Value& member(const ClassObject& c, std::string_view name) {
    const Value* v = c.member(name);
    if (!v) throw Bad{c.meta->name + " has no member " + std::string(name)};
    return *v;
  }

  std::int32_t int32(const ClassObject& c, std::string_view name) {
    const Value& v = member(c, name);
    // Signed and unsigned values are both accepted as long as the number fits: 3000000000 is
    // refused in either form.
    if (const auto* i = std::get_if<std::int64_t>(&v); i && *i >= INT32_MIN && *i <= INT32_MAX) return std::int32_t(*i);
    if (const auto* u = std::get_if<std::uint64_t>(&v); u && *u <= std::uint64_t(INT32_MAX)) return std::int32_t(*u);
    throw Bad{c.meta->name + "." + std::string(name) + " is not a 32-bit integer"};
  }

  bool boolean(const ClassObject& c, std::string_view name) {
    const Value& v = member(c, name);
    if (const auto* b = std::get_if<bool>(&v)) return *b;
    throw Bad{c.meta->name + "." + std::string(name) + " is not a boolean"};
  }

  std::vector<Level> list(const ClassObject& root, std::string_view name) {
    const Value& v = member(root, name);
    if (std::holds_alternative<Null>(v)) return {};  // read as empty; the top-up refills it
    const auto* ref = std::get_if<Reference>(&v);
    if (!ref) throw Bad{std::string(name) + " is not a reference to a list"};
    const ClassObject& l = classObject(ref->id, std::string(name));
    if (!isListOfLevel(l.meta->name)) throw Bad{std::string(name) + " is a " + l.meta->name + ", not a list of Level"};
    const std::int32_t size = int32(l, "_size");
    const auto* items = std::get_if<Reference>(&member(l, "_items"));
    if (!items) throw Bad{std::string(name) + " has no array of levels"};
    const Object* ao = g_.find(items->id);
    if (!ao || !std::holds_alternative<ArrayObject>(*ao)) throw Bad{std::string(name) + "._items is not an array"};
    const ArrayObject& a = std::get<ArrayObject>(*ao);
    // Object and system class arrays are let through because each element's class is checked on
    // its own in level().
    if (a.elementType.type != BinaryType::Class && a.elementType.type != BinaryType::SystemClass &&
        a.elementType.type != BinaryType::Object)
      throw Bad{std::string(name) + "._items is not an array of objects"};
    // The array may be longer than the list, as with 80 records in 128 slots, but not shorter.
    if (size < 0 || size > a.length) throw Bad{std::string(name) + " holds " + std::to_string(size) + " records in an array of " + std::to_string(a.length)};
    std::vector<Level> out;
    out.reserve(std::size_t(size));
    for (const auto& [index, value] : a.elements) {
      if (index >= size) break;
      // Elements are expected in rising index order, so out.size() is the next index due. With
      // indexes 0, 1, 3, 4 and a size of 5, the loop stops at 3 with two records, and the check
      // after it reports record 2 as null.
      if (index != std::int32_t(out.size())) break;  // a null inside the used part
      const auto* lr = std::get_if<Reference>(&value);
      if (!lr) throw Bad{std::string(name) + " record " + std::to_string(index) + " is not a Level"};
      out.push_back(level(classObject(lr->id, std::string(name) + " record " + std::to_string(index))));
    }
    if (std::int32_t(out.size()) != size) throw Bad{std::string(name) + " record " + std::to_string(out.size()) + " is null"};
    return out;
  }

  Level level(const ClassObject& c) {
    if (!namesClass(c.meta->name, "Level")) throw Bad{"a list entry is a " + c.meta->name + ", not a Level"};
    Level l;
    l.id = int32(c, "id");
    l.star = int32(c, "star");
    l.unlock = boolean(c, "unlock");
    l.Score = int32(c, "Score");
    l.HighScore = int32(c, "HighScore");
    return l;
  }

  const Graph& g_;
};

}  // namespace

std::string ProfileFormat::Write(const PlayerProfile& profile) {
  // Object ids and record order follow the binary formatter: the root, its library, then
  // objects breadth-first in the order they are first referenced. Both empty lists share the
  // one empty array, as .NET's List<T> does.
  constexpr std::int32_t kRoot = 1, kLibraryId = 2, kClassicList = 3, kAdventureList = 4, kClassicItems = 5;
  const auto& classic = profile.listLevelClassic;
  const auto& adventure = profile.listLevelAdventure;
  const bool sharedEmpty = classic.empty() && adventure.empty();
  // With any level present the item arrays are 5 and 6 and the levels start at 7. With both lists
  // empty, the two lists point at array 5 and no second array is written.
  const std::int32_t adventureItems = sharedEmpty ? kClassicItems : kClassicItems + 1;
  std::int32_t nextId = adventureItems + 1;

  NrbfWriter w;
  w.header(kRoot);
  w.library(kLibraryId, kLibrary);
  w.classWithTypes(kRoot, profileMeta(kLibraryId));
  w.reference(kClassicList);
  w.reference(kAdventureList);

  const ClassMeta list = listMeta(kLibraryId);
  w.classWithTypes(kClassicList, list);
  w.reference(kClassicItems);
  w.int32(std::int32_t(classic.size()));
  w.int32(std::int32_t(classic.size()));  // _version: one change per Add
  // Reuses the member layout written with the Classic list, so that record has to come first.
  w.classWithId(kAdventureList, kClassicList);
  w.reference(adventureItems);
  w.int32(std::int32_t(adventure.size()));
  w.int32(std::int32_t(adventure.size()));

  const MemberType levelType = MemberType::userClass("Level", kLibraryId);
  const std::int32_t firstLevel = nextId;
  // Writes the references before the level records they name. nextId is captured by reference and
  // carries on from one array to the next: with 80 levels each, Classic gets 7 to 86 and Adventure
  // 87 to 166.
  auto array = [&](std::int32_t id, const std::vector<Level>& levels) {
    const std::int32_t capacity = capacityOf(levels.size());
    w.singleArray(id, capacity, levelType);
    for (std::size_t i = 0; i < levels.size(); ++i) w.reference(nextId++);
    w.nulls(capacity - std::int32_t(levels.size()));
  };
  array(kClassicItems, classic);
  if (!sharedEmpty) array(adventureItems, adventure);

  // Starts again at the first level id and walks the lists in the same order as the arrays did, so
  // each record receives the id its reference already used.
  std::int32_t id = firstLevel;
  const ClassMeta levelLayout = levelMeta(kLibraryId);
  for (const auto* levels : {&classic, &adventure}) {
    for (const Level& l : *levels) {
      // The first level written carries the full layout and the others point back to it. If
      // Classic is empty, that is the first Adventure level.
      if (id == firstLevel)
        w.classWithTypes(id, levelLayout);
      else
        w.classWithId(id, firstLevel);
      ++id;
      // The values carry no names, so their order and types must match levelMeta; change both
      // together.
      w.int32(l.id);
      w.int32(l.star);
      w.boolean(l.unlock);
      w.int32(l.Score);
      w.int32(l.HighScore);
    }
  }
  w.messageEnd();
  return w.take();
}

ProfileFormat::ReadResult ProfileFormat::Read(std::string_view bytes) {
  ReadResult r;
  auto parsed = NrbfReader::read(bytes);
  if (!parsed.graph) {
    r.error = parsed.error + " (at byte " + std::to_string(parsed.offset) + ")";
    return r;
  }
  // Errors from here on concern the graph's content, so they carry no byte offset. The profile is
  // assigned after the mapping has finished, which leaves it unset when anything throws.
  try {
    r.profile = Mapper(*parsed.graph).profile();
  } catch (const Bad& b) {
    r.error = b.what;
  } catch (const std::bad_alloc&) {
    r.error = "out of memory";
  }
  return r;
}

}  // namespace gf
