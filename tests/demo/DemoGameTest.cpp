// Plays the packed demo game (enciphered scripts, resource packages) headless
// with the coil executable and checks what came out: the exit status, the
// screenshot, the match's counters and the absence of script errors.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <utility>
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

// The figures of the summary's "coil: match: 500 logic frames, 29 snakes
// alive, ..., 7 respawns" line, by their words in the singular ("snake
// alive", "death": the line says "1 death"); "hero moved 44.6 units" is
// under "hero moved", rounded down.
std::map<std::string, long long> SummaryFigures(const std::string& text) {
  std::map<std::string, long long> figures;
  const std::string prefix = "coil: match: ";
  const std::size_t at = text.rfind(prefix);
  if (at == std::string::npos) return figures;
  std::istringstream parts(text.substr(at + prefix.size(), text.find('\n', at) - at - prefix.size()));
  std::string part;
  while (std::getline(parts, part, ',')) {
    std::istringstream words(part);
    std::string first;
    words >> first;
    if (first == "hero") {
      std::string moved;
      double units = 0;
      if (words >> moved >> units) figures["hero moved"] = static_cast<long long>(units);
      continue;
    }
    std::string key;
    std::string word;
    while (words >> word) {
      if (word.ends_with('s')) word.pop_back();
      key += (key.empty() ? "" : " ") + word;
    }
    figures[key] = std::stoll(first);
  }
  return figures;
}

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // RGBA32, row by row

  std::size_t Colours() const { return std::set<std::uint32_t>(pixels.begin(), pixels.end()).size(); }
  // The red, green and blue of a pixel.
  std::array<int, 3> Rgb(int x, int y) const {
    std::array<std::uint8_t, 4> bytes{};
    std::memcpy(bytes.data(), &pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                      static_cast<std::size_t>(x)],
                bytes.size());
    return {bytes[0], bytes[1], bytes[2]};
  }
};

// The PNG's pixels; an empty picture when it cannot be read.
Picture ReadPicture(const fs::path& path) {
  Picture picture;
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  if (loaded == nullptr) return picture;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return picture;
  picture.width = rgba->w;
  picture.height = rgba->h;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * rgba->pitch);
    picture.pixels.insert(picture.pixels.end(), row, row + rgba->w);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return picture;
}

bool NearlySame(const std::array<int, 3>& a, const std::array<int, 3>& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::abs(a[i] - b[i]) > 4) return false;
  }
  return true;
}

class DemoGameTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!fs::is_regular_file(fs::path(COIL_DEMO_GAME_DIR) / "game.json")) {
      GTEST_SKIP() << "the packed demo game is missing (build the target coil_demo_game)";
    }
  }

  // Plays the demo headless for frames frames of 1/60 s with a fixed seed,
  // running the test script exec (in tests/demo) first.
  CoilResult Play(int frames, int width, int height, const fs::path& screenshot,
                  const std::string& exec = "ReportStats.lua", const fs::path& game = COIL_DEMO_GAME_DIR) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    return RunCoil({"--headless", "--frames", std::to_string(frames), "--seed", "2", "--size", size, "--screenshot",
                    screenshot.string(), "--exec", std::string(COIL_DEMO_TEST_DIR) + "/" + exec,
                    "--fail-on-script-error", game.string()},
                   m_scratch.Path());
  }

  // A copy of the packed demo, named name, whose game.json has each option
  // text of the list replaced by the one beside it.
  fs::path EditedGame(const std::string& name, const std::vector<std::pair<std::string, std::string>>& edits) {
    const fs::path game = m_scratch / name;
    fs::copy(COIL_DEMO_GAME_DIR, game, fs::copy_options::recursive);
    std::string description = TempFolder::Read(game / "game.json");
    for (const auto& [from, to] : edits) {
      const std::size_t at = description.find(from);
      if (at == std::string::npos) {
        ADD_FAILURE() << "no " << from << " in the demo's game.json:\n" << description;
        continue;
      }
      description.replace(at, from.size(), to);
    }
    std::ofstream(game / "game.json", std::ios::binary | std::ios::trunc) << description;
    return game;
  }
  // The copy whose game.json chooses the circular map.
  fs::path CircularGame() { return EditedGame("circle", {{"\"mapType\": 1", "\"mapType\": 0"}}); }
  // The copy that opens the lobby also headless, with matches of a second.
  fs::path LobbyGame() {
    return EditedGame("lobby", {{"\"lobby\": \"window\"", "\"lobby\": \"always\""},
                                {"\"matchSeconds\": 90", "\"matchSeconds\": 1"}});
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
  // Headless, the sounds play on the dummy driver: not a word about audio.
  EXPECT_EQ(run.err.find("udio"), std::string::npos) << run.err;

  const Picture picture = ReadPicture(screenshot);
  EXPECT_EQ(picture.width, kWidth);
  EXPECT_EQ(picture.height, kHeight);
  // The floor, snakes, food and text: far more than a blank frame's colour.
  EXPECT_GT(picture.Colours(), 100u);

  // 600 frames of 1/60 s are 10 s: 500 fixed steps at 50 Hz, one logic frame each.
  const auto stats = LastStats(output);
  ASSERT_FALSE(stats.empty()) << "no demo-stats line in the output:\n" << output;
  EXPECT_GE(stats.at("logicFrames"), 450);
  EXPECT_GE(stats.at("moves"), 30 * 400);
  // 5 units a second; the hero may spend a while dead.
  EXPECT_GE(stats.at("heroDistance"), 20);
  EXPECT_GT(stats.at("foodEaten"), 0);
  EXPECT_GE(stats.at("itemsTaken"), 1);
  EXPECT_GE(stats.at("deaths"), 1);
  EXPECT_GE(stats.at("respawns"), 1);
  EXPECT_LE(stats.at("respawns"), stats.at("deaths"));
  EXPECT_GE(stats.at("snakesAlive"), 20);

  // The summary reports the counters the scripts publish, at exit: at least
  // what the last demo-stats line, up to 50 logic frames earlier, showed.
  const auto summary = SummaryFigures(run.out);
  ASSERT_FALSE(summary.empty()) << "no match line in the summary:\n" << run.out;
  EXPECT_EQ(summary.at("logic frame"), 500);
  EXPECT_GE(summary.at("snake move"), stats.at("moves"));
  EXPECT_GE(summary.at("hero moved"), stats.at("heroDistance"));
  EXPECT_GE(summary.at("food eaten"), stats.at("foodEaten"));
  EXPECT_GE(summary.at("item taken"), stats.at("itemsTaken"));
  EXPECT_GE(summary.at("death"), stats.at("deaths"));
  EXPECT_GE(summary.at("respawn"), stats.at("respawns"));
  EXPECT_GE(summary.at("snake alive"), 20);
}

// With SDL's disk driver the mix is written to a file in step with game time
// (16-bit stereo at 44.1 kHz): the calm music from the first frame on, the
// hero's sounds over it.
TEST_F(DemoGameTest, TheDemoPlaysItsMusicAndSounds) {
  const fs::path mix = m_scratch / "mix.raw";
  const CoilResult run = RunCoil({"--headless", "--frames", "300", "--seed", "2", "--fail-on-script-error",
                                  COIL_DEMO_GAME_DIR},
                                 m_scratch.Path(),
                                 {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", mix.string()},
                                  {"SDL_DISKAUDIODELAY", "0"}});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(run.err.find("does not play"), std::string::npos) << run.err;
  // Run as fast as it can, the driver may write some silence ahead of the
  // mix while SDL opens the device: the seconds are counted, not placed.
  const std::string bytes = TempFolder::Read(mix);
  constexpr std::size_t kBytesPerSecond = 44100 * 4;
  ASSERT_GE(bytes.size(), 5 * kBytesPerSecond) << "five seconds of frames were mixed";
  std::size_t loudSeconds = 0;
  for (std::size_t second = 0; (second + 1) * kBytesPerSecond <= bytes.size(); ++second) {
    std::size_t loud = 0;
    for (std::size_t at = second * kBytesPerSecond; at < (second + 1) * kBytesPerSecond; at += 4) {
      const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                                    static_cast<std::uint8_t>(bytes[at + 1]) << 8);
      if (std::abs(sample) > 300) ++loud;
    }
    if (loud > 44100u / 10) ++loudSeconds;
  }
  EXPECT_GE(loudSeconds, 4u) << "the music plays through the five seconds";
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

