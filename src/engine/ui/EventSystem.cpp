/*
 * Runs each finger through a press, move and release cycle and calls the matching handler
 * interfaces on nodes. Update matches the frame's touches to pointer slots and passes each one to
 * Press, Move or Release, which hit-test with Raycast and send their calls through Dispatch. Press
 * fixes which nodes take the later up, click and drag calls; Move and Release work from those
 * stored handles, so a finger keeps its drag target after sliding off it. Handlers can change the
 * node tree in the middle of a walk, so nodes are kept as handles and looked up again between
 * calls.
 */
#include "engine/ui/EventSystem.h"

#include <typeinfo>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace coil::UI {
namespace {

// The first node from node up that has an active component implementing I.
template <class I>
Node* NearestHandler(Node* node) {
  // Gives the node and not the component, because Dispatch then calls every active handler on it.
  // A node whose only handlers are disabled is passed over in favour of its parents; a null start
  // gives null.
  for (; node != nullptr; node = node->Parent()) {
    for (std::size_t i = 0; i < node->ComponentCount(); ++i) {
      const Component* component = node->ComponentAt(i);
      if (component->IsActiveAndEnabled() && dynamic_cast<const I*>(component) != nullptr) return node;
    }
  }
  return nullptr;
}

// Calls every active component of node implementing I; handlers may add or
// destroy components and nodes meanwhile.
template <class I, class Call>
void Dispatch(const Handle<Node>& target, Call call) {
  // The handle and the component count are read afresh at every step: a call that destroys the
  // node ends the loop, and components it adds at the end are still reached.
  for (std::size_t i = 0;; ++i) {
    Node* node = target.Get();
    if (node == nullptr || i >= node->ComponentCount()) return;
    Component* component = node->ComponentAt(i);
    if (!component->IsActiveAndEnabled()) continue;
    if (I* handler = dynamic_cast<I*>(component)) call(*handler);
  }
}

// The lowest node that holds both a and b, relying on IsChildOf counting a node as below itself:
// for a parent and its child it is the parent. Null when either is null or they share no root,
// which makes Hover walk all the way up.
Node* CommonAncestor(Node* a, Node* b) {
  for (Node* at = a; at != nullptr; at = at->Parent()) {
    if (b != nullptr && b->IsChildOf(at)) return at;
  }
  return nullptr;
}

}  // namespace

void EventSystem::SetSelected(Node* node) {
  Node* previous = m_selected.Get();
  if (previous == node) return;
  const Handle<Node> old = m_selected;
  // Stored before OnDeselect runs, so a handler that asks for Selected already sees the new node.
  m_selected = node;
  Dispatch<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  if (node != nullptr) Dispatch<ISelectHandler>(node->GetHandle(), [](ISelectHandler& h) { h.OnSelect(); });
}

Node* EventSystem::Raycast(Vector2 screen) {
  CanvasSpace::InDrawingOrder(GetEngine(), m_canvases);
  // Counts down from the last canvas drawn. The test comes before the decrement, so the unsigned
  // index stops cleanly at zero and an empty list is skipped.
  for (std::size_t i = m_canvases.size(); i-- > 0;) {
    const Canvas& canvas = *m_canvases[i];
    Vector3 world;
    // A canvas on which the screen point has no world position cannot be hit; the ones beneath it
    // still can.
    if (!CanvasSpace::ScreenToWorld(canvas, GetEngine(), screen, world)) continue;
    if (Node* hit = RaycastSubtree(canvas.GetNode(), world, true)) return hit;
  }
  return nullptr;
}

