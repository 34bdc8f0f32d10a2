// The "rapidjson" script module decoding any text, through a real Lua
// state: bad text gives nil and a message naming the byte; a decoded value
// always encodes again (plain, sorted, pretty), every encoding decodes to an
// equal value with the same array and object shapes, and the sorted
// encoding is the same text before and after the trip.

#include <cstdint>
#include <memory>

#include "script/modules/RapidJsonModule.h"
#include "support/FuzzLua.h"
#include "support/FuzzSupport.h"

namespace {

constexpr const char* kChecks = R"lua(
local json = rapidjson

local function same(a, b, path)
  if type(a) ~= type(b) then error(path .. ": " .. type(a) .. " became " .. type(b)) end
  if type(a) == "number" then
    if math.type(a) ~= math.type(b) or a ~= b then
      error(path .. ": " .. string.format("%q", a) .. " became " .. string.format("%q", b))
    end
  elseif type(a) == "table" then
    if json.isarray(a) ~= json.isarray(b) then error(path .. ": an array and an object swapped") end
    for k, v in pairs(a) do same(v, b[k], path .. "[" .. string.format("%q", k) .. "]") end
    for k in pairs(b) do
      if a[k] == nil then error(path .. ": the key " .. string.format("%q", k) .. " appeared") end
    end
  elseif a ~= b then
    error(path .. ": " .. tostring(a) .. " became " .. tostring(b))
  end
end

-- The value of an encoding, which may be false: assert() cannot take it.
local function decoded(text)
  local value, message = json.decode(text)
  if value == nil then error("an encoding does not decode: " .. tostring(message) .. " in " .. text) end
  return value
end

function check(text)
  local value, message = json.decode(text)
  if value == nil then
    assert(type(message) == "string" and message:find("^rapidjson%.decode: .* at byte %d+$"), message)
    local at = tonumber(message:match("at byte (%d+)$"))
    assert(at >= 1 and at <= #text + 1, "the byte named lies outside the text: " .. message)
    return
  end
  local plain = json.encode(value)
  same(value, decoded(plain), "plain")
  local sorted = json.encode(value, {sort_keys = true})
  local again = decoded(sorted)
  same(value, again, "sorted")
  same(value, decoded(json.encode(value, {pretty = true, sort_keys = true})), "pretty")
  assert(json.encode(again, {sort_keys = true}) == sorted, "the sorted text changed over a round trip")
end
)lua";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  coil::fuzz::FuzzLua::Start("rapidjson", &luaopen_rapidjson, kChecks);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  coil::fuzz::FuzzLua& lua = coil::fuzz::FuzzLua::Shared();
  lua_pushlstring(lua.L(), reinterpret_cast<const char*>(data), size);
  lua.Call("check", 1);
  return 0;
}
