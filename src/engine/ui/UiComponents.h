#pragma once

namespace coil {

// Registers the minimal user-interface components ("UI.Text", "UI.Image")
// with the component registry. Idempotent; reading a node template does it
// too.
void RegisterUiComponents();

}  // namespace coil
