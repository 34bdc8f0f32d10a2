#pragma once

#include "engine/Handle.h"
#include "engine/Node.h"
#include "engine/math/Vector2.h"

namespace coil::UI {

// What the pointer event system tells a handler about one pointer (a finger;
// the host feeds the mouse as finger 0). Positions are screen pixels from the
// bottom left.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  // Movement since the previous frame.
  Vector2 delta;
  Vector2 pressPosition;
  // The node the pointer went down on (the graphic hit), and the node under
  // it now; null when none or destroyed.
  Handle<Node> pressNode;
  Handle<Node> hoverNode;
  bool dragging = false;
};

// Handler interfaces: a component on a node implements those it answers.
// An event goes to the nearest node, from the graphic hit up through its
// ancestors, that has a component implementing the event's interface, and to
// every such component on that node; enter and exit go to every node that
// the pointer enters or leaves.
class IPointerDownHandler {
public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};
class IPointerUpHandler {
public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};
// Up on the same handler that went down, without a drag in between.
class IPointerClickHandler {
public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};
class IPointerEnterHandler {
public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& event) = 0;
};
class IPointerExitHandler {
public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& event) = 0;
};
// Selection: a pointer going down selects the nearest selectable (a node
// with a select handler) and deselects the one before.
class ISelectHandler {
public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};
// Every frame while its node is selected.
class IUpdateSelectedHandler {
public:
  virtual ~IUpdateSelectedHandler() = default;
  virtual void OnUpdateSelected() = 0;
};
// A drag starts once a pressed pointer has moved the drag threshold.
class IBeginDragHandler {
public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& event) = 0;
};
class IDragHandler {
public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& event) = 0;
};
class IEndDragHandler {
public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& event) = 0;
};

}  // namespace coil::UI
