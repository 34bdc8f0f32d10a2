#pragma once

namespace coil::Script {
class Binder;
}

namespace coil::Lua {

// The engine classes beyond the scene graph, under Native: the value types
// Color, Rect and Quaternion; the assets (Asset, Texture, Sprite, Font and
// the other loadable kinds); Camera, SpriteRenderer, Canvas, UI.Text and
// UI.Image; Time, Screen and Input; EngineLog; Tween with its enumerations.
// Needs Vector2, Vector3, Node and Component bound first (BindEngine).
void BindEngineBasics(Script::Binder& b);

void BindEngineValueTypes(Script::Binder& b);
void BindAssets(Script::Binder& b);
void BindCamera(Script::Binder& b);
void BindRenderers(Script::Binder& b);
void BindUiComponents(Script::Binder& b);
void BindTimeAndInput(Script::Binder& b);
void BindEngineLog(Script::Binder& b);
void BindTween(Script::Binder& b);

}  // namespace coil::Lua
