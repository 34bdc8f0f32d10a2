#include "match/ItemCS.h"

#include "engine/Node.h"

namespace coil::Snake {

void ItemCS::Init(int inId, int staticID, float inSize, int inMask, int inAnimType) {
  (void)staticID;
  id = inId;
  animType = inAnimType;
  isDie = false;
  SetSize(inSize);
  mask = inMask;
}

void ItemCS::SetSize(float inSize) {
  size = inSize;
  GetNode().SetLocalScale(Vector3(inSize, inSize, inSize));
}

void ItemCS::MoveTo(float x, float y) {
  if (!isDie) pos = Vector2(x, y);
}

void ItemCS::Release() { isDie = true; }

void ItemCS::Update() {
  if (isDie) return;
  Node& node = GetNode();
  node.SetLocalEulerAngles(Vector3(dir.x, dir.y, 0.0f));
  node.SetLocalPosition(Vector3(pos.x, pos.y, 0.0f));
}

}  // namespace coil::Snake
