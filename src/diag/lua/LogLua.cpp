/*
 * Lets scripts call the logging front end with a variable number of values of mixed types.
 * WriteLevel, instantiated once per row of kLevels, tells the plain form from the formatted one,
 * turns script values into LogArg texts with TextOf and collects them in a vector. Since the
 * native functions take an initializer list, whose size is fixed where it is written, a table of
 * functions indexed by the number of values makes the final call.
 */
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bind/Bind.h"
#include "diag/Log.h"
#include "diag/lua/DiagBindings.h"
#include "engine/Component.h"

namespace coil::Lua {
namespace {

using Halden::Log;
using Halden::LogArg;
using FormatWriter = void (*)(std::string_view module, std::string_view format, Halden::LogArgs args);

// The table below has one more entry than this, for zero values. The error text in WriteLevel
// spells the number out, so the two have to change together.
constexpr std::size_t kMaxValues = 16;

// The formatted variants take their values as an initializer list, so each
// count of values has its own call.
template <std::size_t... I>
void WriteValues(FormatWriter write, std::string_view module, std::string_view format, const LogArg* values,
                 std::index_sequence<I...>) {
  // The list's backing array lives until the end of this call, so write may read the values but
  // must not keep the list.
  write(module, format, {values[I]...});
}
template <std::size_t N>
void WriteCount(FormatWriter write, std::string_view module, std::string_view format, const LogArg* values) {
  WriteValues(write, module, format, values, std::make_index_sequence<N>{});
}
template <std::size_t... N>
constexpr auto MakeWriters(std::index_sequence<N...>) {
  using Writer = void (*)(FormatWriter, std::string_view, std::string_view, const LogArg*);
  // Entry N expands exactly N values, so the position in the array is the count to pass.
  return std::array<Writer, sizeof...(N)>{&WriteCount<N>...};
}
constexpr auto kWriters = MakeWriters(std::make_index_sequence<kMaxValues + 1>{});

// A script value as log text: strings as they are, numbers in the default
// number format, booleans as True and False, nil as nothing, other values
// as their type.
LogArg TextOf(lua_State* L, int index) {
  switch (lua_type(L, index)) {
    case LUA_TSTRING: {
      std::size_t length = 0;
      // Reached for real strings only: lua_tolstring would turn a number on the stack into a
      // string in place. The explicit length keeps text after an embedded zero byte.
      const char* text = lua_tolstring(L, index, &length);
      return LogArg(std::string_view(text, length));
    }
    case LUA_TNUMBER:
      // Integers are taken first because a double cannot hold every 64-bit integer:
      // 9007199254740993 would be logged as 9007199254740992.
      if (lua_isinteger(L, index)) return LogArg(static_cast<long long>(lua_tointeger(L, index)));
      return LogArg(static_cast<double>(lua_tonumber(L, index)));
    case LUA_TBOOLEAN:
      return LogArg(lua_toboolean(L, index) != 0);
    case LUA_TNIL:
    case LUA_TNONE:
      return LogArg("");
    default:
      return LogArg(Script::TypeNameAt(L, index));
  }
}

bool IsComponent(lua_State* L, int index) {
  const Script::ClassInfo* component = Script::Context::Of(L).Find<Component>();
  // If Component has not been bound in this Lua state, no value counts as one.
  return component != nullptr && Script::IsObjectOf(L, index, *component);
}

struct Level {
  int level;
  const char* name;
  FormatWriter formatted;
};
// Debug, Info, Waring and Error are overloaded; the cast picks the overload that takes a format
// and values. The template argument of WriteLevel is the index of a row here, one less than its
// level.
constexpr std::array<Level, 4> kLevels = {{
    {1, "Debug", static_cast<FormatWriter>(&Log::Debug)},
    {2, "Info", static_cast<FormatWriter>(&Log::Info)},
    {3, "Waring", static_cast<FormatWriter>(&Log::Waring)},
    {4, "Error", static_cast<FormatWriter>(&Log::Error)},
}};

// Both forms of a level: (message, module?, component?) writes message
// tagged module; (module, format, values...) replaces {0}, {1}, ... in format
// by the values, which may also come as one table. A third argument that is
// nil or a component means the first form, so a format without values takes
// an empty table.
template <std::size_t L>
int WriteLevel(lua_State* state) {
  static const Script::Site site{"Halden.Log", kLevels[L].name};
  return Script::GuardedCall(state, site, [state] {
    const int count = lua_gettop(state);
    if (count == 0) Script::ThrowSiteError(site, "takes (message, module?, component?) or (module, format, values...)");
    // For example, ("Net", "got {0}", 5) is formatted, while ("hello", "Net", nil) and ("hello",
    // "Net") are plain messages tagged Net.
    const bool formatted = count >= 3 && !lua_isnil(state, 3) && !IsComponent(state, 3);
    if (!formatted) {
      const std::optional<std::string_view> module = Script::Check<std::optional<std::string_view>>(state, 2, site, 2);
      // The message goes through TextOf, so a number, boolean or nil can be logged without
      // converting it first.
      Log::WriteLog(kLevels[L].level, module.value_or(std::string_view()), TextOf(state, 1).Text());
      return 0;
    }
    const std::string_view module = Script::Check<std::string_view>(state, 1, site, 1);
    const std::string_view format = Script::Check<std::string_view>(state, 2, site, 2);
    std::vector<LogArg> values;
    // Only a lone plain table is unpacked. A table that stands for a bound class, or one followed
    // by more values, is logged as its type name.
    if (count == 3 && lua_type(state, 3) == LUA_TTABLE && Script::ClassOfTable(state, 3) == nullptr) {
      const auto length = static_cast<lua_Integer>(lua_rawlen(state, 3));
      // Stops after 17 values, one over the limit: enough for the check below to refuse a huge
      // table without copying all of it.
      for (lua_Integer i = 1; i <= length && values.size() <= kMaxValues; ++i) {
        lua_rawgeti(state, 3, i);
        values.push_back(TextOf(state, -1));
        // Keeps the stack level, whatever the table's length.
        lua_pop(state, 1);
      }
    } else {
      for (int i = 3; i <= count; ++i) values.push_back(TextOf(state, i));
    }
    // Must come before the lookup, as kWriters ends at index kMaxValues.
    if (values.size() > kMaxValues) Script::ThrowSiteError(site, "takes at most 16 values");
    kWriters[values.size()](kLevels[L].formatted, module, format, values.data());
    return 0;
  });
}

constexpr const char* kSignature = "(message, module?, component?) or (module, format, values...)";

}  // namespace

void BindLog(Script::Binder& b) {
  b.Class<Log>("Halden.Log",
               "The logging front end: a line is the local time \"yy/MM/dd HH:mm:ss\", \"[\" module \"]\", then "
               "the message; levels below logLevel are dropped. Each level writes (message, module?, component?) or "
               "(module, format, values...) with {0}, {1}, ... replaced by the values (or by the elements of one "
               "table; {} for none).")
      .RawStatic("Debug", &WriteLevel<0>, kSignature, "Level 1, a plain message.")
      .RawStatic("Info", &WriteLevel<1>, kSignature, "Level 2, a plain message.")
      .RawStatic("Waring", &WriteLevel<2>, kSignature, "Level 3, a warning.")
      .RawStatic("Error", &WriteLevel<3>, kSignature, "Level 4, an error.")
      .Static("WriteLog", &Log::WriteLog, "Writes message tagged module at a level (1 to 5).",
              Script::Params{"level", "module", "message"})
      .StaticProperty("logLevel", &Log::logLevel, &Log::setLogLevel, "The lowest level written (0 at start).")
      .StaticField("deviceName", &Log::deviceName, "A setting kept for scripts (empty at start).")
      .StaticField("logIgnoreModule", &Log::logIgnoreModule, "A setting kept for scripts (empty at start).");
}

}  // namespace coil::Lua