Node* EventSystem::RaycastSubtree(const Node& node, const Vector3& world, bool isRoot) const {
  if (!node.ActiveInHierarchy()) return nullptr;
  const RectTransform* rect = nullptr;
  bool masked = false, hitTarget = false;
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    const Component* component = node.ComponentAt(i);
    // Disabled components count as absent: a disabled Mask clips nothing, and a node whose
    // RectTransform is disabled cannot be hit itself, though its children can.
    if (!component->IsActiveAndEnabled()) continue;
    // Exact type checks first: the classes are final, and this walk visits
    // every node of a screen.
    const std::type_info& type = typeid(*component);
    if (type == typeid(RectTransform)) {
      rect = static_cast<const RectTransform*>(component);
    } else if (type == typeid(Mask)) {
      masked = true;
    } else if (const auto* graphic = dynamic_cast<const Graphic*>(component)) {
      hitTarget = hitTarget || graphic->RaycastTarget();
    } else if (!isRoot && dynamic_cast<const Canvas*>(component) != nullptr) {
      return nullptr;  // a nested canvas is hit-tested on its own
    }
  }
  // Must come before the children are walked, since a mask cuts off its whole subtree. A mask
  // without a rectangle has nothing to clip to and is ignored.
  if (masked && rect != nullptr && !rect->ContainsWorldPoint(world)) return nullptr;
  // Children go before the node itself, last child first, the reverse of drawing order; the first
  // hit found is therefore the topmost.
  for (std::size_t i = node.ChildCount(); i-- > 0;) {
    if (Node* hit = RaycastSubtree(*node.Child(i), world, false)) return hit;
  }
  if (hitTarget && rect != nullptr && rect->ContainsWorldPoint(world)) return const_cast<Node*>(&node);
  return nullptr;
}

bool EventSystem::IsPointerOver(const Node& node) const {
  for (const Pointer& pointer : m_pointers) {
    // Uses the node stored by the last Hover and does no new hit test, so it is as recent as the
    // finger's last press or movement.
    const Node* hover = pointer.data.hoverNode.Get();
    if (pointer.active && hover != nullptr && hover->IsChildOf(&node)) return true;
  }
  return false;
}

EventSystem::Pointer* EventSystem::FindPointer(int fingerId) {
  for (Pointer& pointer : m_pointers) {
    // A released slot keeps its old finger id until it is reused, so the active flag has to be
    // checked as well.
    if (pointer.active && pointer.data.pointerId == fingerId) return &pointer;
  }
  return nullptr;
}

void EventSystem::Update() {
  for (Pointer& pointer : m_pointers) pointer.seen = false;
  for (const Touch& touch : GetEngine().GetInput().Touches()) {
    Pointer* pointer = FindPointer(touch.fingerId);
    if (touch.phase == TouchPhase::Began) {
      // The id began again while its earlier press was still open: that press is cancelled first,
      // so its handlers get their up and exit.
      if (pointer != nullptr) Release(*pointer, pointer->data.position, true);
      for (Pointer& free : m_pointers) {
        if (free.active) continue;
        // Clears the handles and drag state left by the slot's previous finger. When no slot is
        // free, the touch is ignored until it begins again.
        free = Pointer{};
        free.active = true;
        free.seen = true;
        free.data.pointerId = touch.fingerId;
        Press(free, touch.position);
        break;
      }
      continue;
    }
    // A finger with no slot, such as one still down after OnDisable released it, stays ignored
    // until its next Began.
    if (pointer == nullptr) continue;
    pointer->seen = true;
    switch (touch.phase) {
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        Move(*pointer, touch.position);
        break;
      case TouchPhase::Ended:
        Release(*pointer, touch.position, false);
        break;
      case TouchPhase::Canceled:
      case TouchPhase::Began:
        Release(*pointer, touch.position, true);
        break;
    }
  }
  for (Pointer& pointer : m_pointers) {
    if (pointer.active && !pointer.seen) Release(pointer, pointer.data.position, true);
  }
  Dispatch<IUpdateSelectedHandler>(m_selected, [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
}

void EventSystem::OnDisable() {
  for (Pointer& pointer : m_pointers) {
    if (pointer.active) Release(pointer, pointer.data.position, true);
  }
}

void EventSystem::Hover(Pointer& pointer, Node* node) {
  Node* old = pointer.data.hoverNode.Get();
  if (old == node) return;
  Node* common = CommonAncestor(old, node);
  // Handles first: handlers may destroy what the walk would visit.
  std::array<Handle<Node>, 2> ends{old != nullptr ? old->GetHandle() : Handle<Node>(),
                                   node != nullptr ? node->GetHandle() : Handle<Node>()};
  const Handle<Node> commonHandle = common != nullptr ? common->GetHandle() : Handle<Node>();
  // Set before any handler runs, so exit and enter handlers both see the new node in the event
  // data.
  pointer.data.hoverNode = ends[1];
  // Exits go from the old node upwards and stop below the common ancestor. Moving from B to C,
  // both children of A, exits B and enters C, while A hears nothing.
  for (Node* at = ends[0].Get(); at != nullptr && at != commonHandle.Get();) {
    const Handle<Node> here = at->GetHandle();
    // The parent is taken before the call, because afterwards this node may be gone and its parent
    // out of reach.
    Node* parent = at->Parent();
    const Handle<Node> next = parent != nullptr ? parent->GetHandle() : Handle<Node>();
    Dispatch<IPointerExitHandler>(here, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer.data); });
    at = next.Get();
  }
  for (Node* at = ends[1].Get(); at != nullptr && at != commonHandle.Get();) {
    const Handle<Node> here = at->GetHandle();
    Node* parent = at->Parent();
    const Handle<Node> next = parent != nullptr ? parent->GetHandle() : Handle<Node>();
    Dispatch<IPointerEnterHandler>(here, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer.data); });
    at = next.Get();
  }
}

