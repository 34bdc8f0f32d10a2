#include "match/VNodeCS.h"

#include <cmath>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "engine/Wait.h"
#include "match/PoolRef.h"
#include "ui/GameObjectExt.h"

namespace coil::Snake {
namespace {

using Halden::GameObjectExt;

// The attachment "w" of a slot; one destroyed already does not count.
Node* AttachmentOf(const Node& slotNode) {
  for (std::size_t i = 0; i < slotNode.ChildCount(); ++i) {
    Node* child = slotNode.Child(i);
    if (child->Name() == "w" && !child->IsDestroying()) return child;
  }
  return nullptr;
}


}  // namespace

VNodeCS::VNodeCS() { slot.reserve(4); }

void VNodeCS::Awake() { FindRenderer("node"); }

void VNodeCS::FindRenderer(std::string_view childPath) {
  render = GameObjectExt::FindComp<SpriteRenderer>(&GetNode(), childPath);
  anim = GameObjectExt::FindComp<Animator>(&GetNode(), childPath);
  if (SpriteRenderer* renderer = render.Get()) renderer->SetSortingOrder(zorder);
}

void VNodeCS::RegisterChildSlot(int slotID, std::string_view childPath) {
  if (Node* node = GameObjectExt::FindGO(&GetNode(), childPath)) slot[slotID] = node;
}

SpriteRenderer* VNodeCS::Renderer() const { return render.Get(); }
Animator* VNodeCS::GetAnimator() const { return anim.Get(); }

void VNodeCS::SetSortingOrder(int order) {
  if (SpriteRenderer* renderer = render.Get()) renderer->SetSortingOrder(order);
}

void VNodeCS::Play(const std::string& name, float time) {
  Animator* animator = anim.Get();
  if (animator == nullptr || !animator->HasState(0, name)) return;
  // The clip named like the state sets the length; a state whose clip has
  // another name falls back to its own clip.
  std::shared_ptr<AnimationClip> clip = animator->Controller()->FindClip(name);
  if (!clip) clip = animator->Controller()->FindState(name)->clip;
  const float length = clip ? clip->Length() : 0.0f;
  const float normalized = length > 0.0f ? std::fmod(time, length) / length : 0.0f;
  animator->Play(name, 0, normalized);
}

void VNodeCS::PlayAndCB(const std::string& name, Callback cb) {
  Animator* animator = anim.Get();
  if (animator == nullptr || !animator->HasState(0, name)) {
    if (cb) cb();
    return;
  }
  if (!cb) {
    animator->Play(name);
    return;
  }
  if (StartTask(DoPlayAndCB(name, cb)).IsNull()) {
    // No task runs on an inactive node; the callback is not lost for it.
    animator->Play(name);
    cb();
  }
}

Task VNodeCS::DoPlayAndCB(std::string name, Callback cb) {
  Animator* animator = anim.Get();
  const std::shared_ptr<AnimationClip> clip =
      animator != nullptr && animator->Controller() ? animator->Controller()->FindClip(name) : nullptr;
  if (!clip) co_return;
  animator->Play(name);
  co_await Wait::Seconds(clip->Length());
  if (cb) cb();
}

Node* VNodeCS::GetSlot(int slotID) const {
  const auto found = slot.find(slotID);
  return found == slot.end() ? nullptr : found->second.Get();
}

void VNodeCS::RegSlot(int slotID, int x, int y) {
  const Vector3 position(static_cast<float>(x), static_cast<float>(y), 0.0f);
  if (Node* existing = GetSlot(slotID)) {
    existing->SetLocalPosition(position);
    return;
  }
  Node* node = GetEngine().CreateNode("Slot_" + std::to_string(slotID), &GetNode());
  if (node == nullptr) return;
  node->SetLocalPosition(position);
  slot[slotID] = node;
}

void VNodeCS::AddSlot(int slotID, int commonResID) {
  Node* slotNode = GetSlot(slotID);
  if (slotNode == nullptr) return;
  // Made first: a template that cannot be made is refused and the old
  // attachment stays.
  Node* attachment = PoolRef::Named("Common").Take(commonResID);
  RemoveSlot(slotID);
  attachment->SetName("w");
  attachment->SetParent(slotNode);
}

void VNodeCS::RemoveSlot(int slotID) {
  Node* slotNode = GetSlot(slotID);
  Node* attachment = slotNode != nullptr ? AttachmentOf(*slotNode) : nullptr;
  if (attachment == nullptr) return;
  // Off the slot at once: a destruction at the end of the frame would leave
  // it there for a RemoveSlot later in the same frame to find again.
  attachment->SetParent(nullptr);
  PoolRef::Named("Common").GiveBack(attachment);
}

}  // namespace coil::Snake
