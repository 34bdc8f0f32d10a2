#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "bind/Lua.h"

namespace coil::Script {

// Raised inside binding code and turned into a Lua error at the boundary of
// the call, after every C++ object of the call has been destroyed.
class ScriptError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The owner and member a conversion works for, for error messages:
// "Snake.SnakeCS" and "MoveTo". Both point at strings that outlive the call.
struct Site {
  const char* owner = "";
  const char* member = "";
};

std::string SiteName(const Site& site);

// Which value a conversion reads: argument `position` (1-based, self not
// counted), the value assigned to a field (0) or a callback's result (-1);
// elements of sequences (by index) and of maps (by the key sitting at an
// absolute stack index) chain onto their container.
struct ArgRef {
  static constexpr int kAssigned = 0;
  static constexpr int kResult = -1;

  const Site* site;
  int position;
  const ArgRef* parent = nullptr;
  lua_Integer element = 0;
  bool elementIsKey = false;

  ArgRef Index(lua_Integer index) const { return ArgRef{site, position, this, index, false}; }
  // The site of the outermost value, whose element this one may be.
  const Site& RootSite() const {
    const ArgRef* root = this;
    while (root->parent) root = root->parent;
    return *root->site;
  }
  ArgRef KeyAt(int absoluteIndex) const { return ArgRef{site, position, this, absoluteIndex, true}; }
};

// "number", "nil", or the class name of a bound object ("Snake.SnakeCS").
std::string TypeNameAt(lua_State* L, int index);

// "(number, string)": the types of the values from `first` to the top.
std::string TypeListAt(lua_State* L, int first);

// "Snake.SnakeCS.MoveTo: argument 2 expected number, got string".
[[noreturn]] void ThrowArgError(lua_State* L, int index, const ArgRef& ref, std::string_view expected,
                                std::string_view got = {});

// "Snake.SnakeCS.MoveTo: <message>".
[[noreturn]] void ThrowSiteError(const Site& site, std::string_view message);

// The script-facing text of a C++ exception thrown by the core for a call at
// `site`: "Snake.GameCS.SetLogicFrameFrequency: <what>". Core messages name
// their own class ("GameCS.SetLogicFrameFrequency: the frequency must ..."),
// so a leading class or member name of `what` gives way to the site's: the
// text has one prefix, the name that the script called.
std::string NativeErrorText(const Site& site, std::string_view what);

}  // namespace coil::Script
