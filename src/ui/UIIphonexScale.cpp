/*
 * Picks a node's local scale once, in Awake, from the screen's width over its height.
 */
#include "ui/UIIphonexScale.h"

#include "engine/Engine.h"
#include "engine/Node.h"

namespace coil {

namespace {
constexpr double kLongScreenRatio = 2.0;
constexpr double kNarrowScreenRatio = 1.5;
}  // namespace

bool UIIphonexScale::Enlarges(int width, int height) {
  const double ratio = static_cast<double>(width) / static_cast<double>(height);
  // 2400 by 1000 (2.4) and 1024 by 768 (1.33) enlarge, 1920 by 1080 (1.78) does not; the height
  // check keeps the infinite ratio of height 0 out.
  return (height >= 1 && ratio >= kLongScreenRatio) || ratio < kNarrowScreenRatio;
}

void UIIphonexScale::Awake() {
  const Input& input = GetEngine().GetInput();
  if (Enlarges(input.ScreenWidth(), input.ScreenHeight())) GetNode().SetLocalScale({kScale, kScale, kScale});
}

}  // namespace coil
