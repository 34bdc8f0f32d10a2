/*
 * Binds the snake component in three groups that extend one class builder: state, logic and
 * visuals. A script moves its snake once per logic frame with MoveTo, while OnEnterFrame does the
 * eating, touching, collision and probe work and reports through the functions given to the SetOn
 * methods. Laying out the visual nodes is a separate pass, OnUpdate. SnakeManagerCS calls Init,
 * OnEnterFrame and OnUpdate, so a script's own part is mainly settings, callbacks and moves.
 */
#include <vector>

#include "bind/Bind.h"
#include "match/SnakeCS.h"
#include "match/SnakeMapGride.h"
#include "match/VNodeCS.h"
#include "match/lua/HandleProperty.h"
#include "match/lua/MatchBindings.h"

namespace coil::Lua {
namespace {

using Snake::SnakeCS;

// Adds the snake's data to the builder. The four node references go through HandleGetter and
// HandleSetter, because a node can be destroyed while a script still holds the snake; such a
// reference then reads as nil instead of dangling.
void BindSnakeState(Script::ClassBuilder<SnakeCS>& snake) {
  // The lambda setters of status, size and groupID assign the member and do nothing else. Writing
  // status = -1 therefore does not run Die, which also takes the snake out of the grid, and
  // writing size does not run SetSize, which also scales the node. For foodSeedOverride, 0 is a
  // real seed; nil is what returns to the clock. For targetID, 0 is likewise a valid id, and a
  // negative value means none.
  snake.StaticField("IsCutSnake", &SnakeCS::IsCutSnake, "Off-screen snakes and segments are not laid out.")
      .StaticField("foodSeedOverride", &SnakeCS::foodSeedOverride,
                   "Seeds the scatter of BecomeFood (0 to 2^32 - 1) instead of the clock; nil: the clock. "
                   "coil --seed sets it.")
      .Property("parentGO", HandleGetter(&SnakeCS::parentGO), HandleSetter(&SnakeCS::parentGO),
                "The child \"vsnake\": parent of every visual node.")
      .Property("VHead", HandleGetter(&SnakeCS::VHead), HandleSetter(&SnakeCS::VHead), "The head's node.")
      .Property("VTail", HandleGetter(&SnakeCS::VTail), HandleSetter(&SnakeCS::VTail), "The tail's node, or nil.")
      .Property("VPCover", HandleGetter(&SnakeCS::VPCover), HandleSetter(&SnakeCS::VPCover),
                "The protection cover's node.")
      .Field("vNodeCountPerFlash", &SnakeCS::vNodeCountPerFlash, "Visual nodes per boost-pattern period.")
      .Field("isFlash", &SnakeCS::isFlash, "The snake is boosting.")
      .Field("isObstacleProbeFrame", &SnakeCS::isObstacleProbeFrame, "This logic frame probes for snakes ahead.")
      .Field("obstacleProbeDistance", &SnakeCS::obstacleProbeDistance, "Reach of the probe beyond the head's rim.")
      .Field("foodRandomRangeFactor", &SnakeCS::foodRandomRangeFactor,
             "Spread of the food a dead snake becomes, as a fraction of its size.")
      .Field("targetID", &SnakeCS::targetID, "Snake to circle (FindSurroundRotate); negative: none.")
      .Field("surroundDis", &SnakeCS::surroundDis, "Extra reach of the circling search.")
      .Field("surroundTargetPoint", &SnakeCS::surroundTargetPoint,
             "Last node the circling search found: x, y and heading; zero: none.")
      .Field("nearSelfDis", &SnakeCS::nearSelfDis, "Reach of IsNearSelfNode, as a fraction of the size.")
      .Field("id", &SnakeCS::id, "The snake's id.")
      .Property(
          "status", [](SnakeCS& self) -> int& { return self.status; },
          [](SnakeCS& self, const int& value) { self.status = value; }, "1 normal, 0 protected, -1 dead.")
      .Field("hdir", &SnakeCS::hdir, "Head direction of the last MoveTo.")
      .Property(
          "size", [](SnakeCS& self) -> float& { return self.size; },
          [](SnakeCS& self, const float& value) { self.size = value; }, "Diameter of head and body.")
      .Field("eatR", &SnakeCS::eatR, "Radius within which the head eats food.")
      .Field("VPCoverEnable", &SnakeCS::VPCoverEnable, "The protection cover is shown.")
      .Property(
          "groupID", [](SnakeCS& self) -> int& { return self.groupID; },
          [](SnakeCS& self, const int& value) { self.groupID = value; }, "Team: snakes of one group never collide.")
      .Field("itemMask", &SnakeCS::itemMask, "Bit mask of the item kinds the snake can touch.")
      .Property("hpos", &SnakeCS::hpos, "The head position.")
      .Property("hPtr", &SnakeCS::hPtr, "The slot the next head node goes to.");
}

// Adds the methods that change or test the snake's logical body. Several of them, such as
// TryCollideFood and TryCollideItem, are steps of OnEnterFrame, so a script that calls them itself
// runs that step an additional time.
void BindSnakeLogic(Script::ClassBuilder<SnakeCS>& snake) {
  // SetOnCollide packs three cases into one number: 0 is the map bound, 12 is the body of snake
  // 12, and -7 is item 7. Snake and item ids must be above 0 for the cases to stay distinct. Eaten
  // food is reported in groups of up to four, so six ids arrive as one call with four and one with
  // two. Script::Out marks the collide point of TryCollideBound as an output: scripts pass pos
  // alone and receive two results. FindSurroundRotate returns -999 for no find, which must be
  // tested before the value is used as a heading.
  snake.Method("Init", &SnakeCS::Init, "Called once by SnakeManagerCS.Add.",
               Script::Params{"gride", "id", "keyStep", "groupID", "inItemMask"})
      .Method("SetStatus", &SnakeCS::SetStatus, "1 normal, 0 protected (cover shown), -1 dead.",
              Script::Params{"status"})
      .Method("SetPCoverEnable", &SnakeCS::SetPCoverEnable, "Shows or hides the protection cover.",
              Script::Params{"enable"})
      .Method("SetFlash", &SnakeCS::SetFlash, "Starts or stops boosting.", Script::Params{"enable"})
      .Method("SetTargetID", &SnakeCS::SetTargetID, "targetID = id.", Script::Params{"targetID"})
      .Method("SetGroupID", &SnakeCS::SetGroupID, "groupID = id.", Script::Params{"groupID"})
      .Method("SetItemMask", &SnakeCS::SetItemMask, "itemMask = mask.", Script::Params{"mask"})
      .Method("SetEatR", &SnakeCS::SetEatR, "eatR = r.", Script::Params{"r"})
      .Method("SetSurroundDis", &SnakeCS::SetSurroundDis, "surroundDis = distance.", Script::Params{"distance"})
      .Method("SetNearSelfDis", &SnakeCS::SetNearSelfDis, "nearSelfDis = distance.", Script::Params{"distance"})
      .Method("SetObstacleProbeFrequency", &SnakeCS::SetObstacleProbeFrequency, "Logic frames per probe; 1 or more.",
              Script::Params{"frameCount"})
      .Method("SetObstacleProbeDistance", &SnakeCS::SetObstacleProbeDistance,
              "The probe's reach; the next logic frame probes.", Script::Params{"distance"})
      .Method("SetOnFoodDir", &SnakeCS::SetOnFoodDir, "function(x, y) of eaten body food; nil removes it.",
              Script::Params{"callback"})
      .Method("SetOnCollide", &SnakeCS::SetOnCollide,
              "function(id): 0 the map bound, a snake id its body, -(item id) an item; nil removes it.",
              Script::Params{"callback"})
      .Method("SetOnObstacle", &SnakeCS::SetOnObstacle,
              "function(kind, id, x, y): 1 the bound ahead, 2 a body ahead; nil removes it.",
              Script::Params{"callback"})
      .Method("SetOnEate1", &SnakeCS::SetOnEate1, "function(a) for one eaten food id; nil removes it.",
              Script::Params{"callback"})
      .Method("SetOnEate2", &SnakeCS::SetOnEate2, "function(a, b) for two eaten food ids.", Script::Params{"callback"})
      .Method("SetOnEate3", &SnakeCS::SetOnEate3, "function(a, b, c) for three eaten food ids.",
              Script::Params{"callback"})
      .Method("SetOnEate4", &SnakeCS::SetOnEate4, "function(a, b, c, d) for every four eaten food ids.",
              Script::Params{"callback"})
      .Method("SetOnEate", &SnakeCS::SetOnEate, "The four eating callbacks at once.",
              Script::Params{"onEate1", "onEate2", "onEate3", "onEate4"})
      .Method("AddLogicNodeToHead", &SnakeCS::AddLogicNodeToHead, "Appends a head node at (x, y) heading r.",
              Script::Params{"x", "y", "r"})
      .Method("AddLogicNodeToHeads", &SnakeCS::AddLogicNodeToHeads, "AddLogicNodeToHead count times.",
              Script::Params{"x", "y", "r", "count"})
      .Method("AddLogicNodeToTail", &SnakeCS::AddLogicNodeToTail, "Grows the tail by count nodes on the old tail.",
              Script::Params{"count"})
      .Method("RemoveLogicNode", &SnakeCS::RemoveLogicNode, "Drops count nodes from the tail.", Script::Params{"count"})
      .Method("MoveTo", &SnakeCS::MoveTo, "One step: the head to (x, y) heading (dirx, diry); the length stays.",
              Script::Params{"x", "y", "dirx", "diry"})
      .Method("FindWay", &SnakeCS::FindWay, "Does nothing.")
      .Method("OnEnterFrame", &SnakeCS::OnEnterFrame, "The logic frame (called by SnakeManagerCS).",
              Script::Params{"frameIndex"})
      .Method(
          "TryCollideBound", &SnakeCS::TryCollideBound,
          "Whether a head at pos leaves the map, and the collide point: local hit, at = snake:TryCollideBound(pos).",
          Script::Out<2>{}, Script::Params{"pos"})
      .Method("TryCollideFood", &SnakeCS::TryCollideFood, "The eating step of the logic frame.")
      .Method("TryCollideItem", &SnakeCS::TryCollideItem, "The item step of the logic frame.")
      .Method("RemoveFromGride", &SnakeCS::RemoveFromGride, "Takes the snake's key nodes out of the grid.")
      .Method("Die", &SnakeCS::Die, "Status -1, cover off, out of the grid.")
      .Method("BecomeFood", &SnakeCS::BecomeFood, "Food startFoodID ... at the key nodes, scattered.",
              Script::Params{"startFoodID", "count", "foodStaticID"})
      .Method("DropFood", &SnakeCS::DropFood, "Food of size 1 at the tail.", Script::Params{"id", "foodStaticID"})
      .Method("IsNearSelfNode", &SnakeCS::IsNearSelfNode, "Whether its own body well behind the head is near the head.")
      .Method("FindSurroundRotate", &SnakeCS::FindSurroundRotate,
              "The heading of the target snake's body near the head, or -999.");
}

// Adds what concerns the drawn snake. HideVNode and BackVNode both act on segments not placed in
// the current frame, so they make sense only after the layout has placed its nodes: the first
// keeps the leftovers hidden, the second returns them to their pools.
void BindSnakeVisuals(Script::ClassBuilder<SnakeCS>& snake) {
  // A skin lists template ids by position: {3, 0, 5} means head 3, no tail and body 5, and a
  // fourth entry adds a second body template. SetSizeAndEatR sets both radius-related values in
  // one call, whereas SetSize leaves eatR as it was. The cast on OnUpdate names the signature
  // without arguments, so the compiler takes exactly that function even where the name is
  // overloaded.
  snake.Method("SetSkin", &SnakeCS::SetSkin, "{head, tail (0: none), body[, body2]} and the visual node spacing.",
               Script::Params{"skin", "vKeyStep"})
      .Method("SetSize", &SnakeCS::SetSize, "The size; the snake node's scale follows.", Script::Params{"size"})
      .Method("SetSizeAndEatR", &SnakeCS::SetSizeAndEatR, "SetSize, then eatR.", Script::Params{"inSize", "r"})
      .Method("GetVNodeCount", &SnakeCS::GetVNodeCount, "Visual slots from head to tail.")
      .Method("OnUpdate", static_cast<void (SnakeCS::*)()>(&SnakeCS::OnUpdate),
              "The layout pass (called by SnakeManagerCS).")
      .Method("GetFlashNode", &SnakeCS::GetFlashNode, "The next boost mark of this frame.")
      .Method("HideVNode", &SnakeCS::HideVNode, "Hides the segments not placed this frame.")
      .Method("BackVNode", &SnakeCS::BackVNode, "Gives the segments not placed this frame back to the pools.");
}

}  // namespace

// BindMatch calls this after BindVNodeCS and BindSnakeManagerCS, so the visual nodes that a snake
// hands out and the grid type that Init takes are already registered.
void BindSnakeCS(Script::Binder& b) {
  // The builder is kept in a named local because the three helpers take it by non-const reference,
  // which a temporary cannot bind to. The base class is declared here, before any member is added.
  auto snake =
      b.Class<SnakeCS>("Snake.SnakeCS",
                       "One snake: the scripts move it once per logic frame; it eats, touches items, tests the "
                       "map bound and other snakes and probes ahead, and reports through its callbacks.")
          .Base<Component>();
  // The helpers add to the same class, so a member name used in one group must not be reused in
  // another.
  BindSnakeState(snake);
  BindSnakeLogic(snake);
  BindSnakeVisuals(snake);
}

}  // namespace coil::Lua
