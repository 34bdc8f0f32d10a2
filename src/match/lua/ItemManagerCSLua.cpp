/*
 * Gives scripts the manager that keeps items by id, together with the settings of their pick-up
 * flight. The calls build on each other: GetInstance yields the manager, Init takes the pool and
 * the root node, Reg names a template in that pool, and Add places an item made from it. Items
 * leave without animation through Remove and RemoveByList, or with one through
 * RemoveAndPlayAnimation, which FindAndRemove applies to whatever FindItems reports.
 */
#include <vector>

#include "bind/Bind.h"
#include "engine/Node.h"
#include "match/ItemCS.h"
#include "match/ItemManagerCS.h"
#include "match/SnakeCS.h"
#include "match/lua/HandleProperty.h"
#include "match/lua/MatchBindings.h"

namespace coil::Lua {

void BindItemManagerCS(Script::Binder& b) {
  using Snake::ItemManagerCS;
  // An item of animType 2 goes to the head and then to the target, so durations of 0.2 and 0.5
  // seconds add up to about 0.7. SetAniMiddlePostion keeps the old z, while assigning the field
  // replaces all three parts. Clear leaves the pool's registrations alone; Destroy clears the pool
  // too, so templates need Reg again before the next Add.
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
      .Method("Reg", &ItemManagerCS::Reg, "Registers a template of the \"Item\" pool.",
              Script::Params{"staticID", "resName", "count"})
      .Method("Add", &ItemManagerCS::Add, "Places item id of template staticID; set its pos with MoveTo.",
              Script::Params{"id", "staticID", "x", "y", "size", "inMask", "animType"})
      .Method("Find", &ItemManagerCS::Find, "The registered item, or nil.", Script::Params{"id"})
      .Method("Remove", &ItemManagerCS::Remove, "Releases the item and parks its node, without animation.",
              Script::Params{"id"})
      .Method("RemoveByList", &ItemManagerCS::RemoveByList, "Remove for each id.", Script::Params{"ids"})
      .Method("RemoveAndPlayAnimation", &ItemManagerCS::RemoveAndPlayAnimation,
              "Takes the item and plays its pick-up animation; (x, y) is the taker's head.",
              Script::Params{"id", "x", "y"})
      .Method("FindItems", &ItemManagerCS::FindItems, "Ids of the items the snake's head touches.",
              Script::Params{"snake"})
      .Method("FindAndRemove", &ItemManagerCS::FindAndRemove, "FindItems, then RemoveAndPlayAnimation of each.",
              Script::Params{"snake"})
      .Method("SetItemAniTargetTF", &ItemManagerCS::SetItemAniTargetTF, "itemTargetTF = tf.", Script::Params{"tf"})
      .Method("SetAniMiddlePostion", &ItemManagerCS::SetAniMiddlePostion, "aniMiddlePostion = (x, y, its z).",
              Script::Params{"x", "y"})
      .Method("Clear", &ItemManagerCS::Clear, "Releases every item and empties the registry.")
      .Method("Destroy", &ItemManagerCS::Destroy, "Clear, then the pool's Clear.");
}

}  // namespace coil::Lua
