#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "events/CallbackSlot.h"

namespace coil::Snake {

class ItemManagerCS;
class VNodeCS;

// The component on an item's node (class "Snake.ItemCS"): the item's logical
// position and direction, applied to the node every rendered frame until the
// item is taken or released (isDie). A pooled node keeps its ItemCS; Init
// resets it, except pos and dir.
//
// size and mask are read through Size and Mask and written only through
// SetSize, AssignSize, SetMask and Init, which tell ItemManagerCS, so its
// copy of what FindItems tests stays current.
class ItemCS : public Component {
public:
  using Callback = std::function<void()>;

  // The visual-node component on the same node, which plays animations.
  Handle<VNodeCS> item;
  int id = 0;
  Vector2 pos;
  // Applied as the node's local rotation angles (dir.x, dir.y, 0) in degrees.
  Vector2 dir;
  // Pick-up animation: 0 plays "die"; 1 flies to the UI target; 2 moves to
  // the head, then flies to the UI target.
  int animType = 0;
  bool isDie = false;

  void Init(int id, int staticID, float size, int inMask, int animType);
  // Diameter, and the node's uniform scale.
  float Size() const { return size; }
  void SetSize(float size);
  // size alone, as scripts write the field: the node keeps its scale.
  void AssignSize(float size);
  // A snake touches the item when mask AND its itemMask is not 0.
  int Mask() const { return mask; }
  void SetMask(int mask);
  void SetOnDie(std::function<void(int)> callback) { OnDie.Set(std::move(callback)); }
  // pos = (x, y) unless the item is taken or released.
  void MoveTo(float x, float y);
  // Tweens the node's world position to (x, y, 0) at speed units per second
  // (linear), then calls cb. Nothing for a taken or released item. A
  // previous move still running is first finished (its cb runs); a speed
  // that is not positive arrives on the next frame.
  void MoveToAndCB(float x, float y, float speed, Callback cb);
  // Plays an animation on the visual node and calls onFinish when it has
  // played (at once without an animator, a visual node or such a state).
  void Play(const std::string& animName, Callback onFinish);
  // isDie = true; a running move jumps to its end and calls its cb.
  void Release();

  // The running MoveToAndCB tween, or a dead one.
  const Tween& MoveTween() const { return moveToAnim; }

protected:
  void Update() override;

private:
  friend class ItemManagerCS;

  void OnMoveDone();
  // Tells the manager while it holds this item.
  void Changed();

  float size = 1.0f;
  int mask = 3;
  Tween moveToAnim;
  Callback m_moveCallback;
  CallbackSlot<int> OnDie;
  // Kept by ItemManagerCS: how many registered ids name this item (more than
  // one only when a registered node was handed out again), and the slot of
  // one of them.
  std::uint32_t m_registrations = 0;
  std::uint32_t m_entry = 0;
};

}  // namespace coil::Snake
