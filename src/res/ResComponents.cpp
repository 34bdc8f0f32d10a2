/*
 * Makes the manager known by name and the manifest readable, which ResManager needs before opening
 * packages.
 */
#include "res/ResComponents.h"

#include "engine/ComponentRegistry.h"
#include "res/PackageManifest.h"
#include "res/ResManager.h"

namespace coil {

void RegisterResComponents() {
  ComponentRegistry::Instance().Register<ResManager>("ResManager");
  PackageManifest::RegisterReader();
}

}  // namespace coil
