/*
 * Ties the user-interface component types to the names under which the component registry knows
 * them.
 */
#include "engine/ui/UiComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace coil {

void RegisterUiComponents() {
  ComponentRegistry& registry = ComponentRegistry::Instance();
  registry.Register<UI::Text>("UI.Text");
  registry.Register<UI::Image>("UI.Image");
}

}  // namespace coil
