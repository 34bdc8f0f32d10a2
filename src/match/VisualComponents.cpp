/*
 * Ties class names to C++ types in two shared registries. RegisterVisualComponents first enters
 * the component types in ComponentRegistry, then gives TemplateFields a reader under the same name
 * for those with template fields. A reader takes values from a template and returns a function
 * that writes them into a component of that type.
 */
#include "match/VisualComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/assets/TemplateFields.h"
#include "match/AtlasAsset.h"
#include "match/PrefabCacheManager.h"
#include "match/VNodeCS.h"
#include "match/VSnakeNodeHeadCS.h"
#include "match/VSnakeNodeTailCS.h"
#include "res/ResComponents.h"

namespace coil::Snake {
namespace {

template <class T>
void RegisterZorder(TemplateFields& fields, std::string_view className) {
  fields.RegisterFor<T>(className, [](TemplateFieldReader& f) -> std::function<void(T&)> {
    const auto zorder = f.Int("zorder");
    // A template without zorder gives an empty function, so the node keeps its own value; a stated
    // 0 still counts and is written.
    if (!zorder) return {};
    return [order = *zorder](T& node) { node.zorder = order; };
  });
}

}  // namespace

void RegisterVisualComponents() {
  RegisterResComponents();
  ComponentRegistry& registry = ComponentRegistry::Instance();
  registry.Register<PrefabCacheManager>("Snake.PrefabCacheManager");
  registry.Register<VNodeCS>("Snake.VNodeCS");
  registry.Register<VSnakeNodeHeadCS>("Snake.VSnakeNodeHeadCS");
  registry.Register<VSnakeNodeTailCS>("Snake.VSnakeNodeTailCS");
  registry.Register<Components::AtlasAsset>("Components.AtlasAsset");

  TemplateFields& fields = TemplateFields::Instance();
  RegisterZorder<VNodeCS>(fields, "Snake.VNodeCS");
  RegisterZorder<VSnakeNodeHeadCS>(fields, "Snake.VSnakeNodeHeadCS");
  RegisterZorder<VSnakeNodeTailCS>(fields, "Snake.VSnakeNodeTailCS");
  fields.RegisterFor<Components::AtlasAsset>(
      "Components.AtlasAsset", [](TemplateFieldReader& f) -> std::function<void(Components::AtlasAsset&)> {
        auto sprites = f.AssetRefsAs<Sprite>("spriteList", AssetKind::Sprite);
        // The function owns the list and appends it, so applying it twice to one atlas would turn
        // 3 sprites into 6.
        return [sprites = std::move(sprites)](Components::AtlasAsset& atlas) {
          for (const auto& sprite : sprites) atlas.AddSprite(sprite);
        };
      });
}

}  // namespace coil::Snake
