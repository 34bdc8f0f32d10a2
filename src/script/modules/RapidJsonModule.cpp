/*
 * Converts between Lua values and JSON text as a Lua module. Encoding walks a value recursively
 * and feeds a RapidJSON writer; decoding turns the parser's events into tables built on the Lua
 * stack. Two marker metatables, shared by the module's functions as upvalues, record whether a
 * table is an array or an object, and the address of kNull stands for null. Decoded containers
 * carry these markers, so an empty array encodes as an array again.
 */
#include "script/modules/RapidJsonModule.h"

#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/JsonParse.h"

namespace coil::Script {
namespace {

// Deeper values are refused both ways: they are never data, and encoding
// recurses per level.
constexpr int kMaxDepth = 200;

// The value of rapidjson.null: one address shared by every environment.
const char kNull = 0;

// Upvalues of every module function: the array and the object marker metatables.
constexpr int kArrayMeta = 1;
// These numbers follow the order in which OpenRapidJson pushes the two metatables.
constexpr int kObjectMeta = 2;

class EncodeError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
  // Where in the value the error lies, built from the inside out by Encoder::Nested.
  std::string path;
};

enum class TableShape { Array, Object };

bool HasMetatable(lua_State* L, int index, int upvalue) {
  // Nothing is pushed when there is no metatable, so this return leaves the stack balanced.
  if (!lua_getmetatable(L, index)) return false;
  bool same = lua_rawequal(L, -1, lua_upvalueindex(upvalue)) != 0;
  lua_pop(L, 1);
  return same;
}

// Marked tables are what their marker says; others are arrays when their keys
// are exactly 1..n with n >= 1, objects otherwise (so {} is an object).
TableShape ShapeOf(lua_State* L, int index, lua_Integer& length) {
  // Read before the marker tests because the caller needs the length of a marked array too. The
  // raw length ignores any __len metamethod.
  length = static_cast<lua_Integer>(lua_rawlen(L, index));
  if (HasMetatable(L, index, kArrayMeta)) return TableShape::Array;
  if (HasMetatable(L, index, kObjectMeta)) return TableShape::Object;
  lua_Integer count = 0;
  bool sequence = true;
  lua_pushnil(L);
  // The index has to be absolute, since keys and values pushed here would shift a relative one.
  while (lua_next(L, index) != 0) {
    lua_pop(L, 1);
    ++count;
    if (!lua_isinteger(L, -1) || lua_tointeger(L, -1) < 1) sequence = false;
  }
  // {10, 20, x = 1} has three keys against a length of 2, so it becomes an object with the keys
  // "1", "2" and "x".
  return sequence && count > 0 && count == length ? TableShape::Array : TableShape::Object;
}

std::string KeyString(lua_State* L, int index) {
  switch (lua_type(L, index)) {
    case LUA_TSTRING: {
      std::size_t length = 0;
      const char* text = lua_tolstring(L, index, &length);
      return std::string(text, length);
    }
    case LUA_TNUMBER: {
      // Numbers are formatted here because lua_tolstring would turn the key on the stack into a
      // string and upset the lua_next loop that is using it.
      if (lua_isinteger(L, index)) return std::to_string(lua_tointeger(L, index));
      char text[64];
      auto result = std::to_chars(text, text + sizeof text, static_cast<double>(lua_tonumber(L, index)));
      return std::string(text, result.ptr);
    }
    default:
      throw EncodeError(std::string("cannot encode a ") + luaL_typename(L, index) + " key");
  }
}

struct Options {
  bool sortKeys = false;
};

template <class Writer>
class Encoder {
public:
  Encoder(lua_State* L, Writer& writer, Options options) : m_L(L), m_writer(writer), m_options(options) {}

