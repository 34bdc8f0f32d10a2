#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace coil {

class Tween;

// Settings kept to be given to many tweens at once (Tween::SetAs): only
// those set here are applied, so one record can carry an ease and loops for
// a whole group while each tween keeps the rest. Setters chain; Clear
// forgets everything. A plain value: copies are independent.
class TweenParams {
public:
  TweenParams& SetEase(Ease ease);
  TweenParams& SetDelay(float seconds);
  TweenParams& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenParams& SetRelative(bool relative = true);
  TweenParams& SetSpeedBased(bool speedBased = true);
  TweenParams& SetUpdate(UpdateType type, bool ignoreTimeScale = false);
  TweenParams& SetTimeScale(float scale);
  TweenParams& SetId(std::string_view id);
  TweenParams& OnComplete(TweenCallback callback);
  TweenParams& OnUpdate(TweenCallback callback);
  TweenParams& Clear();

  // Sets on tween what is set here, through its own setters (so the same
  // rules apply: a delay is ignored once the tween has started, ...).
  void ApplyTo(Tween& tween) const;

private:
  std::optional<Ease> m_ease;
  std::optional<float> m_delay;
  std::optional<int> m_loops;
  LoopType m_loopType = LoopType::Restart;
  std::optional<bool> m_relative;
  std::optional<bool> m_speedBased;
  std::optional<UpdateType> m_updateType;
  bool m_ignoreTimeScale = false;
  std::optional<float> m_timeScale;
  std::optional<std::string> m_id;
  TweenCallback m_onComplete;
  TweenCallback m_onUpdate;
};

}  // namespace coil
