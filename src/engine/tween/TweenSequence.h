#pragma once

#include <string_view>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace coil {

// A time line that owns the tweens placed on it. The sequence plays them
// itself, each at its place (a tween's own delay moves its place later), so
// a tween placed on it no longer advances alone and its own controls are
// ignored with a warning; it dies with the sequence. Each tween reads its
// start value when the sequence first reaches it, so consecutive moves of
// one node chain. Callbacks placed at a time are called once each time the
// sequence passes that time going forward (also when one frame, or a Goto,
// jumps over several), and on the backward half of yoyo loops; a Goto back
// replays silently from the start.
//
// Sequences loop (Restart, Yoyo, and Incremental: every loop adds the
// change of its moves, scales, colours and numbers again) and nest: a
// sequence placed in another is played by it like a tween. A sequence takes
// new items until it starts (its first frame) or is placed in another;
// later ones are ignored with a warning. Placing an endless, speed-based,
// started or already placed tween throws std::invalid_argument.
//
// A copyable handle, like Tween; Tween() answers the handle of the sequence
// itself, for the Tween controls and Tweens' selection by id. Main thread only.
class TweenSequence {
public:
  // A sequence of the current engine's tween manager; it stays dead (and
  // adds do nothing) without one.
  TweenSequence();
  explicit TweenSequence(Tween sequence) : m_sequence(sequence) {}

  // After everything placed so far.
  TweenSequence& Append(const Tween& tween);
  TweenSequence& Append(const TweenSequence& sequence) { return Append(sequence.m_sequence); }
  // At the start; everything placed so far moves later by its length.
  TweenSequence& Prepend(const Tween& tween);
  TweenSequence& Prepend(const TweenSequence& sequence) { return Prepend(sequence.m_sequence); }
  // At the start of the tween placed last.
  TweenSequence& Join(const Tween& tween);
  TweenSequence& Join(const TweenSequence& sequence) { return Join(sequence.m_sequence); }
  // At `seconds` from the start of the sequence.
  TweenSequence& Insert(float seconds, const Tween& tween);
  TweenSequence& Insert(float seconds, const TweenSequence& sequence) { return Insert(seconds, sequence.m_sequence); }
  TweenSequence& AppendInterval(float seconds);
  TweenSequence& PrependInterval(float seconds);
  TweenSequence& AppendCallback(TweenCallback callback);
  // At the start, before the callbacks already there; nothing moves.
  TweenSequence& PrependCallback(TweenCallback callback);
  TweenSequence& InsertCallback(float seconds, TweenCallback callback);

  // Called once when the time line reaches its end (nil: none), and after
  // every frame it played.
  TweenSequence& OnComplete(TweenCallback callback);
  TweenSequence& OnUpdate(TweenCallback callback);
  TweenSequence& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenSequence& SetDelay(float seconds);
  TweenSequence& SetTimeScale(float scale);
  TweenSequence& SetUpdate(UpdateType type, bool ignoreTimeScale = false);
  TweenSequence& SetId(std::string_view id);

  bool IsAlive() const { return m_sequence.IsAlive(); }
  bool IsPlaying() const { return m_sequence.IsPlaying(); }
  // The length of one play of the time line, and the seconds played (all
  // loops together).
  float Duration() const;
  float Elapsed() const { return m_sequence.Elapsed(); }
  int CompletedLoops() const { return m_sequence.CompletedLoops(); }
  // Stops it and its tweens; with complete, it first plays to its end
  // (calling the callbacks on the way) and calls OnComplete.
  void Kill(bool complete = false) { m_sequence.Kill(complete); }
  void Complete() { m_sequence.Complete(); }
  void Pause() { m_sequence.Pause(); }
  void Play() { m_sequence.Play(); }
  void Goto(float seconds) { m_sequence.Goto(seconds); }
  void Rewind() { m_sequence.Rewind(); }
  void Restart() { m_sequence.Restart(); }

  const Tween& AsTween() const { return m_sequence; }

private:
  TweenManager* Manager() const { return m_sequence.Manager(); }

  Tween m_sequence;
};

}  // namespace coil
