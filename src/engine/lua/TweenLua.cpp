#include <stdexcept>
#include <string>
#include <string_view>

#include "bind/Bind.h"
#include "engine/lua/EngineBindings.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/Tweens.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"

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
      .Value("Yoyo", LoopType::Yoyo, "Alternately backwards and forwards.")
      .Value("Incremental", LoopType::Incremental,
             "Each loop carries on from the end of the one before (moves, scales, colours, numbers).");
  b.Enum<PathType>("PathType", "How a path tween joins its points.")
      .Value("Linear", PathType::Linear, "Straight lines from point to point.")
      .Value("CatmullRom", PathType::CatmullRom, "A smooth curve through every point.");
  b.Enum<RotateMode>("RotateMode", "How a rotation tween turns.")
      .Value("Fast", RotateMode::Fast, "The shortest way to the end rotation.")
      .Value("FastBeyond360", RotateMode::FastBeyond360,
             "Through the Euler angles from the start's to the given ones, full turns included.");
  b.Enum<TweenSpace>("TweenSpace", "Whether a node tween drives the world or the local value.")
      .Value("World", TweenSpace::World, "The world position.")
      .Value("Local", TweenSpace::Local, "The position relative to the parent.");
}

// Script-facing classes with static members only; their C++ types are tags.
struct TweensClass {};
struct TweenSettingsClass {};

// The current engine's settings; defaults (and writes ignored) without an engine.
TweenSettings CurrentSettings() {
  TweenManager* manager = TweenManager::Current();
  return manager != nullptr ? manager->Settings() : TweenSettings{};
}

void BindTweenSettings(Script::Binder& b) {
  b.Class<TweenSettingsClass>("TweenSettings", "What every tween made from now on starts with.")
      .StaticProperty(
          "defaultEase", [] { return CurrentSettings().defaultEase; },
          [](Ease ease) {
            if (TweenManager* manager = TweenManager::Current()) manager->Settings().defaultEase = ease;
          },
          "The easing curve of new tweens (Ease.Linear at first).")
      .StaticProperty(
          "defaultIgnoreTimeScale", [] { return CurrentSettings().defaultIgnoreTimeScale; },
          [](bool ignore) {
            if (TweenManager* manager = TweenManager::Current()) manager->Settings().defaultIgnoreTimeScale = ignore;
          },
          "Whether new tweens advance with real time (false at first).")
      .StaticProperty(
          "timeScale",
          [] {
            TweenManager* manager = TweenManager::Current();
            return manager != nullptr ? manager->TimeScale() : 1.0f;
          },
          [](float scale) {
            if (TweenManager* manager = TweenManager::Current()) manager->SetTimeScale(scale);
          },
          "Multiplies the time of every tween, on top of its own (1 at first; 0 holds them all).")
      .StaticProperty(
          "aliveCount", [] {
            TweenManager* manager = TweenManager::Current();
            return manager != nullptr ? static_cast<int>(manager->AliveCount()) : 0;
          },
          "Tweens alive now.");
}

