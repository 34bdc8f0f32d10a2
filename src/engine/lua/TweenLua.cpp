#include <stdexcept>
#include <string>
#include <string_view>

#include "bind/Bind.h"
#include "engine/lua/EngineBindings.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace coil::Lua {
namespace {

void BindEase(Script::Binder& b) {
  auto eases = b.Enum<Ease>("Ease", "Easing curves of tweens; each is exactly 0 at the start and 1 at the end.");
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease ease = static_cast<Ease>(i);
    eases.Value(std::string(EaseName(ease)), ease, "The " + std::string(EaseName(ease)) + " curve.");
  }
  b.Enum<LoopType>("LoopType", "How the later loops of a tween play.")
      .Value("Restart", LoopType::Restart, "Again from the start.")
      .Value("Yoyo", LoopType::Yoyo, "Alternately backwards and forwards.");
}

Tween& SetEaseByName(Tween& tween, std::string_view name) {
  Ease ease = Ease::Linear;
  if (!EaseFromName(name, ease)) throw std::invalid_argument("unknown ease '" + std::string(name) + "'");
  return tween.SetEase(ease);
}

}  // namespace

void BindTween(Script::Binder& b) {
  BindEase(b);
  b.Value<Tween>("Tween",
                 "A handle to a running tween; once it completes, is killed or loses its target every call does "
                 "nothing. The setters return the tween, so they chain.")
      .Property("isAlive", &Tween::IsAlive, "Not completed, not killed and its target not destroyed.")
      .Property("isPlaying", &Tween::IsPlaying, "Alive and not paused.")
      .Method("Kill", &Tween::Kill, "Stops the tween; with true it first jumps to its end and completes.")
      .Method(
          "Kill", [](Tween& tween) { tween.Kill(); }, "Stops the tween where it is.")
      .Method("Complete", &Tween::Complete, "Jumps to the end and completes.")
      .Method("Pause", &Tween::Pause, "Pauses the tween.")
      .Method("Play", &Tween::Play, "Resumes a paused tween.")
      .Method("SetEase", &Tween::SetEase, "The easing curve (Ease).")
      .Method("SetEase", &SetEaseByName, "The easing curve by name (\"OutQuad\").")
      .Method("SetDelay", &Tween::SetDelay, "Seconds before the tween starts.")
      .Method("SetLoops", &Tween::SetLoops, "Plays: 1 once, negative endlessly; LoopType.Restart or Yoyo.")
      .Method(
          "SetLoops", [](Tween& tween, int loops) -> Tween& { return tween.SetLoops(loops); },
          "Plays, each from the start: 1 once, negative endlessly.")
      .Method("SetIgnoreTimeScale", &Tween::SetIgnoreTimeScale, "Advances with real time instead of game time.")
      .Method("OnComplete", &Tween::OnComplete, "Calls the function once when the tween completes (nil: none).")
      .Method("OnUpdate", &Tween::OnUpdate, "Calls the function after every frame's new value (nil: none).")
      .Property("duration", &Tween::Duration, "Seconds of one play.")
      .Property("delay", &Tween::Delay, "Seconds of delay left.")
      .Property("elapsed", &Tween::Elapsed, "Seconds played since the delay ended, all loops together.")
      .Property("completedLoops", &Tween::CompletedLoops, "Loops played to their end.")
      .Property("loops", &Tween::Loops, "The number of plays.");
}

}  // namespace coil::Lua
