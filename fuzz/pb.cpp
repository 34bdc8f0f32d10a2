// The "pb" script module decoding any bytes as one of the message types in
// fuzz/pb/ (the first byte picks the type), through a real Lua state. Bytes
// that do not parse give nil and a message; a decoded table always encodes
// again, and the encoding decodes to an equal table.

#include <google/protobuf/stubs/logging.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "script/modules/PbModule.h"
#include "support/FuzzLua.h"
#include "support/FuzzSupport.h"

namespace {

constexpr const char* kTypes[] = {"fuzz.Tree", "fuzz.Scalars", "fuzz.Repeated", "fuzz.Maps", "fuzz.legacy.Record"};

constexpr const char* kChecks = R"lua(
local function same(a, b, path)
  if type(a) ~= type(b) then error(path .. ": " .. type(a) .. " became " .. type(b)) end
  if type(a) == "table" then
    for k, v in pairs(a) do same(v, b[k], path .. "[" .. tostring(k) .. "]") end
    for k in pairs(b) do
      if a[k] == nil then error(path .. ": " .. tostring(k) .. " appeared") end
    end
  elseif type(a) == "number" then
    if math.type(a) ~= math.type(b) or (a ~= b and (a == a or b == b)) then
      error(path .. ": " .. string.format("%q", a) .. " became " .. string.format("%q", b))
    end
  elseif a ~= b then
    error(path .. ": " .. string.format("%q", a) .. " became " .. string.format("%q", b))
  end
end

function check(type_name, bytes)
  local decoded, message = pb.decode(type_name, bytes)
  if decoded == nil then
    assert(type(message) == "string" and message:find("pb.decode: ", 1, true) == 1, tostring(message))
    return
  end
  local encoded = pb.encode(type_name, decoded)
  local again, problem = pb.decode(type_name, encoded)
  assert(again ~= nil, "a decoded table encodes to bytes that do not decode: " .. tostring(problem))
  same(decoded, again, type_name)
end
)lua";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The library logs every string that is not UTF-8 it meets.
  google::protobuf::SetLogHandler(nullptr);
  coil::fuzz::FuzzLua& lua = coil::fuzz::FuzzLua::Start("pb", &luaopen_pb, kChecks);
  std::ifstream file(COIL_FUZZ_PB_DESCRIPTOR, std::ios::binary);
  const std::string descriptor{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  COIL_FUZZ_CHECK(!descriptor.empty(), std::string("cannot read ") + COIL_FUZZ_PB_DESCRIPTOR);
  lua_pushlstring(lua.L(), descriptor.data(), descriptor.size());
  lua_setglobal(lua.L(), "descriptor");
  lua.Run("assert(pb.load(descriptor))");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  coil::fuzz::FuzzLua& lua = coil::fuzz::FuzzLua::Shared();
  lua_pushstring(lua.L(), kTypes[data[0] % std::size(kTypes)]);
  lua_pushlstring(lua.L(), reinterpret_cast<const char*>(data + 1), size - 1);
  lua.Call("check", 2);
  return 0;
}
