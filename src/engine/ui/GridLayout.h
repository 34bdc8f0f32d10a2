#pragma once

#include "engine/Component.h"
#include "engine/math/Vector2.h"

namespace coil::UI {

// Places the active children of its node in a grid of equal cells
// (registered as "UI.GridLayout"), in LateUpdate of every frame it is
// enabled, after every Update and task of the frame; SetLayout does it now.
// A disabled grid leaves the children where they are.
//
// Cells start at the top left corner of the node's rectangle, inset by the
// padding, one cell size plus spacing apart. The start axis is the way
// children fill: Horizontal fills a row, left to right, then the next row
// down; Vertical fills a column, top to bottom, then the next column. The
// constraint fixes the columns or rows, or (Flexible) fits as many as the
// rectangle holds, at least one. Each placed child gets anchors at the top
// left (0, 1), its cell's size as size delta, and the anchored position that
// puts its rectangle on its cell (for a pivot of (0, 1): the cell's top left).
// Children without a RectTransform are skipped.
class GridLayout : public Component {
public:
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  struct Padding {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
  };

  Vector2 CellSize() const { return m_cellSize; }
  void SetCellSize(Vector2 size);
  Vector2 Spacing() const { return m_spacing; }
  void SetSpacing(Vector2 spacing);
  Axis StartAxis() const { return m_startAxis; }
  void SetStartAxis(Axis axis) { m_startAxis = axis; }
  Constraint GetConstraint() const { return m_constraint; }
  void SetConstraint(Constraint constraint) { m_constraint = constraint; }
  // At least 1.
  int ConstraintCount() const { return m_constraintCount; }
  void SetConstraintCount(int count) { m_constraintCount = count > 0 ? count : 1; }
  const Padding& GetPadding() const { return m_padding; }
  void SetPadding(const Padding& padding) { m_padding = padding; }

  // Columns and rows for `count` children in the node's rectangle.
  void GridSize(int count, int& columns, int& rows) const;
  void SetLayout();

private:
  void LateUpdate() override { SetLayout(); }

  Vector2 m_cellSize{100.0f, 100.0f};
  Vector2 m_spacing;
  Axis m_startAxis = Axis::Horizontal;
  Constraint m_constraint = Constraint::Flexible;
  int m_constraintCount = 2;
  Padding m_padding;
};

}  // namespace coil::UI
