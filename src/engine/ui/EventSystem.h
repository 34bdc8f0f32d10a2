#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/ui/PointerEvents.h"

namespace coil {
class Canvas;
}

namespace coil::UI {

// Turns the touch list into pointer events for the user interface
// (registered as "UI.EventSystem"; one in a scene). Every rendered frame, in
// its Update, each touch is hit-tested against the graphics of every active
// canvas in reverse drawing order, so the graphic drawn on top is hit first;
// only graphics with their hit-test flag on, on nodes with a RectTransform,
// count, and masks stop hits outside them. Then, per finger:
//
//   began    enter (the nodes under it), down, selection of the nearest
//            selectable (deselecting the previous one);
//   moved    enter and exit as the node under it changes; once it has moved
//            DragThreshold pixels from where it went down, begin-drag on the
//            nearest drag handler, then drag at every move;
//   ended    up on the node that took the down; click when the finger lifts
//            over the same click handler it went down on and no drag began;
//            end-drag; exit;
//   cancelled  up, end-drag and exit, never a click.
//
// After the touches, the selected node gets update-selected. A finger whose
// touch disappears from the list without ending counts as cancelled, and so
// does every finger when the event system is disabled.
class EventSystem : public Component {
public:
  static constexpr float kDefaultDragThreshold = 10.0f;

  float DragThreshold() const { return m_dragThreshold; }
  void SetDragThreshold(float pixels) {
    if (pixels >= 0.0f) m_dragThreshold = pixels;
  }
  Node* Selected() const { return m_selected.Get(); }
  // Deselects the previous node and selects node (null: none).
  void SetSelected(Node* node);
  // The node of the topmost hit-testable graphic at a screen point; null for none.
  Node* Raycast(Vector2 screen);
  // Whether a finger is down on node or a node below it.
  bool IsPointerOver(const Node& node) const;

private:
  struct Pointer {
    bool active = false;
    bool seen = false;
    PointerEventData data;
    Handle<Node> downNode;
    Handle<Node> clickNode;
    Handle<Node> dragNode;
  };

  void Update() override;
  void OnDisable() override;

  Pointer* FindPointer(int fingerId);
  void Press(Pointer& pointer, Vector2 position);
  void Move(Pointer& pointer, Vector2 position);
  void Release(Pointer& pointer, Vector2 position, bool cancelled);
  void Hover(Pointer& pointer, Node* node);
  Node* RaycastSubtree(const Node& node, const Vector3& world, bool isRoot) const;

  float m_dragThreshold = kDefaultDragThreshold;
  Handle<Node> m_selected;
  std::array<Pointer, Input::kMaxTouches> m_pointers{};
  std::vector<Canvas*> m_canvases;
};

}  // namespace coil::UI
