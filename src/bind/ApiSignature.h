#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace coil::Script {

// A member's signature as the declarations describe it, "(number, fun(integer): boolean) -> boolean, Vec2",
// split into its parameter and result types.
struct ApiSignature {
  std::vector<std::string> params;
  std::vector<std::string> results;
  std::vector<std::string> names;  // of the parameters, when the declaration gave them

  // `names` are the declared parameter names, or none.
  static ApiSignature Parse(std::string_view text, std::vector<std::string> names = {});

  // The declared name of parameter `index`, else "arg1", "arg2"...
  std::string ParamName(std::size_t index) const;
  // "(from: number, to: number) -> boolean"; unnamed parameters show their type alone.
  std::string Text() const;
};

// Lua's reserved words: "end", "function"...
bool IsLuaKeyword(std::string_view name);
// A Lua name that is not a reserved word: letters, digits and underscores, not starting with a digit.
bool IsLuaIdentifier(std::string_view name);

// Splits a type list at the commas outside brackets: "integer, {[string]: Node}" gives two.
std::vector<std::string> SplitTypeList(std::string_view list);

// A described type in the notation of Lua editors' annotations: "bytes" and "float" are strings and
// numbers, "{[K]: V}" is table<K, V>, a callback gets parameter names; a type with no script name
// (a C++ name) is any.
std::string AnnotationType(std::string_view type);

}  // namespace coil::Script
