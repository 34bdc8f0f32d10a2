#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Texture.h"
#include "engine/tween/Tween.h"

namespace coil {

// Small services for the managers and the scripts: a manager's node under the
// persistent root "RUV", text and byte-order-mark handling for loaded files,
// percent-escaping, and a pixel-block copy between textures. Byte buffers
// that may be absent are std::optional; absent nodes, components and
// textures are null pointers. Main thread only.
class Common {
public:
  using Bytes = std::vector<std::uint8_t>;

  // The component of class compName ("Snake.GameCS", or a bare name that
  // matches one registered class) on the child objName of the persistent
  // root "RUV", creating the child and adding the component when missing;
  // the same component on every call. Null, with a logged error, when "RUV"
  // does not exist or the class is unknown.
  static Component* AddRUVGameObject(std::string_view objName, std::string_view compName);

  // str as UTF-8 bytes, without byte-order mark.
  static Bytes GetBytesUTF8(std::string_view str);
  // Without a leading EF BB BF when the buffer is longer than 3 bytes;
  // otherwise unchanged. Absent stays absent.
  static std::optional<Bytes> RemoveBOMRetByte(std::optional<Bytes> buffer);
  // The buffer decoded as UTF-8 (invalid sequences become U+FFFD), from its
  // fourth byte when it is longer than 3 bytes and starts with EF BB BF.
  static std::optional<std::string> RemoveBOMRetString(const std::optional<Bytes>& buffer);

  // Percent-escaping over UTF-16 code units: letters, digits and @*_+-./
  // stay, other units below U+0100 become "%XX", the rest "%uXXXX".
  static std::string Escape(std::string_view s);
  // Reverses Escape; malformed or incomplete escapes stay as they are.
  static std::string Unescape(std::string_view s);
  // True when every character is a hexadecimal digit (also for "").
  static bool IsHexString(std::string_view str);

  // Copies srcTex enlarged by scale into a block of dstTex: every scale x
  // scale block from x = tWidth - bgW to tWidth - scale and from y = 0 to
  // bgH - scale takes the source pixel (x / scale, trunc(sY) + y / scale);
  // then applies dstTex. Reads outside srcTex follow its wrap mode; blocks
  // that do not fit dstTex are refused by the texture (logged).
  static void SetPixelTexture2D(Texture* dstTex, Texture* srcTex, int tWidth, int bgW, int bgH, float sY,
                                int scale);
  // Texture::Resize; false for a null texture.
  static bool Testure2DResize(Texture* texture, int width, int height, TextureFormat format, bool hasMipMap);

  // Does nothing: the host app ends the game.
  static void QuitGame() {}

  // A tween that turns target to face the point towards over duration
  // seconds (forward axis +z at the point, up towards +y); a null tween for
  // a null target. Defined in CommonTween.cpp.
  static Tween DOLookAt(Node* target, const Vector3& towards, float duration);
};

}  // namespace coil
