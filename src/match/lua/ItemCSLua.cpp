/*
 * Registers the item component with the script binder, so that scripts can place an item, move it,
 * animate it and release it. The visual node is a Handle reached through HandleGetter and
 * HandleSetter, so a destroyed node reads as nil. Init sets the item up, the setters and moves act
 * on it while it is live, and Release ends it.
 */
#include "bind/Bind.h"
#include "engine/Node.h"
#include "match/ItemCS.h"
#include "match/VNodeCS.h"
#include "match/lua/HandleProperty.h"
#include "match/lua/MatchBindings.h"

namespace coil::Lua {

void BindItemCS(Script::Binder& b) {
  using Snake::ItemCS;
  // pos is a plain field, so writing it skips the check by which MoveTo leaves a taken item alone.
  // Assigning size calls AssignSize, and assigning mask calls the same SetMask that is also bound
  // as a method. staticID still fills the second place of Init, so a script must pass something
  // there for the later arguments to line up.
  b.Class<ItemCS>("Snake.ItemCS", "The component on an item's node: its logical position, applied every frame.")
      .Base<Component>()
      .Property("item", HandleGetter(&ItemCS::item), HandleSetter(&ItemCS::item), "The visual node, or nil.")
      .Field("id", &ItemCS::id, "The item's id.")
      .Field("pos", &ItemCS::pos, "Logical position, applied every rendered frame.")
      .Field("dir", &ItemCS::dir, "Applied as the local rotation angles (dir.x, dir.y, 0).")
      .Property("size", &ItemCS::Size, &ItemCS::AssignSize, "Diameter and uniform scale.")
      .Property("mask", &ItemCS::Mask, &ItemCS::SetMask, "Bit mask of the item's kind.")
      .Field("animType", &ItemCS::animType, "Pick-up animation: 0 \"die\", 1 fly to the target, 2 head then target.")
      .Field("isDie", &ItemCS::isDie, "Taken or released: the node is no longer driven.")
      .Method("Init", &ItemCS::Init, "Resets the item (staticID is not used).",
              Script::Params{"id", "staticID", "size", "inMask", "animType"})
      .Method("SetSize", &ItemCS::SetSize, "size and the node's scale.", Script::Params{"size"})
      .Method("SetMask", &ItemCS::SetMask, "mask = mask.", Script::Params{"mask"})
      .Method("SetOnDie", &ItemCS::SetOnDie, "Stores function(id); nothing calls it.", Script::Params{"callback"})
      .Method("MoveTo", &ItemCS::MoveTo, "pos = (x, y) unless taken.", Script::Params{"x", "y"})
      .Method("MoveToAndCB", &ItemCS::MoveToAndCB, "Moves the node to (x, y) at speed units per second, then calls cb.",
              Script::Params{"x", "y", "speed", "cb"})
      .Method("Play", &ItemCS::Play, "Plays an animation on the visual node, then calls onFinish.",
              Script::Params{"animName", "onFinish"})
      .Method("Release", &ItemCS::Release, "isDie = true; a running move ends and calls its function.");
}

}  // namespace coil::Lua
