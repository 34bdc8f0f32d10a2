/*
 * Binds the tail node of a snake, which takes its whole script interface from the VNodeCS base
 * class.
 */
#include "bind/Bind.h"
#include "match/VNodeCS.h"
#include "match/VSnakeNodeTailCS.h"
#include "match/lua/MatchBindings.h"

namespace coil::Lua {

void BindVSnakeNodeTailCS(Script::Binder& b) {
  b.Class<Snake::VSnakeNodeTailCS>("Snake.VSnakeNodeTailCS", "A snake tail: its sprite on \"node/sprite\" and slot 4.")
      .Base<Snake::VNodeCS>();
}

}  // namespace coil::Lua
