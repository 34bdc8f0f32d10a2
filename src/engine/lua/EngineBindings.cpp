/*
 * Sets the order in which the engine's bindings are registered, in two stages that the caller runs
 * one after the other.
 */
#include "engine/lua/EngineBindings.h"

namespace coil::Lua {

void BindEngine(Script::Binder& b) {
  BindVectors(b);
  BindNode(b);
  BindComponent(b);
  BindAnimator(b);
  BindLegacyAnimation(b);
  BindGestureEvents(b);
}

// Order matters within this list too: BindTween comes before the UI and audio shortcuts because
// functions such as MasterVolumeTo return a Tween.
void BindEngineBasics(Script::Binder& b) {
  BindEngineValueTypes(b);
  BindAnimationCurve(b);
  BindAssets(b);
  BindTextureKinds(b);
  BindCamera(b);
  BindGesture(b);
  BindSpriteRenderer(b);
  BindCanvas(b);
  BindParticleSystem(b);
  BindCollider2D(b);
  BindUiComponents(b);
  BindRichText(b);
  BindAudio(b);
  BindTime(b);
  BindDevice(b);
  BindInput(b);
  BindSceneLoading(b);
  BindEngineLog(b);
  BindTween(b);
  BindUiAndAudioTweens(b);
  BindWebView(b);
  BindWebRequest(b);
}

}  // namespace coil::Lua
