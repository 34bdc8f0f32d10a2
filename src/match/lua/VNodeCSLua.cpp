/*
 * Binds the component that draws one visual node of the match and carries its animations and
 * attachment slots. Most members map straight to the class; two go through lambdas, one to turn
 * the slot handles into plain nodes and one to start an animation task on the node.
 */
#include <map>
#include <string>
#include <utility>

#include "bind/Bind.h"
#include "engine/Animator.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "match/VNodeCS.h"
#include "match/lua/MatchBindings.h"

namespace coil::Lua {

void BindVNodeCS(Script::Binder& b) {
  using Snake::VNodeCS;
  b.Class<VNodeCS>("Snake.VNodeCS",
                   "The component on every visual node of the match: its sprite and animator on the child \"node\", "
                   "draw order, named animations and attachment slots.")
      .Base<Component>()
      .Field("zorder", &VNodeCS::zorder, "Draw order given to the renderer on creation.")
      .Property("render", &VNodeCS::Renderer, "The sprite renderer, or nil.")
      .Property("anim", &VNodeCS::GetAnimator, "The animator, or nil.")
      .Property(
          "slot",
          [](const VNodeCS& node) {
            // Builds a new map on each read, so changing the table in a script does not change the
            // node's slots; RegSlot, AddSlot and RemoveSlot do that. A slot whose node was
            // destroyed has a null entry, because Get is called on each handle here.
            std::map<int, Node*> slots;
            for (const auto& [id, slot] : node.slot) slots[id] = slot.Get();
            return slots;
          },
          "The attachment points by slot id.")
      .Method("SetSortingOrder", &VNodeCS::SetSortingOrder, "The renderer's sorting order.", Script::Params{"order"})
      .Method("Play", &VNodeCS::Play, "Plays the state name at time seconds into its clip (wrapped).",
              Script::Params{"name", "time"})
      .Method("PlayAndCB", &VNodeCS::PlayAndCB,
              "Plays the state and calls the function when its clip has played once (at once without such a state).",
              Script::Params{"name", "cb"})
      .Method(
          "DoPlayAndCB",
          [](VNodeCS& node, std::string name, VNodeCS::Callback cb) {
            // StartTask ties the task to this node. The name and the function are taken by value
            // and moved into it, since the animation goes on after this call has returned and must
            // not refer to the caller's arguments. PlayAndCB differs when the state is missing: it
            // still calls the function.
            node.StartTask(node.DoPlayAndCB(std::move(name), std::move(cb)));
          },
          "Runs PlayAndCB's task on this node: plays the clip of that name, then calls the function; without such "
          "a clip it ends without calling.", Script::Params{"name", "cb"})
      .Method("RegSlot", &VNodeCS::RegSlot, "Moves slot slotID to local (x, y, 0), making \"Slot_<id>\" when missing.",
              Script::Params{"slotID", "x", "y"})
      .Method("AddSlot", &VNodeCS::AddSlot, "Attaches an instance of template commonResID of the pool \"Common\".",
              Script::Params{"slotID", "commonResID"})
      .Method("RemoveSlot", &VNodeCS::RemoveSlot, "Removes the slot's attachment.", Script::Params{"slotID"})
      .Method("GetSlot", &VNodeCS::GetSlot, "The slot's node, or nil.", Script::Params{"slotID"});
}

}  // namespace coil::Lua
