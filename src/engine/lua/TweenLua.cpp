/*
 * Registers the tween enums and the Tween handle, and sets the order in which the whole tween
 * library reaches the binder. BindTween is the entry point: enums first, then TweenParams, then
 * Tween, then the shortcuts and the sequence. That way a type is registered before the signatures
 * that mention it. Members of Tween are bound directly where the script passes every argument;
 * shorter forms are lambdas under the same name, told apart by their arguments.
 */
#include <stdexcept>
#include <string>
#include <string_view>

#include "bind/Bind.h"
#include "engine/lua/EngineBindings.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/lua/TweenBindings.h"
#include "engine/tween/TweenParams.h"
#include "engine/tween/TweenTypes.h"

namespace coil::Lua {
namespace {

// Registers every enum the tween bindings use, not Ease alone. Ease is filled by a loop; the
// others are written out by hand, so a new enumerator of theirs needs its own line here before
// scripts can name it.
void BindEase(Script::Binder& b) {
  // The builder is kept in a variable because the values are added one by one in the loop below.
  auto eases = b.Enum<Ease>("Ease", "Easing curves of tweens; each is exactly 0 at the start and 1 at the end.");
  // Counts from 0 to kEaseCount - 1, which relies on the enumerators of Ease being numbered from 0
  // without gaps. A new curve shows up here once kEaseCount covers it and EaseName knows it.
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease ease = static_cast<Ease>(i);
    // The name serves as both the script's key and part of the summary: for a curve that EaseName
    // calls OutQuad this adds Ease.OutQuad with the text "The OutQuad curve.". The conversion to
    // std::string gives + a string operand to work on.
    eases.Value(std::string(EaseName(ease)), ease, "The " + std::string(EaseName(ease)) + " curve.");
  }
  // SetLoops of Tween, TweenSequence and TweenParams takes this type, as does
  // TweenSettings.defaultLoopType, so it is registered before all of them.
  b.Enum<LoopType>("LoopType", "How the later loops of a tween play.")
      .Value("Restart", LoopType::Restart, "Again from the start.")
      .Value("Yoyo", LoopType::Yoyo, "Alternately backwards and forwards.")
      .Value("Incremental", LoopType::Incremental,
             "Each loop carries on from the end of the one before (moves, scales, colours, numbers).");
  b.Enum<PathType>("PathType", "How a path tween joins its points.")
      .Value("Linear", PathType::Linear, "Straight lines from point to point.")
      .Value("CatmullRom", PathType::CatmullRom, "A smooth curve through every point.");
  // FastBeyond360 matters for turns of more than half a circle: from 0 to 350 degrees about one
  // axis, Fast goes 10 degrees backwards, while FastBeyond360 goes 350 forwards.
  b.Enum<RotateMode>("RotateMode", "How a rotation tween turns.")
      .Value("Fast", RotateMode::Fast, "The shortest way to the end rotation.")
      .Value("FastBeyond360", RotateMode::FastBeyond360,
             "Through the Euler angles from the start's to the given ones, full turns included.");
  b.Enum<TweenSpace>("TweenSpace", "Whether a node tween drives the world or the local value.")
      .Value("World", TweenSpace::World, "The world position.")
      .Value("Local", TweenSpace::Local, "The position relative to the parent.");
  // Manual tweens stand still in the frame's own passes; a script has to call Tweens.ManualUpdate
  // to move them.
  b.Enum<UpdateType>("UpdateType", "Which pass of the frame advances a tween.")
      .Value("Normal", UpdateType::Normal, "Update, with the frame's time.")
      .Value("Late", UpdateType::Late, "LateUpdate, after every Update of the frame.")
      .Value("Fixed", UpdateType::Fixed, "Every fixed step, by the fixed delta.")
      .Value("Manual", UpdateType::Manual, "Only Tweens.ManualUpdate.");
  b.Enum<LogBehaviour>("LogBehaviour", "What the tween library logs.")
      .Value("Default", LogBehaviour::Default, "Warnings and errors.")
      .Value("Verbose", LogBehaviour::Verbose, "Also notes, such as a tween dropped because its target died.")
      .Value("ErrorsOnly", LogBehaviour::ErrorsOnly, "Errors only.");
  // Used by the longest form of the Tweens shake shortcuts; their shorter forms pass Full.
  b.Enum<ShakeRandomness>("ShakeRandomness", "How a shake picks the direction of each swing.")
      .Value("Full", ShakeRandomness::Full, "Half a turn from the last, give or take the randomness.")
      .Value("Harmonic", ShakeRandomness::Harmonic, "With half the randomness: more even swings.");
  b.Enum<AxisConstraint>("AxisConstraint", "The axis a look-at tween may turn about.")
      .Value("None", AxisConstraint::None, "Any.")
      .Value("X", AxisConstraint::X, "About x only.")
      .Value("Y", AxisConstraint::Y, "About y only.")
      .Value("Z", AxisConstraint::Z, "About z only, up (+y) towards the point.");
  // Has an effect only together with SetLookAhead, which is what makes a path tween turn its node.
  b.Enum<PathMode>("PathMode", "How a path tween with look-ahead turns its node.")
      .Value("Full3D", PathMode::Full3D, "Forward (+z) towards the point ahead.")
      .Value("TopDown2D", PathMode::TopDown2D, "About y only.")
      .Value("Sidescroller2D", PathMode::Sidescroller2D, "About z only, right (+x) towards the point ahead.");
  b.Enum<TweenState>("TweenState", "Where a tween is.")
      .Value("Dead", TweenState::Dead, "Completed, killed or without its target.")
      .Value("Delayed", TweenState::Delayed, "Waiting out its delay.")
      .Value("Playing", TweenState::Playing, "Playing.")
      .Value("Paused", TweenState::Paused, "Paused.");
  // The same values are behind the named controls of Tweens, such as Tweens.Pause, and its general
  // Tweens.Control. Goto is the one that reads the seconds passed along.
  b.Enum<TweenControl>("TweenControl", "What Tweens.Control does to the tweens it selects.")
      .Value("Pause", TweenControl::Pause, "Tween.Pause.")
      .Value("Play", TweenControl::Play, "Tween.Play.")
      .Value("Restart", TweenControl::Restart, "Tween.Restart.")
      .Value("Rewind", TweenControl::Rewind, "Tween.Rewind.")
      .Value("Complete", TweenControl::Complete, "Tween.Complete.")
      .Value("Kill", TweenControl::Kill, "Tween.Kill.")
      .Value("Goto", TweenControl::Goto, "Tween.Goto, to the seconds given.");
}

// Lets a script write SetEase("OutQuad") in place of SetEase(Ease.OutQuad). Returns what
// Tween::SetEase returns, so the call chains like the enum form.
Tween& SetEaseByName(Tween& tween, std::string_view name) {
  // Only a starting value for the out parameter; it is not used for an unknown name, because the
  // next line throws then.
  Ease ease = Ease::Linear;
  // Throws before the tween is touched, so a misspelt name leaves its curve as it was. The view is
  // copied into a std::string because the message is built with +.
  if (!EaseFromName(name, ease)) throw std::invalid_argument("unknown ease '" + std::string(name) + "'");
  return tween.SetEase(ease);
}

}  // namespace

