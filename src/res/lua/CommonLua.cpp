#include <optional>
#include <string>
#include <string_view>

#include "bind/Bind.h"
#include "engine/Texture.h"
#include "engine/tween/Tween.h"
#include "res/Common.h"
#include "res/lua/ResBindings.h"

namespace coil::Lua {

void BindCommon(Script::Binder& b) {
  b.Class<Common>("Common", "Small services: managers' nodes under \"RUV\", byte-order marks, escaping, textures.")
      .Static("AddRUVGameObject", &Common::AddRUVGameObject,
              "The component of class compName on the child objName of \"RUV\", made when missing; nil without RUV.",
              Script::Params{"objName", "compName"})
      .Static("GetBytesUTF8", &Common::GetBytesUTF8, "The text as UTF-8 bytes.", Script::Params{"str"})
      .Static("RemoveBOMRetByte", &Common::RemoveBOMRetByte,
              "The bytes without a leading EF BB BF when longer than 3 bytes; nil stays nil.", Script::Params{"buffer"})
      .Static("RemoveBOMRetString", &Common::RemoveBOMRetString,
              "The bytes decoded as UTF-8, without a leading byte-order mark; nil stays nil.", Script::Params{"buffer"})
      .Static("Escape", &Common::Escape, "Percent-escapes over UTF-16 units: \"%XX\" below U+0100, else \"%uXXXX\".",
              Script::Params{"s"})
      .Static(
          "Unescape", [](std::optional<std::string_view> s) { return s ? Common::Unescape(*s) : std::string(); },
          "Reverses Escape; malformed escapes stay; nil gives \"\".", Script::Params{"s"})
      .Static("IsHexString", &Common::IsHexString, "Whether every character is a hexadecimal digit (true for \"\").",
              Script::Params{"str"})
      .Static("SetPixelTexture2D", &Common::SetPixelTexture2D,
              "Copies srcTex enlarged by scale into a block of dstTex, then applies dstTex.",
              Script::Params{"dstTex", "srcTex", "tWidth", "bgW", "bgH", "sY", "scale"})
      .Static("Testure2DResize", &Common::Testure2DResize, "Resizes the texture's storage; false for nil.",
              Script::Params{"texture", "width", "height", "format", "hasMipMap"})
      .Static("DOLookAt", &Common::DOLookAt, "A tween turning target to face the point towards over duration seconds.",
              Script::Params{"target", "towards", "duration"})
      .Static("QuitGame", &Common::QuitGame, "Does nothing: the host app ends the game.");
}

}  // namespace coil::Lua
