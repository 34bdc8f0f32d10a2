#include "ui/SpriteAnimation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "ui/TrackCamera.h"

namespace coil {
namespace {

// frameRate 10: an interval of 0.1 s; frames of 0.15 s change the sprite
// once each (the surplus is dropped), frames of 0.1 s never.
class SpriteAnimationTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine.MakeCurrent();
    Node* node = engine.CreateNode("anim");
    image = node->AddComponent<UI::Image>();
    animation = node->AddComponent<SpriteAnimation>();
    animation->frameRate = 10;
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 4; ++i) sprites.push_back(std::make_shared<Sprite>("s" + std::to_string(i), nullptr, Rect{}));
    animation->Init(sprites);
  }
  // The index of the sprite shown after each of `frames` frames of `seconds`.
  std::vector<int> Shown(int frames, double seconds = 0.15) {
    std::vector<int> shown;
    for (int i = 0; i < frames; ++i) {
      engine.RunFrame(seconds);
      shown.push_back(ShownNow());
    }
    return shown;
  }
  int ShownNow() const {
    const auto& sprites = animation->Sprites();
    for (std::size_t i = 0; i < sprites.size(); ++i) {
      if (image->GetSprite() == sprites[i]) return static_cast<int>(i);
    }
    return -1;
  }

  Engine engine;
  UI::Image* image = nullptr;
  SpriteAnimation* animation = nullptr;
};

TEST_F(SpriteAnimationTest, LoopsForwardsAndBackwards) {
  animation->isLoop = true;
  animation->Play();
  EXPECT_EQ(ShownNow(), 0);
  EXPECT_EQ(Shown(5), (std::vector<int>{1, 2, 3, 0, 1}));
  animation->Stop();
  animation->PlayReverse();
  EXPECT_EQ(Shown(3), (std::vector<int>{3, 2, 1}));
}

TEST_F(SpriteAnimationTest, ChangesOnlyAfterMoreThanOneInterval) {
  animation->Play();
  // Exactly one interval gathered changes nothing; the next frame's does.
  EXPECT_EQ(Shown(4, 0.1), (std::vector<int>{0, 1, 1, 2}));
  // A long frame changes one sprite only.
  EXPECT_EQ(Shown(1, 1.0), (std::vector<int>{3}));
}

TEST_F(SpriteAnimationTest, OnceStopsOnTheLastSpriteAndPlaysOnFromIt) {
  animation->Play();
  EXPECT_EQ(Shown(4), (std::vector<int>{1, 2, 3, 3}));
  EXPECT_FALSE(animation->isPlaying());
  animation->PlayReverse();
  EXPECT_EQ(ShownNow(), 3);
  EXPECT_EQ(Shown(4), (std::vector<int>{2, 1, 0, 0}));
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(SpriteAnimationTest, PlayWithoutSpritesStaysStopped) {
  animation->Init({});
  animation->Play();
  EXPECT_FALSE(animation->isPlaying());
  animation->setIsPlaying(true);
  EXPECT_FALSE(animation->isPlaying());
  engine.RunFrame(0.5);
}

TEST(TrackCameraTest, FollowsTheTargetKeepingItsOwnDepth) {
  Engine engine;
  engine.MakeCurrent();
  Node* camera = engine.CreateNode("camera");
  camera->SetPosition({0, 0, -10});
  auto* track = camera->AddComponent<TrackCamera>();
  Node* target = engine.CreateNode("hero");
  track->SetTargetGO(target, 30, 40);
  EXPECT_EQ(target->Position(), Vector3(30, 40, 0));
  engine.RunFrame(0.1);
  EXPECT_EQ(camera->Position(), Vector3(30, 40, -10));
  target->DestroyNow();
  engine.RunFrame(0.1);  // a destroyed target is left alone
  EXPECT_EQ(camera->Position(), Vector3(30, 40, -10));
}

}  // namespace
}  // namespace coil
