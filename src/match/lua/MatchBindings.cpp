#include "match/lua/MatchBindings.h"

namespace coil::Lua {

void BindMatch(Script::Binder& b) {
  // Visual nodes first: snakes and items hand them out.
  BindMatchVisuals(b);
  BindGame(b);
  BindSnake(b);
  BindFoodAndItems(b);
}

}  // namespace coil::Lua
