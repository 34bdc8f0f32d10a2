#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Asset.h"
#include "engine/assets/AssetKind.h"
#include "engine/assets/AssetResolver.h"

namespace coil {

// The resources shipped in the game's folder, found by resource name and
// kind. A resource name is the file's path below the folder, with "/"
// separators, without its extension; the kind picks the extensions tried
// (AssetKindExtensions), so "Atlas/SnakeEmot" of kind NodeTemplate is the
// file "Atlas/SnakeEmot.prefab". Text resources may also be named with the
// whole file name ("LuaScripts/ui/main.lua"). Names are used unchanged (file
// names are case-sensitive) and must pass ResourceName::IsSafe.
//
// A file "<file>.json" beside an asset file holds its settings (a sprite's
// rectangle, pivot and pixels per unit; a font's size; ...).
//
// Loaded assets are cached until ReleaseUnused finds nobody else holding
// them; references between assets resolve through the same lookup. A
// missing resource answers null silently; a file that cannot be read is
// logged. Main thread only.
class BuiltinResources : public AssetResolver {
public:
  // Resources below a fixed folder.
  explicit BuiltinResources(std::string root);
  BuiltinResources(const BuiltinResources&) = delete;
  BuiltinResources& operator=(const BuiltinResources&) = delete;

  // The game's resources: the folder of AppPaths::BuiltinResourcesPath(),
  // followed when that setting changes (the cache is dropped then).
  static BuiltinResources& Instance();

  const std::string& Root() const { return m_root; }

  std::shared_ptr<Asset> Load(AssetKind kind, std::string_view name);
  template <class T>
  std::shared_ptr<T> LoadAs(AssetKind kind, std::string_view name) {
    return std::dynamic_pointer_cast<T>(Load(kind, name));
  }
  std::shared_ptr<Asset> Resolve(AssetKind kind, std::string_view name) override { return Load(kind, name); }

  // The bytes of a text resource, read without caching (scripts, texts).
  std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view name) const;

  // The file that holds the resource, or none.
  std::optional<std::string> Locate(AssetKind kind, std::string_view name) const;

  // Drops cached assets that nothing else holds, until none is left to drop
  // (a template let go frees the sprites only it held). Answers how many.
  std::size_t ReleaseUnused();
  void Clear();
  std::size_t CachedCount() const { return m_cache.size(); }

private:
  using Key = std::pair<AssetKind, std::string>;

  BuiltinResources(std::string root, bool followsSettings);

  void FollowSettings();
  std::shared_ptr<Asset> Read(AssetKind kind, const std::string& name, const std::string& path);

  std::string m_root;
  bool m_followsSettings = false;
  std::map<Key, std::shared_ptr<Asset>> m_cache;
  std::set<Key> m_loading;
};

}  // namespace coil
