#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "TinyGame.h"
#include "support/WaveBytes.h"
#include "support/TestScripts.h"

namespace coil::test {
namespace {

constexpr int kRate = 44100;  // what coil asks of the disk driver: 16-bit stereo
constexpr double kFrame = 1.0 / 60.0;
constexpr std::int16_t kEatLevel = 12000, kMusicA = 6000, kMusicB = 12000;

// Plays, by frame: the eat sound at 30 (at SoundVolume 0.5 and the default
// factor 0.6: 0.3), the music "a" at 60, and at 120 a cross-fade of one
// second into "b". Prints when each happens in game time.
std::string AudioEntryScript() { return ReadTestScript("app/lua/AudioEntry.lua"); }

class AppAudio : public TinyGame {
protected:
  AppAudio() {
    Write("LuaScripts/tiny/Main.lua", AudioEntryScript());
    Write("Resources/Audio/eat.wav", WaveBytes(SquareWave(0.1, kRate, 2, kEatLevel), kRate, 2));
    Write("Resources/Audio/music_a.wav", WaveBytes(SquareWave(1.0, kRate, 2, kMusicA), kRate, 2));
    Write("Resources/Audio/music_b.wav", WaveBytes(SquareWave(1.0, kRate, 2, kMusicB), kRate, 2));
  }

  // The mix the disk driver wrote, left channel only.
  std::vector<std::int16_t> ReadMix() const {
    const std::string bytes = TempFolder::Read(folder / "mix.raw");
    std::vector<std::int16_t> left;
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
      left.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                               static_cast<std::uint8_t>(bytes[at + 1]) << 8));
    }
    return left;
  }

  static double Seconds(const std::string& out, const std::string& what) {
    std::smatch match;
    if (!std::regex_search(out, match, std::regex(what + " at ([0-9.]+)"))) return -1;
    return std::stod(match[1]);
  }

  // Mean absolute level over one frame from t seconds on.
  static double Level(const std::vector<std::int16_t>& mix, double t) {
    const auto from = static_cast<std::size_t>(t * kRate), count = static_cast<std::size_t>(kFrame * kRate);
    double sum = 0;
    for (std::size_t i = from; i < from + count && i < mix.size(); ++i) sum += std::abs(mix[i]);
    return sum / static_cast<double>(count);
  }
};

TEST_F(AppAudio, TheDiskDriverRecordsTheMixInStepWithGameTime) {
  // The driver at its own pace, one buffer's time per buffer: run as fast as
  // it can (SDL_DISKAUDIODELAY=0), it would also write silence as fast as it
  // can while SDL opens the device, an amount that depends on the machine.
  const CoilResult result = Run({"--headless", "--frames", "240", "--fail-on-script-error"},
                                {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", Path("mix.raw")}});
  ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
  const double eat = Seconds(result.out, "eat"), music = Seconds(result.out, "music"),
               fade = Seconds(result.out, "fade");
  ASSERT_GT(eat, 0) << result.out;
  const std::vector<std::int16_t> mix = ReadMix();
  ASSERT_GE(mix.size(), static_cast<std::size_t>(3.9 * kRate)) << "four seconds of frames were mixed";

  // Silent up to the eat; its first sample lies within a frame of it.
  std::size_t first = 0;
  while (first < mix.size() && mix[first] == 0) ++first;
  const double sounded = static_cast<double>(first) / kRate;
  EXPECT_NEAR(sounded, eat, kFrame) << "the eat at " << eat << " s sounds at " << sounded << " s";
  EXPECT_EQ(std::abs(mix[first]), std::lround(kEatLevel * 0.3)) << "0.5 x 1 x 0.6";
  EXPECT_EQ(Level(mix, eat + 0.15), 0.0) << "the eat sound is 0.1 s long";

  // The music's level, then the cross-fade: out over half a second, in over the other half.
  struct Point {
    double at;
    double level;
  } points[] = {{music + 0.2, kMusicA},       {fade - 0.1, kMusicA},        {fade + 0.25, kMusicA * 0.5},
                {fade + 0.75, kMusicB * 0.5}, {fade + 1.2, kMusicB}, {fade + 1.8, kMusicB}};
  for (const Point& point : points) {
    EXPECT_NEAR(Level(mix, point.at), point.level, 0.1 * kMusicB) << "at " << point.at << " s";
  }
  EXPECT_LT(Level(mix, fade + 0.48), 0.1 * kMusicA) << "silent between the two halves";
}

TEST_F(AppAudio, AHeadlessRunPlaysOnTheDummyDriverWithoutAWordAboutAudio) {
  const CoilResult result = Run({"--headless", "--frames", "140", "--fail-on-script-error"}, {{"SDL_AUDIODRIVER", ""}});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(Contains(result.out, "fade at")) << result.out;
  EXPECT_FALSE(Contains(result.err, "udio")) << result.err;
}

}  // namespace
}  // namespace coil::test
