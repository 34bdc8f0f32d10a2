#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"

namespace coil {

// A shader a material names. The back end draws every material the same way
// (its "_Color" tints, "_ClipRect" clips); a shader is known by its name, so
// that scripts can find one and tell whether it exists. The built-in names
// are always known; the game may declare more with Declare. Process-wide;
// main thread only.
class Shader : public Asset {
public:
  // The shaders the back end draws with: sprites, UI graphics, unlit ones.
  static constexpr std::string_view kBuiltinNames[] = {"Sprites/Default", "UI/Default", "Unlit/Texture",
                                                       "Unlit/Transparent", "Unlit/Color"};

  explicit Shader(std::string name) : Asset(std::move(name)) {}

  // The known shader of that name (the same object every time), or null.
  static std::shared_ptr<Shader> Find(std::string_view name);
  // Makes a name known; "" is refused (null). Declaring a known name answers
  // the shader there is.
  static std::shared_ptr<Shader> Declare(std::string_view name);
  // Every known name, built-in ones first, then in declaration order.
  static std::vector<std::string> KnownNames();
};

}  // namespace coil
