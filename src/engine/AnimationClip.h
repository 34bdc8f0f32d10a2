#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Sprite.h"

namespace coil {

// A named event of a clip: at `time` seconds into the clip the animator tells
// its event listeners the function name (script components map names to calls).
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
};

// An animation clip: a length in seconds, a loop flag, optional flip-book
// sprite frames shown evenly over the length, and optional events.
class AnimationClip : public Asset {
public:
  AnimationClip(std::string name, float length, bool loop) : Asset(std::move(name)), m_length(length), m_loop(loop) {}

  float Length() const { return m_length; }
  void SetLength(float seconds) { m_length = seconds; }
  bool IsLooping() const { return m_loop; }
  void SetLooping(bool loop) { m_loop = loop; }

  const std::vector<std::shared_ptr<Sprite>>& Frames() const { return m_frames; }
  void SetFrames(std::vector<std::shared_ptr<Sprite>> frames) { m_frames = std::move(frames); }
  void AddFrame(std::shared_ptr<Sprite> frame) { m_frames.push_back(std::move(frame)); }

  const std::vector<AnimationEvent>& Events() const { return m_events; }
  void AddEvent(AnimationEvent event) { m_events.push_back(std::move(event)); }

  // The frame shown at a normalised time (1 = one full play): a looping
  // clip repeats, a clip that does not loop holds its last frame.
  int FrameIndexAt(float normalizedTime) const {
    const int count = static_cast<int>(m_frames.size());
    if (count == 0) return -1;
    float t = normalizedTime;
    if (m_loop) t -= std::floor(t);
    // Before the start, or a time that is no number: the first frame.
    if (!(t > 0.0f)) return 0;
    if (t >= 1.0f) return count - 1;
    const int index = static_cast<int>(t * static_cast<float>(count));
    return index >= count ? count - 1 : index;
  }

private:
  float m_length;
  bool m_loop;
  std::vector<std::shared_ptr<Sprite>> m_frames;
  std::vector<AnimationEvent> m_events;
};

}  // namespace coil