// The shortcuts that make tweens, as static members of "Tweens".
void BindTweenShortcuts(Script::Binder& b) {
  b.Class<TweensClass>("Tweens", "Shortcuts that start tweens; each answers the Tween (a dead one when no engine runs).")
      .Static(
          "MoveTo", [](Node& node, const Vector3& to, float duration) { return Tweens::MoveTo(node, to, duration); },
          "Moves the node's world position to the point.")
      .Static(
          "MoveTo",
          [](Node& node, const Vector3& to, float duration, TweenSpace space) {
            return Tweens::MoveTo(node, to, duration, space);
          },
          "Moves the node's world or local position (TweenSpace) to the point.")
      .Static(
          "PathTo",
          [](Node& node, const std::vector<Vector3>& points, float duration) {
            return Tweens::PathTo(node, points, duration);
          },
          "Moves the node along a Catmull-Rom curve through the world points, at constant speed.")
      .Static(
          "PathTo",
          [](Node& node, const std::vector<Vector3>& points, float duration, TweenSpace space) {
            return Tweens::PathTo(node, points, duration, space);
          },
          "Moves the node along a curve through world or local points (TweenSpace).")
      .Static(
          "PathTo",
          [](Node& node, const std::vector<Vector3>& points, float duration, TweenSpace space, PathType type,
             bool closed) { return Tweens::PathTo(node, points, duration, space, type, closed); },
          "Moves the node along a curve or straight lines (PathType) through the points; closed: back to the "
          "first.")
      .Static(
          "LookAt",
          [](Node& node, const Vector3& point, float duration) { return Tweens::LookAt(node, point, duration); },
          "Turns the node's forward (+z) towards the world point, up towards +y.")
      .Static(
          "LookAt",
          [](Node& node, const Vector3& point, float duration, const Vector3& up) {
            return Tweens::LookAt(node, point, duration, up);
          },
          "Turns the node towards the world point, up towards the given direction.")
      .Static("ScaleTo", &Tweens::ScaleTo, "Changes the node's local scale.")
      .Static("RotateTo", &Tweens::RotateTo,
              "Turns the node's world rotation to the Euler angles in degrees (RotateMode: the shortest way, or "
              "through the angles).")
      .Static(
          "RotateTo",
          [](Node& node, const Vector3& euler, float duration) { return Tweens::RotateTo(node, euler, duration); },
          "Turns the node's world rotation the shortest way to the Euler angles in degrees.")
      .Static(
          "PunchPosition",
          [](Node& node, const Vector3& punch, float duration, int vibrato) {
            return Tweens::PunchPosition(node, punch, duration, vibrato);
          },
          "Knocks the local position by punch and swings back to it, vibrato half swings.")
      .Static(
          "PunchPosition",
          [](Node& node, const Vector3& punch, float duration) { return Tweens::PunchPosition(node, punch, duration); },
          "Knocks the local position by punch and swings back to it, 10 half swings.")
      .Static(
          "PunchScale",
          [](Node& node, const Vector3& punch, float duration, int vibrato) {
            return Tweens::PunchScale(node, punch, duration, vibrato);
          },
          "Knocks the local scale by punch and swings back to it, vibrato half swings.")
      .Static(
          "PunchScale",
          [](Node& node, const Vector3& punch, float duration) { return Tweens::PunchScale(node, punch, duration); },
          "Knocks the local scale by punch and swings back to it, 10 half swings.")
      .Static("ColorTo", static_cast<Tween (*)(SpriteRenderer&, const Color&, float)>(&Tweens::ColorTo),
              "Changes a sprite renderer's colour, alpha included.")
      .Static(
          "ColorTo",
          [](ColorGetter getter, ColorSetter setter, const Color& to, float duration) {
            return Tweens::ColorTo(std::move(getter), std::move(setter), to, duration);
          },
          "Drives any colour through getter() -> Color and setter(Color).")
      .Static("FadeTo", &Tweens::FadeTo, "Changes a sprite renderer's alpha alone.")
      .Static(
          "FloatTo",
          [](FloatGetter getter, FloatSetter setter, float to, float duration) {
            return Tweens::FloatTo(std::move(getter), std::move(setter), to, duration);
          },
          "Drives any number through getter() -> number and setter(number).")
      .Static(
          "FloatTo",
          [](FloatGetter getter, FloatSetter setter, float to, float duration, Node& target) {
            return Tweens::FloatTo(std::move(getter), std::move(setter), to, duration, &target);
          },
          "Drives any number; the tween dies with the target node.")
      .Static(
          "FloatTo",
          [](FloatGetter getter, FloatSetter setter, float to, float duration, Component& target) {
            return Tweens::FloatTo(std::move(getter), std::move(setter), to, duration, &target);
          },
          "Drives any number; the tween dies with the target component.")
      .Static(
          "BlendableColorTo",
          [](ColorGetter getter, ColorSetter setter, const Color& to, float duration) {
            return Tweens::BlendableColorTo(std::move(getter), std::move(setter), to, duration);
          },
          "Adds its change to the colour each frame, so that several such tweens add up.")
      .Static(
          "KillAll", [](Node& target, bool complete) { return Tweens::KillAll(target, complete); },
          "Kills every tween of the node (with true: completing them first); how many.")
      .Static(
          "KillAll", [](Component& target, bool complete) { return Tweens::KillAll(target, complete); },
          "Kills every tween of the component; how many.")
      .Static(
          "KillAll", [](Node& target) { return Tweens::KillAll(target); }, "Kills every tween of the node where it is.")
      .Static(
          "KillAll", [](Component& target) { return Tweens::KillAll(target); },
          "Kills every tween of the component where it is.")
      .Static(
          "KillById", [](const std::string& id, bool complete) { return Tweens::KillById(id, complete); },
          "Kills every tween with that id (with true: completing them first); how many.")
      .Static(
          "KillById", [](const std::string& id) { return Tweens::KillById(id); },
          "Kills every tween with that id where it is; how many.");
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
      .Method("Goto", &Tween::Goto,
              "Jumps to so many seconds played (all loops, delay skipped); at the end it completes.")
      .Method("Rewind", &Tween::Rewind, "Back to its start value, paused.")
      .Method("SetEase", &Tween::SetEase, "The easing curve (Ease).")
      .Method("SetEase", &SetEaseByName, "The easing curve by name (\"OutQuad\").")
      .Method("SetDelay", &Tween::SetDelay, "Seconds before the tween starts.")
      .Method("SetLoops", &Tween::SetLoops, "Plays: 1 once, negative endlessly; LoopType.Restart, Yoyo or Incremental.")
      .Method(
          "SetLoops", [](Tween& tween, int loops) -> Tween& { return tween.SetLoops(loops); },
          "Plays, each from the start: 1 once, negative endlessly.")
      .Method("SetIgnoreTimeScale", &Tween::SetIgnoreTimeScale, "Advances with real time instead of game time.")
      .Method("SetTimeScale", &Tween::SetTimeScale, "Multiplies the time it advances by, delay included (0 or more).")
      .Method("SetRelative", &Tween::SetRelative,
              "The end value counts from the start value (moves, scales, colours, numbers).")
      .Method(
          "SetRelative", [](Tween& tween) -> Tween& { return tween.SetRelative(); },
          "The end value counts from the start value.")
      .Method("SetLookAhead", &Tween::SetLookAhead,
              "Path tweens: faces the point that fraction of the path ahead, up towards the direction.")
      .Method(
          "SetLookAhead", [](Tween& tween, float fraction) -> Tween& { return tween.SetLookAhead(fraction); },
          "Path tweens: faces the point that fraction of the path ahead, up towards +y.")
      .Method("SetSpeedBased", &Tween::SetSpeedBased,
              "The duration given is a speed in units per second (moves, paths, scales, numbers).")
      .Method(
          "SetSpeedBased", [](Tween& tween) -> Tween& { return tween.SetSpeedBased(); },
          "The duration given is a speed in units per second.")
      .Method("From", &Tween::From, "Plays from the given value to the one the target has at the start.")
      .Method(
          "SetId", [](Tween& tween, const std::string& id) -> Tween& { return tween.SetId(id); },
          "A name that Tweens.KillById finds the tween by.")
      .Method("OnComplete", &Tween::OnComplete, "Calls the function once when the tween completes (nil: none).")
      .Method("OnUpdate", &Tween::OnUpdate, "Calls the function after every frame's new value (nil: none).")
      .Property("duration", &Tween::Duration, "Seconds of one play.")
      .Property("delay", &Tween::Delay, "Seconds of delay left.")
      .Property("elapsed", &Tween::Elapsed, "Seconds played since the delay ended, all loops together.")
      .Property("completedLoops", &Tween::CompletedLoops, "Loops played to their end.")
      .Property("loops", &Tween::Loops, "The number of plays.")
      .Property("timeScale", &Tween::TimeScale, "What the time it advances by is multiplied by.")
      .Property("id", &Tween::Id, "Its id (empty: none).");
  BindTweenShortcuts(b);
  BindTweenSettings(b);
  b.Class<TweenSequence>("TweenSequence",
                         "Tweens on one time line from when the sequence is made; each added tween is delayed to its "
                         "place. The adders return the sequence, so they chain.")
      .Constructor<>("An empty sequence of the current engine.")
      .Method("Append", &TweenSequence::Append, "Places the tween after everything added so far.")
      .Method("Join", &TweenSequence::Join, "Places the tween at the start of the one added last.")
      .Method("Insert", &TweenSequence::Insert, "Places the tween at so many seconds from the start.")
      .Method("AppendInterval", &TweenSequence::AppendInterval, "Adds a pause at the end.")
      .Method("AppendCallback", &TweenSequence::AppendCallback, "Calls the function when the time line gets there.")
      .Method("InsertCallback", &TweenSequence::InsertCallback, "Calls the function at so many seconds from the start.")
      .Method("OnComplete", &TweenSequence::OnComplete, "Calls the function once at the end of the time line (nil: none).")
      .Method("Kill", &TweenSequence::Kill, "Stops every tween; with true each first jumps to its end.")
      .Method(
          "Kill", [](TweenSequence& sequence) { sequence.Kill(); }, "Stops every tween where it is.")
      .Method("Pause", &TweenSequence::Pause, "Pauses every tween.")
      .Method("Play", &TweenSequence::Play, "Resumes every tween.")
      .Property("isAlive", &TweenSequence::IsAlive, "Not at its end and not killed.")
      .Property("duration", &TweenSequence::Duration, "Seconds of the time line.")
      .Property("elapsed", &TweenSequence::Elapsed, "Seconds of it played.");
}

}  // namespace coil::Lua
