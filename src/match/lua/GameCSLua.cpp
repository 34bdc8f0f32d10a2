/*
 * Gives scripts control of the match clock: the step callback, pause, the map's shape and the rate
 * of logic frames.
 */
#include <string>

#include "bind/Bind.h"
#include "match/GameCS.h"
#include "match/lua/MatchBindings.h"

namespace coil::Lua {

// Init leaves the clock paused, so no step is counted and no callback runs until a script calls
// SetPause(false).
void BindGameCS(Script::Binder& b) {
  using Snake::GameCS;
  // With a logic frame frequency of 3, the callback runs three times for each logic frame, and on
  // a step that has both it runs first, so its changes are seen by that logic frame. A mapType of
  // 2 with mapSize (100, 100) means a circle of radius 50 around (50, 50).
  b.Class<GameCS>("Snake.GameCS",
                  "The clock of a match on \"RUV/GameCS\": hands every fixed step to the scripts and runs the snakes' "
                  "logic frame on every logicFrameFrequency-th; lays the snakes out every rendered frame.")
      .Base<Component>()
      .Field("mapSize", &GameCS::mapSize, "Map width and height; the playable area is [0, x] x [0, y].")
      .Field("mapType", &GameCS::mapType,
             "1: rectangle; anything else: a circle of radius mapSize.x / 2 at its centre.")
      .Field("heroID", &GameCS::heroID, "Id of the local player's snake.")
      .Field("frameIndex", &GameCS::frameIndex, "Fixed steps handed to the scripts.")
      .Static("GetInstance", &GameCS::GetInstance, "The frame driver, made on first use under \"RUV\".")
      .Method("Init", &GameCS::Init, "Paused, frame index 0.")
      .Method("SetHeroID", &GameCS::SetHeroID, "heroID = id.", Script::Params{"id"})
      .Method("SetOnEnterFrame", &GameCS::SetOnEnterFrame,
              "function(frameIndex) called on every counted step before the logic frame; nil removes it.",
              Script::Params{"callback"})
      .Method("SetFrameIndex", &GameCS::SetFrameIndex, "Overwrites the step counter.", Script::Params{"frameIndex"})
      .Method("SetPause", &GameCS::SetPause, "While paused, fixed steps do nothing.", Script::Params{"isPause"})
      .Method("SetMapData", &GameCS::SetMapData, "mapType = type, mapSize = (width, height).",
              Script::Params{"type", "width", "height"})
      .Method("SetLogicFrameFrequency", &GameCS::SetLogicFrameFrequency, "Fixed steps per logic frame; 1 or more.",
              Script::Params{"frameCount"});
}

}  // namespace coil::Lua
