#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "bind/Bind.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/assets/AssetKind.h"
#include "engine/assets/EngineObject.h"
#include "engine/ui/Font.h"
#include "res/ResManager.h"
#include "res/ResType.h"
#include "res/ResourcePackage.h"
#include "res/lua/ResBindings.h"

namespace coil::Lua {
namespace {

// What a load answers: none, a node (a new instance) or an asset, which
// scripts get under its most derived bound class (a Sprite, a NodeTemplate).
struct LoadedObject {
  // A wrapper type of its own, so that the Convert specialization below applies to these results
  // and leaves the handling of a plain EngineObject alone. An empty value stands for nil.
  EngineObject value;
};

}  // namespace
}  // namespace coil::Lua

namespace coil::Script {

// Carries a LoadedObject in both directions: Is tests an argument, Get reads it and Push hands a
// result to Lua. All three map nil to an empty object and back, so a script can pass on the result
// of a load that found nothing.
template <>
struct Convert<Lua::LoadedObject> {
  using Holder = Lua::LoadedObject;
  // Has to agree with the "?" in Describe and with the nil branches of Is and Get.
  static constexpr bool kNullable = true;
  static std::string Describe(const Context&) { return "Node|Asset?"; }
  // Tests the argument without raising an error. The null checks on the looked-up classes make a
  // class that is not registered count as no match, where Get insists on both classes through
  // RequireClass.
  static bool Is(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return true;
    const Context& context = Context::Of(L);
    const ClassInfo* node = context.Find<Node>();
    const ClassInfo* asset = context.Find<Asset>();
    return (node && IsObjectOf(L, index, *node)) || (asset && IsObjectOf(L, index, *asset));
  }
  // Tries nil, then Node, then Asset. Any other argument, such as a number, is reported through
  // ThrowArgError with both accepted classes named, since the asset conversion alone would not
  // mention Node.
  static Holder Get(lua_State* L, int index, const ArgRef& ref) {
    if (lua_isnoneornil(L, index)) return {};
    ClassInfo& node = RequireClass<Node>(L);
    // A node is passed on as a plain pointer, while an asset below comes as a shared_ptr and so
    // brings shared ownership with it.
    if (IsObjectOf(L, index, node)) return {EngineObject(static_cast<Node*>(CheckObject(L, index, node, ref, false)))};
    if (!IsObjectOf(L, index, RequireClass<Asset>(L))) ThrowArgError(L, index, ref, "Node or Asset");
    return {EngineObject(Convert<std::shared_ptr<Asset>>::Get(L, index, ref))};
  }
  static void Push(lua_State* L, const Holder& loaded) {
    // The node is asked for first; an object that holds neither a node nor an asset falls through
    // both tests and becomes nil.
    if (Node* node = loaded.value.GetNode()) {
      PushObject(L, node);
      return;
    }
    const std::shared_ptr<Asset> asset = loaded.value.GetAsset();
    if (!asset) {
      lua_pushnil(L);
      return;
    }
    const Asset& object = *asset;
    // Asset is polymorphic, so typeid on the reference gives the type of the object itself and not
    // of the pointer: for a Sprite held as shared_ptr<Asset> the lookup is made with Sprite.
    const ClassInfo* cls = Context::Of(L).FindDynamic(typeid(object));
    // No class is bound for the exact type, so the asset goes out through the conversion for its
    // static type, Asset.
    if (cls == nullptr) {
      Convert<std::shared_ptr<Asset>>::Push(L, asset);
      return;
    }
    // The userdata points at the most derived object, as its class expects.
    std::shared_ptr<void> derived(asset, const_cast<void*>(dynamic_cast<const void*>(asset.get())));
    // The aliasing constructor above makes derived share the reference count of asset while
    // pointing at the start of the whole object. That address can differ from the Asset pointer
    // when Asset is not the first base, and a void pointer could not be adjusted later.
    PushShared<void>(L, *cls, std::move(derived));
  }
};

}  // namespace coil::Script

