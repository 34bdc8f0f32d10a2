/*
 * Ties three diagnostics component types to the names the registry knows them by, taking each name
 * from the class's own kClassName.
 */
#include "diag/DiagComponents.h"

#include "diag/Console.h"
#include "diag/ServerConsole.h"
#include "diag/ShowFPS.h"
#include "engine/ComponentRegistry.h"

namespace coil::Halden {

void RegisterDiagComponents() {
  ComponentRegistry& registry = ComponentRegistry::Instance();
  registry.Register<Console>(Console::kClassName);
  registry.Register<ShowFPS>(ShowFPS::kClassName);
  registry.Register<ServerConsole>(ServerConsole::kClassName);
}

}  // namespace coil::Halden
