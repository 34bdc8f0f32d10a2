#pragma once

namespace coil {

// Registers the user-interface components with the component registry:
// "UI.RectTransform", "UI.Text", "UI.Image", "UI.RawImage", "UI.Mask",
// "UI.CanvasScaler", "UI.EventSystem", "UI.Button", "UI.Toggle",
// "UI.ToggleGroup", "UI.ScrollRect", "UI.Scrollbar", "UI.GridLayout".
// Idempotent; reading a node template does it too.
void RegisterUiComponents();

}  // namespace coil