  void Value(int index, int depth) {
    lua_State* L = m_L;
    switch (lua_type(L, index)) {
      case LUA_TNIL:
        m_writer.Null();
        return;
      case LUA_TBOOLEAN:
        m_writer.Bool(lua_toboolean(L, index) != 0);
        return;
      case LUA_TNUMBER:
        // Integers keep their own path, as a double would round 9007199254740993 to
        // 9007199254740992.
        if (lua_isinteger(L, index)) {
          m_writer.Int64(static_cast<std::int64_t>(lua_tointeger(L, index)));
        } else {
          double value = static_cast<double>(lua_tonumber(L, index));
          // JSON has no notation for NaN or the infinities.
          if (!std::isfinite(value)) throw EncodeError("cannot encode " + std::to_string(value));
          m_writer.Double(value);
        }
        return;
      case LUA_TSTRING: {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        // The explicit length keeps zero bytes inside a Lua string.
        m_writer.String(text, static_cast<rapidjson::SizeType>(length), true);
        return;
      }
      case LUA_TLIGHTUSERDATA:
        // Only this one address means null; other light userdata ends in the error below.
        if (lua_touserdata(L, index) == &kNull) {
          m_writer.Null();
          return;
        }
        break;
      case LUA_TTABLE:
        Table(index, depth + 1);
        return;
      default:
        break;
    }
    throw EncodeError(std::string("cannot encode a ") + luaL_typename(L, index));
  }

private:
  void Table(int index, int depth) {
    lua_State* L = m_L;
    // The outermost table has depth 1, so 200 levels pass and the 201st is refused.
    if (depth > kMaxDepth) throw EncodeError("tables nest deeper than " + std::to_string(kMaxDepth));
    // A level holds at most three slots of its own, the scratch table, a key and its value, and
    // each nested table reserves again.
    if (!lua_checkstack(L, 4)) throw EncodeError("the Lua stack is exhausted");
    lua_Integer length = 0;
    if (ShapeOf(L, index, length) == TableShape::Array) {
      m_writer.StartArray();
      for (lua_Integer i = 1; i <= length; ++i) {
        // A nil within the length is pushed like any other element and written as null, which
        // keeps later elements at their positions.
        lua_rawgeti(L, index, i);
        Nested("[" + std::to_string(i) + "]", [&] { Value(lua_gettop(L), depth); });
        lua_pop(L, 1);
      }
      m_writer.EndArray();
      return;
    }
    m_writer.StartObject();
    if (m_options.sortKeys) {
      SortedMembers(index, depth);
    } else {
      lua_pushnil(L);
      while (lua_next(L, index) != 0) {
        // The key stays below the value, where the next lua_next call needs it. Members come out
        // in table order, which Lua leaves unspecified; sort_keys gives a repeatable one.
        Member(KeyString(L, -2), lua_gettop(L), depth);
        lua_pop(L, 1);
      }
    }
    m_writer.EndObject();
  }

  void SortedMembers(int index, int depth) {
    lua_State* L = m_L;
    // Keys and their values are gathered into a scratch table ordered by key text.
    std::vector<std::pair<std::string, lua_Integer>> keys;
    lua_newtable(L);
    int scratch = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
      // The slot is computed before the entry is added, so the first key gets slot 1.
      keys.emplace_back(KeyString(L, -2), static_cast<lua_Integer>(keys.size() + 1));
      // Pops the value and leaves the key on top for lua_next.
      lua_rawseti(L, scratch, keys.back().second);
    }
    // Orders by the bytes of the text, so "10" comes before "2".
    std::sort(keys.begin(), keys.end());
    for (const auto& [key, slot] : keys) {
      lua_rawgeti(L, scratch, slot);
      Member(key, lua_gettop(L), depth);
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
  }

  void Member(const std::string& key, int valueIndex, int depth) {
    m_writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()), true);
    Nested("." + key, [&] { Value(valueIndex, depth); });
  }

  template <class F>
  void Nested(const std::string& step, F&& encode) {
    // For {items = {1, print}} the inner level adds "[2]" and the outer one puts ".items" before
    // it, giving ".items[2]".
    try {
      encode();
    } catch (EncodeError& error) {
      error.path = step + error.path;
      throw;
    }
  }

  lua_State* m_L;
  Writer& m_writer;
  Options m_options;
};

bool BoolOption(lua_State* L, int options, const char* name) {
  if (lua_type(L, options) != LUA_TTABLE) return false;
  lua_getfield(L, options, name);
  bool value = lua_toboolean(L, -1) != 0;
  lua_pop(L, 1);
  return value;
}

// rapidjson.encode(value [, {pretty = bool, sort_keys = bool}]) -> string
int Encode(lua_State* L) {
  if (!lua_isnoneornil(L, 2) && !lua_istable(L, 2)) {
    return luaL_error(L, "rapidjson.encode: argument 2 expected table, got %s", luaL_typename(L, 2));
  }
  bool pretty = BoolOption(L, 2, "pretty");
  Options options{BoolOption(L, 2, "sort_keys")};
  // Leaves the value alone at index 1. A call without arguments gets nil there and encodes as
  // null.
  lua_settop(L, 1);
  bool failed = false;
  try {
    rapidjson::StringBuffer buffer;
    if (pretty) {
      rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
      writer.SetIndent(' ', 2);
      Encoder(L, writer, options).Value(1, 0);
    } else {
      rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
      Encoder(L, writer, options).Value(1, 0);
    }
    lua_pushlstring(L, buffer.GetString(), buffer.GetSize());
  } catch (const EncodeError& error) {
    std::string message = std::string("rapidjson.encode: ") + error.what();
    // Drops the leading dot of ".items[2]"; a path that starts with "[2]" stays whole.
    if (!error.path.empty()) message += " at " + error.path.substr(error.path[0] == '.' ? 1 : 0);
    lua_pushlstring(L, message.data(), message.size());
    failed = true;
  } catch (const std::exception& error) {
    lua_pushfstring(L, "rapidjson.encode: %s", error.what());
    failed = true;
  }
  // Raised only here, once the buffer, the writer and the message are destroyed, since lua_error
  // may leave by longjmp and skip destructors.
  if (failed) return lua_error(L);
  return 1;
}