TEST_F(DemoGameTest, TheCircularMapShowsNoFloorPastItsRim) {
  const fs::path screenshot = m_scratch / "circle.png";
  const CoilResult run = Play(30, kWidth, kHeight, screenshot, "ShowWholeMap.lua", CircularGame());
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const Picture picture = ReadPicture(screenshot);
  ASSERT_EQ(picture.width, kWidth);
  ASSERT_EQ(picture.height, kHeight);

  // The whole map of diameter 72 on a screen 1.1 x 72 units high, centred.
  // Square floor tiles near the rim used to reach up to 3 units past it.
  const double pixelsPerUnit = kHeight / (72 * 1.1);
  const std::array<int, 3> outside = picture.Rgb(1, kHeight - 2);  // the clear colour, far off the map
  const auto at = [&](double angle, double units) {
    return picture.Rgb(static_cast<int>(kWidth / 2 + std::cos(angle) * units * pixelsPerUnit),
                       static_cast<int>(kHeight / 2 - std::sin(angle) * units * pixelsPerUnit));
  };
  std::string floorPastTheRim;
  for (int k = 0; k < 64; ++k) {
    const double angle = 2 * std::numbers::pi * k / 64;
    // The border is 0.3 units wide, just outside the radius of 36.
    for (const double units : {36.6, 37.0, 37.5, 38.0, 38.5}) {
      const std::array<int, 3> rgb = at(angle, units);
      if (NearlySame(rgb, outside)) continue;
      floorPastTheRim += " (" + std::to_string(k) + "/64 of a turn, " + std::to_string(units) + " units: " +
                         std::to_string(rgb[0]) + " " + std::to_string(rgb[1]) + " " + std::to_string(rgb[2]) + ")";
    }
  }
  EXPECT_EQ(floorPastTheRim, "") << "outside: " << outside[0] << " " << outside[1] << " " << outside[2];
  // Inside, the floor.
  EXPECT_FALSE(NearlySame(at(0.3, 20.0), outside));
  EXPECT_FALSE(NearlySame(at(2.5, 34.0), outside));
}

// The lobby at 640 x 360 (half its 720-high layout): the leaderboard's view
// spans x 85 to 385 and y 60 to 298 from the top, its scroll bar the right
// edge (x about 381); rows are 292 pixels wide from x 85.
TEST_F(DemoGameTest, TheLobbyShowsTheLeaderboardScrolling) {
  const fs::path screenshot = m_scratch / "lobby.png";
  const CoilResult run = Play(42, kWidth, kHeight, screenshot, "LobbyScroll.lua", LobbyGame());
  const std::string output = run.out + run.err;
  ASSERT_EQ(run.exitCode, 0) << output;
  EXPECT_NE(output.find("script errors: 0"), std::string::npos) << output;
  EXPECT_NE(output.find("match: none running"), std::string::npos) << "the lobby, not a match:\n" << output;

  const Picture picture = ReadPicture(screenshot);
  ASSERT_EQ(picture.width, kWidth);
  ASSERT_EQ(picture.height, kHeight);
  const std::array<int, 3> row{0x24, 0x30, 0x47};
  const std::array<int, 3> highlight{0xF2, 0xC1, 0x4E};
  const std::array<int, 3> handle{0x9F, 0xB4, 0xD6};
  const auto count = [&](const std::array<int, 3>& colour, int x0, int y0, int x1, int y1) {
    int found = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) found += NearlySame(picture.Rgb(x, y), colour) ? 1 : 0;
    }
    return found;
  };
  EXPECT_GT(count(row, 85, 60, 377, 298), 20000) << "rows fill the view";
  EXPECT_GT(count(highlight, 85, 60, 377, 298), 3000) << "the selected row is highlighted";
  EXPECT_GT(count(handle, 379, 60, 384, 298), 20) << "the scroll bar shows while the list moves";
  // The top row is 40 of its 48 units above the view: the mask cuts it, so
  // nothing of it shows above the view, and its last 8 units (4 pixels) inside.
  EXPECT_EQ(count(row, 90, 44, 370, 59) + count(highlight, 90, 44, 370, 59), 0) << "rows above the view are clipped";
  EXPECT_GT(count(row, 90, 60, 370, 63), 500) << "the cut row's bottom shows at the top of the view";
}

// Play from the lobby, a match of a second, and back to the lobby with the
// score in the list (the script checks it and prints when it came back).
TEST_F(DemoGameTest, AMatchFromTheLobbyReturnsToIt) {
  const CoilResult run = Play(180, kWidth, kHeight, m_scratch / "round.png", "LobbyRound.lua", LobbyGame());
  const std::string output = run.out + run.err;
  ASSERT_EQ(run.exitCode, 0) << output;
  EXPECT_NE(output.find("script errors: 0"), std::string::npos) << output;
  EXPECT_NE(output.find("lobby-round returned at frame"), std::string::npos) << output;
}

}  // namespace
}  // namespace coil::test
