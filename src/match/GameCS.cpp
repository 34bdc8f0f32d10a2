/*
 * Drives a match from the engine's two ticks: an unpaused fixed step hands a frame index to the
 * script callback and then may run the snakes' logic frame, while a rendered frame updates the
 * snakes even when paused. The singleton is held by handle, so GetInstance makes a new one after
 * the old is destroyed.
 */
#include "match/GameCS.h"

#include <stdexcept>
#include <string>

#include "match/MatchComponents.h"
#include "match/SnakeManagerCS.h"
#include "res/Common.h"

namespace coil::Snake {

Handle<GameCS> GameCS::m_instance;

GameCS* GameCS::GetInstance() {
  if (GameCS* live = m_instance.Get()) return live;
  RegisterMatchComponents();
  auto* game = dynamic_cast<GameCS*>(Common::AddRUVGameObject("GameCS", "Snake.GameCS"));
  m_instance = game;
  return game;
}

void GameCS::Init() {
  isPause = true;
  frameIndex = 0;
}

void GameCS::SetMapData(int type, int width, int height) {
  mapType = type;
  mapSize = Vector2(static_cast<float>(width), static_cast<float>(height));
}

void GameCS::SetLogicFrameFrequency(int frameCount) {
  if (frameCount < 1) {
    // Step divides by this value, so zero must not get in; at 3, logic runs on indices 3, 6 and 9.
    throw std::invalid_argument("GameCS.SetLogicFrameFrequency: the frequency must be 1 or more, not " +
                                std::to_string(frameCount));
  }
  logicFrameFrequency = frameCount;
}

void GameCS::Step() {
  if (isPause) return;
  // The index moves only while a callback is set.
  if (onEnterFrame) {
    // Wraps instead of overflowing after 2^31 steps.
    frameIndex = static_cast<int>(static_cast<unsigned>(frameIndex) + 1u);
    onEnterFrame(frameIndex);
  }
  // Read after the callback: a SetFrameIndex made inside it decides the test.
  if (frameIndex % logicFrameFrequency == 0) SnakeManagerCS::GetInstance()->OnEnterFrame(frameIndex);
}

void GameCS::Update() { SnakeManagerCS::GetInstance()->OnUpdate(); }

}  // namespace coil::Snake
