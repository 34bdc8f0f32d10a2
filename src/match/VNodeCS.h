#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Task.h"

namespace coil {
class Animator;
class SpriteRenderer;
}  // namespace coil

namespace coil::Snake {

// The component on every visual node of the match (snake body segments,
// heads, tails, items): it finds the sprite renderer and animator on its
// child "node", gives the renderer its draw order, plays named animations at
// a given time and carries attachment slots.
//
// The renderer and animator are looked up in Awake; a template's field
// values (zorder) are set before Awake runs. Main thread only.
class VNodeCS : public Component {
public:
  using Callback = std::function<void()>;

  // Draw order given to the renderer in Awake.
  int zorder = 10000;
  Handle<SpriteRenderer> render;
  Handle<Animator> anim;
  // Attachment points by slot id.
  std::unordered_map<int, Handle<Node>> slot;

  VNodeCS();

  void SetSortingOrder(int order);
  // Plays the layer-0 state name at normalised time (time mod length) / length
  // of the controller's clip of that name; nothing without an animator or
  // such a state.
  void Play(const std::string& name, float time);
  // Plays the state and calls cb when its clip has played once (a task);
  // without an animator or such a state, calls cb at once.
  void PlayAndCB(const std::string& name, Callback cb);
  // The task of PlayAndCB (not started).
  Task DoPlayAndCB(std::string name, Callback cb);

  // Moves slot slotID to local (x, y, 0), making the child "Slot_<id>" when
  // the slot does not exist yet.
  void RegSlot(int slotID, int x, int y);
  // Replaces the attachment of an existing slot with an instance of template
  // commonResID from the pool "Common", named "w". A template that cannot be
  // made is refused (std::runtime_error) and the old attachment stays.
  void AddSlot(int slotID, int commonResID);
  // Hands the slot's attachment "w" back to the pool "Common", which destroys it.
  void RemoveSlot(int slotID);
  // The slot's node, or null.
  Node* GetSlot(int slotID) const;

  SpriteRenderer* Renderer() const;
  Animator* GetAnimator() const;

protected:
  void Awake() override;
  // Takes the renderer and animator from the child at path and gives the
  // renderer zorder.
  void FindRenderer(std::string_view childPath);
  // Stores the existing child at path as slot slotID.
  void RegisterChildSlot(int slotID, std::string_view childPath);
};

}  // namespace coil::Snake
