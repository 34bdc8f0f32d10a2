#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/math/Vector2.h"
#include "match/CallbackSlot.h"

namespace coil::Snake {

class VNodeCS;

// The component on an item's node: the item's logical position, applied to
// the node every rendered frame until the item is taken or released.
class ItemCS : public Component {
public:
  using Callback = std::function<void()>;

  Handle<VNodeCS> item;
  int id = 0;
  Vector2 pos;
  // Applied as the node's local rotation angles (dir.x, dir.y, 0) in degrees.
  Vector2 dir;
  float size = 1.0f;
  int mask = 3;
  // 0: play "die"; 1: fly to the UI target; 2: move to the head, then fly.
  int animType = 0;
  bool isDie = false;

  void Init(int id, int staticID, float size, int inMask, int animType);
  void SetSize(float size);
  void SetMask(int mask) { this->mask = mask; }
  void SetOnDie(std::function<void(int)> callback) { OnDie.Set(std::move(callback)); }
  void MoveTo(float x, float y);
  void MoveToAndCB(float x, float y, float speed, Callback cb);
  void Play(const std::string& animName, Callback onFinish);
  void Release();

protected:
  void Update() override;

private:
  CallbackSlot<int> OnDie;
};

}  // namespace coil::Snake
