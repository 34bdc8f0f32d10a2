#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace coil::Script {

// A member's signature as the declarations describe it, "(number, fun(integer): boolean) -> boolean, Vec2",
// split into its parameter and result types.
struct ApiSignature {
  std::vector<std::string> params;
  std::vector<std::string> results;

  static ApiSignature Parse(std::string_view text);
};

// Splits a type list at the commas outside brackets: "integer, {[string]: Node}" gives two.
std::vector<std::string> SplitTypeList(std::string_view list);

// A described type in the notation of Lua editors' annotations: "bytes" and "float" are strings and
// numbers, "{[K]: V}" is table<K, V>, a callback gets parameter names; a type with no script name
// (a C++ name) is any.
std::string AnnotationType(std::string_view type);

}  // namespace coil::Script
