/*
 * Gives scripts the static classes Tweens, CameraTweens, MaterialTweens and TweenSettings. Their
 * functions forward to the C++ functions of the same names or to the current TweenManager, which
 * is looked up on each call, so nothing here holds on to an engine. Starting a tween returns its
 * handle; controlling tweens selects them by node, component or id and answers how many. Several
 * names are registered more than once with different arguments. The settings act on tweens made
 * later, while the manager's time scale acts on those already running too.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bind/Bind.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "engine/lua/TweenBindings.h"
#include "engine/Material.h"
#include "engine/tween/CameraTweens.h"
#include "engine/tween/MaterialTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/Tweens.h"

namespace coil::Lua {
namespace {

// Script-facing classes with static members only; their C++ types are tags.
struct TweensClass {};
// An empty tag, not to be confused with TweenSettings, the struct that holds the actual values and
// is returned by CurrentSettings.
struct TweenSettingsClass {};
struct CameraTweensClass {};
struct MaterialTweensClass {};

// The current engine's settings; defaults (and writes ignored) without an engine.
TweenSettings CurrentSettings() {
  // The result is a copy, good for reading only. The setters below go to manager->Settings()
  // themselves, because a change made to this copy would be lost.
  TweenManager* manager = TweenManager::Current();
  return manager != nullptr ? manager->Settings() : TweenSettings{};
}

// Five of the properties read a field through CurrentSettings. timeScale and aliveCount are not
// fields of the settings and ask the manager itself.
void BindTweenSettings(Script::Binder& b) {
  b.Class<TweenSettingsClass>("TweenSettings", "What every tween made from now on starts with.")
      .StaticProperty(
          "defaultEase", [] { return CurrentSettings().defaultEase; },
          [](Ease ease) {
            // Looks the manager up at the moment of the write and assigns through the reference
            // that Settings() returns, so the change lands in the live settings. The four setters
            // after this one for the other fields work the same way.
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
          "defaultUpdateType", [] { return CurrentSettings().defaultUpdateType; },
          [](UpdateType type) {
            if (TweenManager* manager = TweenManager::Current()) manager->Settings().defaultUpdateType = type;
          },
          "The pass that advances new tweens (UpdateType.Normal at first).")
      .StaticProperty(
          "defaultLoopType", [] { return CurrentSettings().defaultLoopType; },
          [](LoopType type) {
            // Decides what the one-argument Tween.SetLoops does; the form with a LoopType does not
            // depend on it.
            if (TweenManager* manager = TweenManager::Current()) manager->Settings().defaultLoopType = type;
          },
          "The loop type of SetLoops without one (LoopType.Restart at first).")
      .StaticProperty(
          "logBehaviour", [] { return CurrentSettings().logBehaviour; },
          [](LogBehaviour behaviour) {
            if (TweenManager* manager = TweenManager::Current()) manager->Settings().logBehaviour = behaviour;
          },
          "What the tween library logs (LogBehaviour.Default at first).")
      .StaticProperty(
          "timeScale",
          [] {
            // Without an engine the answer is 1, the factor that changes nothing, so a script that
            // multiplies by it still gets a usable number.
            TweenManager* manager = TweenManager::Current();
            return manager != nullptr ? manager->TimeScale() : 1.0f;
          },
          [](float scale) {
            // This factor comes on top of each tween's own: with 0.5 here and 2 on the tween, the
            // tween runs at its normal speed. The value is handed over without a check.
            if (TweenManager* manager = TweenManager::Current()) manager->SetTimeScale(scale);
          },
          "Multiplies the time of every tween, on top of its own (1 at first; 0 holds them all).")
      .StaticProperty(
          "aliveCount", [] {
            // The count is cast to int for the script, and is 0 when there is no manager.
            TweenManager* manager = TweenManager::Current();
            return manager != nullptr ? static_cast<int>(manager->AliveCount()) : 0;
          },
          "Tweens alive now.");
}

// A short name for the lookup, used by the counts and ManualUpdate below. It can return null, so
// each caller tests the result before using it.
TweenManager* Current() { return TweenManager::Current(); }

// Tweens.<control>(target or id, ...): the same control by node, component or id.
template <class Extra, class... Arg>
void BindControl(Script::ClassBuilder<TweensClass>& tweens, const std::string& name, TweenControl control,
                 const std::string& summary) {
  // The argument names for the script, one list for the forms that take a node or component and
  // one for the form that takes an id. They have to match the lambdas' parameters in number and
  // order.
  Script::Params byTarget{"target"};
  Script::Params byId{"id"};
  // Arg is empty for the controls without a time and a single float for Goto. In the second case
  // the lists become target, seconds and id, seconds, in step with the extra lambda parameter that
  // Arg adds.
  if constexpr (sizeof...(Arg) > 0) {
    byTarget.names.emplace_back("seconds");
    byId.names.emplace_back("seconds");
  }
  tweens
      .Static(
          name, [control](Node& target, Arg... arg) { return Tweens::Control(control, target, Extra{}(arg...)); },
          summary + " every tween of the node; how many.", byTarget)
      .Static(
          name,
          [control](Component& target, Arg... arg) { return Tweens::Control(control, target, Extra{}(arg...)); },
          summary + " every tween of the component; how many.", byTarget)
      .Static(
          name,
          [control](const std::string& id, Arg... arg) { return Tweens::Control(control, id, Extra{}(arg...)); },
          summary + " every tween with the id; how many.", byId);
}

// Stands in for the time where a control has none: Tweens::Control wants a number for each call,
// and this supplies 0.
struct NoSeconds {
  float operator()() const { return 0.0f; }
};
// Passes the script's number through unchanged; used with an Arg of float, which gives the lambdas
// the parameter it reads.
struct GivenSeconds {
  float operator()(float seconds) const { return seconds; }
};

// Takes the builder by reference, so the controls join the same Tweens class as the shortcuts
// added by its caller.
void BindTweenControls(Script::ClassBuilder<TweensClass>& tweens) {
  // The last argument is the opening verb of the summaries, so this one reads "Pauses every tween
  // of the node; how many.". Keep it a verb that fits before "every tween".
  BindControl<NoSeconds>(tweens, "Pause", TweenControl::Pause, "Pauses");
  BindControl<NoSeconds>(tweens, "Play", TweenControl::Play, "Resumes");
  BindControl<NoSeconds>(tweens, "Restart", TweenControl::Restart, "Restarts");
  BindControl<NoSeconds>(tweens, "Rewind", TweenControl::Rewind, "Rewinds");
  BindControl<NoSeconds>(tweens, "Complete", TweenControl::Complete, "Completes");
  BindControl<NoSeconds>(tweens, "Kill", TweenControl::Kill, "Kills");
  // The explicit float fills the Arg pack, so the script's form is Goto(target, seconds):
  // Goto(node, 2.5) ends in Tweens::Control with TweenControl::Goto, the node and 2.5. The six
  // calls above leave the pack empty.
  BindControl<GivenSeconds, float>(tweens, "Goto", TweenControl::Goto, "Sends to so many seconds played");
  // Control is for scripts that choose the action at run time. Its seconds parameter is not
  // optional here, so a call for Pause has to pass a number as well. The IsTweening forms without
  // playing count a paused tween as alive; passing true leaves paused ones out.
  tweens
      .Static(
          "Control",
          [](TweenControl control, Node& target, float seconds) { return Tweens::Control(control, target, seconds); },
          "Does the TweenControl to every tween of the node (seconds: for Goto); how many.",
          Script::Params{"control", "target", "seconds"})
      .Static(
          "Control",
          [](TweenControl control, const std::string& id, float seconds) {
            return Tweens::Control(control, id, seconds);
          },
          "Does the TweenControl to every tween with the id; how many.", Script::Params{"control", "id", "seconds"})
      .Static(
          "IsTweening", [](Node& target) { return Tweens::IsTweening(target); },
          "Whether a tween of the node is alive.", Script::Params{"target"})
      .Static(
          "IsTweening", [](Node& target, bool playing) { return Tweens::IsTweening(target, playing); },
          "Whether a tween of the node is alive (with true: and not paused).", Script::Params{"target", "playing"})
      .Static(
          "IsTweening", [](Component& target) { return Tweens::IsTweening(target); },
          "Whether a tween of the component is alive.", Script::Params{"target"})
      .Static(
          "IsTweening", [](const std::string& id) { return Tweens::IsTweening(id); },
          "Whether a tween with the id is alive.", Script::Params{"id"})
      .Static(
          "IsTweening", [](const std::string& id, bool playing) { return Tweens::IsTweening(id, playing); },
          "Whether a tween with the id is alive (with true: and not paused).", Script::Params{"id", "playing"})
      .Static(
          "PlayingCount", [] { return Current() != nullptr ? Current()->PlayingCount() : 0; },
          "Tweens playing, those inside sequences not counted.")
      .Static(
          "PausedCount", [] { return Current() != nullptr ? Current()->PausedCount() : 0; },
          "Tweens paused, those inside sequences not counted.")
      .Static(
          "ManualUpdate",
          [](float delta) {
            // One number serves as both deltas, so tweens that ignore the time scale advance as
            // far as the others. Without a manager the call does nothing.
            if (TweenManager* manager = Current()) manager->ManualUpdate(delta, delta);
          },
          "Advances the tweens of UpdateType.Manual by so many seconds.", Script::Params{"delta"})
      .Static(
          "ManualUpdate",
          [](float delta, float unscaledDelta) {
            // The first number drives tweens on game time, the second those on real time:
            // ManualUpdate(0.5, 1) moves the former by half a second and the latter by a whole
            // one. Swapping them compiles without complaint, as both are floats.
            if (TweenManager* manager = Current()) manager->ManualUpdate(delta, unscaledDelta);
          },
          "Advances the manual tweens: by unscaledDelta those that ignore the time scale.",
          Script::Params{"delta", "unscaledDelta"});
}

// Registers one kind of shake in three lengths of argument list, so that position, rotation and
// scale do not repeat the same lambdas. The function passed in must have exactly this signature.
// The text in what is set into the summaries and should read well after "the".
void BindShakes(Script::ClassBuilder<TweensClass>& tweens, const std::string& name,
                Tween (*shake)(Node&, float, const Vector3&, int, float, bool, ShakeRandomness, std::uint32_t),
                const std::string& what) {
  // The forms take 3, 6 and 8 arguments and are told apart by that. Each lambda copies the
  // function pointer, which stays valid because it points to a static function.
  tweens
      .Static(
          name,
          [shake](Node& node, float duration, const Vector3& strength) {
            // A pointer to a function carries no default arguments, so all eight have to be
            // written out. The "10 swings" in the summary below is plain text: change it together
            // with kDefaultVibrato.
            return shake(node, duration, strength, TweenManager::kDefaultVibrato, TweenManager::kDefaultRandomness,
                         true, ShakeRandomness::Full, 0);
          },
          "Shakes the node's " + what + " about where it is, 10 swings a second, fading out.",
          Script::Params{"node", "duration", "strength"})
      .Static(
          name,
          [shake](Node& node, float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
            // The mode and the seed stay fixed at Full and 0; a script that wants to choose them
            // needs the eight-argument form.
            return shake(node, duration, strength, vibrato, randomness, fadeOut, ShakeRandomness::Full, 0);
          },
          "Shakes the " + what + ": vibrato swings a second, each off half a turn by up to randomness degrees.",
          Script::Params{"node", "duration", "strength", "vibrato", "randomness", "fadeOut"})
      .Static(
          name,
          [shake](Node& node, float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut,
                  ShakeRandomness mode, int seed) {
            // Scripts pass the seed as an int and the cast wraps negative values modulo 2^32, so
            // -1 becomes 4294967295 and is a seed like others. 0 stays 0 and asks for the engine's
            // own next seed.
            return shake(node, duration, strength, vibrato, randomness, fadeOut, mode,
                         static_cast<std::uint32_t>(seed));
          },
          "Shakes the " + what + " with a ShakeRandomness and a seed (0: the next of the engine's own).",
          Script::Params{"node", "duration", "strength", "vibrato", "randomness", "fadeOut", "mode", "seed"});
}

// The shortcuts that make tweens, as static members of "Tweens".
void BindTweenShortcuts(Script::Binder& b) {
  // The builder is kept in a named variable because it is passed by reference to the helpers and
  // then extended by the long chain below; they all add to one script class.
  auto tweens =
      b.Class<TweensClass>("Tweens", "Shortcuts that start tweens; each answers the Tween (a dead one when no engine runs).");
  BindTweenControls(tweens);
  // The text is set into the summary, which becomes "Shakes the node's local position about where
  // it is, 10 swings a second, fading out.".
  BindShakes(tweens, "ShakePosition", &Tweens::ShakePosition, "local position");
  BindShakes(tweens, "ShakeRotation", &Tweens::ShakeRotation, "local rotation (strength in degrees)");
  BindShakes(tweens, "ShakeScale", &Tweens::ShakeScale, "local scale");
  // Short forms call the C++ function with fewer arguments, so its defaults are decided in Tweens
  // and not repeated here. KillAll shows how far the overloads go: with nothing or a bool it
  // covers every tween, with a node or component only that target's, so the type of the first
  // argument changes the reach of the call.
  tweens
      .Static(
          "Vector2To",
          [](Vector2Getter getter, Vector2Setter setter, const Vector2& to, float duration) {
            // Getter and setter arrive by value and are moved on, which hands the callables over
            // to the tween without another copy. The moved-from parameters are not used again.
            return Tweens::Vector2To(std::move(getter), std::move(setter), to, duration);
          },
          "Drives any 2-D vector through getter() -> Vector2 and setter(Vector2).",
          Script::Params{"getter", "setter", "to", "duration"})
      .Static(
          "Vector3To",
          [](Vector3Getter getter, Vector3Setter setter, const Vector3& to, float duration) {
            return Tweens::Vector3To(std::move(getter), std::move(setter), to, duration);
          },
          "Drives any 3-D vector through getter() -> Vector3 and setter(Vector3).",
          Script::Params{"getter", "setter", "to", "duration"})
      .Static(
          "Vector3To",
          [](Vector3Getter getter, Vector3Setter setter, const Vector3& to, float duration, Node& target) {
            // Passes the node's address, which ties the tween to the node. Use this form when the
            // getter or setter touches the node, so that they are not called for one that is gone.
            return Tweens::Vector3To(std::move(getter), std::move(setter), to, duration, &target);
          },
          "Drives any 3-D vector; the tween dies with the target node.",
          Script::Params{"getter", "setter", "to", "duration", "target"})
      .Static(
          "KillAll", [] { return Tweens::KillAll(); }, "Kills every tween where it is; how many.")
      .Static(
          "KillAll", [](bool complete) { return Tweens::KillAll(complete); },
          "Kills every tween (with true: completing them first); how many.", Script::Params{"complete"})
      .Static(
          "MoveTo", [](Node& node, const Vector3& to, float duration) { return Tweens::MoveTo(node, to, duration); },
          "Moves the node's world position to the point.", Script::Params{"node", "to", "duration"})
      .Static(
          "MoveTo",
          [](Node& node, const Vector3& to, float duration, TweenSpace space) {
            // Forwards the space the script chose; in the form without it, the world position is
            // what moves.
            return Tweens::MoveTo(node, to, duration, space);
          },
          "Moves the node's world or local position (TweenSpace) to the point.",
          Script::Params{"node", "to", "duration", "space"})
      .Static(
          "PathTo",
          [](Node& node, const std::vector<Vector3>& points, float duration) {
            // Leaves space, curve type and closing to the defaults of Tweens::PathTo. The two
            // forms that follow let a script set the space, then all three.
            return Tweens::PathTo(node, points, duration);
          },
          "Moves the node along a Catmull-Rom curve through the world points, at constant speed.",
          Script::Params{"node", "points", "duration"})
      .Static(
          "PathTo",
          [](Node& node, const std::vector<Vector3>& points, float duration, TweenSpace space) {
            return Tweens::PathTo(node, points, duration, space);
          },
          "Moves the node along a curve through world or local points (TweenSpace).",
          Script::Params{"node", "points", "duration", "space"})
      .Static(
          "PathTo",
          [](Node& node, const std::vector<Vector3>& points, float duration, TweenSpace space, PathType type,
             bool closed) { return Tweens::PathTo(node, points, duration, space, type, closed); },
          "Moves the node along a curve or straight lines (PathType) through the points; closed: back to the "
          "first.", Script::Params{"node", "points", "duration", "space", "type", "closed"})
      .Static(
          "LookAt",
          [](Node& node, const Vector3& point, float duration) { return Tweens::LookAt(node, point, duration); },
          "Turns the node's forward (+z) towards the world point, up towards +y.",
          Script::Params{"node", "point", "duration"})
      .Static(
          "LookAt",
          [](Node& node, const Vector3& point, float duration, const Vector3& up) {
            // Needed when the point lies straight above or below the node: the line of sight then
            // runs along +y, which cannot also serve as the up direction, so the script gives
            // another.
            return Tweens::LookAt(node, point, duration, up);
          },
          "Turns the node towards the world point, up towards the given direction.",
          Script::Params{"node", "point", "duration", "up"})
      .Static("ScaleTo", &Tweens::ScaleTo, "Changes the node's local scale.", Script::Params{"node", "to", "duration"})
      .Static("RotateTo", &Tweens::RotateTo,
              "Turns the node's world rotation to the Euler angles in degrees (RotateMode: the shortest way, or "
              "through the angles).", Script::Params{"node", "eulerDegrees", "duration", "mode"})
      .Static(
          "RotateTo",
          [](Node& node, const Vector3& euler, float duration) { return Tweens::RotateTo(node, euler, duration); },
          "Turns the node's world rotation the shortest way to the Euler angles in degrees.",
          Script::Params{"node", "euler", "duration"})
      .Static(
          "PunchPosition",
          [](Node& node, const Vector3& punch, float duration, int vibrato) {
            // vibrato counts half swings over the whole punch here, whereas for the shakes it
            // counts swings per second; the same number means different things in the two.
            return Tweens::PunchPosition(node, punch, duration, vibrato);
          },
          "Knocks the local position by punch and swings back to it, vibrato half swings.",
          Script::Params{"node", "punch", "duration", "vibrato"})
      .Static(
          "PunchPosition",
          [](Node& node, const Vector3& punch, float duration) { return Tweens::PunchPosition(node, punch, duration); },
          "Knocks the local position by punch and swings back to it, 10 half swings.",
          Script::Params{"node", "punch", "duration"})
      .Static(
          "PunchScale",
          [](Node& node, const Vector3& punch, float duration, int vibrato) {
            // Like PunchPosition, with a long form for the count and a short one that leaves it to
            // the C++ default. The 10 in the short form's summary is text to keep in step with
            // that default.
            return Tweens::PunchScale(node, punch, duration, vibrato);
          },
          "Knocks the local scale by punch and swings back to it, vibrato half swings.",
          Script::Params{"node", "punch", "duration", "vibrato"})
      .Static(
          "PunchScale",
          [](Node& node, const Vector3& punch, float duration) { return Tweens::PunchScale(node, punch, duration); },
          "Knocks the local scale by punch and swings back to it, 10 half swings.",
          Script::Params{"node", "punch", "duration"})
      .Static("ColorTo", static_cast<Tween (*)(SpriteRenderer&, const Color&, float)>(&Tweens::ColorTo),
              "Changes a sprite renderer's colour, alpha included.", Script::Params{"renderer", "to", "duration"})
      .Static(
          "ColorTo",
          [](ColorGetter getter, ColorSetter setter, const Color& to, float duration) {
            // Tweens::ColorTo is overloaded in C++. The entry above picks the SpriteRenderer
            // version with a static_cast, since its bare address would be ambiguous; in this
            // lambda the argument types pick the version.
            return Tweens::ColorTo(std::move(getter), std::move(setter), to, duration);
          },
          "Drives any colour through getter() -> Color and setter(Color).",
          Script::Params{"getter", "setter", "to", "duration"})
      .Static("FadeTo", &Tweens::FadeTo, "Changes a sprite renderer's alpha alone.",
              Script::Params{"renderer", "alpha", "duration"})
      .Static(
          "FloatTo",
          [](FloatGetter getter, FloatSetter setter, float to, float duration) {
            // The general form, for a number that has no shortcut of its own. Nothing ties this
            // tween to an object, so a script whose functions use a node or component is better
            // served by the forms with a target.
            return Tweens::FloatTo(std::move(getter), std::move(setter), to, duration);
          },
          "Drives any number through getter() -> number and setter(number).",
          Script::Params{"getter", "setter", "to", "duration"})
      .Static(
          "FloatTo",
          [](FloatGetter getter, FloatSetter setter, float to, float duration, Node& target) {
            // The address of a Node selects the overload that lets the tween die with that node.
            return Tweens::FloatTo(std::move(getter), std::move(setter), to, duration, &target);
          },
          "Drives any number; the tween dies with the target node.",
          Script::Params{"getter", "setter", "to", "duration", "target"})
      .Static(
          "FloatTo",
          [](FloatGetter getter, FloatSetter setter, float to, float duration, Component& target) {
            // The same call with the address of a Component: the tween ends with the component,
            // even if the node it sits on lives on.
            return Tweens::FloatTo(std::move(getter), std::move(setter), to, duration, &target);
          },
          "Drives any number; the tween dies with the target component.",
          Script::Params{"getter", "setter", "to", "duration", "target"})
      .Static(
          "BlendableColorTo",
          [](ColorGetter getter, ColorSetter setter, const Color& to, float duration) {
            // Plain ColorTo writes a whole colour, so of two such tweens on one colour the last
            // write wins. Here the changes add up: two tweens that change red by 0.2 and 0.3 take
            // it from 0.1 to 0.6.
            return Tweens::BlendableColorTo(std::move(getter), std::move(setter), to, duration);
          },
          "Adds its change to the colour each frame, so that several such tweens add up.",
          Script::Params{"getter", "setter", "to", "duration"})
      .Static(
          "KillAll", [](Node& target, bool complete) { return Tweens::KillAll(target, complete); },
          "Kills every tween of the node (with true: completing them first); how many.",
          Script::Params{"target", "complete"})
      .Static(
          "KillAll", [](Component& target, bool complete) { return Tweens::KillAll(target, complete); },
          "Kills every tween of the component; how many.", Script::Params{"target", "complete"})
      .Static(
          "KillAll", [](Node& target) { return Tweens::KillAll(target); }, "Kills every tween of the node where it is.",
          Script::Params{"target"})
      .Static(
          "KillAll", [](Component& target) { return Tweens::KillAll(target); },
          "Kills every tween of the component where it is.", Script::Params{"target"})
      .Static(
          "KillById", [](const std::string& id, bool complete) { return Tweens::KillById(id, complete); },
          "Kills every tween with that id (with true: completing them first); how many.",
          Script::Params{"id", "complete"})
      .Static(
          "KillById", [](const std::string& id) { return Tweens::KillById(id); },
          "Kills every tween with that id where it is; how many.", Script::Params{"id"});
}

// Works like the Tweens shortcuts, but on a Camera. OrthoSizeTo and BackgroundColorTo take all
// their arguments from the script and are bound directly; the two shakes need lambdas for their
// shorter argument lists.
void BindCameraTweens(Script::Binder& b) {
  b.Class<CameraTweensClass>("CameraTweens", "Shortcuts that tween a camera; each tween dies with its camera.")
      .Static("OrthoSizeTo", &CameraTweens::OrthoSizeTo, "Changes the orthographic half height.",
              Script::Params{"camera", "size", "duration"})
      .Static("BackgroundColorTo", &CameraTweens::BackgroundColorTo, "Changes the background colour.",
              Script::Params{"camera", "color", "duration"})
      .Static(
          "ShakePosition",
          [](Camera& camera, float duration, const Vector3& strength) {
            // The swings, the randomness and the fading come from the defaults of
            // CameraTweens::ShakePosition, not from this call. If they change there, the summary
            // below has to follow.
            return CameraTweens::ShakePosition(camera, duration, strength);
          },
          "Shakes the camera's node about where it is, 10 swings a second, fading out.",
          Script::Params{"camera", "duration", "strength"})
      .Static(
          "ShakePosition",
          [](Camera& camera, float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
            // Everything the script can choose is passed on in order. vibrato and randomness stand
            // side by side as int and float, which convert into each other, so a swap would go
            // unnoticed by the compiler.
            return CameraTweens::ShakePosition(camera, duration, strength, vibrato, randomness, fadeOut);
          },
          "Shakes the camera's node: vibrato swings a second, each off half a turn by up to randomness degrees.",
          Script::Params{"camera", "duration", "strength", "vibrato", "randomness", "fadeOut"})
      .Static(
          "ShakeRotation",
          [](Camera& camera, float duration, const Vector3& strength) {
            // Strength is a vector of degrees about the axes here, where ShakePosition takes
            // distances; the rest of the short form is the same.
            return CameraTweens::ShakeRotation(camera, duration, strength);
          },
          "Shakes the camera's node's rotation (strength in degrees), 10 swings a second, fading out.",
          Script::Params{"camera", "duration", "strength"})
      .Static(
          "ShakeRotation",
          [](Camera& camera, float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
            // The long form of the rotation shake, with the same argument order as the position
            // shake, so scripts can switch between the two by name alone.
            return CameraTweens::ShakeRotation(camera, duration, strength, vibrato, randomness, fadeOut);
          },
          "Shakes the camera's node's rotation: vibrato swings a second, off by up to randomness degrees.",
          Script::Params{"camera", "duration", "strength", "vibrato", "randomness", "fadeOut"});
}

// Properties are addressed by name, and the name goes on to MaterialTweens without a check here.
void BindMaterialTweens(Script::Binder& b) {
  b.Class<MaterialTweensClass>("MaterialTweens",
                               "Shortcuts that tween a named property of a material, held weakly.")
      .Static(
          "ColorTo",
          [](std::shared_ptr<Material> material, const std::string& property, const Color& to, float duration) {
            // The shared pointer keeps the material alive during this call. The tween itself holds
            // it weakly, so starting one does not prolong the material's life: the script or a
            // renderer has to keep it.
            return MaterialTweens::ColorTo(material, property, to, duration);
          },
          "Changes the colour property, alpha included.", Script::Params{"material", "property", "to", "duration"})
      .Static(
          "FadeTo",
          [](std::shared_ptr<Material> material, const std::string& property, float alpha, float duration) {
            // Works on the same colour property as ColorTo but changes its alpha alone, so red,
            // green and blue stay free for other code to set.
            return MaterialTweens::FadeTo(material, property, alpha, duration);
          },
          "Changes the alpha of the colour property alone.",
          Script::Params{"material", "property", "alpha", "duration"})
      .Static(
          "FloatTo",
          [](std::shared_ptr<Material> material, const std::string& property, float to, float duration) {
            return MaterialTweens::FloatTo(material, property, to, duration);
          },
          "Changes the float property.", Script::Params{"material", "property", "to", "duration"});
}

}  // namespace

// Called from BindTween after the enums and Tween are registered, since the functions bound here
// take or return them. The four parts register separate script classes and do not refer to one
// another, so their order among themselves does not matter.
void BindTweens(Script::Binder& b) {
  BindTweenShortcuts(b);
  BindCameraTweens(b);
  BindMaterialTweens(b);
  BindTweenSettings(b);
}

}  // namespace coil::Lua
