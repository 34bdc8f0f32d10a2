#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bind/LuaRef.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/assets/NodeTemplate.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiComponents.h"
#include "ui/ScrollList.h"
#include "ui/ScrollListDriver.h"
#include "ui/ScrollListItem.h"
#include "ui/WidgetComponents.h"

namespace coil::test {

// A scroll list in a viewport, without a canvas (world units are the UI's):
//
//   View     viewport rectangle, pivot at its top left, with the scroll view
//     Bar    a scroll bar (optional)
//     List   content: grid layout, driver and list; items from a template of
//            one rectangle with a ScrollListItem, pivot at its top left
struct ScrollListRig {
  struct Options {
    bool vertical = true;
    int across = 2;                // the grid's constraint count
    Vector2 cell{100.0f, 100.0f};
    Vector2 spacing{10.0f, 10.0f};
    Vector2 viewport{220.0f, 220.0f};
    bool scrollbar = false;
  };

  explicit ScrollListRig(const Options& options) {
    RegisterUiComponents();
    RegisterWidgetComponents();
    engine.MakeCurrent();
    view = engine.CreateNode("View");
    viewRect = view->AddComponent<UI::RectTransform>();
    viewRect->SetPivot({0.0f, 1.0f});
    viewRect->SetSizeDelta(options.viewport);
    if (options.scrollbar) {
      Node* barNode = engine.CreateNode("Bar", view);
      barNode->AddComponent<UI::RectTransform>();
      bar = barNode->AddComponent<UI::Scrollbar>();
    }
    content = engine.CreateNode("List", view);
    contentRect = content->AddComponent<UI::RectTransform>();
    // As a screen template places it: the content's top left (its pivot, for
    // a vertical list) on the viewport's top left.
    contentRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    contentRect->SetPivot(options.vertical ? Vector2{0.0f, 1.0f} : Vector2{0.0f, 0.0f});
    contentRect->SetAnchoredPosition({});
    grid = content->AddComponent<UI::GridLayout>();
    grid->SetCellSize(options.cell);
    grid->SetSpacing(options.spacing);
    grid->SetConstraintCount(options.across);
    grid->SetConstraint(options.vertical ? UI::GridLayout::Constraint::FixedColumnCount
                                         : UI::GridLayout::Constraint::FixedRowCount);
    grid->SetStartAxis(options.vertical ? UI::GridLayout::Axis::Horizontal : UI::GridLayout::Axis::Vertical);
    // The scroll view comes after the content exists, so it can hold it.
    scroll = view->AddComponent<UI::ScrollRect>();
    scroll->SetContent(contentRect);
    scroll->SetVertical(options.vertical);
    scroll->SetHorizontal(!options.vertical);
    scroll->SetMovementType(UI::ScrollRect::MovementType::Unrestricted);
    scroll->SetInertia(false);
    content->AddComponent<Components::Driver::ScrollListDriver>();
    list = content->AddComponent<Components::ScrollList>();
    list->SetItemRender(ItemTemplate(options.cell));
  }

  static std::shared_ptr<NodeTemplate> ItemTemplate(Vector2 cell) {
    NodeTemplate::NodeSpec root;
    root.name = "Row";
    root.components.push_back({"UI.RectTransform", true, [cell](Component& component) {
                                 auto& rect = static_cast<UI::RectTransform&>(component);
                                 rect.SetPivot({0.0f, 1.0f});
                                 rect.SetSizeDelta(cell);
                               }});
    root.components.push_back({"Assets.Scripts.Components.ScrollListItem", true, {}});
    return std::make_shared<NodeTemplate>("Row", std::vector<NodeTemplate::NodeSpec>{std::move(root)});
  }

  // n data objects (nil values: the list only counts and hands them on),
  // then the frame in which the pool is measured.
  void SetData(int n) {
    list->SetDataProvider(std::vector<Script::LuaRef>(static_cast<std::size_t>(n)));
    engine.RunFrame(kFrameSeconds);
  }

  // The data index each pooled item shows, in sibling order.
  std::vector<int> Indices() const {
    std::vector<int> indices;
    for (std::size_t i = 0; i < list->PooledCount(); ++i) {
      indices.push_back(list->PooledAt(i)->GetComponent<Components::ScrollList::Item>()->Index());
    }
    return indices;
  }
  float ItemY(std::size_t pooled) const { return list->PooledAt(pooled)->AnchoredPosition().y; }
  float ItemX(std::size_t pooled) const { return list->PooledAt(pooled)->AnchoredPosition().x; }
  // Moves the content to an offset from its home (the origin) along the list and raises the
  // scroll event once.
  void ScrollTo(float offset, bool vertical = true) {
    const Vector2 at = contentRect->AnchoredPosition();
    contentRect->SetAnchoredPosition(vertical ? Vector2{at.x, offset} : Vector2{-offset, at.y});
    list->OnScroll();
  }

  static constexpr double kFrameSeconds = 1.0 / 60.0;

  Engine engine;
  Node* view = nullptr;
  UI::RectTransform* viewRect = nullptr;
  Node* content = nullptr;
  UI::RectTransform* contentRect = nullptr;
  UI::GridLayout* grid = nullptr;
  UI::ScrollRect* scroll = nullptr;
  UI::Scrollbar* bar = nullptr;
  Components::ScrollList* list = nullptr;
};

}  // namespace coil::test
