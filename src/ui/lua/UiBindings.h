#pragma once

namespace coil::Script {
class Binder;
}

namespace coil::Lua {

// The UI layer under Native: the widgets, and Halden.GameObjectExt, whose
// operations are also methods of Node (node:FindGO("a/b")); FindComp and FindCompInChild, which
// also find script components, come with the script host's bindings. Needs
// the engine bindings (Node, Component) first.
void BindUi(Script::Binder& b);

void BindGameObjectExt(Script::Binder& b);
// Joystick and JButton.
void BindJoystick(Script::Binder& b);
// ItemGroup with its enumerations.
void BindItemGroup(Script::Binder& b);
void BindSpriteAnimation(Script::Binder& b);
// TrackCamera and CameraLookAt.
void BindTrackCamera(Script::Binder& b);
// Components.ScrollList and Assets.Scripts.Components.ScrollListItem.
void BindScrollList(Script::Binder& b);
// Halden.UIEventListener and Halden.UIExtent, whose lookups are also methods of Node.
void BindUIEventListener(Script::Binder& b);
// Halden.GraphicExt, whose operations are also methods of UI.Graphic when
// the engine's UI layer is bound before.
void BindGraphicExt(Script::Binder& b);
// ButtonEffect, UIFocusHelper, ParticleMask and HorizontalGraphicTable.
void BindSmallWidgets(Script::Binder& b);

}  // namespace coil::Lua
