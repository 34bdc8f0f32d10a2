#pragma once

#include <memory>
#include <string>

#include "engine/AnimationClip.h"

namespace coil {

// One named state of a LegacyAnimation: a clip with its own play head.
// Scripts read and set the fields directly (time, speed, enabled, ...).
class AnimationState {
public:
  AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
      : m_name(std::move(name)), m_clip(std::move(clip)) {}

  const std::string& Name() const { return m_name; }
  const std::shared_ptr<AnimationClip>& Clip() const { return m_clip; }
  // The clip's length in seconds (0 without clip).
  float Length() const { return m_clip ? m_clip->Length() : 0.0f; }
  // The play head as a fraction of the length (0 for a clip without length).
  float NormalizedTime() const { return Length() > 0.0f ? time / Length() : 0.0f; }
  void SetNormalizedTime(float normalized) { time = normalized * Length(); }

  // Seconds into the clip; a looping clip counts on past its length.
  float time = 0.0f;
  float speed = 1.0f;
  float weight = 1.0f;
  // Whether the state plays (advances with game time).
  bool enabled = false;

private:
  std::string m_name;
  std::shared_ptr<AnimationClip> m_clip;
};

}  // namespace coil
