// Plays the packed demo game (enciphered scripts, resource packages) headless
// with the coil executable and checks what came out: the exit status, the
// screenshot, the match's counters and the absence of script errors.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/CoilProcess.h"
#include "support/TempFolder.h"

namespace coil::test {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// The counters of the last "demo-stats key=value ..." line in the text.
std::map<std::string, long long> LastStats(const std::string& text) {
  std::map<std::string, long long> stats;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t at = line.find("demo-stats ");
    if (at == std::string::npos) continue;
    stats.clear();
    std::istringstream words(line.substr(at + 11));
    std::string word;
    while (words >> word) {
      const std::size_t equals = word.find('=');
      if (equals == std::string::npos) continue;
      stats[word.substr(0, equals)] = std::stoll(word.substr(equals + 1));
    }
  }
  return stats;
}

struct Picture {
  int width = 0;
  int height = 0;
  std::size_t colours = 0;
};

// The size of the PNG and how many different colours it holds.
Picture ReadPicture(const fs::path& path) {
  Picture picture;
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  if (loaded == nullptr) return picture;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return picture;
  picture.width = rgba->w;
  picture.height = rgba->h;
  std::set<std::uint32_t> colours;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * rgba->pitch);
    colours.insert(row, row + rgba->w);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  picture.colours = colours.size();
  return picture;
}

class DemoGameTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!fs::is_regular_file(fs::path(COIL_DEMO_GAME_DIR) / "game.json")) {
      GTEST_SKIP() << "the packed demo game is missing (build the target coil_demo_game)";
    }
  }

  // Plays the demo headless for frames frames of 1/60 s with a fixed seed.
  CoilResult Play(int frames, int width, int height, const fs::path& screenshot) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    return RunCoil({"--headless", "--frames", std::to_string(frames), "--seed", "2", "--size", size, "--screenshot",
                    screenshot.string(), "--exec", std::string(COIL_DEMO_TEST_DIR) + "/ReportStats.lua",
                    "--fail-on-script-error", COIL_DEMO_GAME_DIR},
                   m_scratch.Path());
  }

  TempFolder m_scratch;
};

TEST_F(DemoGameTest, AMatchPlaysFromThePackedGame) {
  const fs::path screenshot = m_scratch / "match.png";
  const CoilResult run = Play(600, kWidth, kHeight, screenshot);
  const std::string output = run.out + run.err;
  ASSERT_EQ(run.exitCode, 0) << output;
  EXPECT_NE(output.find("script errors: 0"), std::string::npos) << output;
  EXPECT_EQ(run.err.find("[Lua]"), std::string::npos) << run.err;

  const Picture picture = ReadPicture(screenshot);
  EXPECT_EQ(picture.width, kWidth);
  EXPECT_EQ(picture.height, kHeight);
  // The floor, snakes, food and text: far more than a blank frame's colour.
  EXPECT_GT(picture.colours, 100u);

  // 600 frames of 1/60 s are 10 s: 500 fixed steps at 50 Hz, one logic frame each.
  const auto stats = LastStats(output);
  ASSERT_FALSE(stats.empty()) << "no demo-stats line in the output:\n" << output;
  EXPECT_GE(stats.at("logicFrames"), 450);
  EXPECT_GE(stats.at("moves"), 30 * 400);
  EXPECT_GT(stats.at("foodEaten"), 0);
  EXPECT_GE(stats.at("deaths"), 1);
  EXPECT_GE(stats.at("respawns"), 1);
  EXPECT_GE(stats.at("snakesAlive"), 20);
}

TEST_F(DemoGameTest, TheSameSeedPlaysTheSameMatch) {
  const fs::path first = m_scratch / "first.png";
  const fs::path second = m_scratch / "second.png";
  const CoilResult one = Play(240, 320, 180, first);
  ASSERT_EQ(one.exitCode, 0) << one.out << one.err;
  const CoilResult two = Play(240, 320, 180, second);
  ASSERT_EQ(two.exitCode, 0) << two.out << two.err;
  EXPECT_EQ(LastStats(one.out + one.err), LastStats(two.out + two.err));
  EXPECT_EQ(TempFolder::Read(first), TempFolder::Read(second));
}

}  // namespace
}  // namespace coil::test
