#pragma once

namespace coil::Snake {

// Registers the match's component classes ("Snake.GameCS", "Snake.SnakeCS",
// "Snake.ItemCS" and the visual components of RegisterVisualComponents) with
// the component registry. Idempotent.
void RegisterMatchComponents();

}  // namespace coil::Snake
