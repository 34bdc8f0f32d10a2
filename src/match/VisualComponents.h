#pragma once

namespace coil::Snake {

// Registers the match's visual components ("Snake.PrefabCacheManager",
// "Snake.VNodeCS", "Snake.VSnakeNodeHeadCS", "Snake.VSnakeNodeTailCS",
// "Components.AtlasAsset") with the component registry, and the template
// fields they read. Idempotent.
void RegisterVisualComponents();

}  // namespace coil::Snake