void EventSystem::Press(Pointer& pointer, Vector2 position) {
  pointer.data.position = position;
  pointer.data.pressPosition = position;
  pointer.data.delta = {};
  pointer.data.dragging = false;
  Node* hit = Raycast(position);
  pointer.data.pressNode = hit;
  Hover(pointer, hit);
  // Read back through the handle, since an enter handler may have destroyed the node that was hit.
  hit = pointer.data.pressNode.Get();
  pointer.downNode = NearestHandler<IPointerDownHandler>(hit);
  pointer.clickNode = NearestHandler<IPointerClickHandler>(hit);
  pointer.dragNode = NearestHandler<IBeginDragHandler>(hit);
  // A node that handles begin-drag wins even when a plain drag handler lies nearer; the latter is
  // used only if there is none.
  if (pointer.dragNode.Get() == nullptr) pointer.dragNode = NearestHandler<IDragHandler>(hit);
  Node* selectable = NearestHandler<ISelectHandler>(hit);
  Dispatch<IPointerDownHandler>(pointer.downNode, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer.data); });
  SetSelected(selectable);
}

void EventSystem::Move(Pointer& pointer, Vector2 position) {
  pointer.data.delta = position - pointer.data.position;
  pointer.data.position = position;
  // A resting finger sends nothing and is not hit-tested again, so its hover node stays even if
  // the interface moves beneath it.
  if (pointer.data.delta == Vector2{}) return;
  Hover(pointer, Raycast(position));
  if (pointer.dragNode.Get() == nullptr) return;
  if (!pointer.data.dragging) {
    // Measured from the press point, not from the last position, so slow movement adds up. With a
    // threshold of 10, an offset of (6, 0) does nothing, and (6, 8), exactly 10 long, begins the
    // drag and also sends the first OnDrag.
    if ((position - pointer.data.pressPosition).Magnitude() < m_dragThreshold) return;
    pointer.data.dragging = true;
    Dispatch<IBeginDragHandler>(pointer.dragNode, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer.data); });
  }
  Dispatch<IDragHandler>(pointer.dragNode, [&](IDragHandler& h) { h.OnDrag(pointer.data); });
}

void EventSystem::Release(Pointer& pointer, Vector2 position, bool cancelled) {
  pointer.data.delta = position - pointer.data.position;
  pointer.data.position = position;
  // Goes to the node chosen for its down handler, so a node that handles only pointer-up is not
  // called.
  Dispatch<IPointerUpHandler>(pointer.downNode, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer.data); });
  // Compares click handlers and not the nodes hit, so pressing a button's label and lifting over
  // its background still clicks.
  if (!cancelled && !pointer.data.dragging && pointer.clickNode.Get() != nullptr &&
      NearestHandler<IPointerClickHandler>(Raycast(position)) == pointer.clickNode.Get()) {
    Dispatch<IPointerClickHandler>(pointer.clickNode,
                                   [&](IPointerClickHandler& h) { h.OnPointerClick(pointer.data); });
  }
  if (pointer.data.dragging) {
    Dispatch<IEndDragHandler>(pointer.dragNode, [&](IEndDragHandler& h) { h.OnEndDrag(pointer.data); });
    pointer.data.dragging = false;
  }
  // Without a new node, the hovered node and all its parents get their exit.
  Hover(pointer, nullptr);
  pointer.active = false;
}

}  // namespace coil::UI
