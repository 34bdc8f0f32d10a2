/*
 * Drives the audio manager through a real engine, with frames stepped by hand and generated wave
 * files as clips. Fades and clean-ups are tasks of the manager that advance with engine frames, so
 * tests run frames and read RunningTaskCount. Clips end by the wall clock instead, so waiting for
 * an end means polling. The fixture builds the engine, the node and the clips anew for each test,
 * but the sound volume factor and the listener's volume are static and outlive a test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>

#include "audio/AudioManager.h"
#include "engine/Engine.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "res/PackageManifest.h"
#include "res/ResourcePackageWriter.h"
#include "support/EngineLogCapture.h"
#include "support/ResourceFolders.h"
#include "support/WaveBytes.h"

namespace coil::Halden {
namespace {

// Seconds of engine time per frame. The fade lengths in the tests are multiples of it: half of a
// 1.0 s cross-fade is 5 frames.
constexpr double kFrame = 0.1;

// An engine with "RUV", the audio manager on it, and among the built-in
// resources the clips Music/a and Music/b (5 s), Sound/blip (0.15 s) and
// Sound/half (0.5 s). A clip's name is its file's name: "a", "b", ...
class AudioManagerTest : public ::testing::Test {
protected:
  // The driver variable is set before the manager is first asked for, because SDL reads it when
  // its audio starts; the dummy driver needs no sound hardware. The "RUV" node also comes before
  // GetInstance, since the manager is expected on a child of it.
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    WriteClip("Music/a.wav", 5.0);
    WriteClip("Music/b.wav", 5.0);
    WriteClip("Sound/blip.wav", 0.15);
    WriteClip("Sound/half.wav", 0.5);
    engine.CreateNode("RUV")->SetPersistent();
    manager = AudioManager::GetInstance();
    // A fatal failure in SetUp makes the test framework skip the test body, so the tests can use
    // the manager without checking it again.
    ASSERT_NE(manager, nullptr);
    engine.RunFrame(kFrame);
  }
  // The factor is static, so a test that changes it would alter the volumes expected by later
  // tests in the same process.
  void TearDown() override { AudioManager::soundVolumeFactor = 0.6f; }

  // The same rate and channel count go to both calls; if they differed, the clip would no longer
  // last the given number of seconds.
  void WriteClip(const std::string& path, double seconds) {
    folders.WriteBuiltin(path, test::WaveBytes(test::SquareWave(seconds, 22050, 1, 8000), 22050, 1));
  }

  // Needs a live background source. The test that destroys the source asks the manager for the
  // pointer instead.
  AudioSource& Background() { return *manager->BackgroundSource(); }

  // Runs frames until the manager's tasks are done (at most 100).
  void RunTasksOut() {
    // The limit, 10 s of engine time, turns a task that never ends into a failure instead of a
    // hang. The assertion leaves only this helper; the calling test goes on.
    for (int i = 0; i < 100 && manager->RunningTaskCount() > 0; ++i) engine.RunFrame(kFrame);
    ASSERT_EQ(manager->RunningTaskCount(), 0u);
  }

  // Polls in real time without running frames, and gives up after 3 s, far longer than the 0.15 s
  // clip it is used for.
  static bool EventuallyStops(const AudioSource& source) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (source.IsPlaying()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  // Members are destroyed in reverse order, so the engine goes first, while the resource folders
  // and the log capture still exist.
  test::EngineLogCapture log;
  test::ResourceFolders folders;
  Engine engine;
  AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, LivesOnItsNodeUnderRUVWithAnEffectSourceALoopingBackgroundAndTheListener) {
  Node* node = engine.Find("RUV/AudioManager");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetComponent<AudioManager>(), manager);
  EXPECT_EQ(AudioManager::GetInstance(), manager);
  EXPECT_FALSE(manager->EffectSource()->Loop());
  EXPECT_TRUE(manager->BackgroundSource()->Loop());
  EXPECT_NE(node->GetComponent<AudioListener>(), nullptr);
  // Slots are made on demand by the first request that needs one, so a new manager has none.
  EXPECT_EQ(manager->SlotCount(), 0u);
}

TEST_F(AudioManagerTest, TheSameMusicWithAFadeChangesNothingWhileWithoutAFadeItRestartsAtTheNewVolume) {
  manager->PlayBackground("Music/a", 1.0f, 0.0f);
  ASSERT_TRUE(Background().IsPlaying());
  // The clip is already on the source and the fade is not zero, so the whole request is dropped,
  // including its volume of 0.4.
  manager->PlayBackground("Music/a", 0.4f, 1.0f);
  EXPECT_EQ(manager->RunningTaskCount(), 0u) << "no cross-fade";
  EXPECT_EQ(Background().Volume(), 1.0f);
  EXPECT_TRUE(Background().IsPlaying());
  manager->PlayBackground("Music/a", 0.4f, 0.0f);
  EXPECT_FLOAT_EQ(Background().Volume(), 0.4f);
  EXPECT_TRUE(Background().IsPlaying());
}

// The 1.0 s fade spends 0.5 s on each half. Fading out from 1.0 takes 0.2 per step: 0.8 within the
// call, 0.4 after 2 frames, 0.0 after 4. Fading in to 0.5 takes 0.1 per step.
TEST_F(AudioManagerTest, ACrossFadeFadesOutForHalfItsLengthThenSwitchesAndFadesIn) {
  manager->PlayBackground("Music/a", 1.0f, 0.0f);
  manager->PlayBackground("Music/b", 0.5f, 1.0f);
  // In the call and on each later frame the fade moves on by one frame time (0.1 s of 0.5 s).
  struct Step {
    // Counted from the PlayBackground call, not from the previous row; that is why "ran" is kept
    // across the rows.
    int frames;
    const char* clip;
    float volume;
  } steps[] = {{0, "a", 0.8f}, {2, "a", 0.4f}, {4, "a", 0.0f}, {6, "b", 0.1f}, {8, "b", 0.3f}, {12, "b", 0.5f}};
  int ran = 0;
  for (const Step& step : steps) {
    for (; ran < step.frames; ++ran) engine.RunFrame(kFrame);
    EXPECT_EQ(Background().Clip()->Name(), step.clip) << "after " << step.frames << " frames";
    // The tolerance is one fade-in step of 0.1 plus room for rounding, so the switch of clips may
    // cost a frame without failing the test.
    EXPECT_NEAR(Background().Volume(), step.volume, 0.101f) << "after " << step.frames << " frames";
  }
  EXPECT_TRUE(Background().IsPlaying());
  EXPECT_EQ(manager->RunningTaskCount(), 0u);
  EXPECT_FLOAT_EQ(Background().Volume(), 0.5f);
}

// A request is compared with the clip now on the source, not with the clip the running fade leads
// to.
TEST_F(AudioManagerTest, ANewCrossFadeStopsTheRunningOneButTheClipStillOnTheSourceIsNoChange) {
  manager->PlayBackground("Music/a", 1.0f, 0.0f);
  manager->PlayBackground("Music/b", 1.0f, 1.0f);
  engine.RunFrame(kFrame);
  // Still fading "a" out: asking for "a" again changes nothing, "b" comes.
  manager->PlayBackground("Music/a", 1.0f, 1.0f);
  // Six frames have now passed since the first cross-fade began. Five steps empty "a", so "b" is
  // on the source and still fading in.
  engine.RunFrames(5, kFrame);
  ASSERT_EQ(Background().Clip()->Name(), "b");
  manager->PlayBackground("Music/a", 0.5f, 1.0f);
  // One task, not two: the fade back to "a" replaced the unfinished fade-in of "b". With two
  // running, both would write the same source's volume.
  EXPECT_EQ(manager->RunningTaskCount(), 1u);
  RunTasksOut();
  EXPECT_EQ(Background().Clip()->Name(), "a");
  EXPECT_FLOAT_EQ(Background().Volume(), 0.5f);
}

TEST_F(AudioManagerTest, ACrossFadeWhilePausedSwitchesSilentlyAndResumeAllStartsIt) {
  manager->PlayBackground("Music/a", 1.0f, 0.0f);
  manager->PauseAll();
  // Tasks go on while the manager is paused, so the clip is exchanged, but playing waits for
  // ResumeAll.
  manager->PlayBackground("Music/b", 1.0f, 0.4f);
  RunTasksOut();
  EXPECT_EQ(Background().Clip()->Name(), "b");
  EXPECT_FALSE(Background().IsPlaying());
  manager->ResumeAll();
  EXPECT_TRUE(Background().IsPlaying());
  EXPECT_EQ(Background().Clip()->Name(), "b");
}

// ResumeAll goes by the clip a slot holds, so it does not tell a paused clip from one that had
// already ended.
TEST_F(AudioManagerTest, ResumeAllRestartsSlotClipsThatFinishedOnTheirOwn) {
  AudioSource* slot = manager->PlayInSlot("Sound/blip", false, 1.0f);
  ASSERT_NE(slot, nullptr);
  ASSERT_TRUE(EventuallyStops(*slot));
  EXPECT_GT(manager->GetSlotAudioLength(0), 0.0f) << "the finished slot keeps its clip";
  manager->PauseAll();
  manager->ResumeAll();
  EXPECT_TRUE(slot->IsPlaying());
}

// With sound off, PlayInSlot returns null, so callers must check its result. No slot is added and
// no clean-up task is started either. Passing a source explicitly bypasses the switch.
TEST_F(AudioManagerTest, SoundOffSilencesEffectRequestsExceptOnAGivenSource) {
  manager->SetSound(false);
  EXPECT_EQ(manager->PlayInSlot("Sound/half", false, 1.0f), nullptr);
  manager->Play("Sound/half", 1.0f);
  manager->Play2("Sound/half", 1.0f);
  manager->Play("Sound/half", 1, 1.0f);
  manager->PlayOneShot("Sound/half", 1.0f);
  EXPECT_FALSE(manager->EffectSource()->IsPlaying());
  EXPECT_EQ(manager->SlotCount(), 0u);
  EXPECT_EQ(manager->RunningTaskCount(), 0u);
  AudioSource* own = engine.CreateNode("Speaker")->AddComponent<AudioSource>();
  manager->Play("Sound/half", 1, own, 1.0f);
  EXPECT_TRUE(own->IsPlaying());
}

TEST_F(AudioManagerTest, EffectAndMusicVolumesMultiply) {
  // The volume is sound volume × static factor × requested volume: 0.5 × 0.6 × 1.0 = 0.3, and with
  // the factor at 1.0, 0.5 × 1.0 × 0.5 = 0.25.
  manager->SetSoundVolume(0.5f);
  EXPECT_FLOAT_EQ(manager->PlayInSlot("Sound/half", false, 1.0f)->Volume(), 0.3f);
  AudioManager::soundVolumeFactor = 1.0f;
  EXPECT_FLOAT_EQ(manager->PlayInSlot("Sound/half", false, 0.5f)->Volume(), 0.25f);

  manager->SetMusicVolume(0.5f);
  // The requested 0.6 is remembered apart from the music volume: 0.5 × 0.6 = 0.3 now, and 1.0 ×
  // 0.6 = 0.6 once the music volume changes.
  manager->PlayBackground("Music/a", 0.6f, 0.0f);
  EXPECT_FLOAT_EQ(Background().Volume(), 0.3f);
  manager->SetMusicVolume(1.0f);
  EXPECT_FLOAT_EQ(Background().Volume(), 0.6f) << "MusicVolume applies at once";
  // Modifying the volume leaves the remembered 0.6 alone, which is what RestoreBackgroundVolume
  // goes back to.
  manager->ModifyBackgroundVolume(0.2f);
  EXPECT_FLOAT_EQ(Background().Volume(), 0.2f);
  manager->RestoreBackgroundVolume();
  EXPECT_FLOAT_EQ(Background().Volume(), 0.6f);
}

TEST_F(AudioManagerTest, MusicOffMutesTheMusicWithoutStoppingIt) {
  manager->PlayBackground("Music/a", 1.0f, 0.0f);
  manager->SetMusic(false);
  EXPECT_TRUE(Background().Mute());
  EXPECT_TRUE(Background().IsPlaying());
  manager->SetMusic(true);
  EXPECT_FALSE(Background().Mute());
  EXPECT_TRUE(Background().IsPlaying());
}

// PlayOneShot starts a task that later clears the slot it took. The task is tied to the slot's
// source and not to the clip, so stopping the slot early does not cancel it.
TEST_F(AudioManagerTest, TheOncePlayCleanUpStopsWhateverItsSlotPlaysByThen) {
  manager->PlayOneShot("Sound/half", 1.0f);
  ASSERT_EQ(manager->SlotCount(), 1u);
  // The 0.6 factor that scales PlayInSlot is not applied here.
  EXPECT_FLOAT_EQ(manager->SlotSource(0)->Volume(), 1.0f);
  EXPECT_TRUE(manager->SlotSource(0)->IsPlaying());
  manager->StopBySlot(0);
  AudioSource* reused = manager->PlayInSlot("Music/a", true, 1.0f);
  ASSERT_EQ(reused, manager->SlotSource(0));
  EXPECT_TRUE(reused->IsPlaying());
  // The reused slot loops a 5 s clip and would not end by itself, so the stop seen below comes
  // from the one-shot's task.
  RunTasksOut();
  EXPECT_FALSE(reused->IsPlaying());
  EXPECT_EQ(reused->Clip(), nullptr);
  EXPECT_EQ(manager->GetSlotAudioLength(0), 0.0f);
}

TEST_F(AudioManagerTest, SlotsAreReusedInOrderAndOutOfRangeNumbersAreIgnored) {
  AudioSource* first = manager->PlayInSlot("Music/a", true, 1.0f);
  AudioSource* second = manager->PlayInSlot("Music/b", true, 1.0f);
  EXPECT_NE(first, second);
  EXPECT_NEAR(manager->GetSlotAudioLength(1), 5.0f, 0.01f);
  // With two slots the valid numbers are 0 and 1. A length of -1 means no such slot, while 0 means
  // a slot without a clip.
  manager->StopBySlot(-1);
  manager->StopBySlot(2);
  EXPECT_EQ(manager->GetSlotAudioLength(-1), -1.0f);
  EXPECT_EQ(manager->GetSlotAudioLength(2), -1.0f);
  manager->StopBySlot(0);
  EXPECT_EQ(manager->PlayInSlot("Music/b", true, 1.0f), first);
  // A name that does not load plays nothing and leaves its slot free.
  AudioSource* third = manager->PlayInSlot("Sound/missing", false, 1.0f);
  // A slot counts as free when it has no clip. The failed load still hands out a source, and the
  // next request gets the same one.
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->Clip(), nullptr);
  EXPECT_EQ(manager->PlayInSlot("Sound/missing", false, 1.0f), third);
  manager->StopAll();
  for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(manager->GetSlotAudioLength(slot), 0.0f);
  EXPECT_EQ(Background().Clip(), nullptr);
}

TEST_F(AudioManagerTest, StopBackgroundWithAFadeEndsSilentWithoutAClip) {
  manager->PlayBackground("Music/a", 1.0f, 0.0f);
  manager->StopBackground(0.4f);
  RunTasksOut();
  EXPECT_EQ(Background().Clip(), nullptr);
  EXPECT_FALSE(Background().IsPlaying());
  // The volume stays where the fade left it; the next PlayBackground sets its own.
  EXPECT_EQ(Background().Volume(), 0.0f);
}

TEST_F(AudioManagerTest, TasksWhoseSourceIsDestroyedEndQuietly) {
  manager->PlayBackground("Music/a", 1.0f, 0.0f);
  manager->PlayBackground("Music/b", 1.0f, 1.0f);
  manager->PlayOneShot("Sound/half", 1.0f);
  engine.RunFrame(kFrame);
  // Both tasks are in flight here, the cross-fade on the background source and the clean-up on
  // slot 0, and both lose their source before they finish.
  engine.DestroyNow(*manager->BackgroundSource());
  engine.DestroyNow(*manager->SlotSource(0));
  RunTasksOut();
  EXPECT_EQ(manager->BackgroundSource(), nullptr);
  // The destroyed slot keeps its number, so it reports 0 and not the -1 of an unknown slot.
  EXPECT_EQ(manager->GetSlotAudioLength(0), 0.0f);
  // Without a background source the request starts no task, and pausing, resuming and stopping
  // must pass over the missing sources.
  manager->PlayBackground("Music/a", 1.0f, 1.0f);
  manager->PauseAll();
  manager->ResumeAll();
  manager->StopAll();
  EXPECT_EQ(manager->RunningTaskCount(), 0u);
  // The destroyed slot is skipped: a new one is added.
  EXPECT_NE(manager->PlayInSlot("Sound/half", false, 1.0f), nullptr);
  EXPECT_EQ(manager->SlotCount(), 2u);
}

// The resource manager reads its manifest when first used, which is the first clip loaded here.
TEST_F(AudioManagerTest, AClipInAResourcePackageWinsOverTheBuiltInOneOfItsName) {
  // The built-in clip lasts 0.5 s and the packaged one 0.25 s, so the length read at the end tells
  // which was loaded.
  WriteClip("Sounds/zap.wav", 0.5);
  const std::string wave = test::WaveBytes(test::SquareWave(0.25, 44100, 2, 5000), 44100, 2);
  std::string error;
  ResourcePackageWriter sounds("sounds/zap");
  ASSERT_TRUE(sounds.AddAsset("assets/resources/sounds/zap.wav", "AudioClip", "Sounds/zap",
                              {wave.begin(), wave.end()}, std::nullopt, error))
      << error;
  ASSERT_TRUE(sounds.Write((folders.ShippedPackages() / "sounds/zap").string(), error)) << error;
  // The manifest names the sound package and is itself an asset, stored in the package "res". Both
  // packages must be on disk before the first clip is loaded below.
  const std::string manifest = PackageManifest("assetbundlemanifest", {{"sounds/zap", {}}}).ToJson();
  ResourcePackageWriter res("res");
  ASSERT_TRUE(res.AddAsset("assetbundlemanifest", "PackageManifest", "", {manifest.begin(), manifest.end()},
                           std::nullopt, error))
      << error;
  ASSERT_TRUE(res.Write((folders.ShippedPackages() / "res").string(), error)) << error;

  AudioSource* slot = manager->PlayInSlot("Sounds/zap", false, 1.0f);
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(slot->IsPlaying());
  EXPECT_NEAR(manager->GetSlotAudioLength(0), 0.25f, 0.001f);
}

TEST_F(AudioManagerTest, MuteSetsTheMasterVolumeUnlessForceMuteHoldsItAtZero) {
  manager->SetMute(true);
  EXPECT_TRUE(manager->GetMute());
  EXPECT_EQ(AudioListener::Volume(), 0.0f);
  // While the flag is set, SetMute(false) leaves the sound muted. The test clears the flag and
  // then calls SetMute again to unmute.
  manager->forceMute = true;
  manager->SetMute(false);
  EXPECT_TRUE(manager->GetMute());
  manager->forceMute = false;
  manager->SetMute(false);
  EXPECT_FALSE(manager->GetMute());
  EXPECT_EQ(AudioListener::Volume(), 1.0f);
}

// The walk skips an inactive node, so the source on "Hidden" stays unmuted. A null node is
// accepted and does nothing.
TEST_F(AudioManagerTest, MuteSoundMutesTheSourcesOfANodeAndItsActiveDescendants) {
  Node* top = engine.CreateNode("Top");
  Node* active = engine.CreateNode("Active", top);
  Node* hidden = engine.CreateNode("Hidden", top);
  hidden->SetActive(false);
  auto* a = top->AddComponent<AudioSource>();
  auto* b = active->AddComponent<AudioSource>();
  auto* c = hidden->AddComponent<AudioSource>();
  manager->MuteSound(top);
  manager->MuteSound(nullptr);
  EXPECT_TRUE(a->Mute());
  EXPECT_TRUE(b->Mute());
  EXPECT_FALSE(c->Mute());
}

// One character is cut and a number from 1 to count is appended, so "a9" with 12 can give "a12". A
// count of 1 or less returns the name unchanged. With even draws, 300 tries miss one of 12 names
// with a chance of about 12 × (11/12)^300, far below one in a billion.
TEST(AudioManagerRandomTest, RandomAudioClipReplacesTheLastCharacterByANumberFromOneToCount) {
  EXPECT_EQ(AudioManager::RandomAudioClip("sfx_hit1", 0), "sfx_hit1");
  EXPECT_EQ(AudioManager::RandomAudioClip("sfx_hit1", 1), "sfx_hit1");
  EXPECT_EQ(AudioManager::RandomAudioClip("sfx_hit1", -3), "sfx_hit1");
  std::set<std::string> seen;
  for (int i = 0; i < 300; ++i) seen.insert(AudioManager::RandomAudioClip("sfx_hit1", 3));
  EXPECT_EQ(seen, (std::set<std::string>{"sfx_hit1", "sfx_hit2", "sfx_hit3"}));
  seen.clear();
  for (int i = 0; i < 300; ++i) seen.insert(AudioManager::RandomAudioClip("a9", 12));
  EXPECT_EQ(seen.size(), 12u);
  EXPECT_TRUE(seen.count("a12") == 1 && seen.count("a1") == 1 && seen.count("a0") == 0);
}

}  // namespace
}  // namespace coil::Halden
