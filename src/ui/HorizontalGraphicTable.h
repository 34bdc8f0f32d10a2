#pragma once

#include "engine/Component.h"

namespace coil {

// Packs the graphics of its node's active children in a row at their
// natural sizes, gap apart (registered as "HorizontalGraphicTable"): from
// x 0 rightwards (Left, each pivot on its left edge) or leftwards (Right,
// pivot on the right edge), keeping each child's anchored y. Runs when
// enabled and then every rendered frame unless onlyRunOnce.
class HorizontalGraphicTable : public Component {
public:
  static constexpr const char* kClassName = "HorizontalGraphicTable";
  enum class ChildAlignType { Left = 0, Right = 1 };

  ChildAlignType orderType = ChildAlignType::Left;
  bool onlyRunOnce = false;
  float gap = 0.0f;

  void RefreshPos();

  void OnEnable() override { RefreshPos(); }
  void Update() override {
    if (!onlyRunOnce) RefreshPos();
  }
};

}  // namespace coil
