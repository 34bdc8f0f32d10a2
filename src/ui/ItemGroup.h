#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Graphic.h"

namespace coil {

class Node;

// Spaces the children of its node evenly along one axis (registered as
// "ItemGroup"), when enabled and then every rendered frame unless
// onlyRunOnce. Children named divideName are separators when haveDivide:
// shown only between two real items. A child with a UI rectangle is placed
// by its anchored position, any other by its local position. Main thread only.
class ItemGroup : public Component {
public:
  static constexpr const char* kClassName = "ItemGroup";

  enum class ChildAlignType { XMiddleCenter = 0, XLeft = 1, XRight = 2, YMiddleCenter = 3, YTop = 4, YBottom = 5 };
  enum class ItemPosType { FixedGap = 0, FixedTotalSize = 1, FixedGraphic = 2 };

  ChildAlignType orderType = ChildAlignType::XLeft;
  bool cantianInactive = false;
  bool onlyRunOnce = false;
  ItemPosType posType = ItemPosType::FixedGap;
  float offset = 0.0f;
  float gap = 0.0f;
  float totalSize = 0.0f;
  bool haveDivide = false;
  std::string divideName;

  // The graphic whose rectangle gives the length for FixedGraphic.
  UI::Graphic* targetGraphic() const { return m_targetGraphic.Get(); }
  void setTargetGraphic(UI::Graphic* graphic) { m_targetGraphic = graphic; }

  void RefreshPos();

  void OnEnable() override { RefreshPos(); }
  void Update() override {
    if (!onlyRunOnce) RefreshPos();
  }

private:
  bool IsSeparator(const Node& node) const { return haveDivide && node.Name() == divideName; }
  float Step(std::size_t count) const;

  Handle<UI::Graphic> m_targetGraphic;
  // Reused every pass: steady state allocates nothing.
  std::vector<Node*> m_listed;
};

}  // namespace coil
