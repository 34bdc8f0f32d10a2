#include "bind/ObjectMembers.h"

#include <cctype>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "bind/Box.h"

namespace coil::Script {
namespace {

// Hash codes are non-negative 32-bit integers.
constexpr std::size_t kHashMask = 0x7FFFFFFF;

const Box& CheckNative(lua_State* L, const char* member) {
  const Box* box = ToBox(L, 1);
  if (!box) {
    luaL_error(L, "%s.%s: expected a native object, got %s", kObjectClassName, member, luaL_typename(L, 1));
  }
  return *box;
}

// The class at the top of the first-base chain, through which every handle
// to one object shows the same address.
const ClassInfo& RootOf(const ClassInfo& cls) {
  const ClassInfo* root = &cls;
  while (!root->bases.empty()) root = root->bases.front().base;
  return *root;
}

int GetType(lua_State* L) {
  const Box& box = CheckNative(L, "GetType");
  lua_pushstring(L, box.cls->name.c_str());
  return 1;
}

int ToString(lua_State* L) {
  luaL_checkany(L, 1);
  luaL_tolstring(L, 1, nullptr);
  return 1;
}

int Equals(lua_State* L) {
  CheckNative(L, "Equals");
  lua_pushboolean(L, lua_compare(L, 1, 2, LUA_OPEQ));
  return 1;
}

int ReferenceEquals(lua_State* L) {
  const Box* a = ToBox(L, 1);
  const Box* b = ToBox(L, 2);
  lua_pushboolean(L, lua_rawequal(L, 1, 2) || (a && b && SameObject(*a, *b)));
  return 1;
}

// A value's text with every negative zero written as zero: values compare
// components with ==, for which -0 and 0 are equal, though they print apart.
std::string WithoutNegativeZeros(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto partOfNumber = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.'; };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool numberStart = i == 0 || !partOfNumber(text[i - 1]);
    if (numberStart && text.compare(i, 2, "-0") == 0) {
      std::size_t end = i + 2;
      if (end < text.size() && text[end] == '.') {
        while (end + 1 < text.size() && text[end + 1] == '0') ++end;
        ++end;
      }
      const bool zero = end >= text.size() || !partOfNumber(text[end]);
      if (zero) continue;  // drop the sign; the digits follow as they are
    }
    out.push_back(text[i]);
  }
  return out;
}

int GetHashCode(lua_State* L) {
  const Box& box = CheckNative(L, "GetHashCode");
  std::size_t hash = 0;
  if (box.cls->kind == ClassKind::Value) {
    if (box.cls->metaMembers.count("__tostring") == 0) {
      // Without a text of its own a value prints its address, which equal
      // copies do not share: all values of the class hash alike.
      hash = std::hash<std::string>{}(box.cls->name);
    } else {
      // Equal values print alike but for the sign of zero: their text stands for their contents.
      std::size_t length = 0;
      const char* text = luaL_tolstring(L, 1, &length);
      hash = std::hash<std::string>{}(WithoutNegativeZeros(std::string_view(text, length)));
      lua_pop(L, 1);
    }
  } else if (box.storage == Storage::Tracked) {
    hash = std::hash<std::uint64_t>{}(box.handle) ^ std::hash<const void*>{}(box.cls->trackRoot);
  } else {
    void* object = BoxObject(box);
    const ClassInfo& root = RootOf(*box.cls);
    hash = std::hash<const void*>{}(object ? CastTo(object, box.cls, &root) : &box);
  }
  lua_pushinteger(L, static_cast<lua_Integer>(hash & kHashMask));
  return 1;
}

int IsAlive(lua_State* L) {
  const Box* box = ToBox(L, 1);
  lua_pushboolean(L, box && BoxObject(*box) != nullptr);
  return 1;
}

constexpr ObjectMember kMembers[] = {
    {"GetType", &GetType, "(object: any) -> string", "The name of the object's class, as scripts name it."},
    {"ToString", &ToString, "(object: any) -> string", "The object's text, as tostring gives it."},
    {"Equals", &Equals, "(object: any, other: any) -> boolean",
     "Whether the two are equal: the class's own equality for values, the same native object otherwise."},
    {"ReferenceEquals", &ReferenceEquals, "(object: any, other: any) -> boolean",
     "Whether the two handles stand for the same native object (or are the same value); never a value "
     "comparison."},
    {"GetHashCode", &GetHashCode, "(object: any) -> integer",
     "A non-negative 32-bit hash that equal objects share: the object's identity, a value's text (zero unsigned), "
     "or for a value class without a text its name."},
    {"IsAlive", &IsAlive, "(object: any) -> boolean",
     "Whether it is a native object that has not been destroyed (the opposite of Native.isNull for handles)."},
};

}  // namespace

std::span<const ObjectMember> ObjectMembers() { return kMembers; }

bool PushObjectMember(lua_State* L, int key) {
  if (lua_type(L, key) != LUA_TSTRING) return false;
  const std::string_view name = lua_tostring(L, key);
  for (const ObjectMember& member : kMembers) {
    if (name == member.name) {
      lua_pushcfunction(L, member.function);
      return true;
    }
  }
  return false;
}

}  // namespace coil::Script
