#pragma once

namespace coil::Script {
class Binder;
}

namespace coil::Lua {

// The engine classes that component scripts use from the start, under
// Native: Vector2, Vector3, Node, Component, Animator with its
// AnimatorStateInfo, the legacy Animation with its AnimationState, and the
// gesture detectors' event records (Native.Gesture.*).
void BindEngine(Script::Binder& b);

// The engine classes beyond the scene graph, under Native: the value types
// Color, Rect and Quaternion; the assets (Asset, Texture, Sprite, Font and
// the other loadable kinds); Camera, SpriteRenderer, Canvas, ParticleSystem
// and the UI layer (UI.RectTransform, the graphics, masks, canvas scalers, the
// event system, buttons, toggles, scroll views and bars, grid layouts); AudioSource and AudioListener; Time,
// Screen and Input; EngineLog; Tween with its enumerations; the in-app
// WebView; WebRequest and WebForm.
// Needs BindEngine first.
void BindEngineBasics(Script::Binder& b);

void BindVectors(Script::Binder& b);
void BindNode(Script::Binder& b);
void BindComponent(Script::Binder& b);
void BindAnimator(Script::Binder& b);
void BindLegacyAnimation(Script::Binder& b);
void BindGestureEvents(Script::Binder& b);
// The detectors, the gesture area and Gesture.GestureManager with the global touch filter.
void BindGesture(Script::Binder& b);
// UI.RichText with its runs; after the UI components (UI.Text).
void BindRichText(Script::Binder& b);

void BindEngineValueTypes(Script::Binder& b);
void BindAnimationCurve(Script::Binder& b);
void BindAssets(Script::Binder& b);
void BindCamera(Script::Binder& b);
void BindSpriteRenderer(Script::Binder& b);
void BindCanvas(Script::Binder& b);
void BindParticleSystem(Script::Binder& b);
void BindCollider2D(Script::Binder& b);
void BindTextureKinds(Script::Binder& b);
void BindDevice(Script::Binder& b);
void BindSceneLoading(Script::Binder& b);
void BindUiComponents(Script::Binder& b);
void BindSelectables(Script::Binder& b);
void BindScrollRect(Script::Binder& b);
void BindEntryWidgets(Script::Binder& b);
void BindAudio(Script::Binder& b);
void BindTime(Script::Binder& b);
void BindInput(Script::Binder& b);
void BindEngineLog(Script::Binder& b);
void BindTween(Script::Binder& b);
// The tween shortcuts of the UI (graphics, texts, scroll views) and of audio.
void BindUiAndAudioTweens(Script::Binder& b);
void BindAudioTweens(Script::Binder& b);
void BindWebView(Script::Binder& b);
void BindWebRequest(Script::Binder& b);

}  // namespace coil::Lua
