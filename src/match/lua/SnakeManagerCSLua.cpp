/*
 * Binds the registry that makes, finds, drives and destroys snakes by id. Init needs the map data
 * already set on GameCS, Reg prepares templates in the "Snake" pool, and Add then makes snakes.
 * OnEnterFrame runs the logic frame and ends with SnakeGC, while OnUpdate lays out the live
 * snakes.
 */
#include <vector>

#include "bind/Bind.h"
#include "match/SnakeCS.h"
#include "match/SnakeManagerCS.h"
#include "match/SnakeMapGride.h"
#include "match/lua/MatchBindings.h"

namespace coil::Lua {

// BindMatch runs this before BindSnakeCS, so the grid type is registered by the time SnakeCS.Init,
// which names it, is bound.
void BindSnakeManagerCS(Script::Binder& b) {
  // Internal to the match; bound so that SnakeCS.Init can name it (scripts pass nil).
  b.Class<Snake::SnakeMapGride>("Snake.SnakeMapGride", "The snakes' shared spatial grid, internal to the match.");

  using Snake::SnakeManagerCS;
  // The counters restart at 10000, 10900, 10950 and 11000, so bodies, boost marks, covers and name
  // tips begin in that drawing order, with 900, 50 and 50 orders between the starts. After Remove
  // the object lasts until SnakeGC; after RemoveImmediate it is already gone, so a script must
  // drop its reference. RefreshMaxSnakeSize reads the sign: 3 reports a size just set, -3 the
  // death of a snake of size 3.
  b.Class<SnakeManagerCS>("Snake.SnakeManagerCS",
                          "The snake registry: every snake by id, their shared grid, the \"Snake\" pool and the "
                          "sorting-order counters of the layout pass.")
      .Field("zOrder", &SnakeManagerCS::zOrder, "Next sorting order of a head or body node; 10000 every frame.")
      .Field("tipZorder", &SnakeManagerCS::tipZorder, "Next sorting order of a name tip; 11000 every frame.")
      .Field("coverZorder", &SnakeManagerCS::coverZorder, "Next sorting order of a cover; 10950 every frame.")
      .Field("flashZorder", &SnakeManagerCS::flashZorder, "Next sorting order of a boost mark; 10900 every frame.")
      .Static("GetInstance", &SnakeManagerCS::GetInstance, "The registry, made on first use.")
      .Method(
          "Init", &SnakeManagerCS::Init,
          "Takes the \"Snake\" pool and \"SRoot/SnakeRoot\" and makes the grid over GameCS's map; after SetMapData.",
              Script::Params{"gridWidth", "gridHeight"})
      .Method("Reg", &SnakeManagerCS::Reg, "Registers a template of the \"Snake\" pool, count instances made ahead.",
              Script::Params{"staticID", "resName", "count"})
      .Method("Add", &SnakeManagerCS::Add, "The snake of that id, made when new; re-skinned and resized in every case.",
              Script::Params{"id", "skin", "size", "keyStep", "vKeyStep", "groupID", "itemMask"})
      .Method("Find", &SnakeManagerCS::Find, "The registered snake, or nil.", Script::Params{"id"})
      .Method("Remove", &SnakeManagerCS::Remove, "The snake dies at once and is destroyed by the next SnakeGC.",
              Script::Params{"id"})
      .Method("RemoveImmediate", &SnakeManagerCS::RemoveImmediate, "Destroys and unregisters the snake at once.",
              Script::Params{"id"})
      .Method("SnakeGC", &SnakeManagerCS::SnakeGC, "Destroys the removed snakes.")
      .Method("Clear", &SnakeManagerCS::Clear, "Destroys every snake and empties the registry.")
      .Method("Destroy", &SnakeManagerCS::Destroy, "Clear, then the \"Snake\" pool's Clear.")
      .Method("OnUpdate", &SnakeManagerCS::OnUpdate, "The layout pass over every live snake.")
      .Method("OnEnterFrame", &SnakeManagerCS::OnEnterFrame, "The logic frame over every snake, then SnakeGC.",
              Script::Params{"frameIndex"})
      .Method("RefreshMaxSnakeSize", &SnakeManagerCS::RefreshMaxSnakeSize,
              "+size when a snake's size is set, -size when a snake dies.", Script::Params{"newSize"})
      .Method("GetMaxSnakeSize", &SnakeManagerCS::GetMaxSnakeSize, "The largest size among live snakes (1 or more).");
}

}  // namespace coil::Lua
