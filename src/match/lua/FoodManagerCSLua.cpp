/*
 * Binds the food manager for scripts as "Snake.FoodManagerCS", in one chain of calls on the
 * binder. BindFood in FoodItemLua.cpp describes the same class under the same name with the same
 * members; the chain here adds the parameter names. A member added to or renamed in one list has
 * to be changed in the other as well to keep them equal.
 */
#include <vector>

#include "bind/Bind.h"
#include "engine/Node.h"
#include "match/FoodManagerCS.h"
#include "match/lua/HandleProperty.h"
#include "match/lua/MatchBindings.h"

namespace coil::Lua {

// Params lists the argument names in call order, without the object itself. They are plain
// strings, so a changed C++ signature needs its list updated by hand.
void BindFoodManagerCS(Script::Binder& b) {
  using Snake::FoodManagerCS;
  // A row {7, 2, 10, 20, 1} given to AddByList does what Add(7, 2, 10, 20, 1) does.
  // SetAniMiddlePostion keeps z: an offset of (1, 2, 5) set to (3, 4) becomes (3, 4, 5). Ref<3>
  // counts from 1 and so matches the third name, bodyPos, which FindAndRemove returns after the
  // ids.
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
      .Method("Init", &FoodManagerCS::Init, "Takes the \"Food\" pool and \"SRoot/FoodRoot\" and makes the food grid.",
              Script::Params{"actType", "gridWidth", "gridHeight"})
      .Method("Reg", &FoodManagerCS::Reg, "Registers a template of the \"Food\" pool.",
              Script::Params{"staticID", "resName", "count"})
      .Method("Add", &FoodManagerCS::Add, "Places food id of kind staticID at (x, y) with a size.",
              Script::Params{"id", "staticID", "x", "y", "size"})
      .Method("AddByList", &FoodManagerCS::AddByList, "Add for each {id, staticID, x, y, size}.", Script::Params{"p"})
      .Method("Remove", &FoodManagerCS::Remove, "Removes the food without animation.", Script::Params{"id"})
      .Method("RemoveByList", &FoodManagerCS::RemoveByList, "Remove for each id.", Script::Params{"ids"})
      .Method("Clear", &FoodManagerCS::Clear, "Gives every food back to the pool.")
      .Method("Destroy", &FoodManagerCS::Destroy, "Clear, then the pool's Clear.")
      .Method("SetFoodAniTargetTF", &FoodManagerCS::SetFoodAniTargetTF, "foodTargetTF = tf.", Script::Params{"tf"})
      .Method("SetAniMiddlePostion", &FoodManagerCS::SetAniMiddlePostion, "aniMiddlePostion = (x, y, its z).",
              Script::Params{"x", "y"})
      .Method("RemoveAndPlayAnimation", &FoodManagerCS::RemoveAndPlayAnimation,
              "Unregisters the food and flies its node to toPos (and on to the target).",
              Script::Params{"id", "toPos", "isMoveToUI"})
      .Method("FindAndRemove", &FoodManagerCS::FindAndRemove,
              "Removes and animates the food within r of pos: local ids, bodyPos = foods:FindAndRemove(pos, r, "
              "bodyPos, isMoveToUI).",
              Script::Ref<3>{}, Script::Params{"pos", "r", "bodyPos", "isMoveToUI"})
      .Method("GetFoodStaticID", &FoodManagerCS::GetFoodStaticID, "The food's kind, or -1 for an unknown id.",
              Script::Params{"id"});
}

}  // namespace coil::Lua
