#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Task.h"

namespace coil {

// The persistent component on the node "CSLuaEnvGo" that ticks the script
// environment and resets it together with a scene change (registered as
// "CSLuaEnvComponent"). Main thread only.
//
// Tick: every rendered frame, when more than gcInterval seconds of game
// time have passed since the last tick (shared by all instances), the
// environment gets its housekeeping tick; the time of the tick is noted
// even when there is no environment.
//
// Reset (ResetLuaEnvAndLoadScene): at the end of the frame every
// script-backed component under "RUV", active or not, is destroyed at once
// (its "OnDestroy" runs in the old environment), the environment is rebuilt,
// and only then the scene is loaded. `param` survives, for the new scene's
// scripts.
class CSLuaEnvComponent : public Component {
public:
  static constexpr const char* kClassName = "CSLuaEnvComponent";
  static constexpr const char* kNodeName = "CSLuaEnvGo";

  // Minimum game time between two ticks, in seconds.
  static float gcInterval;

  // The parameter of the most recent ResetLuaEnvAndLoadScene.
  std::string param;

  // The component on the active node "CSLuaEnvGo" of the current engine,
  // creating the node (persistent) or the component when missing; null
  // without an engine.
  static CSLuaEnvComponent* Create();

  void ResetLuaEnvAndLoadScene(const std::string& sceneName, const std::string& param);
  // The reset task, not started.
  Task DoResetLuaAndLoadScene(std::string sceneName);

  // Game time of the last tick. ResetGCTime sets it back to 0, for a new
  // engine whose clock starts again (tests).
  static float LastGCTime() { return s_lastGCTime; }
  static void ResetGCTime() { s_lastGCTime = 0.0f; }

protected:
  void Update() override;

private:
  static float s_lastGCTime;
};

}  // namespace coil
