#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"

namespace coil::Gesture {

// What every gesture detector shares: the global touch filter. While one is
// set, a touch (finger id, screen position) for which it answers false is
// invisible to every detector, for that frame. The filter is asked once per
// finger and frame, whatever the number of detectors. Main thread only.
class GestureManager {
public:
  using TouchFilter = std::function<bool(int fingerId, Vector2 screenPosition)>;

  // An empty filter lets every touch through.
  static void SetTouchFilter(TouchFilter filter);
  static bool HasTouchFilter();
  // Whether detectors see the touch in frame `frame`.
  static bool Accepts(std::uint64_t frame, int fingerId, Vector2 screenPosition);

private:
  struct State {
    TouchFilter filter;
    std::uint64_t frame = 0;
    // Counts SetTouchFilter calls, so that an answer of a replaced filter is not kept.
    std::uint64_t generation = 0;
    std::vector<std::pair<int, bool>> answers;
  };
  static State& GetState();
};

}  // namespace coil::Gesture
