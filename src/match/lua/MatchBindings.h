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

void BindMatchVisuals(Script::Binder& b);
void BindGame(Script::Binder& b);
void BindSnake(Script::Binder& b);
void BindFoodAndItems(Script::Binder& b);

}  // namespace coil::Lua
