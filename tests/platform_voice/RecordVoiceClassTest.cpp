/*
 * Records from SDL's disk audio driver, which plays a file of known samples as the microphone, and
 * compares the saved WAV data with that input. UseMicrophoneInput must run before StartRecord,
 * because the driver and its input file are chosen through environment variables. StopRecord then
 * ends the recording, returns its length in seconds and writes the file if asked. The remaining
 * tests cover refused starts, discarded recordings, file names and the removal of the clip folder.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/RecordVoiceClass.h"
#include "support/TempFolder.h"

namespace coil {
namespace {

namespace fs = std::filesystem;
constexpr int kRate = RecordVoiceClass::kSampleRate;

// A signal in which every sample differs from its neighbours, so that a
// shifted or repeated stretch shows.
std::vector<std::int16_t> Signal(double seconds) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
  // Values stay between -15000 and 14999 and so fit 16 bits. The first ones are -15000, -7081,
  // 838, 8757 and then -13324, where 4 * 7919 = 31676 has wrapped past 30000. Since 7919 and 30000
  // share no factor, the pattern repeats only after 30000 samples.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>((i * 7919) % 30000 - 15000);
  return samples;
}

// An empty result means that the file could not be opened. The caller must pass a zeroed info, as
// libsndfile expects when it reads a file with a header, and can inspect the format there
// afterwards.
std::vector<std::int16_t> ReadWave(const fs::path& path, SF_INFO& info) {
  SNDFILE* file = sf_open(path.string().c_str(), SFM_READ, &info);
  if (file == nullptr) return {};
  std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames * info.channels));
  sf_read_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(file);
  return samples;
}

// SDL's disk driver: the microphone reads the raw samples of a file, in real time.
class RecordVoiceClassTest : public ::testing::Test {
protected:
  void UseMicrophoneInput(const std::vector<std::int16_t>& samples) {
    const fs::path input = folder.Path() / "microphone.raw";
    std::ofstream out(input, std::ios::binary);
    // The file has no header, just two bytes per sample. It is closed explicitly so that
    // everything is on disk before SDL opens it.
    out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
    out.close();
    // The last argument makes setenv replace a value that an earlier test left in the process.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILEIN", input.string().c_str(), 1);
  }

  // Declared before recorder so that it is destroyed after it: the recorder may still have the
  // input file open when the test ends.
  test::TempFolder folder;
  RecordVoiceClass recorder;
};

TEST_F(RecordVoiceClassTest, ATwoSecondRecordingSavedForUser7HoldsTheMicrophonesSamples) {
  // Four seconds of input outlast the two-second recording, and the ten-second buffer does not
  // wrap, so the saved samples should be a plain prefix of the input.
  const auto input = Signal(4.0);
  UseMicrophoneInput(input);
  const fs::path records = folder.Path() / "voice";
  fs::create_directories(records);
  ASSERT_TRUE(recorder.StartRecord(10));
  EXPECT_TRUE(recorder.IsRecording());
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const float seconds = recorder.StopRecord(7, records.string(), true);
  EXPECT_FALSE(recorder.IsRecording());
  // The disk driver paces itself with sleeps, so a loaded machine delivers less, never more.
  EXPECT_GT(seconds, 1.5f);
  EXPECT_LT(seconds, 2.1f);

  const fs::path file = records / "recordFile7.mp3";
  SF_INFO info{};
  const auto saved = ReadWave(file, info);
  // With a null handle sf_strerror describes the last failed open, which is the one inside
  // ReadWave.
  ASSERT_FALSE(saved.empty()) << sf_strerror(nullptr);
  EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_WAV) << "WAV data under the .mp3 name";
  EXPECT_EQ(info.samplerate, kRate);
  EXPECT_EQ(info.channels, 1);
  // The returned length must match the file itself, not the time slept.
  EXPECT_NEAR(static_cast<double>(info.frames) / kRate, seconds, 1e-4);
  // This has to hold before the comparison below, since std::equal reads as many input samples as
  // were saved.
  ASSERT_LE(saved.size(), input.size());
  EXPECT_TRUE(std::equal(saved.begin(), saved.end(), input.begin()));
  // The clip kept in memory must match the file sample for sample.
  EXPECT_EQ(recorder.RecordedClip().samples, saved);
}

TEST_F(RecordVoiceClassTest, ARecordingLongerThanItsBufferKeepsTheSamplesUpToTheWrappedPosition) {
  const auto input = Signal(4.0);
  UseMicrophoneInput(input);
  ASSERT_TRUE(recorder.StartRecord(1));
  // Until the position restarts near 0, then a little longer.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  std::size_t last = 0;
  // In a one-second buffer the position climbs until it wraps, so a reading below the previous one
  // marks the restart. Polling every 5 ms is fine enough to catch it soon after.
  while (recorder.SamplePosition() >= last) {
    last = recorder.SamplePosition();
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the one-second buffer never wrapped";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // About 1.2 s have been recorded, but only the part from the buffer's start to the wrapped
  // position is kept, roughly 0.2 s. The upper bound of 0.9 would catch a full buffer being
  // returned.
  const float seconds = recorder.StopRecord(3, folder.Path().string(), true);
  EXPECT_GT(seconds, 0.1f);
  EXPECT_LT(seconds, 0.9f);
  SF_INFO info{};
  const auto saved = ReadWave(folder.Path() / "recordFile3.mp3", info);
  ASSERT_FALSE(saved.empty());
  // The buffer's start was overwritten by the second second of input.
  EXPECT_TRUE(std::equal(saved.begin(), saved.end(), input.begin() + kRate));
}

TEST_F(RecordVoiceClassTest, WithoutAMicrophoneStartRecordIsFalseAndNothingIsWritten) {
  // The first case fails because SDL has no such driver; the second has a valid driver whose input
  // file cannot be opened. A null input leaves the file variable as it is.
  struct Case {
    const char* driver;
    const char* input;
  } cases[] = {{"no-such-driver", nullptr}, {"disk", "no-such-folder/microphone.raw"}};
  for (const Case& c : cases) {
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    if (c.input != nullptr) setenv("SDL_DISKAUDIOFILEIN", (folder.Path() / c.input).string().c_str(), 1);
    EXPECT_FALSE(recorder.StartRecord(5)) << c.driver;
    EXPECT_FALSE(recorder.IsRecording());
    // Stopping after a failed start must behave like stopping with nothing recorded: zero seconds
    // and no file, even though saving was requested.
    EXPECT_EQ(recorder.StopRecord(1, folder.Path().string(), true), 0.0f);
    EXPECT_FALSE(fs::exists(folder.Path() / "recordFile1.mp3"));
  }
}

TEST_F(RecordVoiceClassTest, StopWithoutSavingOrWithoutARecordingWritesNothing) {
  EXPECT_EQ(recorder.StopRecord(1, folder.Path().string(), true), 0.0f);
  UseMicrophoneInput(Signal(2.0));
  ASSERT_TRUE(recorder.StartRecord(5));
  // A recording that is discarded counts as 0 seconds whatever its real length, and it still ends.
  EXPECT_EQ(recorder.StopRecord(1, folder.Path().string(), false), 0.0f);
  EXPECT_FALSE(recorder.IsRecording());
  // The discarded samples must not come back in a later stop that asks for saving.
  EXPECT_EQ(recorder.StopRecord(1, folder.Path().string(), true), 0.0f);
  EXPECT_FALSE(fs::exists(folder.Path() / "recordFile1.mp3"));
}

TEST_F(RecordVoiceClassTest, RefusesBufferLengthsOutOfRangeAndAFolderThatDoesNotExist) {
  // The microphone is usable here, as the later StartRecord(5) proves, so the refusals come from
  // the lengths alone.
  UseMicrophoneInput(Signal(2.0));
  EXPECT_FALSE(recorder.StartRecord(0));
  EXPECT_FALSE(recorder.StartRecord(-5));
  EXPECT_FALSE(recorder.StartRecord(RecordVoiceClass::kMaxRecordSeconds + 1));
  ASSERT_TRUE(recorder.StartRecord(5));
  const std::string missing = (folder.Path() / "missing").string();
  // The folder is neither created nor silently skipped: saving into it throws, and the message
  // says what is wrong.
  try {
    recorder.StopRecord(2, missing, true);
    FAIL() << "a missing folder is an error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("does not exist"), std::string::npos) << error.what();
  }
  EXPECT_FALSE(fs::exists(missing));
}

TEST_F(RecordVoiceClassTest, TheFileNameTakesTheUserIdInDecimalInsideTheFolder) {
  const fs::path base = folder.Path();
  // The path is built by a static function without any recording. A negative id keeps its minus
  // sign.
  EXPECT_EQ(fs::path(RecordVoiceClass::RecordFilePath(base.string(), 7)), base / "recordFile7.mp3");
  EXPECT_EQ(fs::path(RecordVoiceClass::RecordFilePath(base.string(), -12)), base / "recordFile-12.mp3");
}

TEST_F(RecordVoiceClassTest, ClearClipCacheRemovesTheFolderWithItsFilesAndIgnoresWhatIsNoFolder) {
  const fs::path cache = folder.Path() / "cache";
  // The nested folder shows that removal goes below the top level. Each stream below is a
  // temporary, so its file is closed by the end of the statement.
  fs::create_directories(cache / "old");
  std::ofstream(cache / "recordFile1.mp3") << "x";
  std::ofstream(cache / "old" / "recordFile2.mp3") << "y";
  recorder.ClearClipCache(cache.string());
  EXPECT_FALSE(fs::exists(cache));
  // The folder is already gone, and a second call must pass quietly.
  recorder.ClearClipCache(cache.string());
  const fs::path file = folder.Path() / "plain.txt";
  std::ofstream(file) << "z";
  recorder.ClearClipCache(file.string());
  EXPECT_TRUE(fs::exists(file));
}

}  // namespace
}  // namespace coil
