/*
 * Checks texture writes and resizing, the playing of animation states, and the engine's lists of
 * drawable components. The animator tests share a fixture in which a controller's states point at
 * clips, an Animator plays one state, and each RunFrame moves its time on and puts the matching
 * frame into the SpriteRenderer. Time is normalised: the fraction is the place within the clip,
 * and for a looping state the whole part counts finished loops. Exit and event listeners record
 * what the animator reports, so the tests can check both the count and the order of the reports.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/ComponentRegistry.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"

namespace coil::test {
namespace {

TEST(TextureTest, BlockWritesAndWrapModes) {
  LogCapture capture;
  Texture texture("t", 4, 2);
  const std::vector<Color> red(4, Color::Red());
  EXPECT_TRUE(texture.SetPixels(1, 0, 2, 2, red));
  EXPECT_EQ(texture.GetPixel32(1, 1), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(texture.GetPixel32(0, 0), (Color32{}));
  EXPECT_TRUE(texture.HasUnappliedChanges());

  // Out of range reads clamp, or wrap with Repeat.
  EXPECT_EQ(texture.GetPixel32(-5, 0), texture.GetPixel32(0, 0));
  texture.SetWrapMode(TextureWrapMode::Repeat);
  // With Repeat, (5, 3) on the 4 x 2 texture becomes (5 mod 4, 3 mod 2) = (1, 1), a pixel of the
  // red block.
  EXPECT_EQ(texture.GetPixel32(5, 3), texture.GetPixel32(1, 1));

  // Blocks that do not fit, or too few colours, write nothing.
  EXPECT_FALSE(texture.SetPixels(3, 0, 2, 2, red));
  // This block lies inside the texture but needs 3 * 2 = 6 colours, and red holds 4.
  EXPECT_FALSE(texture.SetPixels(0, 0, 3, 2, red));
  EXPECT_FALSE(texture.SetPixels(-1, 0, 1, 1, red));
  EXPECT_EQ(capture.errors.size(), 3u);
  EXPECT_EQ(texture.GetPixel32(0, 0), (Color32{}));

  const std::uint64_t revision = texture.Revision();
  texture.Apply();
  // Writes alone leave the changes pending; Apply raises the revision by one and clears the
  // pending flag.
  EXPECT_EQ(texture.Revision(), revision + 1);
  EXPECT_FALSE(texture.HasUnappliedChanges());
}

TEST(TextureTest, Resize) {
  LogCapture capture;
  Texture texture("t", 2, 2);
  EXPECT_TRUE(texture.Resize(8, 4, TextureFormat::RGB24, true));
  EXPECT_EQ(texture.Width(), 8);
  // 8 * 4 = 32: the mipmaps asked for add nothing to the pixel array.
  EXPECT_EQ(texture.Pixels().size(), 32u);
  EXPECT_EQ(texture.Format(), TextureFormat::RGB24);
  EXPECT_TRUE(texture.HasMipmaps());
  // A side of 0 or one above kMaxSize is refused with one logged error, and the earlier size of 8
  // stays.
  EXPECT_FALSE(texture.Resize(0, 4, TextureFormat::RGBA32, false));
  EXPECT_FALSE(texture.Resize(4, Texture::kMaxSize + 1, TextureFormat::RGBA32, false));
  EXPECT_EQ(texture.Width(), 8);
  EXPECT_EQ(capture.errors.size(), 2u);
}

// Gives the sprite a name of its own, so a test can tell which frame is showing by reading the
// renderer's sprite name.
std::shared_ptr<Sprite> MakeSprite(const std::string& name) {
  return std::make_shared<Sprite>(name, std::make_shared<Texture>(name, 4, 4), Rect{0, 0, 4, 4});
}

// Puts a renderer and an animator on one node and gives the animator a controller with three
// states. The walk state is added first and is the one that plays when no Play call has been made.
class AnimatorTest : public ::testing::Test {
protected:
  void SetUp() override {
    walk = std::make_shared<AnimationClip>("walk", 1.0f, true);
    // Four frames over 1 s last 0.25 s each, so the frame index is the fraction of the normalised
    // time times 4, rounded down.
    for (const char* f : {"w0", "w1", "w2", "w3"}) walk->AddFrame(MakeSprite(f));
    die = std::make_shared<AnimationClip>("die", 0.5f, false);
    controller = std::make_shared<AnimatorController>("snake");
    controller->AddState("walk", walk);
    controller->AddState("die", die);
    // Shares walk's clip at double speed, so a difference between the two states comes from the
    // state and not from the clip.
    controller->AddState("run", walk, 2.0f);
    renderer = node->AddComponent<SpriteRenderer>();
    animator = node->AddComponent<Animator>();
    animator->SetController(controller);
    // Stores each exit as state name and layer, such as "walk@0", so one vector comparison checks
    // the count, the order and the layer.
    animator->AddStateExitListener([this](Animator&, const AnimatorStateInfo& info, int layer) {
      exits.push_back((info.IsName("walk") ? "walk" : info.IsName("die") ? "die" : "run") + std::string("@") +
                      std::to_string(layer));
    });
  }
  // The engine must be declared before node, whose initialiser calls CreateNode on it; members are
  // initialised in the order of declaration.
  Engine engine;
  Node* node = engine.CreateNode("head");
  std::shared_ptr<AnimationClip> walk, die;
  std::shared_ptr<AnimatorController> controller;
  SpriteRenderer* renderer = nullptr;
  Animator* animator = nullptr;
  std::vector<std::string> exits;
};

TEST_F(AnimatorTest, DefaultStateAdvancesWithGameTimeAndFlipsFrames) {
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("walk"));
  EXPECT_EQ(renderer->GetSprite()->Name(), "w0");
  engine.RunFrame(0.5);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
  EXPECT_EQ(renderer->GetSprite()->Name(), "w2");
  // 0.5 + 0.75 = 1.25: the fraction 0.25 selects frame 1. Passing the end of a loop is not an
  // exit, so the exits stay empty.
  engine.RunFrame(0.75);  // loops on
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.25f);
  EXPECT_EQ(renderer->GetSprite()->Name(), "w1");
  EXPECT_TRUE(exits.empty());
}

TEST_F(AnimatorTest, PlayAtNormalisedTime) {
  // A time of 2.5 s into a 1 s clip plays at (2.5 mod 1) / 1.
  const float time = 2.5f;
  const float length = controller->FindClip("walk")->Length();
  ASSERT_TRUE(animator->HasState(0, "run"));
  EXPECT_FALSE(animator->HasState(1, "run"));
  EXPECT_TRUE(animator->Play("run", 0, std::fmod(time, length) / length));
  const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(info.speed, 2.0f);
  EXPECT_TRUE(info.loop);
  EXPECT_EQ(info.shortNameHash, Animator::StringToHash("run"));
  // The full path is the layer's name, a dot and the state's name, so its hash differs from the
  // short one.
  EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.run"));
  EXPECT_EQ(exits, (std::vector<std::string>{"walk@0"}));
  // 0.125 s at speed 2 is 0.25 of the 1 s clip, which takes the time from 0.5 to 0.75.
  engine.RunFrame(0.125);  // speed 2
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.75f);

  EXPECT_TRUE(animator->Play("run"));  // playing already: time kept
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.75f);
  // Created just before the failing call, so the one error counted is that of the unknown state.
  LogCapture capture;
  EXPECT_FALSE(animator->Play("fly"));
  EXPECT_EQ(capture.errors.size(), 1u);
}

TEST_F(AnimatorTest, NonLoopingStateEndsOnceAndHolds) {
  animator->Play("die", 0, 0.0f);
  // Drops the "walk@0" that the Play call above has just reported.
  exits.clear();
  // Each step is 0.2 / 0.5 = 0.4 of the clip: 0.4, 0.8, then 1.2, which is held at 1.
  engine.RunFrames(3, 0.2);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
  EXPECT_EQ(exits, (std::vector<std::string>{"die@0"}));
  animator->Play("walk");  // the ended state is not reported again
  EXPECT_EQ(exits.size(), 1u);
}

TEST_F(AnimatorTest, ListenerMaySwitchStatesAndEventsFire) {
  // Calls Play from inside the exit report, so the animator must cope with its current state
  // changing while it is still notifying listeners.
  animator->AddStateExitListener([](Animator& a, const AnimatorStateInfo& info, int) {
    if (info.IsName("die")) a.Play("walk", 0, 0.0f);
  });
  std::vector<std::string> events;
  walk->AddEvent({0.25f, "OnStep"});
  animator->AddEventListener([&](Animator&, const AnimationEvent& e) { events.push_back(e.functionName); });
  animator->Play("die", 0, 0.0f);
  // die lasts 0.5 s, so a step of 0.6 s ends it and sets off the switch to walk.
  engine.RunFrame(0.6);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("walk"));
  // The event times are 0.25 and 1.25. Two seconds cross both, whether walk began at 0 or at the
  // 0.1 s left over from die.
  engine.RunFrame(2.0);  // crosses 0.25 s in two loops
  EXPECT_EQ(events, (std::vector<std::string>{"OnStep", "OnStep"}));
}

TEST_F(AnimatorTest, StatesAddedToAControllerInUseLeaveThePlayingStateAlone) {
  ASSERT_TRUE(animator->Play("run"));
  engine.RunFrame(0.25);
  // Enough states for the controller's storage to grow several times.
  for (int i = 0; i < 64; ++i) controller->AddState("extra" + std::to_string(i), die);
  // Adding a name that exists updates that state, and the playing one picks up the new speed: 0.25
  // * 2 + 0.25 * 4 = 1.5.
  controller->AddState("run", walk, 4.0f);
  engine.RunFrame(0.25);
  const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
  EXPECT_TRUE(info.IsName("run"));
  EXPECT_FLOAT_EQ(info.speed, 4.0f);
  EXPECT_FLOAT_EQ(info.normalizedTime, 1.5f);
}

// Speeds come from controller files and scripts: a step over millions of
// loops fires the events of a bounded number of them, and a step no float
// holds leaves a looping state's time as it was and shows a frame.
TEST_F(AnimatorTest, HugeStepsFireBoundedEventsAndKeepTheTime) {
  std::size_t events = 0;
  walk->AddEvent({0.5f, "OnStep"});
  animator->AddEventListener([&](Animator&, const AnimationEvent&) { ++events; });
  animator->Play("walk", 0, 0.0f);
  // One second now covers ten million loops with one event in each, far more than a step may
  // report.
  animator->SetSpeed(1.0e7f);
  engine.RunFrame(1.0);
  EXPECT_GT(events, 0u);
  EXPECT_LE(events, static_cast<std::size_t>(Animator::kMaxEventLoopsPerStep + 1));

  const float time = animator->GetCurrentAnimatorStateInfo().normalizedTime;
  // 3.0e38 * 10 is above the largest float, about 3.4e38, so the new time cannot be represented
  // and the old one must stay.
  animator->SetSpeed(3.0e38f);
  engine.RunFrame(10.0);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, time);
  animator->SetSpeed(std::numeric_limits<float>::quiet_NaN());
  engine.RunFrame(0.1);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, time);
  EXPECT_NE(renderer->GetSprite(), nullptr);
}

TEST(AnimationClipTest, FrameIndexForAnyTime) {
  AnimationClip loop("loop", 1.0f, true);
  AnimationClip once("once", 1.0f, false);
  for (AnimationClip* clip : {&loop, &once}) {
    for (const char* f : {"a", "b", "c", "d"}) clip->AddFrame(MakeSprite(f));
  }
  struct Case {
    float time;
    int loopFrame;
    int onceFrame;
  };
  const float infinity = std::numeric_limits<float>::infinity();
  // The looping clip wraps: 1.25 becomes 0.25, frame 1, and -0.25 becomes 0.75, frame 3. The other
  // clip holds its first or last frame. Floats as large as 1.0e30 are whole numbers, so they wrap
  // to 0, and for NaN both clips give frame 0.
  const Case cases[] = {
      {0.0f, 0, 0},     {0.3f, 1, 1},      {0.99f, 3, 3},          {1.25f, 1, 3},
      {-0.25f, 3, 0},   {-1.0e30f, 0, 0},  {1.0e30f, 0, 3},        {infinity, 0, 3},
      {-infinity, 0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(loop.FrameIndexAt(c.time), c.loopFrame) << c.time;
    EXPECT_EQ(once.FrameIndexAt(c.time), c.onceFrame) << c.time;
  }
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvance) {
  animator->SetEnabled(false);
  engine.RunFrame(0.5);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
  // Disabling also takes the animator off the engine's list, at the latest by the time the list is
  // read.
  EXPECT_EQ(engine.Animators().size(), 0u);
}

TEST(DrawablesTest, EnabledRenderersAndCanvasesAreListed) {
  Engine engine;
  Node* a = engine.CreateNode("a");
  SpriteRenderer* first = a->AddComponent<SpriteRenderer>();
  SpriteRenderer* second = engine.CreateNode("b")->AddComponent<SpriteRenderer>();
  Canvas* canvas = engine.CreateNode("tip")->AddComponent<Canvas>();
  canvas->SetSortingOrder(10200);
  // The list follows the order in which the renderers were enabled, which here is the order of
  // creation.
  EXPECT_EQ(engine.SpriteRenderers(), (std::vector<SpriteRenderer*>{first, second}));
  a->SetActive(false);
  EXPECT_EQ(engine.SpriteRenderers(), (std::vector<SpriteRenderer*>{second}));
  second->SetEnabled(false);
  a->SetActive(true);
  EXPECT_EQ(engine.SpriteRenderers(), (std::vector<SpriteRenderer*>{first}));
  EXPECT_EQ(engine.Canvases().front()->SortingOrder(), 10200);
  EXPECT_EQ(first->ClassName(), "SpriteRenderer");
  EXPECT_NE(AddComponent(*a, "Animator"), nullptr);
}

TEST(DrawablesTest, ListsStayBoundedWhenNothingReadsThem) {
  // A headless run without a back end never reads the lists; the frame loop
  // still closes the holes that toggling leaves.
  Engine engine;
  SpriteRenderer* renderer = engine.CreateNode("blink")->AddComponent<SpriteRenderer>();
  for (int frame = 0; frame < 100; ++frame) {
    renderer->SetEnabled(frame % 2 == 0);
    engine.RunFrame(1.0 / 60);
  }
  // Each enabling takes a new slot at the end, so without closing holes the 50 enablings would
  // leave 50 slots. Frame 99 turns the renderer off, so a slot that remains is a hole.
  EXPECT_LE(engine.SpriteRendererList().Slots().size(), 1u);
}

}  // namespace
}  // namespace coil::test