// Builds Lua values from the reader's events; containers are open on the stack.
class Builder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Builder> {
public:
  explicit Builder(lua_State* L) : m_L(L) {}

  bool Null() {
    // Storing nil would drop the key from an object or leave a hole in an array, so null becomes a
    // value of its own.
    lua_pushlightuserdata(m_L, const_cast<char*>(&kNull));
    return Add();
  }
  bool Bool(bool value) {
    lua_pushboolean(m_L, value);
    return Add();
  }
  // Numbers arrive as their text and are converted here, correctly
  // rounded: RapidJSON's own full-precision conversion answers garbage for a
  // zero with a large exponent ("0e300" gives -2.2e-75) and for values past
  // the largest double ("1.8e308" gives NaN). Integers that fit a Lua
  // integer stay integers; other numbers are floats.
  bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    const char* end = text + length;
    if (std::find_if(text, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == end) {
      lua_Integer integer = 0;
      const auto [stop, error] = std::from_chars(text, end, integer);
      // A whole number beyond the Lua integer range, such as 9223372036854775808, goes on to the
      // float conversion.
      if (error == std::errc() && stop == end) return Integer(integer);
    }
    double value = 0.0;
    const auto [stop, error] = std::from_chars(text, end, value);
    // The same error code covers numbers too large and too small. The large ones stop the parse;
    // the small ones become zero with their sign kept, so -1e-400 gives -0.0.
    if (error == std::errc::result_out_of_range) {
      if (IsTooLarge(std::string_view(text, length))) {
        m_numberTooBig = true;
        return false;
      }
      value = text[0] == '-' ? -0.0 : 0.0;
    } else if (error != std::errc() || stop != end) {
      m_numberTooBig = true;
      return false;
    }
    lua_pushnumber(m_L, value);
    return Add();
  }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    lua_pushlstring(m_L, text, length);
    return Add();
  }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    // The key waits on the stack until its value is complete and Add stores both.
    lua_pushlstring(m_L, text, length);
    return true;
  }
  bool StartObject() { return Open(kObjectMeta, false); }
  bool EndObject(rapidjson::SizeType) { return Close(); }
  bool StartArray() { return Open(kArrayMeta, true); }
  bool EndArray(rapidjson::SizeType) { return Close(); }

  bool OutOfStack() const { return m_outOfStack; }
  bool NumberTooBig() const { return m_numberTooBig; }

private:
  // One for each open container, in step with the tables on the Lua stack; count is the last array
  // index filled.
  struct Frame {
    bool array;
    lua_Integer count;
  };

  // Whether a number no double holds is too large rather than too small.
  // The two sides lie some 600 orders of magnitude apart, so the order of
  // its first significant digit plus its exponent tells them apart.
  static bool IsTooLarge(std::string_view text) {
    const std::size_t e = text.find_first_of("eE");
    long exponent = 0;
    if (e != std::string_view::npos) {
      std::string_view digits = text.substr(e + 1);
      const bool negative = !digits.empty() && digits.front() == '-';
      if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
      if (std::from_chars(digits.data(), digits.data() + digits.size(), exponent).ec != std::errc()) {
        // An exponent with too many digits for long is replaced by a huge one; its sign, applied
        // next, still decides the side.
        exponent = std::numeric_limits<int>::max();
      }
      if (negative) exponent = -exponent;
    }
    std::string_view mantissa = text.substr(0, e);
    if (!mantissa.empty() && mantissa.front() == '-') mantissa.remove_prefix(1);
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::size_t first = whole.find_first_not_of('0');
    long order = 0;
    if (first != std::string_view::npos) {
      order = static_cast<long>(whole.size() - first);
    } else if (point != std::string_view::npos) {
      const std::string_view fraction = mantissa.substr(point + 1);
      // "0.001" has two zeros before its first significant digit, giving -2; std::min covers a
      // fraction of zeros only, where the search finds nothing.
      order = -static_cast<long>(std::min(fraction.find_first_not_of('0'), fraction.size()));
    }
    // "1.8e308" has order 1 and gives 309, too large; "0.001e-400" gives -402, too small.
    return order + exponent > 0;
  }

  bool Integer(lua_Integer value) {
    lua_pushinteger(m_L, value);
    return Add();
  }
  bool Open(int marker, bool array) {
    // Room for the table with its marker, and later for the table with a key and a value.
    if (!lua_checkstack(m_L, 4)) {
      m_outOfStack = true;
      return false;
    }
    lua_newtable(m_L);
    // The upvalue is that of Decode, the C function running while the parser calls back.
    lua_pushvalue(m_L, lua_upvalueindex(marker));
    lua_setmetatable(m_L, -2);
    m_frames.push_back(Frame{array, 0});
    return true;
  }
  bool Close() {
    // The frame goes first, so that Add stores the finished table in its parent and not in itself.
    m_frames.pop_back();
    return Add();
  }
  // Stores the value on top into the open container, if any.
  bool Add() {
    // The outermost value stays on the stack, where Decode returns it.
    if (m_frames.empty()) return true;
    Frame& frame = m_frames.back();
    if (frame.array) {
      lua_rawseti(m_L, -2, ++frame.count);
    } else {
      // Takes the key pushed by Key from below the value. When a key repeats, the later value
      // replaces the earlier one.
      lua_rawset(m_L, -3);
    }
    return true;
  }

  lua_State* m_L;
  std::vector<Frame> m_frames;
  bool m_outOfStack = false;
  bool m_numberTooBig = false;
};

