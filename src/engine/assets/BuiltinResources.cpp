/*
 * Turns a resource name and kind into a shared asset. Load checks the name, looks in the cache,
 * finds the file through Locate and hands it to Read, which fills an AssetSource and passes it to
 * AssetReaders. The source carries this object as its resolver, so reading one asset can re-enter
 * Load for the assets it refers to; m_loading stops such a chain from looping. Failed loads are
 * not cached.
 */
#include "engine/assets/BuiltinResources.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/AppPaths.h"
#include "engine/EngineLog.h"
#include "engine/Texture.h"
#include "engine/assets/AssetReaders.h"
#include "engine/assets/ResourceName.h"

namespace fs = std::filesystem;

namespace coil {
namespace {

// A file that cannot be opened answers none, while an empty file answers an empty vector.
std::optional<std::vector<std::uint8_t>> ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) return std::nullopt;
  return bytes;
}

// The error_code overload makes a failed lookup answer false instead of throwing. A folder does
// not count, which matters for kinds with an empty extension, where the bare name is tried.
bool IsFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

}  // namespace

BuiltinResources::BuiltinResources(std::string root) : m_root(std::move(root)) {}

BuiltinResources::BuiltinResources(std::string root, bool followsSettings)
    : m_root(std::move(root)), m_followsSettings(followsSettings) {}

BuiltinResources& BuiltinResources::Instance() {
  static BuiltinResources instance(AppPaths::BuiltinResourcesPath(), true);
  instance.FollowSettings();
  return instance;
}

// Cache keys hold no root, so entries loaded from the old folder would answer for the new one if
// they stayed. Assets still held elsewhere outlive the clearing.
void BuiltinResources::FollowSettings() {
  if (!m_followsSettings) return;
  std::string root = AppPaths::BuiltinResourcesPath();
  if (root == m_root) return;
  m_root = std::move(root);
  m_cache.clear();
}

std::optional<std::string> BuiltinResources::Locate(AssetKind kind, std::string_view name) const {
  if (!ResourceName::IsSafe(name)) return std::nullopt;
  const std::string base = m_root + "/" + std::string(name);
  // The order of the extensions decides when several files share a base name: the first one that
  // exists wins.
  for (const std::string_view extension : AssetKindExtensions(kind)) {
    std::string path = base + std::string(extension);
    if (IsFile(path)) return path;
  }
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> BuiltinResources::ReadBytes(std::string_view name) const {
  const auto path = Locate(AssetKind::TextAsset, name);
  if (!path) return std::nullopt;
  auto bytes = ReadWhole(*path);
  if (!bytes) EngineLog::Error("BuiltinResources: cannot read \"" + *path + "\"");
  return bytes;
}

std::shared_ptr<Asset> BuiltinResources::Load(AssetKind kind, std::string_view name) {
  FollowSettings();
  if (!ResourceName::IsSafe(name)) {
    if (!name.empty()) {
      EngineLog::Error("BuiltinResources: the name \"" + std::string(name) + "\" leaves the resources folder");
    }
    return nullptr;
  }
  Key key{kind, std::string(name)};
  if (const auto cached = m_cache.find(key); cached != m_cache.end()) return cached->second;
  const auto path = Locate(kind, name);
  if (!path) return nullptr;
  // The insert fails when this key is already being read further up the call stack, as when A
  // refers to B and B back to A. The inner load answers null, which ends the recursion.
  if (!m_loading.insert(key).second) {
    EngineLog::Error("BuiltinResources: \"" + key.second + "\" refers to itself");
    return nullptr;
  }
  std::shared_ptr<Asset> asset = Read(kind, key.second, *path);
  // Has to come before the move of key below, and runs for a failed read too, so that a later Load
  // can try again.
  m_loading.erase(key);
  if (asset) m_cache.emplace(std::move(key), asset);
  return asset;
}

std::shared_ptr<Asset> BuiltinResources::Read(AssetKind kind, const std::string& name, const std::string& path) {
  AssetSource source;
  source.name = std::string(ResourceName::ShortName(name));
  source.resourceName = name;
  source.fileName = fs::path(path).filename().string();
  source.filePath = path;
  source.resolver = this;
  // A sprite shares the texture of its file with the texture resource.
  if (kind == AssetKind::Sprite) {
    // The kind is part of the key, so loading the texture under the same name is not taken for a
    // reference to itself.
    source.texture = LoadAs<Texture>(AssetKind::Texture, name);
    if (!source.texture) return nullptr;
  }
  // Source only views these bytes, so the vector has to live until the reader returns; the same
  // goes for settings below.
  std::optional<std::vector<std::uint8_t>> bytes;
  if (!source.texture) {
    bytes = ReadWhole(path);
    if (!bytes) {
      EngineLog::Error("BuiltinResources: cannot read \"" + path + "\"");
      return nullptr;
    }
    source.bytes = *bytes;
  }
  std::optional<std::vector<std::uint8_t>> settings;
  if (IsFile(path + ".json")) settings = ReadWhole(path + ".json");
  if (settings) source.settings = *settings;
  std::string error;
  std::shared_ptr<Asset> asset = AssetReaders::Read(kind, source, error);
  if (!asset) EngineLog::Error("BuiltinResources: \"" + path + "\": " + error);
  return asset;
}

std::size_t BuiltinResources::ReleaseUnused() {
  std::size_t released = 0;
  // A count of 1 is the cache's own reference. Freeing one asset may free another that the pass
  // has already gone by: textures sort before sprites, so a texture held only by a cached sprite
  // goes in the second pass. The loop ends after a pass that frees nothing.
  for (bool again = true; again;) {
    again = false;
    for (auto it = m_cache.begin(); it != m_cache.end();) {
      if (it->second.use_count() == 1) {
        it = m_cache.erase(it);
        ++released;
        again = true;
      } else {
        ++it;
      }
    }
  }
  return released;
}

void BuiltinResources::Clear() { m_cache.clear(); }

}  // namespace coil
