#pragma once

namespace coil {

// Registers the host bridge's component classes with the component registry:
// "Response" and the in-app web view, "WebView". Idempotent.
void RegisterPlatformComponents();

}  // namespace coil
