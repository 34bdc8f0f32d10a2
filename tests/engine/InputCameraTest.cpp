/*
 * Checks input state over frames, the camera's conversions between world, viewport and screen, and
 * the order in which a frame is drawn. Input is fed in before RunFrame: components see the key
 * edges during that frame, and the end of the frame clears edges, typed text and touch movement
 * while held keys stay down. The camera tests use a screen of 800 x 400 pixels and work out
 * expected points from the orthographic box. The last test records the calls made to a renderer
 * and an overlay.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Camera.h"
#include "engine/IRenderer.h"
#include "engine/Input.h"
#include "engine/RenderTexture.h"

namespace coil::test {
namespace {

class InputTest : public ::testing::Test {
protected:
  Engine engine;
  Input& input = engine.GetInput();
};

TEST_F(InputTest, KeyEdgesLastOneFrame) {
  input.SetKey(KeyCode::BackQuote, true);
  EXPECT_TRUE(input.GetKey(KeyCode::BackQuote));
  EXPECT_TRUE(input.GetKeyDown(KeyCode::BackQuote));
  input.SetKey(KeyCode::BackQuote, true);  // repeats make no new edge
  engine.RunFrame(0.01);
  EXPECT_TRUE(input.GetKey(KeyCode::BackQuote));
  EXPECT_FALSE(input.GetKeyDown(KeyCode::BackQuote));
  input.SetKey(KeyCode::BackQuote, false);
  EXPECT_TRUE(input.GetKeyUp(KeyCode::BackQuote));
  EXPECT_FALSE(input.GetKey(KeyCode::BackQuote));
  engine.RunFrame(0.01);
  EXPECT_FALSE(input.GetKeyUp(KeyCode::BackQuote));
  // A key code outside the known range reads as not held.
  EXPECT_FALSE(input.GetKey(static_cast<KeyCode>(9999)));
}

TEST_F(InputTest, KeyPressesCountTheDownEdgeAndRepeatsOfOneFrame) {
  EXPECT_EQ(input.KeyPresses(KeyCode::Backspace), 0);
  input.RepeatKey(KeyCode::Backspace);  // a repeat of a key not held is a press
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Backspace));
  input.RepeatKey(KeyCode::Backspace);
  input.RepeatKey(KeyCode::Backspace);
  EXPECT_EQ(input.KeyPresses(KeyCode::Backspace), 3);
  engine.RunFrame(0.01);
  EXPECT_EQ(input.KeyPresses(KeyCode::Backspace), 0);
  EXPECT_TRUE(input.GetKey(KeyCode::Backspace));
  // The key is still held from the frame before, so these calls add to the count without making a
  // new down edge.
  for (int i = 0; i < 300; ++i) input.RepeatKey(KeyCode::Backspace);
  EXPECT_EQ(input.KeyPresses(KeyCode::Backspace), 255);  // capped
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Backspace));    // repeats are no edge
  // Repeats of None or of an unknown code are ignored.
  input.RepeatKey(KeyCode::None);
  input.RepeatKey(static_cast<KeyCode>(9999));
  EXPECT_EQ(input.KeyPresses(static_cast<KeyCode>(9999)), 0);
}

TEST_F(InputTest, KeysSeenDuringTheFrameTheyArrived) {
  // Reads the edge from inside Update, which shows that it is still set while components run and
  // is cleared after them.
  struct Reader : Component {
    bool sawDown = false;
    void Update() override { sawDown = GetEngine().GetInput().GetKeyDown(KeyCode::Escape); }
  };
  Reader* reader = engine.CreateNode("r")->AddComponent<Reader>();
  input.SetKey(KeyCode::Escape, true);
  engine.RunFrame(0.01);
  EXPECT_TRUE(reader->sawDown);
  engine.RunFrame(0.01);
  EXPECT_FALSE(reader->sawDown);
}

TEST_F(InputTest, MouseButtonsAndText) {
  input.SetMousePosition({10, 20});
  input.SetMouseButton(0, true);
  input.AddInputString("ab");
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.InputString(), "ab");
  engine.RunFrame(0.01);
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.InputString().empty());
  EXPECT_EQ(input.MousePosition(), Vector2(10, 20));
  // A button number that does not exist reads as not pressed.
  EXPECT_FALSE(input.GetMouseButton(7));
}

TEST_F(InputTest, TouchPhasesAge) {
  input.BeginTouch(3, {100, 100});
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  engine.RunFrame(0.01);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  // The delta is the new position minus the old one: (110 - 100, 95 - 100) = (10, -5).
  input.MoveTouch(3, {110, 95});
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(10, -5));
  engine.RunFrame(0.01);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(0, 0));
  input.BeginTouch(4, {1, 1});
  // An ended touch stays listed as Ended until the next frame has run, so components can see it.
  // Then it is removed and finger 4 moves to index 0, which is why a finger must be followed by
  // its id and not its index.
  input.EndTouch(3, {120, 95});
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  engine.RunFrame(0.01);
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 4);
  input.CancelTouch(4);
  engine.RunFrame(0.01);
  EXPECT_EQ(input.TouchCount(), 0);
  // An index past the end gives a default touch instead of failing.
  EXPECT_EQ(input.GetTouch(5).fingerId, 0);

  // Touches begun beyond kMaxTouches are dropped.
  for (int finger = 0; finger < 20; ++finger) input.BeginTouch(finger, {0, 0});
  EXPECT_EQ(input.TouchCount(), static_cast<int>(Input::kMaxTouches));
}

class CameraTest : public ::testing::Test {
protected:
  Engine engine;
  // Without a target texture a camera takes its aspect from this screen, 800 / 400 = 2, so the
  // size must be set before conversions are checked.
  void SetUp() override { engine.GetInput().SetScreenSize(800, 400); }
  Camera* MakeCamera(const char* name, Vector3 position, float size) {
    Node* node = engine.CreateNode(name);
    node->SetPosition(position);
    Camera* camera = node->AddComponent<Camera>();
    camera->SetOrthographicSize(size);
    return camera;
  }
};

// The orthographic size is half the height. Size 5 at aspect 2 sees 20 x 10 units, so around (10,
// 20) x runs from 0 to 20 and y from 15 to 25. The z of a screen or viewport point is the depth in
// front of the camera: world z 0 seen from -100 is 100.
TEST_F(CameraTest, ConversionsMatchTheOrthographicBox) {
  Camera* camera = MakeCamera("main", {10, 20, -100}, 5);
  EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
  ExpectNearV(camera->ViewportToWorldPoint({0, 0, 0}), {0, 15, -100});
  ExpectNearV(camera->ViewportToWorldPoint({1, 1, 0}), {20, 25, -100});
  ExpectNearV(camera->WorldToScreenPoint({10, 20, 0}), {400, 200, 100});
  ExpectNearV(camera->WorldToViewportPoint({20, 25, -100}), {1, 1, 0});
  ExpectNearV(camera->ScreenToWorldPoint({0, 400, 100}), {0, 25, 0});
}

TEST_F(CameraTest, RoundTripsThroughTwoCamerasWithRotationAndViewport) {
  Camera* world = MakeCamera("world", {3, -7, -10}, 12);
  world->GetNode().SetEulerAngles({0, 0, 30});
  world->SetViewportRect({0.25f, 0.1f, 0.5f, 0.8f});
  Camera* ui = MakeCamera("ui", {0, 0, -10}, 3.6f);
  for (const Vector3 p : {Vector3(0, 0, 0), Vector3(5, -2, 0), Vector3(-30, 14, 0)}) {
    ExpectNearV(world->ScreenToWorldPoint(world->WorldToScreenPoint(p)), p);
    ExpectNearV(world->ViewportToWorldPoint(world->WorldToViewportPoint(p)), p);
    // A world point shown by one camera, found under the other at the same pixel.
    const Vector3 screen = world->WorldToScreenPoint(p);
    // The z of the screen point is a depth, and both cameras stand at z = -10, so it means the
    // same plane for each.
    const Vector3 onUi = ui->ScreenToWorldPoint(screen);
    // The comparison is in pixels, where values run into the hundreds, so the tolerance is wider.
    ExpectNearV(ui->WorldToScreenPoint(onUi), screen, 1e-2f);
  }
}

// Screen points of a camera drawing into a texture are the screen's: its
// viewport of the screen shows the same part of the texture, whatever the
// texture's size, while its aspect (the world box it sees) is the texture's.
TEST_F(CameraTest, ACameraWithATargetTextureMapsScreenPointsOntoItsViewportOfTheScreen) {
  struct Case {
    int width, height;
    Rect viewport;
  };
  const Case cases[] = {
      {200, 100, {0, 0, 1, 1}},          // a quarter of the screen's resolution
      {1600, 800, {0, 0, 1, 1}},         // twice it
      {100, 100, {0, 0, 1, 1}},          // another aspect: stretched over the screen
      {300, 120, {0.5f, 0.25f, 0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    Engine local;
    local.GetInput().SetScreenSize(800, 400);
    Node* node = local.CreateNode("camera");
    node->SetPosition({10, 20, -10});
    Camera* camera = node->AddComponent<Camera>();
    camera->SetOrthographicSize(5);
    camera->SetViewportRect(c.viewport);
    camera->SetTargetTexture(std::make_shared<RenderTexture>(c.width, c.height));
    const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
    // For the 300 x 120 texture with half the width and half the height this is 2.5 * 0.5 / 0.5 =
    // 2.5.
    EXPECT_FLOAT_EQ(camera->Aspect(), aspect * c.viewport.width / c.viewport.height);
    // PixelRect counts the texture's pixels and ScreenRect the screen's: in the last case the
    // widths are 300 * 0.5 = 150 and 800 * 0.5 = 400.
    EXPECT_FLOAT_EQ(camera->PixelRect().width, c.width * c.viewport.width);
    const Rect screen = camera->ScreenRect();
    EXPECT_FLOAT_EQ(screen.x, 800 * c.viewport.x);
    EXPECT_FLOAT_EQ(screen.height, 400 * c.viewport.height);
    // The viewport's corners and centre on the screen.
    for (const Vector2 v : {Vector2{0, 0}, Vector2{1, 1}, Vector2{0.5f, 0.5f}, Vector2{0.25f, 0.75f}}) {
      // Depth 10 in front of a camera at z = -10 puts these points on the plane z = 0.
      const Vector3 world = camera->ViewportToWorldPoint({v.x, v.y, 10});
      const Vector3 onScreen{screen.x + v.x * screen.width, screen.y + v.y * screen.height, 10};
      ExpectNearV(camera->WorldToScreenPoint(world), onScreen, 1e-3f);
      ExpectNearV(camera->ScreenToWorldPoint(onScreen), world, 1e-3f);
    }
  }
}

TEST_F(CameraTest, MainCameraIsTheMarkedOneElseTheFirst) {
  EXPECT_EQ(engine.MainCamera(), nullptr);
  Camera* first = MakeCamera("a", {}, 1);
  Camera* second = MakeCamera("b", {}, 1);
  EXPECT_EQ(engine.MainCamera(), first);
  second->SetMain(true);
  EXPECT_EQ(Camera::Main(), second);
  // The mark counts only while the camera is active, so the choice falls back to the first one.
  second->GetNode().SetActive(false);
  EXPECT_EQ(engine.MainCamera(), first);
  EXPECT_EQ(engine.Cameras().size(), 1u);
  EXPECT_EQ(Camera::Of(first->GetNode()), first);

  LogCapture capture;
  // A size of 0 would leave no box to map onto the screen, so it is refused with an error and the
  // size stays 1.
  first->SetOrthographicSize(0);
  EXPECT_EQ(first->OrthographicSize(), 1.0f);
  EXPECT_EQ(capture.errors.size(), 1u);
}

// Acts as renderer and overlay at once and writes both kinds of call into one list, so their order
// can be compared. The overlay entry also tells whether it was handed this renderer's canvas or
// another one.
struct CountingRenderer : IRenderer, IOverlay {
  NullOverlayCanvas canvas;
  std::vector<std::string> calls;
  void Render(Engine& engine) override { calls.push_back("render:" + std::to_string(engine.Cameras().size())); }
  OverlayCanvas& Overlay() override { return canvas; }
  void Present() override { calls.push_back("present"); }
  void DrawOverlay(OverlayCanvas& c) override { calls.push_back(&c == &canvas ? "overlay:backend" : "overlay:null"); }
};

TEST_F(CameraTest, RendererAndOverlaysRunAfterLateUpdate) {
  CountingRenderer renderer;
  engine.AddOverlay(renderer);
  engine.RunFrame(0.01);
  // With no renderer set, overlays still run, on a canvas that is not this renderer's.
  EXPECT_EQ(renderer.calls, (std::vector<std::string>{"overlay:null"}));
  renderer.calls.clear();
  MakeCamera("c", {}, 1);
  engine.SetRenderer(&renderer);
  engine.RunFrame(0.01);
  // The overlay comes after the scene, so it is drawn on top, and before Present, so it belongs to
  // the same frame.
  EXPECT_EQ(renderer.calls, (std::vector<std::string>{"render:1", "overlay:backend", "present"}));
  // The renderer is a local and dies before the fixture's engine, so the engine must let go of
  // both pointers to it first.
  engine.RemoveOverlay(renderer);
  engine.SetRenderer(nullptr);
}

}  // namespace
}  // namespace coil::test
