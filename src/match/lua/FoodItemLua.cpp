/*
 * Describes the food manager, the item component and the item manager to the script binder, so
 * that scripts can place, find and take food and items. BindFoodAndItems is the entry point and
 * passes its binder to two file-local functions, which keep no state of their own. Each class is
 * one chain of calls that pairs a script name with a C++ member and a help text. Scripts reach the
 * managers through their GetInstance statics, and a registered item through the item manager's
 * Find.
 */
#include <vector>

#include "bind/Bind.h"
#include "engine/Node.h"
#include "match/FoodManagerCS.h"
#include "match/ItemCS.h"
#include "match/ItemManagerCS.h"
#include "match/SnakeCS.h"
#include "match/VNodeCS.h"
#include "match/lua/HandleProperty.h"
#include "match/lua/MatchBindings.h"

namespace coil::Lua {
namespace {

using Snake::FoodManagerCS;
using Snake::ItemCS;
using Snake::ItemManagerCS;

// By the help texts, Init takes the pool and makes the grid, Reg registers templates in that pool,
// and Add refers to a kind by staticID, so a script goes through them in that order. Scripts
// address members by the strings given here: changing one still compiles but breaks the scripts
// that use it.
void BindFood(Script::Binder& b) {
  // The target is held by handle, so it goes through HandleGetter and HandleSetter and reads as
  // nil when there is none. Ref<3> marks bodyPos, the third argument of FindAndRemove counted from
  // 1 without the object, as one that C++ writes to; its new value comes back as the second
  // result, after the ids. A parameter inserted before bodyPos would have to move that number too.
  b.Class<FoodManagerCS>("Snake.FoodManagerCS",
                         "The food of a match: placed and removed by id, eaten by snake heads, flown to the eater's "
                         "head (and the local player's on to a score target).")
      .Field("actType", &FoodManagerCS::actType, "1: eaten food vanishes at the head; 2: the hero's flies on.")
      .Field("actFoodMoveToHeadDuration", &FoodManagerCS::actFoodMoveToHeadDuration, "Seconds to reach the head.")
      .Field("actHeadToUIDuration", &FoodManagerCS::actHeadToUIDuration, "Seconds from the head to the target.")
      .Property("foodTargetTF", HandleGetter(&FoodManagerCS::foodTargetTF), HandleSetter(&FoodManagerCS::foodTargetTF),
                "The score target in the user interface, or nil.")
      .Field("aniMiddlePostion", &FoodManagerCS::aniMiddlePostion,
             "Offset of the flight path's middle point, in the target's space.")
      .Static("GetInstance", &FoodManagerCS::GetInstance, "The food manager, made on first use.")
      .Method("Init", &FoodManagerCS::Init, "Takes the \"Food\" pool and \"SRoot/FoodRoot\" and makes the food grid.")
      .Method("Reg", &FoodManagerCS::Reg, "Registers a template of the \"Food\" pool.")
      .Method("Add", &FoodManagerCS::Add, "Places food id of kind staticID at (x, y) with a size.")
      .Method("AddByList", &FoodManagerCS::AddByList, "Add for each {id, staticID, x, y, size}.")
      .Method("Remove", &FoodManagerCS::Remove, "Removes the food without animation.")
      .Method("RemoveByList", &FoodManagerCS::RemoveByList, "Remove for each id.")
      .Method("Clear", &FoodManagerCS::Clear, "Gives every food back to the pool.")
      .Method("Destroy", &FoodManagerCS::Destroy, "Clear, then the pool's Clear.")
      .Method("SetFoodAniTargetTF", &FoodManagerCS::SetFoodAniTargetTF, "foodTargetTF = tf.")
      .Method("SetAniMiddlePostion", &FoodManagerCS::SetAniMiddlePostion, "aniMiddlePostion = (x, y, its z).")
      .Method("RemoveAndPlayAnimation", &FoodManagerCS::RemoveAndPlayAnimation,
              "Unregisters the food and flies its node to toPos (and on to the target).")
      .Method("FindAndRemove", &FoodManagerCS::FindAndRemove,
              "Removes and animates the food within r of pos: local ids, bodyPos = foods:FindAndRemove(pos, r, "
              "bodyPos, isMoveToUI).",
              Script::Ref<3>{})
      .Method("GetFoodStaticID", &FoodManagerCS::GetFoodStaticID, "The food's kind, or -1 for an unknown id.");
}

// Binds the item component together with its manager, since Find hands scripts an ItemCS to work
// on directly.
void BindItems(Script::Binder& b) {
  // pos and dir are plain fields because they are applied every rendered frame: a script's write
  // shows on the next one without a further call, and dir (0, 90) becomes the local angles (0, 90,
  // 0). size goes through accessors instead, since a change must also reach the node's scale. Once
  // isDie is true the node is no longer driven, so writing pos has no visible effect.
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
      .Method("Init", &ItemCS::Init, "Resets the item (staticID is not used).")
      .Method("SetSize", &ItemCS::SetSize, "size and the node's scale.")
      .Method("SetMask", &ItemCS::SetMask, "mask = mask.")
      .Method("SetOnDie", &ItemCS::SetOnDie, "Stores function(id); nothing calls it.")
      .Method("MoveTo", &ItemCS::MoveTo, "pos = (x, y) unless taken.")
      .Method("MoveToAndCB", &ItemCS::MoveToAndCB, "Moves the node to (x, y) at speed units per second, then calls cb.")
      .Method("Play", &ItemCS::Play, "Plays an animation on the visual node, then calls onFinish.")
      .Method("Release", &ItemCS::Release, "isDie = true; a running move ends and calls its function.");

  // Unlike the food's Add, this one takes no position, so a script follows it with MoveTo on the
  // item. FindItems only reports ids and leaves the items in place, while FindAndRemove also takes
  // each of them with its animation. Remove skips the animation.
  b.Class<ItemManagerCS>("Snake.ItemManagerCS",
                         "The items of a match: placed, moved and removed by id; tells snakes what they touch.")
      .Field("actItemMoveToHeadDuration", &ItemManagerCS::actItemMoveToHeadDuration, "Seconds to reach the head.")
      .Field("actHeadToUIDuration", &ItemManagerCS::actHeadToUIDuration, "Seconds of the flight to the target.")
      .Property("itemTargetTF", HandleGetter(&ItemManagerCS::itemTargetTF), HandleSetter(&ItemManagerCS::itemTargetTF),
                "The user-interface target of taken items, or nil.")
      .Field("aniMiddlePostion", &ItemManagerCS::aniMiddlePostion,
             "Offset of the flight path's middle point, in the target's space.")
      .Static("GetInstance", &ItemManagerCS::GetInstance, "The item manager, made on first use.")
      .Method("Init", &ItemManagerCS::Init, "Takes the \"Item\" pool and \"SRoot/ItemRoot\".")
      .Method("Reg", &ItemManagerCS::Reg, "Registers a template of the \"Item\" pool.")
      .Method("Add", &ItemManagerCS::Add, "Places item id of template staticID; set its pos with MoveTo.")
      .Method("Find", &ItemManagerCS::Find, "The registered item, or nil.")
      .Method("Remove", &ItemManagerCS::Remove, "Releases the item and parks its node, without animation.")
      .Method("RemoveByList", &ItemManagerCS::RemoveByList, "Remove for each id.")
      .Method("RemoveAndPlayAnimation", &ItemManagerCS::RemoveAndPlayAnimation,
              "Takes the item and plays its pick-up animation; (x, y) is the taker's head.")
      .Method("FindItems", &ItemManagerCS::FindItems, "Ids of the items the snake's head touches.")
      .Method("FindAndRemove", &ItemManagerCS::FindAndRemove, "FindItems, then RemoveAndPlayAnimation of each.")
      .Method("SetItemAniTargetTF", &ItemManagerCS::SetItemAniTargetTF, "itemTargetTF = tf.")
      .Method("SetAniMiddlePostion", &ItemManagerCS::SetAniMiddlePostion, "aniMiddlePostion = (x, y, its z).")
      .Method("Clear", &ItemManagerCS::Clear, "Releases every item and empties the registry.")
      .Method("Destroy", &ItemManagerCS::Destroy, "Clear, then the pool's Clear.");
}

}  // namespace

// The one function here visible outside the file; a further item or food class needs its binding
// reached from here.
void BindFoodAndItems(Script::Binder& b) {
  BindFood(b);
  BindItems(b);
}

}  // namespace coil::Lua
