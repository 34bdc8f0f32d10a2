/*
 * Builds the scene, the pools and the managers that food and item tests share, and takes them down
 * again after each test. SetUp goes from the outside in: prefab files and their path first, then
 * the engine and its nodes, then the game's map data, and last the managers that register those
 * prefabs. Tests act through the foods and items pointers, advance time with Frames, and look at
 * nodes, pools and tweens to see the outcome.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AppPaths.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Node.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/tween/TweenManager.h"
#include "match/FoodManagerCS.h"
#include "match/GameCS.h"
#include "match/ItemCS.h"
#include "match/ItemManagerCS.h"
#include "match/MatchComponents.h"
#include "match/PrefabCacheManager.h"
#include "match/SnakeCS.h"
#include "match/SnakeMapGride.h"
#include "support/TempFolder.h"

namespace coil::Snake::test {

// Compares each axis on its own, so a failure shows which component is off.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A 100 x 100 rectangular map with cells of 10: "RUV" with its UI camera
// (orthographic size 5 at the origin) and a score target "RUV/UI/Score" at
// (3, 2); "SRoot" with the food and item roots; a main camera of size 10 at
// (50, 50). The pools "Food" (templates 1, 2, 3, 5 and 1001 ... 1003) and
// "Item" (template 1, with a visual node and an animator) are registered.
class FoodItemTest : public ::testing::Test {
protected:
  void SetUp() override {
    EngineLog::SetDefaultSinkEnabled(false);
    m_resources.Write("Food/dot.prefab", R"({"name": "dot", "components": [{"class": "SpriteRenderer"}]})");
    m_resources.Write("Item/box.prefab", R"({"name": "box", "components": [{"class": "Snake.VNodeCS"}],
      "children": [{"name": "node", "components": [{"class": "SpriteRenderer"}, {"class": "Animator"}]}]})");
    AppPaths::SetBuiltinResourcesPath(m_resources.Path().string());
    // Cleared after the path is switched and before anything is registered, so prefabs are loaded
    // from this test's folder.
    BuiltinResources::Instance().Clear();
    // The box prefab names Snake.VNodeCS as a string, so the match classes are registered before a
    // prefab is instantiated.
    RegisterMatchComponents();

    engine = std::make_unique<Engine>();
    Node* ruv = engine->CreateNode("RUV");
    ruv->SetPersistent();
    Node* ui = engine->CreateNode("UI", ruv);
    Node* uiCameraNode = engine->CreateNode("UICamera", ui);
    uiCameraNode->SetPosition({0, 0, -10});
    uiCamera = uiCameraNode->AddComponent<Camera>();
    uiCamera->SetOrthographicSize(5.0f);
    score = engine->CreateNode("Score", ui);
    score->SetPosition({3, 2, 0});
    Node* sroot = engine->CreateNode("SRoot");
    foodRoot = engine->CreateNode("FoodRoot", sroot);
    itemRoot = engine->CreateNode("ItemRoot", sroot);
    Node* cameraNode = engine->CreateNode("MainCamera");
    cameraNode->SetPosition({50, 50, -10});
    mainCamera = cameraNode->AddComponent<Camera>();
    mainCamera->SetMain(true);
    mainCamera->SetOrthographicSize(10.0f);

    game = GameCS::GetInstance();
    // A fatal assertion, because the lines below dereference the pointer.
    ASSERT_NE(game, nullptr);
    game->SetMapData(1, 100, 100);
    game->SetHeroID(1);

    foods = FoodManagerCS::GetInstance();
    foods->Init(1, 10, 10);
    foods->actType = 1;
    // The two legs last 0.1 s and 1 s: with the default step of Frames, one frame brings food to
    // the head and ten more finish the flight to the target.
    foods->actFoodMoveToHeadDuration = 0.1f;
    foods->actHeadToUIDuration = 1.0f;
    foods->aniMiddlePostion = Vector3(-100.0f, 250.0f, 0.0f);
    // Without a target the animation ends at the head; a test that wants the second leg sets one
    // itself.
    foods->SetFoodAniTargetTF(nullptr);
    for (const int id : {1, 2, 3, 5, 1001, 1002, 1003}) foods->Reg(id, "Food/dot", 0);

    items = ItemManagerCS::GetInstance();
    items->Init();
    items->actItemMoveToHeadDuration = 0.1f;
    items->actHeadToUIDuration = 1.0f;
    items->aniMiddlePostion = Vector3(-100.0f, 150.0f, 0.0f);
    items->SetItemAniTargetTF(nullptr);
    items->Reg(1, "Item/box", 0);

    snakeGrid = std::make_shared<SnakeMapGride>(100.0f, 100.0f, 10, 10);
  }

  void TearDown() override {
    // The managers are destroyed while the engine and its nodes still exist; only then is the
    // engine released.
    foods->Destroy();
    items->Destroy();
    engine.reset();
    BuiltinResources::Instance().Clear();
    AppPaths::Reset();
    EngineLog::SetDefaultSinkEnabled(true);
  }

  // Get's result is dereferenced unchecked, so this is for use after SetUp has registered the
  // pool.
  PrefabCache& FoodPool() { return *PrefabCacheManager::GetInstance()->Get("Food"); }
  PrefabCache& ItemPool() { return *PrefabCacheManager::GetInstance()->Get("Item"); }
  TweenManager& Tweens() { return *TweenManager::Of(*engine); }
  void Frames(int count, double seconds = 0.1) { engine->RunFrames(count, seconds); }

  // A snake outside the registry with its head at (x, y).
  SnakeCS* MakeSnake(int id, float x, float y, float size, int itemMask) {
    Node* node = engine->CreateNode("snake_" + std::to_string(id));
    // The snake's node gets its "vsnake" child before the component is added and initialised.
    engine->CreateNode("vsnake", node);
    auto* snake = node->AddComponent<SnakeCS>();
    snake->Init(snakeGrid, id, 1, id, itemMask);
    snake->size = size;
    snake->AddLogicNodeToHead(x, y, 0.0f);
    return snake;
  }

  // Owns the scene. The node and camera pointers below are borrowed and are not valid after
  // TearDown resets it.
  std::unique_ptr<Engine> engine;
  Camera* uiCamera = nullptr;
  Camera* mainCamera = nullptr;
  Node* score = nullptr;
  Node* foodRoot = nullptr;
  Node* itemRoot = nullptr;
  GameCS* game = nullptr;
  FoodManagerCS* foods = nullptr;
  ItemManagerCS* items = nullptr;
  std::shared_ptr<SnakeMapGride> snakeGrid;

private:
  // Lives as long as the fixture object, so the prefab files remain available until TearDown is
  // done.
  coil::test::TempFolder m_resources;
};

}  // namespace coil::Snake::test
