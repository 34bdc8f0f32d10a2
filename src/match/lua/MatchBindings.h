#pragma once

namespace coil::Script {
class Binder;
}

namespace coil::Lua {

// The match under Native.Snake: GameCS, SnakeManagerCS, SnakeCS,
// SnakeCommon, FoodManagerCS, ItemManagerCS, ItemCS, PrefabCache,
// PrefabCacheManager, VNodeCS, VSnakeNodeHeadCS and VSnakeNodeTailCS, and
// Native.Components.AtlasAsset. Callbacks are script functions held until
// replaced or cleared. Needs the engine bindings (Node, Component, the
// vectors, SpriteRenderer, Animator, Sprite, Tween) first.
void BindMatch(Script::Binder& b);

void BindVNodeCS(Script::Binder& b);
void BindVSnakeNodeHeadCS(Script::Binder& b);
void BindVSnakeNodeTailCS(Script::Binder& b);
void BindAtlasAsset(Script::Binder& b);
void BindPrefabCache(Script::Binder& b);
void BindPrefabCacheManager(Script::Binder& b);
void BindGameCS(Script::Binder& b);
void BindSnakeManagerCS(Script::Binder& b);
void BindSnakeCommon(Script::Binder& b);
void BindSnakeCS(Script::Binder& b);
void BindFoodManagerCS(Script::Binder& b);
void BindItemCS(Script::Binder& b);
void BindItemManagerCS(Script::Binder& b);

}  // namespace coil::Lua
