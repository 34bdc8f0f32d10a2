/*
 * Finds assets by name, first in resource packages and then among the built-in resources, and
 * turns node templates into nodes on request. The typed loaders go through Load, which ends in
 * DoInstantiate. Awake sets up the package table and reads the manifest that package lookup
 * depends on. OnDestroy and UnloadUnusedAssets let the packages go before they release assets,
 * since a package holds shared references to what it loaded.
 */
#include "res/ResManager.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Wait.h"
#include "engine/assets/AssetMemory.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/assets/NodeTemplate.h"
#include "engine/ui/Font.h"
#include "res/Common.h"
#include "res/ResComponents.h"

namespace coil {

// References of assets read from a package that the package itself does
// not hold: the other registered packages, then the built-in resources.
class ResManager::Resolver : public AssetResolver {
public:
  explicit Resolver(ResManager& manager) : m_manager(manager) {}
  std::shared_ptr<Asset> Resolve(AssetKind kind, std::string_view name) override {
    // The null fallback ends the search at each package. With this resolver passed instead, a
    // package lacking the asset would call back here and the search would never end.
    for (const auto& [packageName, package] : m_manager.m_ABCntr) {
      if (auto asset = package->LoadByResource(kind, name, nullptr)) return asset;
    }
    return BuiltinResources::Instance().Load(kind, name);
  }

private:
  ResManager& m_manager;
};

std::string ResManager::RemotLuaUrl;
bool ResManager::UnloadDirectly = true;
Handle<ResManager> ResManager::m_instance;

// The resolver keeps a reference to the manager that owns it, so nothing that outlives the manager
// may hold on to it.
ResManager::ResManager() : m_resolver(std::make_unique<Resolver>(*this)) {}

ResManager::~ResManager() = default;

ResManager* ResManager::GetInstance() {
  if (ResManager* live = m_instance.Get()) return live;
  // Registration comes first because the component is then made by its class name. If that yields
  // null, the cast does too, and the next call tries again.
  RegisterResComponents();
  auto* manager = dynamic_cast<ResManager*>(Common::AddRUVGameObject("ResManager", "ResManager"));
  m_instance = manager;
  return manager;
}

void ResManager::Awake() {
  RegisterResComponents();
  m_BigAB.emplace_back("prefabs/");
  m_ABCntr.clear();
  if (m_manifest) return;
  // Opened without entering m_ABCntr and closed again once its first listed asset is read.
  // Unload(false) drops only the package's own reference, so m_manifest survives it.
  if (const std::shared_ptr<ResourcePackage> package = LoadAssetBundle("res")) {
    const std::vector<std::string> names = package->GetAllAssetNames();
    if (!names.empty()) m_manifest = std::dynamic_pointer_cast<PackageManifest>(package->LoadAsset(names.front()));
    package->Unload(false);
  }
}

void ResManager::OnDestroy() {
  UnLoadAllAB(false);
  AssetMemory::ReleaseUnusedAssets();
  AssetMemory::CollectGarbage();
}

std::optional<AssetKind> ResManager::GetType(ResType type) {
  // A number outside the enumeration matches no case, leaves the switch and yields none.
  switch (type) {
    case ResType::Lua:
    case ResType::Text:
    case ResType::Bytes: return AssetKind::TextAsset;
    case ResType::GameObject:
    case ResType::Prefab:
    case ResType::Atlas: return AssetKind::NodeTemplate;
    case ResType::Texture: return AssetKind::Texture;
    case ResType::Sprite: return AssetKind::Sprite;
    case ResType::Material: return AssetKind::Material;
    case ResType::Animation: return AssetKind::AnimationClip;
    case ResType::Controller: return AssetKind::AnimatorController;
    case ResType::Audio: return AssetKind::AudioClip;
    case ResType::Font: return AssetKind::Font;
    case ResType::MaxNum: break;
  }
  return std::nullopt;
}

EngineObject ResManager::Load(ResType type, const std::string& name, Node* parent) {
  // The package lookup goes by name alone; type matters only for the built-in kind and for
  // DoInstantiate. Prefab and GameObject both ask for a NodeTemplate, but only GameObject comes
  // back as a new node.
  EngineObject result = LoadFromBundleImmediate(name);
  if (!result) {
    if (const auto kind = GetType(type)) result = EngineObject(BuiltinResources::Instance().Load(*kind, name));
  }
  return DoInstantiate(type, result, parent);
}

Node* ResManager::LoadUI(const std::string& name, Node* parent) {
  return Load(ResType::GameObject, name, parent).GetNode();
}

std::shared_ptr<Texture> ResManager::LoadTexture(const std::string& resName) {
  return Load(ResType::Texture, resName).As<Texture>();
}

std::shared_ptr<Sprite> ResManager::LoadSprite(const std::string& resName) {
  return Load(ResType::Sprite, resName).As<Sprite>();
}

std::shared_ptr<Font> ResManager::LoadFont(const std::string& resName) {
  return Load(ResType::Font, resName).As<Font>();
}

EngineObject ResManager::DoInstantiate(ResType type, const EngineObject& obj, Node* parent) {
  if (obj.IsNone()) return {};
  if (type != ResType::GameObject) return obj;
  const auto nodeTemplate = obj.As<NodeTemplate>();
  if (!nodeTemplate) return {};
  // A child is made in its parent's engine; the manager's own engine serves only when there is no
  // parent.
  Engine& engine = parent != nullptr ? parent->GetEngine() : GetEngine();
  return EngineObject(nodeTemplate->Instantiate(engine, parent));
}

void ResManager::UnloadUnusedAssets() {
  UnLoadAllAB(false);
  if (UnloadDirectly) {
    AssetMemory::ReleaseUnusedAssets();
    AssetMemory::CollectGarbage();
  } else {
    StartTask(DoUnloadUnusedAssets());
  }
}

Task ResManager::DoUnloadUnusedAssets() {
  // The release finishes before it returns; the frame after it lets
  // end-of-frame destruction drop what the released assets still held.
  AssetMemory::ReleaseUnusedAssets();
  co_await Wait::NextFrame();
  AssetMemory::CollectGarbage();
}

}  // namespace coil
