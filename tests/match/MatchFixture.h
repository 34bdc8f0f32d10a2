/*
 * Builds a complete match scene in memory for each test and takes it down again. Build writes node
 * templates to a temporary folder, creates the engine and scene nodes, then resets the game and
 * the snake, food and item managers and registers the templates in their pools. Tests work through
 * the raw pointers it leaves behind, which are usable only while the engine lives. Error messages
 * logged along the way are collected, and TearDown fails the test if there are some.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/AppPaths.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Node.h"
#include "engine/assets/BuiltinResources.h"
#include "match/FoodManagerCS.h"
#include "match/GameCS.h"
#include "match/ItemManagerCS.h"
#include "match/MatchComponents.h"
#include "match/SnakeCS.h"
#include "match/SnakeManagerCS.h"
#include "support/TempFolder.h"

namespace coil::Snake::test {

// Template ids of the fixture's pools.
inline constexpr int kHead = 1;
// Skins list the head first, then the tail, then one or more bodies, as in AddSnake's default.
inline constexpr int kTail = 2;
inline constexpr int kBodyA = 3;
inline constexpr int kBodyB = 4;
// Food kinds registered in the "Food" pool; 1000 and more come from bodies.
inline constexpr int kFoodKinds[] = {1, 2, 3, 4, 5, 1001, 1002, 1003};

// A match scene: "RUV" with its UI camera, "SRoot" with the snake, food and
// item roots, a main camera looking at (cameraX, cameraY) and the managers
// initialised over a map of the given shape, with small node templates
// written as built-in resources and registered in the "Snake" and "Common"
// pools.
class MatchFixture : public ::testing::Test {
protected:
  // A derived fixture can pass other values to Build; cell is used as both the width and height of
  // the snake and food grid cells.
  struct Map {
    int type = 1;
    int width = 100;
    int height = 100;
    int cell = 10;
  };

  void SetUp() override { Build(Map{}); }

  void Build(const Map& map) {
    EngineLog::SetDefaultSinkEnabled(false);
    // The listener captures this, so TearDown has to unsubscribe it before the fixture is
    // destroyed. Messages of other types are dropped.
    m_logListener = EngineLog::Subscribe([this](const std::string& message, const std::string&, LogType type) {
      if (type == LogType::Error) errors.push_back(message);
    });
    WriteTemplates();
    AppPaths::SetBuiltinResourcesPath(m_resources.Path().string());
    // Emptied once the path points at this test's folder, and again in TearDown, so templates
    // loaded for another test are not reused.
    BuiltinResources::Instance().Clear();
    // These two are static and outlive the fixture, so TearDown puts them back for whichever test
    // runs next.
    SnakeCS::IsCutSnake = true;
    SnakeCS::foodSeedOverride = 7u;

    engine = std::make_unique<Engine>();
    Node* ruv = engine->CreateNode("RUV");
    ruv->SetPersistent();
    Node* ui = engine->CreateNode("UI", ruv);
    engine->CreateNode("UICamera", ui)->AddComponent<Camera>();
    Node* sroot = engine->CreateNode("SRoot");
    engine->CreateNode("SnakeRoot", sroot);
    engine->CreateNode("FoodRoot", sroot);
    engine->CreateNode("ItemRoot", sroot);
    cameraNode = engine->CreateNode("MainCamera");
    camera = cameraNode->AddComponent<Camera>();
    camera->SetMain(true);
    // A view of 60 x 34 units.
    camera->SetOrthographicSize(17.0f);
    // The orthographic size is half the height: 17 gives 34 units, and the aspect widens that to
    // 60. Centred on (50, 50), the view spans x 20 to 80 and y 33 to 67.
    camera->SetAspect(60.0f / 34.0f);
    LookAt(50.0f, 50.0f);

    // The templates name their components by class, such as Snake.VNodeCS, so the classes are
    // registered before a pool can create nodes from them.
    RegisterMatchComponents();
    game = GameCS::GetInstance();
    ASSERT_NE(game, nullptr);
    game->Init();
    game->SetMapData(map.type, map.width, map.height);
    // At 1, every counted step is a logic frame; tests that need sparser ones raise it.
    game->SetLogicFrameFrequency(1);
    game->SetHeroID(1);
    game->SetOnEnterFrame(nullptr);

    snakes = SnakeManagerCS::GetInstance();
    // Emptied before Init, so a test starts from the same state whatever the manager held.
    snakes->Clear();
    snakes->SnakeGC();
    snakes->Init(map.cell, map.cell);
    snakes->Reg(kHead, "Snake/head", 0);
    snakes->Reg(kTail, "Snake/tail", 0);
    snakes->Reg(kBodyA, "Snake/bodyA", 0);
    snakes->Reg(kBodyB, "Snake/bodyB", 0);
    PrefabCache* common = PrefabCacheManager::GetInstance()->Get("Common");
    common->Reg(1, "Common/cover", 0);
    common->Reg(2, "Common/flash", 0);

    foods = FoodManagerCS::GetInstance();
    foods->Clear();
    foods->Init(1, map.cell, map.cell);
    // All kinds share one template, so they differ by id alone.
    for (const int kind : kFoodKinds) PrefabCacheManager::GetInstance()->Get("Food")->Reg(kind, "Food/food", 0);
    items = ItemManagerCS::GetInstance();
    items->Clear();
    items->Init();
    PrefabCacheManager::GetInstance()->Get("Item")->Reg(1, "Item/item", 0);
  }

  void TearDown() override {
    // The message is streamed only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    snakes->Clear();
    snakes->SnakeGC();
    foods->Clear();
    items->Clear();
    // Goes after the managers are cleared, since they still hold nodes that belong to the engine,
    // and before the template folder is given up.
    engine.reset();
    BuiltinResources::Instance().Clear();
    AppPaths::Reset();
    SnakeCS::foodSeedOverride.reset();
    SnakeCS::IsCutSnake = true;
    EngineLog::Unsubscribe(m_logListener);
    EngineLog::SetDefaultSinkEnabled(true);
  }

  // The nodes lie at z = 0; the camera stands 10 units off that plane, which does not change the
  // size of an orthographic view.
  void LookAt(float x, float y) { cameraNode->SetPosition(Vector3(x, y, -10.0f)); }

  // A snake with a tail and one body template unless told otherwise.
  SnakeCS* AddSnake(int id, float size = 1.0f, int keyStep = 1, int vKeyStep = 1, int groupID = 0,
                    std::vector<int> skin = {kHead, kTail, kBodyA}) {
    // Zero stands for a group of the snake's own, so two snakes share a group only when a test
    // asks for it.
    if (groupID == 0) groupID = id;
    return snakes->Add(id, skin, size, keyStep, vKeyStep, groupID, 1);
  }

  // count nodes laid from (x, y) one step apart towards +x, so the head ends
  // at (x + count - 1, y) heading along +x.
  static void LayAlongX(SnakeCS& snake, float x, float y, int count, float step = 1.0f) {
    // With x = 10, count = 5 and step = 0.5 the head ends at x = 12.
    for (int i = 0; i < count; ++i) snake.MoveTo(x + step * static_cast<float>(i), y, 1.0f, 0.0f);
  }

  // Every callback of the snake appends a line to log ("collide 3",
  // "obstacle 2 5 50.5 50", "eat4 1 2 3 4", "fooddir 3 4").
  static void Record(SnakeCS& snake, std::vector<std::string>& log) {
    // Stream output drops trailing zeros: 50.5 gives "50.5" and 50 gives "50", where
    // std::to_string would give "50.000000".
    auto number = [](float v) {
      std::ostringstream out;
      out << v;
      return out.str();
    };
    const std::string tag = snake.id == 1 ? "" : std::to_string(snake.id) + ":";
    // The tag is copied into the callbacks because they outlive this call, but log is held by
    // reference and must live as long as they can fire. Snake 1 has no tag; snake 2 writes
    // "2:collide 3".
    snake.SetOnCollide([&log, tag](int id) { log.push_back(tag + "collide " + std::to_string(id)); });
    snake.SetOnObstacle([&log, tag, number](int kind, int id, float x, float y) {
      log.push_back(tag + "obstacle " + std::to_string(kind) + " " + std::to_string(id) + " " + number(x) + " " +
                    number(y));
    });
    snake.SetOnFoodDir(
        [&log, tag, number](float x, float y) { log.push_back(tag + "fooddir " + number(x) + " " + number(y)); });
    snake.SetOnEate([&log, tag](int a) { log.push_back(tag + "eat1 " + std::to_string(a)); },
                    [&log, tag](int a, int b) { log.push_back(tag + "eat2 " + std::to_string(a) + " " + std::to_string(b)); },
                    [&log, tag](int a, int b, int c) {
                      log.push_back(tag + "eat3 " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
                    },
                    [&log, tag](int a, int b, int c, int d) {
                      log.push_back(tag + "eat4 " + std::to_string(a) + " " + std::to_string(b) + " " +
                                    std::to_string(c) + " " + std::to_string(d));
                    });
  }

  std::vector<std::string> errors;
  // Owns the scene's nodes; the node and camera pointers below dangle once it is reset.
  std::unique_ptr<Engine> engine;
  Node* cameraNode = nullptr;
  Camera* camera = nullptr;
  GameCS* game = nullptr;
  SnakeManagerCS* snakes = nullptr;
  FoodManagerCS* foods = nullptr;
  ItemManagerCS* items = nullptr;

private:
  void WriteTemplates() {
    const std::string sprite = R"({"name": "node", "components": [{"class": "SpriteRenderer"}]})";
    // Gives a node with a VNodeCS and one sprite child, the shape shared by bodies, cover, flash
    // and item.
    auto body = [&](const char* name) {
      return std::string(R"({"name": ")") + name + R"(", "components": [{"class": "Snake.VNodeCS"}], "children": [)" +
             sprite + "]}";
    };
    m_resources.Write("Snake/bodyA.prefab", body("bodyA"));
    m_resources.Write("Snake/bodyB.prefab", body("bodyB"));
    m_resources.Write("Common/cover.prefab", body("cover"));
    m_resources.Write("Common/flash.prefab", body("flash"));
    m_resources.Write("Item/item.prefab", body("item"));
    m_resources.Write("Food/food.prefab", R"({"name": "food", "components": [{"class": "SpriteRenderer"}]})");
    m_resources.Write("Snake/head.prefab", R"({"name": "head", "components": [{"class": "Snake.VSnakeNodeHeadCS"}],
      "children": [
        {"name": "node", "children": [{"name": "sprite", "components": [{"class": "SpriteRenderer"}]},
                                      {"name": "headSlot"}, {"name": "oneSlot"}, {"name": "towSlot"}]},
        {"name": "tip", "components": [{"class": "Canvas"}], "children": [
          {"name": "name", "components": [{"class": "UI.Text"}], "children": [
            {"name": "icon", "components": [{"class": "UI.Image"}]}]}]}]})");
    m_resources.Write("Snake/tail.prefab", R"({"name": "tail", "components": [{"class": "Snake.VSnakeNodeTailCS"}],
      "children": [{"name": "node", "children": [{"name": "sprite", "components": [{"class": "SpriteRenderer"}]},
                                                 {"name": "tailSlot"}]}]})");
  }

  coil::test::TempFolder m_resources;
  std::uint64_t m_logListener = 0;
};

}  // namespace coil::Snake::test
