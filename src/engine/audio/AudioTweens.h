#pragma once

#include "engine/tween/Tween.h"

namespace coil {

class AudioListener;
class AudioSource;

// Shortcuts for sound, made with the TweenManager of the component's engine
// (without a component: of the current engine; a null tween without one).
// A source's or listener's tween dies with it and answers the controls by
// target. Volumes are kept in 0 .. 1 and pitches in 0.1 .. 3 by the
// components themselves.
namespace AudioTweens {

Tween VolumeTo(AudioSource& source, float to, float duration);
// The source's pitch (AudioSource::Pitch); a NaN target throws
// std::invalid_argument.
Tween PitchTo(AudioSource& source, float to, float duration);
// Fades the source's volume to 0; with stop, the source stops when the tween
// completes (the volume stays at 0 for the next Play to raise).
Tween FadeOut(AudioSource& source, float duration, bool stop = true);
// The master volume that scales every source (AudioListener::Volume), which
// the whole process shares.
Tween MasterVolumeTo(AudioListener& listener, float to, float duration);
Tween MasterVolumeTo(float to, float duration);

}  // namespace AudioTweens
}  // namespace coil
