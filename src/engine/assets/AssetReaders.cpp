/*
 * Keeps a table from kind names to reader functions and runs the matching one on a file's bytes.
 * It also holds the lookup that readers use for references to other assets, which turns a failed
 * one into a logged warning instead of an error, so that the referring asset can still load.
 */
#include "engine/assets/AssetReaders.h"

#include <map>

#include "engine/EngineLog.h"
#include "engine/assets/EngineAssetReaders.h"

namespace coil {
namespace {

using ReaderMap = std::map<std::string, AssetReaders::Reader, std::less<>>;

// The engine's readers are entered when the table is first touched, which is before any Register
// call inserts. A registration under an engine kind's name therefore replaces the built-in reader.
ReaderMap& Readers() {
  static ReaderMap readers = [] {
    ReaderMap map;
    map.emplace(AssetKindName(AssetKind::TextAsset), &detail::ReadTextAsset);
    map.emplace(AssetKindName(AssetKind::NodeTemplate), &detail::ReadNodeTemplate);
    map.emplace(AssetKindName(AssetKind::Texture), &detail::ReadTexture);
    map.emplace(AssetKindName(AssetKind::Sprite), &detail::ReadSprite);
    map.emplace(AssetKindName(AssetKind::Material), &detail::ReadMaterial);
    map.emplace(AssetKindName(AssetKind::AnimationClip), &detail::ReadAnimationClip);
    map.emplace(AssetKindName(AssetKind::AnimatorController), &detail::ReadAnimatorController);
    map.emplace(AssetKindName(AssetKind::AudioClip), &detail::ReadAudioClip);
    map.emplace(AssetKindName(AssetKind::Font), &detail::ReadFont);
    return map;
  }();
  return readers;
}

}  // namespace

void AssetReaders::Register(std::string_view kind, Reader reader) {
  Readers().insert_or_assign(std::string(kind), std::move(reader));
}

bool AssetReaders::Has(std::string_view kind) { return Readers().contains(kind); }

std::shared_ptr<Asset> AssetReaders::Read(std::string_view kind, const AssetSource& source, std::string& error) {
  const auto found = Readers().find(kind);
  if (found == Readers().end()) {
    error = "no reader for the asset kind \"" + std::string(kind) + "\"";
    return nullptr;
  }
  std::shared_ptr<Asset> asset = found->second(source, error);
  // Gives the caller some text even when the reader returned null without a message.
  if (!asset && error.empty()) error = "the file could not be read";
  return asset;
}

}  // namespace coil

namespace coil::detail {

std::shared_ptr<Asset> ResolveReference(const AssetSource& source, AssetKind kind, std::string_view name,
                                        std::string_view referrer) {
  // Without a resolver the reference counts as not found and is warned about in the same way.
  std::shared_ptr<Asset> asset = source.resolver != nullptr ? source.resolver->Resolve(kind, name) : nullptr;
  // An asset of another class is dropped here, so callers get either the kind they asked for or
  // null.
  if (asset && !IsAssetOfKind(*asset, kind)) asset.reset();
  if (!asset) {
    EngineLog::Warning("\"" + source.resourceName + "\": " + std::string(referrer) + " refers to the " +
                       std::string(AssetKindName(kind)) + " \"" + std::string(name) + "\", which is not found");
  }
  return asset;
}

}  // namespace coil::detail
