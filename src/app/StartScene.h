#pragma once

#include <filesystem>
#include <string>

namespace coil {

class Engine;
class LuaComponent;

// The scene a game starts in (scene "start"):
//
//   RUV                 persistent root, made once and kept across scene loads
//     UI
//       UICamera        the UI camera (the camera canvases of mode
//                       ScreenSpaceCamera draw through), drawn over the world
//       UIRoot          the root canvas, one unit a pixel
//     Console, ShowFPS  the log console and the frame-rate label (overlays)
//   Main Camera         the world camera, marked main
//   Main                `main` (the notification pump), then the entry
//                       script's LuaComponent, whose creation builds the
//                       script environment and runs "engine.LuaCSBridge",
//                       then AppFrameHook (Native.App.SetOnFrame)
//
// Loading "start" again (a script environment reset) keeps RUV and builds
// the camera and the entry component anew.
struct StartSceneSettings {
  // The entry script name; empty for a scene without script component.
  std::string entryScript;
  bool showFps = false;
};

class StartScene {
public:
  static constexpr const char* kSceneName = "start";
  static constexpr const char* kEntryNodeName = "Main";

  // Registers every component class and the script bindings of every new
  // script environment. Idempotent.
  static void RegisterGameClasses();

  // Points AppPaths at the game folder (Resources/, assets/) and, when not
  // empty, at the persistent data path.
  static void SetPaths(const std::filesystem::path& gameFolder, const std::string& dataPath);

  // Registers the scene "start" with the engine.
  static void Register(Engine& engine, StartSceneSettings settings);

  // The entry component of the loaded start scene, or null.
  static LuaComponent* EntryComponent(const Engine& engine);
};

}  // namespace coil
