/*
 * Lets Lua scripts change scenes and load the resources shipped with the game. Scene calls go to
 * the current engine, looked up on each call, while resource calls go to a single shared resource
 * store. A load may name the kind of asset or leave it out, in which case the kinds are searched
 * in a fixed order.
 */
#include <optional>
#include <string>

#include "bind/Bind.h"
#include "engine/Engine.h"
#include "engine/assets/AssetKind.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/lua/CurrentEngine.h"
#include "engine/lua/EngineBindings.h"

namespace coil::Lua {
namespace {

// Script-facing classes with static members only; their C++ types are tags.
struct SceneManagerClass {};
struct ResourcesClass {};

// The kinds a load without a kind tries, in order: a template or a sprite is
// what a name usually means, before the texture or text of the same file.
constexpr AssetKind kLoadOrder[] = {AssetKind::NodeTemplate,  AssetKind::Sprite,    AssetKind::Texture,
                                    AssetKind::Material,      AssetKind::AnimationClip,
                                    AssetKind::AnimatorController, AssetKind::AudioClip, AssetKind::Font,
                                    AssetKind::TextAsset};

// Returns null when no kind is given and none of the listed kinds has the name.
std::shared_ptr<Asset> LoadBuiltin(const std::string& name, std::optional<AssetKind> kind) {
  BuiltinResources& resources = BuiltinResources::Instance();
  // A given kind is final: there's no fallback to another kind.
  if (kind) return resources.Load(*kind, name);
  for (AssetKind each : kLoadOrder) {
    // The first kind located settles the search, and its Load result is returned even if null. If
    // a name exists as both a sprite and a texture, the sprite wins; a script that wants the
    // texture must pass that kind.
    if (resources.Locate(each, name)) return resources.Load(each, name);
  }
  return nullptr;
}

}  // namespace

void BindSceneLoading(Script::Binder& b) {
  // During a frame the switch waits until the frame's end, so code after LoadScene still runs
  // against the old scene.
  b.Class<SceneManagerClass>("SceneManager", "Loading the game's scenes by name.")
      .Static(
          "LoadScene", [](const std::string& name) { return CurrentEngine().LoadScene(name); },
          "Replaces every root node that is not persistent with the named scene (at the end of a frame during one); "
          "false for an unknown scene.", Script::Params{"name"})
      .Static(
          "HasScene", [](const std::string& name) { return CurrentEngine().HasScene(name); },
          "Whether a scene of that name exists.", Script::Params{"name"})
      .StaticProperty(
          "activeSceneName", [] { return CurrentEngine().SceneName(); }, "The name of the scene loaded last.");

  // An asset that is still held elsewhere survives UnloadUnusedAssets.
  b.Class<ResourcesClass>("Resources", "The resources shipped in the game's folder, by resource name.")
      .Static("Load", &LoadBuiltin,
              "The asset of that name (path below the folder, without extension) of a kind (AssetKind), or nil; "
              "without a kind: a template, sprite, texture, material, clip, controller, audio clip, font or text, "
              "the first that exists.", Script::Params{"name", "kind"})
      .Static(
          "UnloadUnusedAssets", [] { BuiltinResources::Instance().ReleaseUnused(); },
          "Drops cached resources that nothing else holds.");
}

}  // namespace coil::Lua
