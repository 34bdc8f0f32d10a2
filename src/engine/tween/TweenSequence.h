#pragma once

#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace coil {

// Tweens laid out on one time line: each added tween gets the delay that
// makes it start at its place, counted from when the sequence was made, and
// a clock tween of the sequence's length calls OnComplete at its end. A
// tween reads its start value when its delay is over, so consecutive moves
// of one node chain. Tweens added later are placed by the time already
// played. Kill, Pause and Play apply to every tween of the sequence. The
// handles it keeps answer dead once their tweens are gone. Main thread only.
class TweenSequence {
public:
  // A sequence of the current engine's tween manager; it stays dead (and
  // adds do nothing) without one.
  TweenSequence();

  // After everything added so far. Throws std::invalid_argument for an
  // endless tween, which no time line can hold.
  TweenSequence& Append(Tween tween);
  // At the start of the tween appended or inserted last.
  TweenSequence& Join(Tween tween);
  // At `seconds` from the start of the sequence.
  TweenSequence& Insert(float seconds, Tween tween);
  TweenSequence& AppendInterval(float seconds);
  TweenSequence& AppendCallback(TweenCallback callback);
  TweenSequence& InsertCallback(float seconds, TweenCallback callback);
  // Called once when the time line reaches its end (nil: none).
  TweenSequence& OnComplete(TweenCallback callback);

  // Alive until its end is reached or it is killed.
  bool IsAlive() const { return m_clock.IsAlive(); }
  // The time line's length and the seconds of it played.
  float Duration() const { return m_end; }
  float Elapsed() const;
  // Stops every tween where it is; with complete, each jumps to its end and
  // calls its callbacks, in the order they were added.
  void Kill(bool complete = false);
  void Pause();
  void Play();

private:
  void Place(float at, Tween& tween);
  void MoveClock();

  Tween m_clock;
  std::vector<Tween> m_tweens;
  float m_end = 0.0f;
  float m_lastStart = 0.0f;
  // The clock's delay as last set, and the time played when it was set.
  float m_clockDelay = 0.0f;
  float m_clockEpoch = 0.0f;
};

}  // namespace coil
