#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Task.h"
#include "engine/assets/AssetKind.h"
#include "engine/assets/AssetResolver.h"
#include "engine/assets/EngineObject.h"
#include "res/PackageManifest.h"
#include "res/ResType.h"
#include "res/ResourcePackage.h"

namespace coil {

class Font;
class Sprite;
class Texture;

// The one place through which the game loads scripts, texts, bytes and
// assets, on the node "RUV/ResManager" (registered as "ResManager"). What
// ships with the game can be replaced after installation: a file in the
// update folder wins over the built-in resources, and an asset in a
// resource package wins over the built-in resource of the same name.
//
//   scripts (LoadLua)      RemotLuaUrl when set (then nothing else), else the
//                          update folder, else the built-in resources;
//   texts, bytes           the update folder, else the built-in resources;
//   assets (Load ...)      a resource package (the update folder's copy of the
//                          package file before the shipped one), else the
//                          built-in resource of the requested kind.
//
// Folders (AppPaths): the update folder is PersistentDataPath() + "/upd";
// packages are "{0}/upd/res/{1}" there and "{0}/res/{1}" with {0} the
// shipped assets folder (the application data path followed by "!assets"
// on the device; the game folder's "assets" on the desktop), {1} the
// lower-case package name. Names that would leave those folders ("../",
// absolute paths) find nothing and are logged. Main thread only.
class ResManager : public Component {
public:
  using Bytes = std::vector<std::uint8_t>;

  // Base address from which scripts are fetched instead of the local files
  // (not deciphered); empty: unset.
  static std::string RemotLuaUrl;
  // True: UnloadUnusedAssets releases at once instead of in a task.
  static bool UnloadDirectly;

  // Name prefixes of assets that live in per-folder packages.
  std::vector<std::string> m_BigAB;

  // The live manager, made on first use on "RUV/ResManager"; null (logged)
  // without "RUV".
  static ResManager* GetInstance();

  // The script for a module name ("ui.main" is "LuaScripts/ui/main.lua"),
  // deciphered and without a byte-order mark; none when not found.
  std::optional<Bytes> LoadLua(const std::string& resName);
  std::optional<std::string> LoadText(const std::string& resName);
  std::optional<Bytes> LoadBytes(const std::string& resName);

  EngineObject Load(ResType type, const std::string& name, Node* parent);
  EngineObject Load(ResType type, const std::string& name) { return Load(type, name, nullptr); }
  EngineObject Load(const std::string& name) { return Load(ResType::GameObject, name, nullptr); }
  // A new instance of the template under parent, or null.
  Node* LoadUI(const std::string& name, Node* parent);
  std::shared_ptr<Texture> LoadTexture(const std::string& resName);
  std::shared_ptr<Sprite> LoadSprite(const std::string& resName);
  std::shared_ptr<Font> LoadFont(const std::string& resName);

  // The asset from its resource package, loading the package and its
  // dependencies first; none without a manifest.
  EngineObject LoadFromBundleImmediate(const std::string& name);
  // obj itself, except for GameObject: a new instance of the template obj
  // under parent (null: at the top of the scene); none when obj is none or
  // is no template.
  EngineObject DoInstantiate(ResType type, const EngineObject& obj, Node* parent);
  // The asset kind of a resource kind; none for MaxNum and unknown values.
  static std::optional<AssetKind> GetType(ResType type);

  // Opens a package file (the update folder's copy read into memory, else
  // the shipped file in place) without registering it; null when neither exists.
  std::shared_ptr<ResourcePackage> LoadAssetBundle(const std::string& name);
  // The registered package of the lower-cased name, else opened and registered.
  std::shared_ptr<ResourcePackage> LoadAB(const std::string& bundleName);
  void LoadAB(const std::vector<std::string>& abList);
  void _UnLoadAB(const std::string& bundleName, bool unloadAllLoadedObjects);
  // Unloads the package and its dependencies keeping loaded assets (the
  // flag is not passed on).
  void UnLoadAB(const std::string& bundleName, bool unloadAllLoadedObjects);
  void UnLoadAB(const std::vector<std::string>& abList, bool unloadAllLoadedObjects);
  void UnLoadAllAB(bool unloadAllLoadedObjects);
  std::vector<std::string> GetAllABList() const;
  static std::string GetBundlePath(const std::string& bundleName);
  static std::string GetStreamAssetsBundlePath(const std::string& bundleName);

  // Unloads every package (keeping loaded assets), then releases unused
  // assets and collects garbage at once (UnloadDirectly) or in a task.
  void UnloadUnusedAssets();
  // The unload task (not started): release, one more frame, collection.
  Task DoUnloadUnusedAssets();

  // The package manifest; null when there is no package "res".
  const PackageManifest* Manifest() const { return m_manifest.get(); }

  ResManager();
  ~ResManager() override;

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  class Resolver;

  std::shared_ptr<PackageManifest> m_manifest;
  std::map<std::string, std::shared_ptr<ResourcePackage>> m_ABCntr;
  std::unique_ptr<AssetResolver> m_resolver;
  static Handle<ResManager> m_instance;
};

}  // namespace coil
