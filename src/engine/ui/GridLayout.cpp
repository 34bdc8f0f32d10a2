/*
 * Works out how many columns and rows the placed children need, then sets each child's anchors,
 * size and position to match its cell. SetLayout counts the children, asks GridSize for the shape
 * and turns a running index into a column and row. The counting and the placing must skip the same
 * children, or the shape would not fit the indices.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/ui/RectTransform.h"

namespace coil::UI {
namespace {

bool FiniteNonNegative(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y) && v.x >= 0.0f && v.y >= 0.0f; }

// n cells need only n - 1 gaps, so one spacing is added to the length before dividing: 320 with
// cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps rounding from losing a
// cell that fits exactly.
int Fit(float length, float cell, float spacing) {
  const float pitch = cell + spacing;
  // Written as a negation so that a NaN pitch is caught too; negative spacing can also bring the
  // pitch to zero or below.
  if (!(pitch > 0.0f) || !std::isfinite(length)) return 1;
  return std::max(1, static_cast<int>(std::floor((length + spacing + 0.001f) / pitch)));
}

int CountPlaced(const Node& node) {
  int count = 0;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    const Node& child = *node.Child(i);
    if (child.ActiveSelf() && RectTransform::Of(child) != nullptr) ++count;
  }
  return count;
}

}  // namespace

void GridLayout::SetCellSize(Vector2 size) {
  if (FiniteNonNegative(size)) m_cellSize = size;
}

// Unlike the cell size, spacing may be negative, which makes cells overlap.
void GridLayout::SetSpacing(Vector2 spacing) {
  if (std::isfinite(spacing.x) && std::isfinite(spacing.y)) m_spacing = spacing;
}

void GridLayout::GridSize(int count, int& columns, int& rows) const {
  const RectTransform* rect = RectTransform::Of(GetNode());
  const Vector2 size = rect != nullptr ? rect->Size() : Vector2{};
  const int n = std::max(count, 1);
  switch (m_constraint) {
    case Constraint::FixedColumnCount:
      columns = m_constraintCount;
      // Division rounded up: 7 children in 3 columns give 9 / 3 = 3 rows. The divisor is at least
      // 1 because SetConstraintCount keeps it so.
      rows = (n + columns - 1) / columns;
      return;
    case Constraint::FixedRowCount:
      rows = m_constraintCount;
      columns = (n + rows - 1) / rows;
      return;
    case Constraint::Flexible:
      if (m_startAxis == Axis::Horizontal) {
        columns = std::min(n, Fit(size.x - m_padding.left - m_padding.right, m_cellSize.x, m_spacing.x));
        rows = (n + columns - 1) / columns;
      } else {
        rows = std::min(n, Fit(size.y - m_padding.top - m_padding.bottom, m_cellSize.y, m_spacing.y));
        columns = (n + rows - 1) / rows;
      }
      return;
  }
}

void GridLayout::SetLayout() {
  Node& node = GetNode();
  const RectTransform* own = RectTransform::Of(node);
  if (own == nullptr) return;
  int columns = 1, rows = 1;
  GridSize(CountPlaced(node), columns, rows);
  // The top left of the node's rectangle, in the frame the top-left anchors
  // measure from.
  int index = 0;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    Node& child = *node.Child(i);
    RectTransform* rect = child.ActiveSelf() ? RectTransform::Of(child) : nullptr;
    // A skipped child does not advance the index, so the ones after it close the gap.
    if (rect == nullptr) continue;
    const int column = m_startAxis == Axis::Horizontal ? index % columns : index / rows;
    const int row = m_startAxis == Axis::Horizontal ? index / columns : index % rows;
    ++index;
    const float left = m_padding.left + static_cast<float>(column) * (m_cellSize.x + m_spacing.x);
    const float top = -m_padding.top - static_cast<float>(row) * (m_cellSize.y + m_spacing.y);
    const Vector2 pivot = rect->Pivot();
    // The anchored position places the pivot, and y grows upwards. In column 1, row 0, with cells
    // of 100, spacing 10 and no padding, a centred pivot lands at (160, -50).
    const Vector2 position{left + pivot.x * m_cellSize.x, top - (1.0f - pivot.y) * m_cellSize.y};
    const Vector2 topLeft{0.0f, 1.0f};
    // Each value is written only when it differs, so a settled grid calls no setters although this
    // runs every frame.
    if (!(rect->AnchorMin() == topLeft) || !(rect->AnchorMax() == topLeft)) rect->SetAnchors(topLeft, topLeft);
    if (!(rect->SizeDelta() == m_cellSize)) rect->SetSizeDelta(m_cellSize);
    if (!(rect->AnchoredPosition() == position)) rect->SetAnchoredPosition(position);
  }
}

}  // namespace coil::UI
