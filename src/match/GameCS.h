#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/math/Vector2.h"
#include "events/CallbackSlot.h"

namespace coil::Snake {

// The clock of a match, on the node "RUV/GameCS" (class "Snake.GameCS"):
// counts fixed steps for the scripts and runs the snakes' logic frame on every
// logicFrameFrequency-th of them; every rendered frame, paused or not, it has
// the snakes laid out. Also holds the map's shape and size and the local
// player's snake id. Main thread only.
class GameCS : public Component {
public:
  using EnterFrameCallback = std::function<void(int)>;

  // Map width and height; the playable area is [0, x] x [0, y].
  Vector2 mapSize{100.0f, 100.0f};
  // 1: rectangle; anything else: a circle of radius mapSize.x / 2 at mapSize / 2.
  int mapType = 0;
  int heroID = 1;

private:
  int logicFrameFrequency = 1;
  static Handle<GameCS> m_instance;

public:
  int frameIndex = 0;

private:
  bool isPause = true;
  CallbackSlot<int> onEnterFrame;

public:
  // The live instance, made on first use under "RUV"; null (logged) without "RUV".
  static GameCS* GetInstance();
  // The live instance if one was made, else null; never creates one.
  static GameCS* Current() { return m_instance.Get(); }

  void Init();
  void SetHeroID(int id) { heroID = id; }
  void SetOnEnterFrame(EnterFrameCallback callback) { onEnterFrame.Set(std::move(callback)); }
  void SetFrameIndex(int index) { frameIndex = index; }
  void SetPause(bool pause) { isPause = pause; }
  bool IsPause() const { return isPause; }
  void SetMapData(int type, int width, int height);
  // A frequency below 1 is refused (std::invalid_argument), keeping the old one.
  void SetLogicFrameFrequency(int frameCount);
  int LogicFrameFrequency() const { return logicFrameFrequency; }

  // One fixed simulation step.
  void Step();

protected:
  void FixedUpdate() override { Step(); }
  void Update() override;
};

}  // namespace coil::Snake
