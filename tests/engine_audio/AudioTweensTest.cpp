/*
 * Checks the tweens that fade a source's volume or the master volume: alone, inside a sequence,
 * and after their target is destroyed. The fixture plays a five second clip on the dummy driver.
 * Tweens are switched to manual updates, so that steps of a given length move them, and not engine
 * frames or real time; volume and playing state are read between the steps.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSequence.h"
#include "support/EngineLogCapture.h"
#include "support/WaveBytes.h"

namespace coil {
namespace {

class AudioTweensTest : public ::testing::Test {
protected:
  AudioTweensTest() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    source = engine.CreateNode("Speaker")->AddComponent<AudioSource>();
    const std::string wave = test::WaveBytes(test::SquareWave(5.0, 22050, 1, 8000), 22050, 1);
    source->SetClip(std::make_shared<AudioClip>("long", 5.0f, "", std::vector<std::uint8_t>(wave.begin(), wave.end())));
    source->Play();
  }
  // The master volume is static and would otherwise stay where a fade left it for the tests that
  // follow.
  ~AudioTweensTest() override { AudioListener::SetVolume(1.0f); }

  static Tween Manual(Tween tween) { return tween.SetUpdate(UpdateType::Manual); }
  void Step(float seconds) { TweenManager::Of(engine)->ManualUpdate(seconds, seconds); }

  test::EngineLogCapture log;
  Engine engine;
  AudioSource* source = nullptr;
};

TEST_F(AudioTweensTest, AFadeOutStopsTheSourceWhenItCompletesAndOnlyIfAsked) {
  struct Case {
    bool stop;
    bool withOwnCompletion;
    bool playingAtTheEnd;
  };
  const Case cases[] = {{true, false, false}, {true, true, false}, {false, false, true}};
  for (const Case& c : cases) {
    // The case before leaves the volume at 0 and may have stopped the source, so both are set up
    // anew.
    source->SetVolume(0.8f);
    source->Play();
    bool completed = false;
    // A bouncing ease touches its end value early, first at about 0.36 of the way, and springs
    // back. The stop must therefore hang on the completion and not on the volume reaching 0.
    Tween fade = Manual(AudioTweens::FadeOut(*source, 1.0f, c.stop)).SetEase(Ease::OutBounce);
    if (c.withOwnCompletion) fade.OnComplete([&] { completed = true; });
    Step(0.0f);
    Step(0.5f);
    EXPECT_TRUE(source->IsPlaying()) << "still playing half way";
    Step(0.5f);
    EXPECT_EQ(source->Volume(), 0.0f);
    EXPECT_EQ(source->IsPlaying(), c.playingAtTheEnd) << "stop " << c.stop;
    EXPECT_EQ(completed, c.withOwnCompletion) << "the caller's completion is kept beside the stop";
  }
}

TEST_F(AudioTweensTest, AFadeOutInASequenceStopsWhenTheSequenceReachesIt) {
  TweenSequence sequence;
  sequence.Append(AudioTweens::FadeOut(*source, 1.0f)).AppendInterval(1.0f);
  Tween(sequence.AsTween()).SetUpdate(UpdateType::Manual);
  Step(0.0f);
  Step(0.5f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
  // Now at 1.25 s of a sequence 2 s long: the fade is over and the interval still running, so the
  // stop belongs to the fade and does not wait for the sequence.
  Step(0.75f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTweensTest, VolumesFollowTheTweenAndDieWithTheirTarget) {
  auto* listener = engine.CreateNode("Ears")->AddComponent<AudioListener>();
  const Tween master = Manual(AudioTweens::MasterVolumeTo(*listener, 0.5f, 1.0f));
  // At twice the length and twice the distance this fade runs at the master's rate: after 0.5 s
  // both stand at 0.75.
  const Tween volume = Manual(AudioTweens::VolumeTo(*source, 0.0f, 2.0f));
  Step(0.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.75f);
  EXPECT_FLOAT_EQ(source->Volume(), 0.75f);
  engine.Destroy(*listener);
  engine.Destroy(source->GetNode());
  // Lets the two Destroy calls take effect. The frame itself does not move the manual tweens; the
  // Step after it does, and must find their targets gone.
  engine.RunFrame(0.1);
  Step(0.5f);
  EXPECT_FALSE(master.IsAlive());
  EXPECT_FALSE(volume.IsAlive());
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.75f) << "left where it was";
}

}  // namespace
}  // namespace coil
