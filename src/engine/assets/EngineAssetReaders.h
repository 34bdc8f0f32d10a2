#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetReaders.h"

// The readers of the engine's own asset kinds (internal to the engine).
namespace coil::detail {

std::shared_ptr<Asset> ReadTextAsset(const AssetSource& source, std::string& error);
std::shared_ptr<Asset> ReadTexture(const AssetSource& source, std::string& error);
std::shared_ptr<Asset> ReadSprite(const AssetSource& source, std::string& error);
std::shared_ptr<Asset> ReadMaterial(const AssetSource& source, std::string& error);
std::shared_ptr<Asset> ReadAnimationClip(const AssetSource& source, std::string& error);
std::shared_ptr<Asset> ReadAnimatorController(const AssetSource& source, std::string& error);
std::shared_ptr<Asset> ReadAudioClip(const AssetSource& source, std::string& error);
std::shared_ptr<Asset> ReadFont(const AssetSource& source, std::string& error);
std::shared_ptr<Asset> ReadNodeTemplate(const AssetSource& source, std::string& error);

// The asset a file refers to by resource name; null, with a logged warning
// naming the file and what referred to it, when it cannot be found.
std::shared_ptr<Asset> ResolveReference(const AssetSource& source, AssetKind kind, std::string_view name,
                                        std::string_view referrer);
template <class T>
std::shared_ptr<T> ResolveReferenceAs(const AssetSource& source, AssetKind kind, std::string_view name,
                                      std::string_view referrer) {
  return std::dynamic_pointer_cast<T>(ResolveReference(source, kind, name, referrer));
}

}  // namespace coil::detail
