#pragma once

#include <string>
#include <string_view>

namespace coil {

// Rules for the names of resources, packages and their files.
struct ResourceName {
  // True for a relative path that stays inside the folder it is joined to:
  // not empty, not absolute, without ".." steps, backslashes, drive colons or
  // NUL characters. Names from scripts pass this before they touch a path.
  static bool IsSafe(std::string_view name);

  static std::string ToLower(std::string_view name);
  static bool EqualsIgnoreCase(std::string_view a, std::string_view b);

  // The last path step of a resource name ("Atlas/SnakeEmot/12" -> "12"),
  // which is the name of the asset it loads.
  static std::string_view ShortName(std::string_view resourceName);
};

}  // namespace coil