// rapidjson.decode(text) -> value, or nil and a message naming the byte.
int Decode(lua_State* L) {
  if (lua_type(L, 1) != LUA_TSTRING) {
    return luaL_error(L, "rapidjson.decode: argument 1 expected string, got %s", luaL_typename(L, 1));
  }
  std::size_t length = 0;
  const char* text = lua_tolstring(L, 1, &length);
  int base = lua_gettop(L);
  bool ok = false;
  {
    Builder builder(L);
    json::ParseError error;
    ok = json::ParseEvents<rapidjson::kParseNumbersAsStringsFlag>(std::string_view(text, length), builder, error,
                                                                   kMaxDepth);
    if (!ok) {
      // Drops the containers and keys left open where the parse stopped.
      lua_settop(L, base);
      lua_pushnil(L);
      if (builder.OutOfStack()) error.reason = "values nest too deep for the Lua stack";
      if (builder.NumberTooBig()) error.reason = rapidjson::GetParseError_En(rapidjson::kParseErrorNumberTooBig);
      // The final full stop goes, because the position follows in the same sentence.
      if (!error.reason.empty() && error.reason.back() == '.') error.reason.pop_back();
      // The offset counts from 0 and the message from 1, so an error at the first character is at
      // byte 1.
      lua_pushfstring(L, "rapidjson.decode: %s at byte %I", error.reason.c_str(),
                      static_cast<lua_Integer>(error.offset + 1));
    }
  }
  return ok ? 1 : 2;
}

// rapidjson.array([t]) / rapidjson.object([t]): marks t (or a new table).
int Mark(lua_State* L, int marker) {
  if (lua_isnoneornil(L, 1)) {
    // Removes an explicit nil, so that the new table lands at index 1.
    lua_settop(L, 0);
    lua_newtable(L);
  } else if (!lua_istable(L, 1)) {
    return luaL_error(L, "rapidjson: argument 1 expected table, got %s", luaL_typename(L, 1));
  }
  lua_settop(L, 1);
  lua_pushvalue(L, lua_upvalueindex(marker));
  // Marks the caller's own table, replacing a metatable it already had, and returns that same
  // table.
  lua_setmetatable(L, 1);
  return 1;
}
int Array(lua_State* L) { return Mark(L, kArrayMeta); }
int Object(lua_State* L) { return Mark(L, kObjectMeta); }

int IsArray(lua_State* L) {
  lua_Integer length = 0;
  // The table test comes first because ShapeOf walks its argument with lua_next.
  lua_pushboolean(L, lua_istable(L, 1) && ShapeOf(L, 1, length) == TableShape::Array);
  return 1;
}

}  // namespace

int OpenRapidJson(lua_State* L) {
  const luaL_Reg functions[] = {
      {"encode", &Encode}, {"decode", &Decode}, {"array", &Array},
      {"object", &Object}, {"isarray", &IsArray}, {nullptr, nullptr},
  };
  lua_newtable(L);
  lua_newtable(L);
  lua_pushstring(L, "rapidjson.array");
  lua_setfield(L, -2, "__name");
  lua_newtable(L);
  lua_pushstring(L, "rapidjson.object");
  lua_setfield(L, -2, "__name");
  // Gives each function both metatables as upvalues and pops them, leaving the module table on
  // top.
  luaL_setfuncs(L, functions, 2);
  lua_pushlightuserdata(L, const_cast<char*>(&kNull));
  lua_setfield(L, -2, "null");
  return 1;
}

}  // namespace coil::Script

// C linkage keeps the plain luaopen_ name that Lua's module loaders look up.
extern "C" int luaopen_rapidjson(lua_State* L) { return coil::Script::OpenRapidJson(L); }