// Call this once per binder to set up the whole tween library; it calls the other three functions
// itself, so they are not to be called again beside it.
void BindTween(Script::Binder& b) {
  // First, because Ease, LoopType, UpdateType and the other enums occur in the signatures
  // registered by the calls that follow.
  BindEase(b);
  BindTweenParams(b);
  // Tween is registered with b.Value, unlike TweenParams and TweenSequence, which use b.Class. A
  // member pointer carries no default arguments, so Kill, SetLoops, SetUpdate, SetRelative,
  // SetLookAhead and SetSpeedBased each have a lambda for the short call. Those that chain spell
  // out -> Tween&; without it the lambda would return a copy. Goto and elapsed count over all
  // loops: with a duration of 2 seconds and 3 loops, Goto(5) lands 1 second into the third play.
  b.Value<Tween>("Tween",
                 "A handle to a running tween; once it completes, is killed or loses its target every call does "
                 "nothing. The setters return the tween, so they chain.")
      .Property("isAlive", &Tween::IsAlive, "Not completed, not killed and its target not destroyed.")
      .Property("isPlaying", &Tween::IsPlaying, "Alive and not paused.")
      .Property("isStarted", &Tween::IsStarted, "Alive and past its delay.")
      .Property("state", &Tween::State, "Dead, delayed, playing or paused (TweenState).")
      .Property("isInSequence", &Tween::IsInSequence,
                "Placed in a sequence, which plays it; its own controls are then ignored.")
      .Property("isSequence", &Tween::IsSequence, "The handle of a sequence.")
      .Method("Kill", &Tween::Kill, "Stops the tween; with true it first jumps to its end and completes.",
              Script::Params{"complete"})
      .Method(
          "Kill", [](Tween& tween) { tween.Kill(); }, "Stops the tween where it is.")
      .Method("Complete", &Tween::Complete, "Jumps to the end and completes.")
      .Method("Pause", &Tween::Pause, "Pauses the tween.")
      .Method("Play", &Tween::Play, "Resumes a paused tween.")
      .Method("Goto", &Tween::Goto,
              "Jumps to so many seconds played (all loops, delay skipped); at the end it completes.",
              Script::Params{"seconds"})
      .Method("Rewind", &Tween::Rewind, "Back to its start value, paused.")
      .Method("Restart", &Tween::Restart, "Back to its start value and playing (the delay is not waited again).")
      .Method("SetEase", &Tween::SetEase, "The easing curve (Ease).", Script::Params{"ease"})
      .Method("SetEase", &SetEaseByName, "The easing curve by name (\"OutQuad\").", Script::Params{"name"})
      .Method("SetDelay", &Tween::SetDelay, "Seconds before the tween starts.", Script::Params{"seconds"})
      .Method(
          "SetLoops", [](Tween& tween, int loops, LoopType type) -> Tween& { return tween.SetLoops(loops, type); },
          "Plays: 1 once, negative endlessly; LoopType.Restart, Yoyo or Incremental.", Script::Params{"loops", "type"})
      .Method(
          "SetLoops", [](Tween& tween, int loops) -> Tween& { return tween.SetLoops(loops); },
          "Plays, as TweenSettings.defaultLoopType says: 1 once, negative endlessly.", Script::Params{"loops"})
      .Method(
          "SetUpdate", [](Tween& tween, UpdateType type) -> Tween& { return tween.SetUpdate(type); },
          "Which pass of the frame advances it (UpdateType).", Script::Params{"type"})
      .Method(
          "SetUpdate",
          [](Tween& tween, UpdateType type, bool ignore) -> Tween& { return tween.SetUpdate(type, ignore); },
          "Which pass advances it, and whether with real time.", Script::Params{"type", "ignore"})
      .Method("SetAxisConstraint", &Tween::SetAxisConstraint, "Look-at tweens: the only axis they turn about.",
              Script::Params{"axis"})
      .Method("SetPathMode", &Tween::SetPathMode, "Path tweens with look-ahead: how the node is turned (PathMode).",
              Script::Params{"mode"})
      .Method("SetAs", &Tween::SetAs, "Sets what the TweenParams hold.", Script::Params{"params"})
      .Method("SetIgnoreTimeScale", &Tween::SetIgnoreTimeScale, "Advances with real time instead of game time.",
              Script::Params{"ignore"})
      .Method("SetTimeScale", &Tween::SetTimeScale, "Multiplies the time it advances by, delay included (0 or more).",
              Script::Params{"scale"})
      .Method("SetRelative", &Tween::SetRelative,
              "The end value counts from the start value (moves, scales, colours, numbers).",
              Script::Params{"relative"})
      .Method(
          "SetRelative", [](Tween& tween) -> Tween& { return tween.SetRelative(); },
          "The end value counts from the start value.")
      .Method("SetLookAhead", &Tween::SetLookAhead,
              "Path tweens: faces the point that fraction of the path ahead, up towards the direction.",
              Script::Params{"fraction", "up"})
      .Method(
          "SetLookAhead", [](Tween& tween, float fraction) -> Tween& { return tween.SetLookAhead(fraction); },
          "Path tweens: faces the point that fraction of the path ahead, up towards +y.", Script::Params{"fraction"})
      .Method("SetSpeedBased", &Tween::SetSpeedBased,
              "The duration given is a speed in units per second (moves, paths, scales, numbers).",
              Script::Params{"speedBased"})
      .Method(
          "SetSpeedBased", [](Tween& tween) -> Tween& { return tween.SetSpeedBased(); },
          "The duration given is a speed in units per second.")
      .Method("From", &Tween::From, "Plays from the given value to the one the target has at the start.")
      .Method(
          "SetId", [](Tween& tween, const std::string& id) -> Tween& { return tween.SetId(id); },
          "A name that Tweens.KillById finds the tween by.", Script::Params{"id"})
      .Method("OnComplete", &Tween::OnComplete, "Calls the function once when the tween completes (nil: none).",
              Script::Params{"callback"})
      .Method("OnUpdate", &Tween::OnUpdate, "Calls the function after every frame's new value (nil: none).",
              Script::Params{"callback"})
      .Property("duration", &Tween::Duration, "Seconds of one play.")
      .Property("delay", &Tween::Delay, "Seconds of delay left.")
      .Property("elapsed", &Tween::Elapsed, "Seconds played since the delay ended, all loops together.")
      .Property("completedLoops", &Tween::CompletedLoops, "Loops played to their end.")
      .Property("loops", &Tween::Loops, "The number of plays.")
      .Property("timeScale", &Tween::TimeScale, "What the time it advances by is multiplied by.")
      .Property("id", &Tween::Id, "Its id (empty: none).");
  // The shortcuts and the sequence take or return Tween, so they follow its registration above.
  BindTweens(b);
  BindTweenSequence(b);
}

}  // namespace coil::Lua
