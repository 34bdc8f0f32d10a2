/*
 * Builds a small scene that moves by itself and notes text lines about it. RegisterDemo has to run
 * before the scene is loaded, because BuildScene asks for its reporter by the registered name
 * "Demo.Reporter". While frames run, the reporter's task finds the orbiting node by name and
 * appends to g_report, which ReportLines hands out by reference.
 */
#include "DemoScene.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "engine/Wait.h"
#include "res/Common.h"
#include "ui/GameObjectExt.h"

namespace coil::Demo {
namespace {

// Kept outside the component so that the lines outlive the scene; a second run of the scene in one
// process appends to them.
std::vector<std::string> g_report;

// Three doubles are passed whatever the format uses; printf leaves surplus arguments unread. Text
// beyond 159 characters is cut off.
std::string Format(const char* format, double a, double b, double c) {
  char line[160];
  std::snprintf(line, sizeof line, format, a, b, c);
  return line;
}

// Circles the origin once every four seconds of game time.
class Orbiter : public Component {
public:
  float radius = 3.0f;
  void Update() override {
    // At t = 1 s the angle is a quarter turn, so with radius 3 the local position is about (0, 3).
    const double angle = GetEngine().Time() * (2.0 * Math::Pi / 4.0);
    Halden::GameObjectExt::SetLocalPosition2D(&GetNode(), radius * static_cast<float>(std::cos(angle)),
                                              radius * static_cast<float>(std::sin(angle)));
  }
};

// Turns 3.6 degrees about z every fixed step.
class Spinner : public Component {
public:
  int steps = 0;
  void FixedUpdate() override {
    ++steps;
    // Computed from the step count instead of added to the last angle, so rounding errors do not
    // pile up; step 100 gives 360 degrees.
    Halden::GameObjectExt::SetLocalEulerAngles2DZ(&GetNode(), static_cast<float>(steps) * 3.6f);
  }
};

// Notes where the orbiter is once per second of game time.
class Reporter : public Component {
public:
  void Start() override { StartTask(Report()); }

private:
  Task Report() {
    Engine& engine = GetEngine();
    while (true) {
      co_await Wait::Seconds(1.0);
      Node* orbiter = engine.Find("Orbiter");
      // Goes back to the wait, so a missing orbiter costs one line and does not end the task.
      if (orbiter == nullptr) continue;
      const Vector3 p = orbiter->Position();
      g_report.push_back("t=" + Format("%.2fs", engine.Time(), 0, 0) + " frame " +
                         std::to_string(engine.FrameCount()) + ": Orbiter at " +
                         Format("(%.3f, %.3f, %.3f)", p.x, p.y, p.z));
    }
  }
};

void BuildScene(Engine& engine) {
  Node* ruv = engine.CreateNode("RUV");
  ruv->SetPersistent();
  Node* ui = engine.CreateNode("UI", ruv);
  Camera* uiCamera = engine.CreateNode("UICamera", ui)->AddComponent<Camera>();
  uiCamera->SetOrthographicSize(3.6f);
  uiCamera->SetDepth(1.0f);
  Common::AddRUVGameObject("Reporter", "Demo.Reporter");

  Node* cameraNode = engine.CreateNode("Main Camera");
  cameraNode->SetPosition({0, 0, -1000});
  Camera* camera = cameraNode->AddComponent<Camera>();
  camera->SetMain(true);
  camera->SetOrthographicSize(8.0f);

  Node* orbiter = engine.CreateNode("Orbiter");
  orbiter->AddComponent<Orbiter>();
  orbiter->AddComponent<SpriteRenderer>()->SetSortingOrder(10000);
  // Orbiter, Blade and Tip form a chain: the orbit carries Blade along, and Blade's spin swings
  // Tip around it.
  Node* blade = engine.CreateNode("Blade", orbiter);
  Halden::GameObjectExt::SetLocalPosition2D(blade, 1.0f, 0.0f);
  blade->AddComponent<Spinner>();
  Node* tip = engine.CreateNode("Tip", blade);
  Halden::GameObjectExt::SetSnakeTRS(tip, 0.5f, 0.0f, 0.0f, 0.5f);
}

}  // namespace

void RegisterDemo(Engine& engine) {
  ComponentRegistry& registry = ComponentRegistry::Instance();
  registry.Register<Orbiter>("Demo.Orbiter");
  registry.Register<Spinner>("Demo.Spinner");
  registry.Register<Reporter>("Demo.Reporter");
  engine.RegisterScene("demo", BuildScene);
}

const std::vector<std::string>& ReportLines() { return g_report; }

}  // namespace coil::Demo
