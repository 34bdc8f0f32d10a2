// The "rapidjson" script module encoding Lua values that the input builds
// (strings of any bytes, integers and floats of any bits, marked and
// unmarked tables with string and number keys, values it cannot encode,
// deep and self-containing tables), through a real Lua state. Encoding
// either fails with an error that names the module, or gives text that
// decodes to an equal value: numbers of the same kind and value, strings
// byte for byte, arrays of the same elements, objects with the keys as text.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "script/modules/RapidJsonModule.h"
#include "support/FuzzLua.h"
#include "support/FuzzSupport.h"

namespace {

using coil::fuzz::FuzzInput;

constexpr const char* kChecks = R"lua(
local json = rapidjson

-- The decoded value of an original key: number keys are written as their
-- text, integers in decimal, floats in a form that reads back to them.
local function find(decoded, key)
  if type(key) == "string" then return decoded[key] end
  if math.type(key) == "integer" then return decoded[tostring(key)] end
  for k, v in pairs(decoded) do
    if tonumber(k) == key then return v end
  end
  return nil
end

local function count(t)
  local n = 0
  for _ in pairs(t) do n = n + 1 end
  return n
end

local function same(original, decoded, path)
  if original == nil or original == json.null then
    if decoded ~= json.null then error(path .. ": null became " .. tostring(decoded)) end
  elseif type(original) ~= "table" then
    if math.type(original) ~= math.type(decoded) or original ~= decoded then
      error(path .. ": " .. string.format("%q", original) .. " became " .. tostring(decoded))
    end
  elseif json.isarray(original) then
    if type(decoded) ~= "table" or not json.isarray(decoded) or #decoded ~= #original then
      error(path .. ": an array of " .. #original .. " became " .. tostring(decoded))
    end
    for i = 1, #original do same(original[i], decoded[i], path .. "[" .. i .. "]") end
  else
    if type(decoded) ~= "table" or json.isarray(decoded) and next(decoded) ~= nil then
      error(path .. ": an object became " .. tostring(decoded))
    end
    if count(decoded) ~= count(original) then error(path .. ": the object's keys changed") end
    for k, v in pairs(original) do same(v, find(decoded, k), path .. "." .. tostring(k)) end
  end
end

function check(value, sorted, pretty)
  local ok, text = pcall(json.encode, value, {sort_keys = sorted, pretty = pretty})
  if not ok then
    assert(type(text) == "string" and text:find("rapidjson.encode: ", 1, true) == 1, tostring(text))
    return
  end
  local decoded, message = json.decode(text)
  assert(decoded ~= nil, "an encoded value does not decode: " .. tostring(message) .. " in " .. text)
  same(value, decoded, "value")
end
)lua";

// Above the module's nesting limit, so that both sides of it are reached.
constexpr int kMaxDepth = 210;

enum Kind : std::uint8_t {
  kBoolean,
  kInteger,
  kSmallInteger,
  kFloat,
  kString,
  kArray,
  kObject,
  kNull,
  kChain,
  kUnencodable,
  kKindCount,
};

class Builder {
public:
  Builder(lua_State* L, FuzzInput& input) : m_L(L), m_input(input) {}

  // Pushes one value built from the input.
  void Value(int depth) {
    COIL_FUZZ_CHECK(lua_checkstack(m_L, 8), "the Lua stack is exhausted");
    const auto kind = static_cast<Kind>(m_input.Byte() % kKindCount);
    switch (depth >= kMaxDepth ? kSmallInteger : kind) {
      case kBoolean:
        lua_pushboolean(m_L, m_input.Bool());
        return;
      case kInteger:
        lua_pushinteger(m_L, static_cast<lua_Integer>(Bits()));
        return;
      case kSmallInteger:
        lua_pushinteger(m_L, static_cast<lua_Integer>(m_input.Below(2001)) - 1000);
        return;
      case kFloat:
        lua_pushnumber(m_L, Float());
        return;
      case kString: {
        const std::string text = m_input.Text(48);
        lua_pushlstring(m_L, text.data(), text.size());
        return;
      }
      case kArray:
        Array(depth);
        return;
      case kObject:
        Object(depth);
        return;
      case kNull:
        lua_getglobal(m_L, "rapidjson");
        lua_getfield(m_L, -1, "null");
        lua_remove(m_L, -2);
        return;
      case kChain:
        Chain();
        return;
      case kUnencodable:
        Unencodable();
        return;
      case kKindCount:
        break;
    }
  }

private:
  std::uint64_t Bits() {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | m_input.Byte();
    return bits;
  }