namespace coil::Lua {
namespace {

// Gives the binding lambdas the return type LoadedObject, which is what selects the conversion
// above.
LoadedObject Loaded(EngineObject object) { return {std::move(object)}; }

// The quoted names are what scripts write, so changing one breaks scripts even when the C++
// enumerator stays the same. A new enumerator stays unknown to scripts until it gets a Value line
// here.
void BindResEnums(Script::Binder& b) {
  b.Enum<ResType>("ResType", "The kinds of resource ResManager loads.")
      .Value("Lua", ResType::Lua, "A script.")
      .Value("Text", ResType::Text, "A text.")
      .Value("Bytes", ResType::Bytes, "Raw bytes.")
      .Value("GameObject", ResType::GameObject, "A node template; loading yields a new instance.")
      .Value("Prefab", ResType::Prefab, "A node template; loading yields the template itself.")
      .Value("Texture", ResType::Texture, "A texture.")
      .Value("Sprite", ResType::Sprite, "A sprite.")
      .Value("Atlas", ResType::Atlas, "A node template holding an atlas; yields the template.")
      .Value("Material", ResType::Material, "A material.")
      .Value("Animation", ResType::Animation, "An animation clip.")
      .Value("Controller", ResType::Controller, "An animator controller.")
      .Value("Audio", ResType::Audio, "An audio clip.")
      .Value("Font", ResType::Font, "A font.")
      .Value("MaxNum", ResType::MaxNum, "The count of kinds; no asset kind.");
  // Coarser than ResType: GameObject, Prefab and Atlas are three ways of loading a node template,
  // and all of them correspond to the one kind NodeTemplate here.
  b.Enum<AssetKind>("AssetKind", "The kinds of loadable asset, as ResManager.GetType answers them.")
      .Value("TextAsset", AssetKind::TextAsset, "Text and bytes.")
      .Value("NodeTemplate", AssetKind::NodeTemplate, "Node templates.")
      .Value("Texture", AssetKind::Texture, "Textures.")
      .Value("Sprite", AssetKind::Sprite, "Sprites.")
      .Value("Material", AssetKind::Material, "Materials.")
      .Value("AnimationClip", AssetKind::AnimationClip, "Animation clips.")
      .Value("AnimatorController", AssetKind::AnimatorController, "Animator controllers.")
      .Value("AudioClip", AssetKind::AudioClip, "Audio clips.")
      .Value("Font", AssetKind::Font, "Fonts.");
}

void BindResourcePackage(Script::Binder& b) {
  b.Class<ResourcePackage>("ResourcePackage", "A resource package: a ZIP archive of assets with a listing.")
      .Property("name", &ResourcePackage::Name, "The package name (lower case).")
      .Property("isUnloaded", &ResourcePackage::IsUnloaded, "Unloaded: later loads answer nil.")
      .Method("GetAllAssetNames", &ResourcePackage::GetAllAssetNames, "The asset names in listing order.")
      .Method("Contains", &ResourcePackage::Contains, "Whether an asset has that name (any case).",
              Script::Params{"assetName"})
      .Method(
          "LoadAsset",
          [](ResourcePackage& package, const std::string& assetName) {
            return Loaded(EngineObject(package.LoadAsset(assetName)));
          },
          "The asset of that name, or nil.", Script::Params{"assetName"})
      .Method("Unload", &ResourcePackage::Unload, "Closes the package; true also destroys the assets loaded from it.",
              Script::Params{"unloadAllLoadedObjects"});
}

}  // namespace

void BindResManager(Script::Binder& b) {
  BindResEnums(b);
  BindResourcePackage(b);

  using Names = std::vector<std::string>;
  b.Class<ResManager>("ResManager",
                      "Loads scripts, texts, bytes and assets: the update folder wins over what ships with the game, "
                      "a resource package over the built-in resources.")
      .Base<Component>()
      .StaticField("RemotLuaUrl", &ResManager::RemotLuaUrl,
                   "Base address from which scripts are fetched instead of the local files; empty: unset.")
      .StaticField("UnloadDirectly", &ResManager::UnloadDirectly,
                   "True: UnloadUnusedAssets releases at once instead of in a task.")
      .Field("m_BigAB", &ResManager::m_BigAB,
             "Name prefixes of assets that live in per-folder packages (a copy; assign a table to change it).")
      .Static("GetInstance", &ResManager::GetInstance, "The manager on \"RUV/ResManager\", made on first use.")
      .Static("GetType", &ResManager::GetType, "The asset kind of a resource kind (AssetKind); nil for MaxNum.",
              Script::Params{"type"})
      .Static("GetBundlePath", &ResManager::GetBundlePath, "The update folder's path of a package.",
              Script::Params{"bundleName"})
      .Static("GetStreamAssetsBundlePath", &ResManager::GetStreamAssetsBundlePath, "The shipped path of a package.",
              Script::Params{"bundleName"})
      .Method("LoadLua", &ResManager::LoadLua, "A module's script (\"ui.main\"), deciphered, as bytes; nil if none.",
              Script::Params{"resName"})
      .Method("LoadText", &ResManager::LoadText,
              "A text from the update folder or the built-in resources; nil if none.", Script::Params{"resName"})
      .Method("LoadBytes", &ResManager::LoadBytes,
              "Bytes from the update folder or the built-in resources; nil if none.", Script::Params{"resName"})
      .Method(
          "Load",
          [](ResManager& res, ResType type, const std::string& name, Node* parent) {
            return Loaded(res.Load(type, name, parent));
          },
          "An asset of a kind (a new instance under parent for GameObject); nil if none.",
          Script::Params{"type", "name", "parent"})
      .Method(
          "Load", [](ResManager& res, const std::string& name) { return Loaded(res.Load(name)); },
          "A new instance of a node template at the top of the scene; nil if none.", Script::Params{"name"})
      .Method("LoadUI", &ResManager::LoadUI, "A new instance of a node template under parent; nil if none.",
              Script::Params{"name", "parent"})
      .Method("LoadTexture", &ResManager::LoadTexture, "A texture, or nil.", Script::Params{"resName"})
      .Method("LoadSprite", &ResManager::LoadSprite, "A sprite, or nil.", Script::Params{"resName"})
      .Method("LoadFont", &ResManager::LoadFont, "A font, or nil.", Script::Params{"resName"})
      .Method(
          "LoadFromBundleImmediate",
          [](ResManager& res, const std::string& name) { return Loaded(res.LoadFromBundleImmediate(name)); },
          "The asset from its resource package, loading the package and its dependencies; nil if none.",
          Script::Params{"name"})
      .Method(
          "DoInstantiate",
          [](ResManager& res, ResType type, const LoadedObject& object, Node* parent) {
            return Loaded(res.DoInstantiate(type, object.value, parent));
          },
          "The object itself, or for GameObject a new instance of the template under parent.",
          Script::Params{"type", "object", "parent"})
      .Method("LoadAssetBundle", &ResManager::LoadAssetBundle,
              "Opens a package file without registering it; nil if none.", Script::Params{"name"})
      .Method("LoadAB",
              static_cast<std::shared_ptr<ResourcePackage> (ResManager::*)(const std::string&)>(&ResManager::LoadAB),
              "The registered package of that name, else opened and registered; nil if none.", Script::Params{"name"})
      .Method("LoadAB", static_cast<void (ResManager::*)(const Names&)>(&ResManager::LoadAB),
              "LoadAB of each name in order.", Script::Params{"names"})
      .Method("_UnLoadAB", &ResManager::_UnLoadAB, "Unloads a registered package (true also destroys its assets).",
              Script::Params{"bundleName", "unloadAllLoadedObjects"})
      .Method("UnLoadAB", static_cast<void (ResManager::*)(const std::string&, bool)>(&ResManager::UnLoadAB),
              "Unloads a package and its dependencies, keeping the assets loaded from them.",
              Script::Params{"bundleName", "unloadAllLoadedObjects"})
      .Method("UnLoadAB", static_cast<void (ResManager::*)(const Names&, bool)>(&ResManager::UnLoadAB),
              "UnLoadAB of each name in order.", Script::Params{"abList", "unloadAllLoadedObjects"})
      .Method("UnLoadAllAB", &ResManager::UnLoadAllAB, "Unloads every registered package (true also destroys assets).",
              Script::Params{"unloadAllLoadedObjects"})
      .Method("GetAllABList", &ResManager::GetAllABList, "The names of the registered packages.")
      .Method("UnloadUnusedAssets", &ResManager::UnloadUnusedAssets,
              "Unloads every package, then releases unused assets and collects garbage.");
}

}  // namespace coil::Lua
