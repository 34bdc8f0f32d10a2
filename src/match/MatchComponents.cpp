/*
 * Ties each match component class to the string name it is registered under, after the visual
 * components have gone in through their own function.
 */
#include "match/MatchComponents.h"

#include "engine/ComponentRegistry.h"
#include "match/GameCS.h"
#include "match/ItemCS.h"
#include "match/SnakeCS.h"
#include "match/VisualComponents.h"

namespace coil::Snake {

void RegisterMatchComponents() {
  RegisterVisualComponents();
  ComponentRegistry& registry = ComponentRegistry::Instance();
  registry.Register<GameCS>("Snake.GameCS");
  registry.Register<SnakeCS>("Snake.SnakeCS");
  registry.Register<ItemCS>("Snake.ItemCS");
}

}  // namespace coil::Snake
