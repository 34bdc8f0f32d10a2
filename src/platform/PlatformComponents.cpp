/*
 * Enters Response and WebView in the shared component registry, each under its own kClassName
 * constant, in a single call.
 */
#include "platform/PlatformComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/webview/WebView.h"
#include "platform/Response.h"

namespace coil {

void RegisterPlatformComponents() {
  ComponentRegistry& registry = ComponentRegistry::Instance();
  registry.Register<Response>(Response::kClassName);
  registry.Register<WebView>(WebView::kClassName);
}

}  // namespace coil
