#include "match/lua/MatchBindings.h"

namespace coil::Lua {

void BindMatch(Script::Binder& b) {
  // Visual nodes first: snakes and items hand them out.
  BindVNodeCS(b);
  BindVSnakeNodeHeadCS(b);
  BindVSnakeNodeTailCS(b);
  BindAtlasAsset(b);
  BindPrefabCache(b);
  BindPrefabCacheManager(b);
  BindGameCS(b);
  BindSnakeManagerCS(b);
  BindSnakeCommon(b);
  BindSnakeCS(b);
  BindFoodManagerCS(b);
  BindItemCS(b);
  BindItemManagerCS(b);
}

}  // namespace coil::Lua
