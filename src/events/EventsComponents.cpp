/*
 * Makes MainComponent available from the component registry under its own kClassName.
 */
#include "events/EventsComponents.h"

#include "engine/ComponentRegistry.h"
#include "events/MainComponent.h"

namespace coil {

void RegisterEventsComponents() {
  ComponentRegistry::Instance().Register<MainComponent>(MainComponent::kClassName);
}

}  // namespace coil
