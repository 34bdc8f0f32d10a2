/*
 * Keeps an item's logical state and its node in step: setters store a value and notify the manager
 * if the item is registered, and Update copies pos and dir to the node until isDie. MoveToAndCB
 * runs one tween at a time, its callback kept in m_moveCallback until OnMoveDone takes it out.
 */
#include "match/ItemCS.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "match/ItemManagerCS.h"
#include "match/VNodeCS.h"

namespace coil::Snake {

void ItemCS::Init(int inId, int staticID, float inSize, int inMask, int inAnimType) {
  (void)staticID;
  id = inId;
  animType = inAnimType;
  item = GetComponent<VNodeCS>();
  isDie = false;
  size = inSize;
  GetNode().SetLocalScale(Vector3(inSize, inSize, inSize));
  mask = inMask;
  Changed();
}

void ItemCS::SetSize(float inSize) {
  size = inSize;
  GetNode().SetLocalScale(Vector3(inSize, inSize, inSize));
  Changed();
}

void ItemCS::AssignSize(float inSize) {
  size = inSize;
  Changed();
}

void ItemCS::SetMask(int inMask) {
  mask = inMask;
  Changed();
}

void ItemCS::Changed() {
  if (m_registrations > 0) ItemManagerCS::GetInstance()->Refresh(*this);
}

void ItemCS::MoveTo(float x, float y) {
  if (!isDie) pos = Vector2(x, y);
}

void ItemCS::MoveToAndCB(float x, float y, float speed, Callback cb) {
  if (isDie) return;
  // Two moves at once would fight over the node, and the older one could
  // outlive the item; it ends here, keeping its callback.
  while (moveToAnim.IsAlive()) {
    moveToAnim.Kill(true);
    // The callback just run may have released this item or begun another move, hence the loop.
    if (isDie) return;
  }
  const Vector3 to(x, y, 0.0f);
  const float distance = Vector3::Distance(GetNode().Position(), to);
  const float duration = std::isfinite(speed) && speed > 0.0f ? distance / speed : 0.0f;
  m_moveCallback = std::move(cb);
  // The handle lets the completion do nothing if the item is destroyed first.
  const Handle<ItemCS> self(this);
  moveToAnim = Tweens::MoveTo(GetNode(), to, duration).SetEase(Ease::Linear).OnComplete([self] {
    if (ItemCS* item = self.Get()) item->OnMoveDone();
  });
  if (!moveToAnim.IsAlive()) OnMoveDone();
}

void ItemCS::OnMoveDone() {
  moveToAnim = Tween();
  // Moved out before the call, since the callback may start a new move that stores its own.
  Callback callback = std::move(m_moveCallback);
  m_moveCallback = nullptr;
  if (callback) callback();
}

void ItemCS::Play(const std::string& animName, Callback onFinish) {
  if (VNodeCS* visual = item.Get()) {
    visual->PlayAndCB(animName, std::move(onFinish));
  } else if (onFinish) {
    onFinish();
  }
}

void ItemCS::Release() {
  // Set before the kill, so a callback run by it cannot start a new move on this item.
  isDie = true;
  moveToAnim.Kill(true);
}

void ItemCS::Update() {
  if (isDie) return;
  Node& node = GetNode();
  node.SetLocalEulerAngles(Vector3(dir.x, dir.y, 0.0f));
  node.SetLocalPosition(Vector3(pos.x, pos.y, 0.0f));
}

}  // namespace coil::Snake
