#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "match/CallbackSlot.h"

namespace coil::Snake {

class VNodeCS;

// The component on an item's node (class "Snake.ItemCS"): the item's logical
// position and direction, applied to the node every rendered frame until the
// item is taken or released (isDie). A pooled node keeps its ItemCS; Init
// resets it, except pos and dir.
class ItemCS : public Component {
public:
  using Callback = std::function<void()>;

  // The visual-node component on the same node, which plays animations.
  Handle<VNodeCS> item;
  int id = 0;
  Vector2 pos;
  // Applied as the node's local rotation angles (dir.x, dir.y, 0) in degrees.
  Vector2 dir;
  // Diameter, and the node's uniform scale.
  float size = 1.0f;
  // A snake touches the item when mask AND its itemMask is not 0.
  int mask = 3;
  // Pick-up animation: 0 plays "die"; 1 flies to the UI target; 2 moves to
  // the head, then flies to the UI target.
  int animType = 0;
  bool isDie = false;

  void Init(int id, int staticID, float size, int inMask, int animType);
  void SetSize(float size);
  void SetMask(int mask) { this->mask = mask; }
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
  void OnMoveDone();

  Tween moveToAnim;
  Callback m_moveCallback;
  CallbackSlot<int> OnDie;
};

}  // namespace coil::Snake
