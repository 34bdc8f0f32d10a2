/*
 * Runs an asset reader on raw bytes and answers the references it meets with tiny built-in assets.
 * ReadInput wraps the bytes in an AssetSource that points at an AnyAssetResolver, calls the
 * reader, and checks that a null result comes with an error text. The resolver shares one texture,
 * sprite, clip and controller between inputs, but makes materials, fonts and text assets anew
 * under the asked name.
 */
#include "support/FuzzAssets.h"

#include <utility>

#include "engine/EngineLog.h"
#include "engine/AnimationClip.h"
#include "engine/AnimatorController.h"
#include "engine/ui/Font.h"
#include "engine/Material.h"
#include "engine/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/Texture.h"
#include "support/FuzzSupport.h"

namespace coil::fuzz {

std::shared_ptr<Asset> AnyAssetResolver::Resolve(AssetKind kind, std::string_view name) {
  if (name.starts_with("missing")) return nullptr;
  // Built once, in dependency order: the sprite needs the texture, the clip the sprite, the
  // controller the clip. They live on between inputs, so a change made to one of them would show
  // in later inputs.
  static const auto texture = std::make_shared<Texture>("texture", 4, 4);
  static const auto sprite = Sprite::Whole(texture);
  static const auto clip = [] {
    auto made = std::make_shared<AnimationClip>("clip", 1.0f, true);
    made->AddFrame(sprite);
    made->AddFrame(sprite);
    made->AddEvent({0.5f, "OnHalf"});
    return made;
  }();
  static const auto controller = [] {
    auto made = std::make_shared<AnimatorController>("controller");
    made->AddState("idle", clip);
    return made;
  }();
  switch (kind) {
    case AssetKind::Texture:
      return texture;
    case AssetKind::Sprite:
      return sprite;
    case AssetKind::AnimationClip:
      return clip;
    case AssetKind::AnimatorController:
      return controller;
    case AssetKind::Material:
      return std::make_shared<Material>(std::string(name), "Sprites/Default");
    case AssetKind::Font:
      return std::make_shared<Font>(std::string(name), "", std::vector<std::uint8_t>{});
    case AssetKind::TextAsset:
      return std::make_shared<TextAsset>(std::string(name), std::vector<std::uint8_t>{'{', '}'});
    // These kinds have no asset here, so a reference to one comes back null whatever its name.
    case AssetKind::AudioClip:
    case AssetKind::NodeTemplate:
      break;
  }
  return nullptr;
}

std::shared_ptr<Asset> ReadInput(const AssetReaders::Reader& reader, std::string fileName,
                                 std::span<const std::uint8_t> bytes) {
  // The initialiser of a static runs once per process, so the log is quiet before the first read
  // and later calls skip the step.
  static const bool quiet = [] {
    EngineLog::SetDefaultSinkEnabled(false);
    return true;
  }();
  (void)quiet;
  // Lives on this stack frame while source holds its address, so source must not be used after the
  // return.
  AnyAssetResolver resolver;
  AssetSource source;
  source.name = "fuzz";
  source.resourceName = "Fuzz/fuzz";
  source.fileName = std::move(fileName);
  source.bytes = bytes;
  source.resolver = &resolver;
  std::string error;
  std::shared_ptr<Asset> asset = reader(source, error);
  if (!asset) COIL_FUZZ_CHECK(!error.empty(), "a file that does not read must say why");
  return asset;
}

}  // namespace coil::fuzz
