/*
 * Registers TweenSequence, the time line scripts build from tweens, and TweenParams, a record of
 * settings to apply to tweens. BindTween calls the two functions at different points: the params
 * before Tween is registered, the sequence after it. A script fills a sequence through its adders,
 * then controls it as a whole or through the Tween handle it gives out. Both classes return
 * themselves from their setters, so calls chain. Nothing is stored here; the state sits in the C++
 * objects.
 */
#include <string>

#include "bind/Bind.h"
#include "engine/lua/TweenBindings.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenParams.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/TweenTypes.h"

namespace coil::Lua {

// Append, Prepend, Join and Insert each take a Tween or another sequence. The address of an
// overloaded member would be ambiguous, so a lambda per argument type makes the choice. The
// lambdas state -> S& because a deduced return type would drop the reference and chained calls
// would go to a copy. Where the script passes every argument, as in AppendInterval, the member is
// bound directly. A new short form needs its own lambda, since a member pointer has no default
// arguments.
void BindTweenSequence(Script::Binder& b) {
  using S = TweenSequence;
  // Placement depends on the order of the calls. Append A of 2 seconds and it runs from 0 to 2;
  // Append B of 1 second and it runs from 2 to 3; Join C and it starts with B at 2; Insert D at
  // 0.5 and it starts there whatever else is placed. PrependInterval(1) then moves them all: A to
  // 1, D to 1.5, B and C to 3. Add items before the sequence starts, as it takes none afterwards.
  // Goto calls the callbacks it passes only when it moves forward.
  b.Class<S>("TweenSequence",
             "A time line that owns and plays the tweens placed on it; they are no longer controlled on their own. "
             "It takes new items until it starts; the adders return the sequence, so they chain.")
      .Constructor<>("An empty sequence of the current engine.")
      .Method(
          "Append", [](S& s, const Tween& tween) -> S& { return s.Append(tween); },
          "Places the tween after everything placed so far.", Script::Params{"tween"})
      .Method(
          "Append", [](S& s, const S& inner) -> S& { return s.Append(inner); },
          "Places a sequence after everything placed so far.", Script::Params{"inner"})
      .Method(
          "Prepend", [](S& s, const Tween& tween) -> S& { return s.Prepend(tween); },
          "Places the tween at the start, moving everything else later.", Script::Params{"tween"})
      .Method(
          "Prepend", [](S& s, const S& inner) -> S& { return s.Prepend(inner); },
          "Places a sequence at the start, moving everything else later.", Script::Params{"inner"})
      .Method(
          "Join", [](S& s, const Tween& tween) -> S& { return s.Join(tween); },
          "Places the tween at the start of the one placed last.", Script::Params{"tween"})
      .Method(
          "Join", [](S& s, const S& inner) -> S& { return s.Join(inner); },
          "Places a sequence at the start of the one placed last.", Script::Params{"inner"})
      .Method(
          "Insert", [](S& s, float at, const Tween& tween) -> S& { return s.Insert(at, tween); },
          "Places the tween at so many seconds from the start.", Script::Params{"at", "tween"})
      .Method(
          "Insert", [](S& s, float at, const S& inner) -> S& { return s.Insert(at, inner); },
          "Places a sequence at so many seconds from the start.", Script::Params{"at", "inner"})
      .Method("AppendInterval", &S::AppendInterval, "Adds a pause at the end.", Script::Params{"seconds"})
      .Method("PrependInterval", &S::PrependInterval, "Adds a pause at the start, moving everything later.",
              Script::Params{"seconds"})
      .Method("AppendCallback", &S::AppendCallback, "Calls the function when the time line gets to its end so far.",
              Script::Params{"callback"})
      .Method("PrependCallback", &S::PrependCallback, "Calls the function at the start.", Script::Params{"callback"})
      .Method("InsertCallback", &S::InsertCallback, "Calls the function at so many seconds from the start.",
              Script::Params{"seconds", "callback"})
      .Method("OnComplete", &S::OnComplete, "Calls the function once at the end of the time line (nil: none).",
              Script::Params{"callback"})
      .Method("OnUpdate", &S::OnUpdate, "Calls the function after every frame it played (nil: none).",
              Script::Params{"callback"})
      .Method(
          "SetLoops", [](S& s, int loops, LoopType type) -> S& { return s.SetLoops(loops, type); },
          "Plays: 1 once, negative endlessly; LoopType.Restart, Yoyo or Incremental.", Script::Params{"loops", "type"})
      .Method(
          "SetLoops", [](S& s, int loops) -> S& { return s.SetLoops(loops); }, "Plays, each from the start.",
          Script::Params{"loops"})
      .Method("SetDelay", &S::SetDelay, "Seconds before it starts.", Script::Params{"seconds"})
      .Method("SetTimeScale", &S::SetTimeScale, "Multiplies the time it advances by.", Script::Params{"scale"})
      .Method(
          "SetUpdate", [](S& s, UpdateType type) -> S& { return s.SetUpdate(type); },
          "Which pass of the frame advances it (UpdateType).", Script::Params{"type"})
      .Method(
          "SetUpdate", [](S& s, UpdateType type, bool ignore) -> S& { return s.SetUpdate(type, ignore); },
          "Which pass advances it, and whether with real time.", Script::Params{"type", "ignore"})
      .Method(
          "SetId", [](S& s, const std::string& id) -> S& { return s.SetId(id); },
          "A name that the Tweens controls find it by.", Script::Params{"id"})
      .Method("Kill", &S::Kill, "Stops it and its tweens; with true it first plays to its end.",
              Script::Params{"complete"})
      .Method(
          "Kill", [](S& s) { s.Kill(); }, "Stops it and its tweens where they are.")
      .Method("Complete", &S::Complete, "Plays to its end, calling the callbacks passed, and completes.")
      .Method("Pause", &S::Pause, "Pauses it.")
      .Method("Play", &S::Play, "Resumes it.")
      .Method("Goto", &S::Goto,
              "Jumps to so many seconds played (all loops); forward it calls the callbacks passed, back it calls none.",
              Script::Params{"seconds"})
      .Method("Rewind", &S::Rewind, "Back to the start, paused.")
      .Method("Restart", &S::Restart, "Back to the start and playing.")
      .Property("isAlive", &S::IsAlive, "Not at its end and not killed.")
      .Property("isPlaying", &S::IsPlaying, "Alive and not paused.")
      .Property("duration", &S::Duration, "Seconds of one play of the time line.")
      .Property("elapsed", &S::Elapsed, "Seconds of it played, all loops together.")
      .Property("completedLoops", &S::CompletedLoops, "Loops played to their end.")
      .Property(
          "tween", [](const S& s) { return s.AsTween(); }, "The sequence's own Tween handle.");
}

// Uses Ease, LoopType and UpdateType in its signatures, so the enums have to be registered before
// it runs. The functions bound by member pointer need their full argument list from the script,
// such as SetLoops with loops and loopType; the one-argument forms of SetLoops and SetUpdate are
// lambdas that let the C++ defaults fill in the rest.
void BindTweenParams(Script::Binder& b) {
  using P = TweenParams;
  // A record only collects settings; a tween gets them when a script passes the record to
  // Tween.SetAs, and a setting that was not made leaves the tween's own alone. One record can
  // therefore serve many tweens. Clear empties it for another use, which is not the same as
  // setting each value back to a default: a cleared setting is not applied at all.
  b.Class<P>("TweenParams",
             "Settings to give many tweens at once with Tween.SetAs; only those set are applied. Setters chain.")
      .Constructor<>("An empty record.")
      .Method("SetEase", &P::SetEase, "The easing curve.", Script::Params{"ease"})
      .Method("SetDelay", &P::SetDelay, "Seconds before the tween starts.", Script::Params{"seconds"})
      .Method("SetLoops", &P::SetLoops, "Plays and their LoopType.", Script::Params{"loops", "loopType"})
      .Method(
          "SetLoops", [](P& p, int loops) -> P& { return p.SetLoops(loops); }, "Plays, each from the start.",
          Script::Params{"loops"})
      .Method("SetRelative", &P::SetRelative, "The end value counts from the start value.", Script::Params{"relative"})
      .Method("SetSpeedBased", &P::SetSpeedBased, "The duration is a speed in units per second.",
              Script::Params{"speedBased"})
      .Method("SetUpdate", &P::SetUpdate, "The UpdateType, and whether with real time.",
              Script::Params{"updateType", "ignoreTimeScale"})
      .Method(
          "SetUpdate", [](P& p, UpdateType type) -> P& { return p.SetUpdate(type); }, "The UpdateType.",
          Script::Params{"type"})
      .Method("SetTimeScale", &P::SetTimeScale, "Multiplies the time the tween advances by.", Script::Params{"scale"})
      .Method(
          "SetId", [](P& p, const std::string& id) -> P& { return p.SetId(id); }, "The id.", Script::Params{"id"})
      .Method("OnComplete", &P::OnComplete, "The completion callback.", Script::Params{"callback"})
      .Method("OnUpdate", &P::OnUpdate, "The update callback.", Script::Params{"callback"})
      .Method("Clear", &P::Clear, "Forgets everything set.");
}

}  // namespace coil::Lua
