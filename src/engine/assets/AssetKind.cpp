/*
 * Ties each asset kind to its name, its file extensions and its C++ class. Names are looked up by
 * the kind's numeric value, in both directions, while extensions and classes are chosen by
 * switches. A new kind therefore needs an entry in the name table and a case in both switches.
 */
#include "engine/assets/AssetKind.h"

#include <array>

#include "engine/AnimationClip.h"
#include "engine/AnimatorController.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/assets/AudioClip.h"
#include "engine/Material.h"
#include "engine/assets/NodeTemplate.h"
#include "engine/assets/TextAsset.h"
#include "engine/ui/Font.h"

namespace coil {
namespace {

// The position is the kind's numeric value, so the order must match the enumerators: \"Texture\"
// stands at index 2 and is returned for the kind with value 2.
constexpr std::array<std::string_view, 9> kNames = {
    "TextAsset", "NodeTemplate", "Texture", "Sprite", "Material", "AnimationClip", "AnimatorController",
    "AudioClip", "Font",
};

constexpr std::array<std::string_view, 6> kTextExtensions = {"", ".txt", ".bytes", ".json", ".xml", ".csv"};
constexpr std::array<std::string_view, 1> kTemplateExtensions = {".prefab"};
constexpr std::array<std::string_view, 5> kImageExtensions = {".png", ".jpg", ".jpeg", ".bmp", ".tga"};
constexpr std::array<std::string_view, 1> kMaterialExtensions = {".mat"};
constexpr std::array<std::string_view, 1> kClipExtensions = {".anim"};
constexpr std::array<std::string_view, 1> kControllerExtensions = {".controller"};
constexpr std::array<std::string_view, 3> kAudioExtensions = {".wav", ".ogg", ".mp3"};
constexpr std::array<std::string_view, 2> kFontExtensions = {".ttf", ".otf"};

}  // namespace

// The index is not checked, so the kind must be one of the enumerators.
std::string_view AssetKindName(AssetKind kind) { return kNames[static_cast<std::size_t>(kind)]; }

// The match is exact and case-sensitive; an unknown name gives nullopt.
std::optional<AssetKind> AssetKindFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<AssetKind>(i);
  }
  return std::nullopt;
}

// The spans view constant arrays that live as long as the program, so callers may keep them.
std::span<const std::string_view> AssetKindExtensions(AssetKind kind) {
  switch (kind) {
    case AssetKind::TextAsset: return kTextExtensions;
    case AssetKind::NodeTemplate: return kTemplateExtensions;
    // Textures and sprites share the image extensions, so an extension alone cannot tell the two
    // apart.
    case AssetKind::Texture:
    case AssetKind::Sprite: return kImageExtensions;
    case AssetKind::Material: return kMaterialExtensions;
    case AssetKind::AnimationClip: return kClipExtensions;
    case AssetKind::AnimatorController: return kControllerExtensions;
    case AssetKind::AudioClip: return kAudioExtensions;
    case AssetKind::Font: return kFontExtensions;
  }
  // Reached only for a value outside the enumerators, which gets an empty list.
  return {};
}

// The pointer form of dynamic_cast yields null on a mismatch instead of throwing, and also accepts
// classes derived from the one named. A Sprite does not count as a Texture, since it holds one
// rather than deriving from it.
bool IsAssetOfKind(const Asset& asset, AssetKind kind) {
  switch (kind) {
    case AssetKind::TextAsset: return dynamic_cast<const TextAsset*>(&asset) != nullptr;
    case AssetKind::NodeTemplate: return dynamic_cast<const NodeTemplate*>(&asset) != nullptr;
    case AssetKind::Texture: return dynamic_cast<const Texture*>(&asset) != nullptr;
    case AssetKind::Sprite: return dynamic_cast<const Sprite*>(&asset) != nullptr;
    case AssetKind::Material: return dynamic_cast<const Material*>(&asset) != nullptr;
    case AssetKind::AnimationClip: return dynamic_cast<const AnimationClip*>(&asset) != nullptr;
    case AssetKind::AnimatorController: return dynamic_cast<const AnimatorController*>(&asset) != nullptr;
    case AssetKind::AudioClip: return dynamic_cast<const AudioClip*>(&asset) != nullptr;
    case AssetKind::Font: return dynamic_cast<const Font*>(&asset) != nullptr;
  }
  return false;
}

}  // namespace coil
