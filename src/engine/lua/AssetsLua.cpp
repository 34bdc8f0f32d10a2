/*
 * Exposes the engine's assets to scripts: textures, sprites, text, fonts, node templates,
 * materials, sounds and animation data. Asset carries the shared name property, and the other
 * classes name it as their base; SpriteBorder is a plain value. Scripts can build textures,
 * sprites and materials here, and assets refer to one another: a sprite is cut from a texture,
 * while a material knows its shader by name only. Lambdas adapt the calls where defaults, nil
 * arguments or the current engine come in.
 */
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bind/Bind.h"
#include "engine/AnimationClip.h"
#include "engine/AnimatorController.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/assets/AudioClip.h"
#include "engine/Material.h"
#include "engine/Shader.h"
#include "engine/assets/NodeTemplate.h"
#include "engine/assets/TextAsset.h"
#include "engine/lua/CurrentEngine.h"
#include "engine/lua/EngineBindings.h"
#include "engine/ui/Font.h"

namespace coil::Lua {
namespace {

// Both texture constructors end up here; the short one passes RGBA32 and no mipmaps. The texture
// starts with an empty name, which a script can set through the name property of Asset.
std::shared_ptr<Texture> NewTexture(int width, int height, TextureFormat format, bool mipmaps) {
  return std::make_shared<Texture>(std::string(), width, height, format, mipmaps);
}

void BindTextureEnums(Script::Binder& b) {
  // The format does not change what scripts read and write. A 64 x 64 texture takes 64 * 64 * 4 =
  // 16384 bytes in memory whichever format it has, though RGB565 needs only half of that in the
  // back end.
  b.Enum<TextureFormat>("TextureFormat", "How a back end stores a texture's pixels (in memory always RGBA8).")
      .Value("RGBA32", TextureFormat::RGBA32, "Eight bits per channel, RGBA.")
      .Value("ARGB32", TextureFormat::ARGB32, "Eight bits per channel, ARGB.")
      .Value("RGB24", TextureFormat::RGB24, "Eight bits per colour channel, no alpha.")
      .Value("Alpha8", TextureFormat::Alpha8, "Alpha only.")
      .Value("RGB565", TextureFormat::RGB565, "16-bit colour.")
      .Value("RGBA4444", TextureFormat::RGBA4444, "16-bit colour with alpha.");
  // This also decides what GetPixel returns outside the texture. In one 4 pixels wide, x = 5 reads
  // column 3 with Clamp and column 1 with Repeat. SetPixel does not wrap; it returns false there.
  b.Enum<TextureWrapMode>("TextureWrapMode", "How reads outside a texture are resolved.")
      .Value("Clamp", TextureWrapMode::Clamp, "The nearest edge pixel.")
      .Value("Repeat", TextureWrapMode::Repeat, "The texture tiles.");
  // Scripts see this enum as FilterMode, without the prefix of the C++ type.
  b.Enum<TextureFilterMode>("FilterMode", "How a texture is sampled.")
      .Value("Point", TextureFilterMode::Point, "The nearest pixel.")
      .Value("Bilinear", TextureFilterMode::Bilinear, "The four nearest pixels blended.");
}

}  // namespace

void BindAssets(Script::Binder& b) {
  b.Class<Asset>("Asset", "Base of loadable assets: textures, sprites, templates, clips, fonts.")
      .Property("name", &Asset::Name, &Asset::SetName, "The asset's name.");

  BindTextureEnums(b);
  // Size, format and mipmaps have no setters, because changing them needs new storage: that is
  // what Resize is for. It clears the pixels, so a script has to draw them again and then call
  // Apply before the renderer gets them.
  b.Class<Texture>("Texture", "A 2-D texture of RGBA8 pixels, rows from the bottom up.")
      .Base<Asset>()
      .Constructor([](int width, int height) { return NewTexture(width, height, TextureFormat::RGBA32, false); },
                   "A transparent black texture of width x height pixels.", Script::Params{"width", "height"})
      .Constructor(&NewTexture, "A texture of width x height pixels in a format, with or without mipmaps.",
                   Script::Params{"width", "height", "format", "mipmaps"})
      .Property("width", &Texture::Width, "Width in pixels.")
      .Property("height", &Texture::Height, "Height in pixels.")
      .Property("format", &Texture::Format, "The storage format (TextureFormat).")
      .Property("mipmaps", &Texture::HasMipmaps, "Whether the texture has mipmaps.")
      .Property("wrapMode", &Texture::WrapMode, &Texture::SetWrapMode, "Reads outside (TextureWrapMode).")
      .Property("filterMode", &Texture::FilterMode, &Texture::SetFilterMode, "Sampling (FilterMode).")
      .Method("GetPixel", &Texture::GetPixel, "The colour at (x, y); outside by the wrap mode.",
              Script::Params{"x", "y"})
      .Method("SetPixel", &Texture::SetPixel, "Writes the colour at (x, y); false outside the texture.",
              Script::Params{"x", "y", "color"})
      .Method(
          "SetPixels",
          [](Texture& texture, int x, int y, int width, int height, const std::vector<Color>& colors) {
            // For a 2 x 2 block the first two colours fill the bottom row and the next two the row
            // above it.
            return texture.SetPixels(x, y, width, height, colors);
          },
          "Writes a block from a table of colours, rows from the bottom; false when it does not fit.",
          Script::Params{"x", "y", "width", "height", "colors"})
      .Method("Resize", &Texture::Resize, "New storage (cleared); false for sizes outside 1 .. 16384.",
              Script::Params{"width", "height", "format", "mipmaps"})
      .Method("Apply", &Texture::Apply, "Publishes the pixel writes to the renderer.");

  // The constructor goes by position, starting at the left and running counter-clockwise: left,
  // bottom, right, top.
  b.Value<SpriteBorder>("SpriteBorder", "The widths of a sprite's edges in texture pixels, for sliced images.")
      .Constructor<>("No border.")
      .Constructor<float, float, float, float>("(left, bottom, right, top).", Script::Params{"left", "bottom", "right", "top"})
      .Field("left", &SpriteBorder::left, "The left edge's width.")
      .Field("bottom", &SpriteBorder::bottom, "The bottom edge's height.")
      .Field("right", &SpriteBorder::right, "The right edge's width.")
      .Field("top", &SpriteBorder::top, "The top edge's height.");

  // Create has two forms. In the first, pivot and pixelsPerUnit may be left out; a 128 x 64 rect
  // then measures 1.28 x 0.64 world units at the default 100 pixels per unit. The second needs all
  // five arguments.
  b.Class<Sprite>("Sprite", "A rectangle of a texture drawn as a quad.")
      .Base<Asset>()
      .Static(
          "Create",
          [](std::shared_ptr<Texture> texture, const Rect& rect, std::optional<Vector2> pivot,
             std::optional<float> pixelsPerUnit) {
            // Has to come before the next statement, which reads the texture's name through the
            // pointer.
            if (!texture) throw std::invalid_argument("needs a texture");
            // Reading the name beside std::move is sound in either order of evaluation:
            // make_shared takes references, so the pointer is not moved from until the Sprite is
            // being constructed.
            return std::make_shared<Sprite>(texture->Name(), std::move(texture), rect,
                                            pivot.value_or(Vector2{0.5f, 0.5f}), pixelsPerUnit.value_or(100.0f));
          },
          "A sprite over rect (texture pixels) of texture; pivot (0.5, 0.5) and 100 pixels per unit by default.",
          Script::Params{"texture", "rect", "pivot", "pixelsPerUnit"})
      .Static(
          "Create",
          [](std::shared_ptr<Texture> texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit,
             const SpriteBorder& border) {
            if (!texture) throw std::invalid_argument("needs a texture");
            // The border is handed on as given; limiting it to the rect is left to Sprite.
            return std::make_shared<Sprite>(texture->Name(), std::move(texture), rect, pivot, pixelsPerUnit, border);
          },
          "A sprite with a border for sliced and tiled images, each side clamped to the rect.",
          Script::Params{"texture", "rect", "pivot", "pixelsPerUnit", "border"})
      .Property("texture", &Sprite::GetTexture, "The texture.")
      .Property("rect", &Sprite::TextureRect, "The rectangle in texture pixels.")
      .Property("pivot", &Sprite::Pivot, "The pivot within the rectangle, (0.5, 0.5) at the centre.")
      .Property("pixelsPerUnit", &Sprite::PixelsPerUnit, "Texture pixels per world unit.")
      .Property("size", &Sprite::Size, "The size in world units.")
      .Property("border", &Sprite::Border, "The border in texture pixels (SpriteBorder).");

  // Use bytes for binary data, since text drops a leading byte-order mark: a UTF-8 file holding a
  // mark and "hi" has five bytes but a text of two. Of the classes from here on, only Material has
  // a constructor, so scripts have to get the others from elsewhere.
  b.Class<TextAsset>("TextAsset", "A text or binary file as an asset.")
      .Base<Asset>()
      .Property("text", &TextAsset::Text, "The bytes as UTF-8 text, without a byte-order mark.")
      .Property("bytes", &TextAsset::Bytes, "The bytes as stored.");

  b.Class<Font>("Font", "A font file and the size texts use by default.")
      .Base<Asset>()
      .Property("fontSize", &Font::Size, "The default size.");

  // Scripts pass only the parent. The engine is looked up at each call rather than when the
  // binding is made, so the tree goes to whichever engine is current then.
  b.Class<NodeTemplate>("NodeTemplate", "A template of a node tree (a prefab).")
      .Base<Asset>()
      .Method(
          "Instantiate", [](const NodeTemplate& t, Node* parent) { return t.Instantiate(CurrentEngine(), parent); },
          "A new tree under parent (nil: a root node of the scene).", Script::Params{"parent"});

  // The link to the shader is a name, not a pointer. Reading shaderAsset looks that name up each
  // time, so the result can change while the material stays the same, and it can be nil although
  // shader holds a name.
  b.Class<Material>("Material", "A shader name with named float, colour and texture properties.")
      .Base<Asset>()
      .Constructor(
          [](const std::shared_ptr<Shader>& shader) {
            // The first string is the material's own name, left empty; the second is the shader's.
            // A nil shader is accepted and gives an empty shader name.
            return std::make_shared<Material>(std::string(), shader != nullptr ? shader->Name() : std::string());
          },
          "A material without properties that names the shader.", Script::Params{"shader"})
      .Property("shader", &Material::Shader, &Material::SetShader, "The shader's name.")
      .Property(
          "shaderAsset", [](const Material& material) { return Shader::Find(material.Shader()); },
          [](Material& material, const std::shared_ptr<Shader>& shader) {
            // Assigning nil clears the shader name instead of raising an error.
            material.SetShader(shader != nullptr ? shader->Name() : std::string());
          },
          "The Shader that `shader` names, or nil when no known shader has that name.")
      .Method("HasProperty", &Material::HasProperty, "Whether a property of any kind has that name.",
              Script::Params{"name"})
      .Method("GetFloat", &Material::GetFloat, "A float property; 0 when not set.", Script::Params{"name"})
      .Method("SetFloat", &Material::SetFloat, "Sets a float property.", Script::Params{"name", "value"})
      .Method("GetColor", &Material::GetColor, "A colour property; white when not set.", Script::Params{"name"})
      .Method("SetColor", &Material::SetColor, "Sets a colour property.", Script::Params{"name", "value"})
      .Method("GetTexture", &Material::GetTexture, "A texture property, or nil.", Script::Params{"name"})
      .Method("SetTexture", &Material::SetTexture, "Sets a texture property.", Script::Params{"name", "texture"});

  // Zero means unknown for frequency and channels, so scripts must check before dividing by them.
  // Two seconds at 44100 samples per second make 88200 samples per channel, but only once both
  // figures are known.
  b.Class<AudioClip>("AudioClip", "A sound (WAV or OGG): its name, its length and its file or bytes.")
      .Base<Asset>()
      .Property("length", &AudioClip::Length, "Length in seconds; for OGG known once the clip has played.")
      .Property("frequency", &AudioClip::Frequency, "Samples per second; 0 when unknown.")
      .Property("channels", &AudioClip::Channels, "Channels; 0 when unknown.");

  // Both properties are read-only to scripts.
  b.Class<AnimationClip>("AnimationClip", "Sprite frames and events over a length in seconds.")
      .Base<Asset>()
      .Property("length", &AnimationClip::Length, "Length in seconds.")
      .Property("isLooping", &AnimationClip::IsLooping, "Whether the clip loops.");

  // The clip list is not a list of states: three states of which two share a clip give two
  // entries.
  b.Class<AnimatorController>("AnimatorController", "The states an animator can play.")
      .Base<Asset>()
      .Property("animationClips", &AnimatorController::Clips, "The clips of all states, each once.")
      .Method("FindClip", &AnimatorController::FindClip, "The clip of that name, or nil.", Script::Params{"name"});
}

}  // namespace coil::Lua