  double Float() {
    const std::uint64_t bits = Bits();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

  void Mark(const char* marker) {
    lua_getglobal(m_L, "rapidjson");
    lua_getfield(m_L, -1, marker);
    lua_pushvalue(m_L, -3);
    lua_call(m_L, 1, 0);
    lua_pop(m_L, 1);
  }

  void Array(int depth) {
    const int length = static_cast<int>(m_input.Below(6));
    lua_createtable(m_L, length, 0);
    for (int i = 1; i <= length; ++i) {
      Value(depth + 1);
      lua_rawseti(m_L, -2, i);
    }
    // Marked, or left to be told apart by its keys (an empty one is then an object).
    if (length == 0 || m_input.Bool()) Mark("array");
  }

  // Keys are text that is never a number's, integers off the sequence, or
  // finite floats, so that no two keys share a text.
  void Object(int depth) {
    const int count = static_cast<int>(m_input.Below(6));
    lua_createtable(m_L, 0, count);
    for (int i = 0; i < count; ++i) {
      switch (m_input.Below(3)) {
        case 0: {
          const std::string key = "k" + m_input.Text(24);
          lua_pushlstring(m_L, key.data(), key.size());
          break;
        }
        case 1:
          lua_pushinteger(m_L, static_cast<lua_Integer>(m_input.Below(100000)) - 50000);
          break;
        default: {
          const double key = Float();
          if (!std::isfinite(key)) {
            lua_pushstring(m_L, "k");
          } else {
            lua_pushnumber(m_L, key);
          }
          break;
        }
      }
      Value(depth + 1);
      lua_rawset(m_L, -3);
    }
    if (m_input.Bool()) Mark("object");
  }

  // Tables nested as deep as the input asks, the innermost possibly
  // holding the outermost.
  void Chain() {
    const int length = static_cast<int>(m_input.Below(260));
    const bool loop = m_input.Bool();
    lua_newtable(m_L);
    const int outer = lua_gettop(m_L);
    lua_pushvalue(m_L, outer);
    for (int i = 0; i < length; ++i) {
      lua_newtable(m_L);
      lua_pushvalue(m_L, -1);
      lua_rawseti(m_L, -3, 1);
      lua_remove(m_L, -2);
    }
    if (loop) {
      lua_pushvalue(m_L, outer);
      lua_rawseti(m_L, -2, 1);
    }
    lua_pop(m_L, 1);
  }

  void Unencodable() {
    switch (m_input.Below(3)) {
      case 0:
        lua_pushcfunction(m_L, [](lua_State*) { return 0; });
        return;
      case 1:
        lua_newthread(m_L);
        return;
      default:
        lua_newuserdatauv(m_L, 1, 0);
        return;
    }
  }

  lua_State* m_L;
  FuzzInput& m_input;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  coil::fuzz::FuzzLua::Start("rapidjson", &luaopen_rapidjson, kChecks);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  coil::fuzz::FuzzLua& lua = coil::fuzz::FuzzLua::Shared();
  lua_State* L = lua.L();
  const bool sorted = input.Bool();
  const bool pretty = input.Bool();
  Builder(L, input).Value(0);
  lua_pushboolean(L, sorted);
  lua_pushboolean(L, pretty);
  lua.Call("check", 3);
  return 0;
}
