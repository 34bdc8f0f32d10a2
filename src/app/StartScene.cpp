/*
 * Builds the node tree a game starts in and finds its entry component again later. Register keeps
 * the settings in a callback for the engine, which hands them to BuildScene: the persistent root
 * if it is absent, then the world camera, then the entry node. RegisterGameClasses and SetPaths
 * instead fill state shared outside any engine: the component registry, the script bindings and
 * AppPaths.
 */
#include "app/StartScene.h"

#include <algorithm>
#include <utility>

#include "app/AppFrameHook.h"
#include "app/NativeBindings.h"
#include "app/lua/AppBindings.h"
#include "diag/Console.h"
#include "diag/ShowFPS.h"
#include "engine/AppPaths.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "events/MainComponent.h"
#include "res/Common.h"
#include "script/host/CSLuaBridge.h"
#include "script/host/LuaComponent.h"

namespace coil {
namespace {

// The world camera stands in front of the z = 0 plane the game draws on.
constexpr float kCameraZ = -10.0f;
// Canvas units are pixels: the UI camera shows 100 pixels per world unit
// and the root canvas is scaled down by as much.
constexpr float kUiPixelsPerUnit = 100.0f;

void BuildPersistentRoot(Engine& engine, bool showFps) {
  Node* ruv = engine.CreateNode("RUV");
  ruv->SetPersistent();
  Node* ui = engine.CreateNode("UI", ruv);

  Node* uiCameraNode = engine.CreateNode("UICamera", ui);
  uiCameraNode->SetLocalPosition({0.0f, 0.0f, kCameraZ});
  auto* uiCamera = uiCameraNode->AddComponent<Camera>();
  // The lower bound of 1 keeps the camera size above zero when the reported screen height is 0.
  const int screenHeight = std::max(engine.GetInput().ScreenHeight(), 1);
  // The size is half the visible height in world units: a screen 720 pixels high gives 720 / 200 =
  // 3.6, so 7.2 units span 720 pixels.
  uiCamera->SetOrthographicSize(static_cast<float>(screenHeight) / (2.0f * kUiPixelsPerUnit));
  uiCamera->SetDepth(1.0f);
  // Clearing here would wipe the world image that the main camera has already drawn.
  uiCamera->SetClearsBackground(false);

  Node* uiRoot = engine.CreateNode("UIRoot", ui);
  uiRoot->SetLocalScale({1.0f / kUiPixelsPerUnit, 1.0f / kUiPixelsPerUnit, 1.0f / kUiPixelsPerUnit});
  auto* canvas = uiRoot->AddComponent<Canvas>();
  canvas->SetMode(Canvas::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(uiCamera);

  // Both overlays go below RUV, so they have to follow its creation.
  Halden::Console::GetInstance();
  if (Component* fps = Common::AddRUVGameObject("ShowFPS", Halden::ShowFPS::kClassName)) fps->SetEnabled(showFps);
}

void BuildScene(Engine& engine, const StartSceneSettings& settings) {
  // A persistent root survives a reload and is found here, so showFps takes effect only when the
  // root is first built.
  if (engine.Find("/RUV") == nullptr) BuildPersistentRoot(engine, settings.showFps);

  Node* cameraNode = engine.CreateNode("Main Camera");
  cameraNode->SetLocalPosition({0.0f, 0.0f, kCameraZ});
  cameraNode->AddComponent<Camera>()->SetMain(true);

  // Built inactive so that the script name is set before the component's
  // creation, which runs when the node becomes active.
  Node* main = engine.CreateNode(StartScene::kEntryNodeName);
  main->SetActive(false);
  main->AddComponent<MainComponent>();
  if (!settings.entryScript.empty()) main->AddComponent<LuaComponent>()->SetLuaScriptName(settings.entryScript);
  main->AddComponent<AppFrameHook>();
  main->SetActive(true);
}

}  // namespace

void StartScene::RegisterGameClasses() {
  RegisterAllComponents();
  ComponentRegistry::Instance().Register<AppFrameHook>(AppFrameHook::kClassName);
  CSLuaBridge::AddBindings(&BindAllNative);
  CSLuaBridge::AddBindings(&Lua::BindApp);
}

void StartScene::SetPaths(const std::filesystem::path& gameFolder, const std::string& dataPath) {
  std::filesystem::path folder = std::filesystem::absolute(gameFolder).lexically_normal();
  // A path such as /games/demo/ keeps its trailing slash when normalised and then has an empty
  // file name; taking the parent yields /games/demo.
  if (!folder.has_filename()) folder = folder.parent_path();
  AppPaths::SetApplicationDataPath(folder.string());
  AppPaths::SetBuiltinResourcesPath((folder / "Resources").string());
  AppPaths::SetShippedAssetsPath((folder / "assets").string());
  if (!dataPath.empty()) {
    std::filesystem::path data = std::filesystem::absolute(dataPath).lexically_normal();
    if (!data.has_filename()) data = data.parent_path();
    AppPaths::SetPersistentDataPath(data.string());
  }
}

void StartScene::Register(Engine& engine, StartSceneSettings settings) {
  engine.RegisterScene(kSceneName, [settings = std::move(settings)](Engine& e) { BuildScene(e, settings); });
}

// A root already being destroyed is passed over, so that during a reload the old entry node is not
// mistaken for the new one. The result is also null when the scene was built with an empty entry
// script.
LuaComponent* StartScene::EntryComponent(const Engine& engine) {
  for (std::size_t i = 0; i < engine.RootCount(); ++i) {
    Node* root = engine.RootAt(i);
    if (root->Name() == kEntryNodeName && !root->IsDestroying()) return root->GetComponent<LuaComponent>();
  }
  return nullptr;
}

}  // namespace coil
