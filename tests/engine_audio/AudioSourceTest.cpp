/*
 * Exercises audio sources, the listener's volume and the audio device together, on SDL drivers
 * that need no sound card. Sources start voices in the mixer of one shared AudioDevice, so the
 * tests look at the source's own state as well as at the device's voice count and master gain.
 * With the dummy driver the mix runs on in real time and a test has to wait for a sound to end;
 * with the disk driver it moves as the test advances the game clock. The driver comes from the
 * environment, which must be set before the device opens. Settings on the device carry over
 * between tests unless they are reset.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <thread>

#include "engine/Engine.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "support/EngineLogCapture.h"
#include "support/TempFolder.h"
#include "support/WaveBytes.h"

namespace coil {
namespace {

// The wave is held in memory, so no sound file is needed on disk. The length is stated up front,
// unlike in the Ogg test, where it is 0 and has to be learnt.
std::shared_ptr<AudioClip> WaveClip(const std::string& name, double seconds) {
  const std::string wave = test::WaveBytes(test::SquareWave(seconds, 22050, 1, 8000), 22050, 1);
  return std::make_shared<AudioClip>(name, static_cast<float>(seconds), "",
                                     std::vector<std::uint8_t>(wave.begin(), wave.end()));
}

// Waits (boundedly) for the audio thread to play a clip to its end.
bool EventuallyStops(const AudioSource& source) {
  // A steady clock, so that a change of the system time cannot shorten or stretch the wait. Three
  // seconds is ample for the 0.15 second clip waited for here, and a mix that stands still fails
  // the test instead of hanging it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (source.IsPlaying()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class AudioSourceTest : public ::testing::Test {
protected:
  AudioSourceTest() {
    // Set before anything is played, since SDL looks the driver up when audio is opened. The last
    // argument replaces a value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    node = engine.CreateNode("Speaker");
    source = node->AddComponent<AudioSource>();
  }

  // Declared before the engine, so it is built first and destroyed last and the capture spans the
  // engine's whole life.
  test::EngineLogCapture log;
  Engine engine;
  // The engine owns the node and its component. Both pointers dangle once the node is destroyed.
  Node* node = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayPauseResumeAndStopChangeTheStateWithTheDummyDriver) {
  source->SetClip(WaveClip("long", 5.0));
  source->SetLoop(true);
  source->Play();
  EXPECT_EQ(AudioDevice::Instance().DriverName(), "dummy");
  EXPECT_TRUE(source->IsPlaying());
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->IsPaused());
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  source->SetMute(true);
  EXPECT_TRUE(source->IsPlaying()) << "muting does not stop";
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_NE(source->Clip(), nullptr) << "stopping keeps the clip";
}

TEST_F(AudioSourceTest, ClipsEndOnTheirOwnAndPlayStartsAFinishedClipAgainEvenWhenPaused) {
  source->SetClip(WaveClip("blip", 0.15));
  source->Play();
  ASSERT_TRUE(EventuallyStops(*source));
  // Pausing after the end must leave nothing behind: if the pause survived into Play, the new run
  // would not count as playing and would never reach its end.
  source->Pause();
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  ASSERT_TRUE(EventuallyStops(*source));
}

TEST_F(AudioSourceTest, AClipSetWhilePausedStartsOnResumeAndNotBefore) {
  source->SetClip(WaveClip("first", 5.0));
  source->Play();
  source->Pause();
  source->SetClip(WaveClip("second", 5.0));
  // Swapping the clip drops neither the pause nor the wish to play; the new clip waits for
  // UnPause.
  EXPECT_FALSE(source->IsPlaying());
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->Clip()->Name(), "second");
}

TEST_F(AudioSourceTest, OneShotsOverlapTheClipAndStopWithTheSource) {
  const auto shot = WaveClip("shot", 5.0);
  source->PlayOneShot(shot, 0.5f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->Clip(), nullptr) << "a one-shot leaves the clip alone";
  // With the shot above, this asks for kMaxOneShots + 3 sounds of five seconds each, too long to
  // end during the loop, so the source itself has to keep the number down.
  for (std::size_t i = 0; i < AudioSource::kMaxOneShots + 2; ++i) source->PlayOneShot(shot);
  EXPECT_LE(AudioDevice::Instance().Mixer().ActiveVoices(), AudioSource::kMaxOneShots);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  // The count covers the whole mixer, so it is 0 only if no other source has left a voice playing
  // on the shared device.
  EXPECT_EQ(AudioDevice::Instance().Mixer().ActiveVoices(), 0u);
}

TEST_F(AudioSourceTest, DestroyingTheSourceOrItsNodeStopsItsSounds) {
  source->SetClip(WaveClip("long", 5.0));
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(WaveClip("shot", 5.0));
  // The looping clip would never end by itself, so an empty mixer shows that the destruction
  // stopped it. Node and source are gone after this call, which is why only the device is asked.
  engine.DestroyNow(*node);
  EXPECT_EQ(AudioDevice::Instance().Mixer().ActiveVoices(), 0u);
}

TEST_F(AudioSourceTest, VolumesAreClampedAndTheMasterVolumeIsShared) {
  source->SetVolume(1.5f);
  EXPECT_EQ(source->Volume(), 1.0f);
  source->SetVolume(-1.0f);
  EXPECT_EQ(source->Volume(), 0.0f);
  // The listener's volume is static and lands in the mixer's master gain, so it holds for every
  // source and outlives this test's engine.
  AudioListener::SetVolume(0.25f);
  EXPECT_EQ(AudioListener::Volume(), 0.25f);
  EXPECT_EQ(AudioDevice::Instance().Mixer().MasterGain(), 0.25f);
  // Put back to full, or later tests would start with a quarter of the master volume.
  AudioListener::SetVolume(1.0f);
}

TEST_F(AudioSourceTest, DecodesOggAndLearnsItsLength) {
  test::TempFolder folder;
  const std::string path = (folder.Path() / "tone.ogg").string();
  SF_INFO info{};
  info.samplerate = 22050;
  info.channels = 1;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  const auto samples = test::SquareWave(0.5, 22050, 1, 8000);
  // This call counts single samples, not frames; with one channel the two are the same.
  sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  // Closing writes out what the encoder still holds. Until then the file is incomplete and could
  // decode short.
  sf_close(file);

  // With a length of 0, no bytes and only a path, the clip has to be read and decoded from the
  // file, after which its length is known.
  auto clip = std::make_shared<AudioClip>("tone", 0.0f, path, std::vector<std::uint8_t>{});
  source->SetClip(clip);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(clip->Length(), 0.5f, 0.01f);
}

TEST_F(AudioSourceTest, AClipThatDoesNotDecodePlaysNothing) {
  // The marks of a wave file with nonsense behind them, so recognising the type is not enough and
  // the decoding itself has to fail.
  const std::string junk = "RIFF....WAVEjunk";
  source->SetClip(std::make_shared<AudioClip>("junk", 1.0f, "", std::vector<std::uint8_t>(junk.begin(), junk.end())));
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  source->PlayOneShot(source->Clip());
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PitchesAreClampedAndNaNIsRefusedLeavingThePitchAsItWas) {
  // The pitch is kept within 0.1 .. 3, and infinities go to the nearer end like any other value
  // out of range. NaN compares false with both bounds and can slip through a clamp, so it needs
  // its own refusal.
  struct Case {
    float pitch, kept;
  } cases[] = {{1.5f, 1.5f},
               {10.0f, 3.0f},
               {0.0f, 0.1f},
               {-2.0f, 0.1f},
               {std::numeric_limits<float>::infinity(), 3.0f},
               {-std::numeric_limits<float>::infinity(), 0.1f}};
  EXPECT_EQ(source->Pitch(), 1.0f);
  for (const Case& c : cases) {
    source->SetPitch(c.pitch);
    EXPECT_EQ(source->Pitch(), c.kept) << c.pitch;
  }
  source->SetPitch(2.0f);
  EXPECT_THROW(source->SetPitch(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
  EXPECT_EQ(source->Pitch(), 2.0f);
}

// SDL's disk driver: the mix follows the game clock, so a sound ends after a
// known amount of mixed time.
class AudioSourceGameClockTest : public AudioSourceTest {
protected:
  // The base constructor has just chosen the dummy driver, and the device may still be open from
  // an earlier test. It is closed first so that the next sound opens it with the disk driver. The
  // folder already exists here, as members are built before this body runs.
  AudioSourceGameClockTest() {
    AudioDevice::Instance().Close();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (folder.Path() / "mix.raw").string().c_str(), 1);
  }
  // The body runs before the members are destroyed, so the device lets go of mix.raw while its
  // folder still exists.
  ~AudioSourceGameClockTest() override {
    source->Stop();
    AudioDevice::Instance().Close();
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  test::TempFolder folder;
};

TEST_F(AudioSourceGameClockTest, AClipAtPitchTwoEndsInHalfItsLengthAndAOneShotKeepsItsStartingPitch) {
  // A clip follows a pitch change at once: 0.2 s at pitch 2 ends after 0.1 s. A one-shot keeps the
  // pitch it started with, so one started at 0.5 takes 0.2 / 0.5 = 0.4 s although the source goes
  // to 2 right after.
  struct Case {
    bool oneShot;
    float pitch;       // when the sound starts
    float pitchAfter;  // set once it plays
    double ends;       // seconds of mix after which it no longer plays
  } cases[] = {{false, 1.0f, 1.0f, 0.2}, {false, 2.0f, 2.0f, 0.1}, {false, 1.0f, 2.0f, 0.1},
               {true, 2.0f, 2.0f, 0.1},  {true, 2.0f, 0.5f, 0.1}, {true, 0.5f, 2.0f, 0.4}};
  const auto clip = WaveClip("blip", 0.2);
  for (const Case& c : cases) {
    const std::string label = std::string(c.oneShot ? "one-shot" : "clip") + " at " + std::to_string(c.pitch) +
                              " then " + std::to_string(c.pitchAfter);
    source->SetPitch(c.pitch);
    if (c.oneShot) {
      source->PlayOneShot(clip);
    } else {
      source->SetClip(clip);
      source->Play();
    }
    // Asked only after the start, because playing is what opens the device. If it did not follow
    // the game clock, the steps below would measure nothing.
    ASSERT_TRUE(AudioDevice::Instance().FollowsGameClock());
    source->SetPitch(c.pitchAfter);
    AudioDevice& device = AudioDevice::Instance();
    // Mixed in frames of 10 ms, as a game would.
    double mixed = 0.0;
    // Stops a little before the end: for 0.1 s it takes nine steps, to 0.09 s. The 0.03 s after
    // the first check then lead to 0.12 s, past the end, so the sound has to stop between the two.
    for (; mixed < c.ends - 0.015; mixed += 0.01) device.AdvanceGameClock(0.01);
    EXPECT_TRUE(source->IsPlaying()) << label << " after " << mixed << " s";
    device.AdvanceGameClock(0.03);
    EXPECT_FALSE(source->IsPlaying()) << label << " after " << mixed + 0.03 << " s";
    source->Stop();
  }
}

TEST(AudioDeviceTest, FallsBackToTheDummyDriverWhenNoOtherOpens) {
  test::EngineLogCapture log;
  // A name SDL does not know makes the first opening fail on any machine, which is a steady way to
  // reach the fallback.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioDevice& device = AudioDevice::Instance();
  ASSERT_TRUE(device.Open());
  EXPECT_EQ(device.DriverName(), "dummy");
  EXPECT_FALSE(device.FollowsGameClock());
  device.Close();
}

}  // namespace
}  // namespace coil
