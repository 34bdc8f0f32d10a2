/*
 * Builds the texts of script-facing errors and throws them as ScriptError. Each full message
 * starts with the site's name; argument errors then follow the ArgRef chain to say which value,
 * down to a nested element, was wrong. Types and map keys are read straight from Lua stack slots,
 * so those values must still be in place when the message is built.
 */
#include "bind/ScriptError.h"

#include <cstdio>
#include <vector>

#include "bind/Box.h"
#include "bind/Registration.h"

namespace coil::Script {
namespace {

// Collects the chain from the innermost element outwards, leaving out the root, then prints it in
// reverse: element 3 of the list under key "path" becomes ["path"][3].
std::string ElementText(lua_State* L, const ArgRef& ref) {
  std::vector<const ArgRef*> chain;
  for (const ArgRef* r = &ref; r && r->parent; r = r->parent) chain.push_back(r);
  std::string text;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const ArgRef& r = **it;
    if (!r.elementIsKey) {
      text += "[" + std::to_string(r.element) + "]";
    } else if (lua_type(L, static_cast<int>(r.element)) == LUA_TSTRING) {
      // Only real strings go through lua_tostring, which would convert a number key in place and
      // upset a lua_next traversal of the table.
      text += "[\"" + std::string(lua_tostring(L, static_cast<int>(r.element))) + "\"]";
    } else if (lua_isinteger(L, static_cast<int>(r.element))) {
      text += "[" + std::to_string(lua_tointeger(L, static_cast<int>(r.element))) + "]";
    } else {
      text += "[" + TypeNameAt(L, static_cast<int>(r.element)) + " key]";
    }
  }
  return text;
}

// "GameCS", "GameCS.SetLogicFrameFrequency", "Zephly.Tcp.TcpConnection": a
// class name, qualified or not, maybe with a member.
bool IsQualifiedName(std::string_view text) {
  if (text.empty() || text.front() < 'A' || text.front() > 'Z' || text.back() == '.') return false;
  char previous = '.';
  for (char c : text) {
    const bool word = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    // A dot must follow a word character, so "A..b" fails, as does anything with a space in it.
    if (!word && (c != '.' || previous == '.')) return false;
    previous = c;
  }
  return true;
}

const ArgRef& Root(const ArgRef& ref) {
  const ArgRef* r = &ref;
  while (r->parent) r = r->parent;
  return *r;
}

}  // namespace

std::string SiteName(const Site& site) {
  std::string name = site.owner;
  if (site.member && *site.member) {
    if (!name.empty()) name += '.';
    name += site.member;
  }
  return name;
}

std::string TypeNameAt(lua_State* L, int index) {
  if (const Box* box = ToBox(L, index)) return box->cls->name;
  if (const ClassInfo* cls = ClassOfTable(L, index)) return "class " + cls->name;
  return luaL_typename(L, index);
}

std::string TypeListAt(lua_State* L, int first) {
  std::string list = "(";
  int top = lua_gettop(L);
  for (int i = first; i <= top; ++i) {
    if (i > first) list += ", ";
    list += TypeNameAt(L, i);
  }
  return list + ")";
}

std::string DescribeNumber(lua_State* L, int index) {
  char text[64];
  std::snprintf(text, sizeof text, "number %.14g", static_cast<double>(lua_tonumber(L, index)));
  return text;
}

void ThrowArgError(lua_State* L, int index, const ArgRef& ref, std::string_view expected, std::string_view got) {
  // The root's position picks the wording: with position 2 and element 3 the text reads "argument
  // 2[3] expected number, got string".
  const ArgRef& root = Root(ref);
  std::string message = SiteName(*root.site);
  std::string elements = ElementText(L, ref);
  if (root.position == ArgRef::kAssigned) {
    message += elements + ": ";
  } else if (root.position == ArgRef::kResult) {
    message += ": result" + elements + " ";
  } else {
    message += ": argument " + std::to_string(root.position) + elements + " ";
  }
  message += "expected ";
  message += expected;
  message += ", got ";
  message += got.empty() ? TypeNameAt(L, index) : std::string(got);
  throw ScriptError(message);
}

std::string NativeErrorText(const Site& site, std::string_view what) {
  constexpr std::string_view kSeparator = ": ";
  const std::size_t end = what.find(kSeparator);
  // Only the text before the first separator is tested: "File.Open: no such file" loses
  // "File.Open: ", while "cannot open: denied" stays whole because it starts in lower case.
  if (end != std::string_view::npos && IsQualifiedName(what.substr(0, end))) {
    what.remove_prefix(end + kSeparator.size());
  }
  std::string text = SiteName(site);
  text += kSeparator;
  text += what;
  return text;
}

void ThrowSiteError(const Site& site, std::string_view message) {
  throw ScriptError(SiteName(site) + ": " + std::string(message));
}

}  // namespace coil::Script
