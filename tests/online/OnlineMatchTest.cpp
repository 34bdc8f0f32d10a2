#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "RelayConfig.h"
#include "RelayServer.h"
#include "app/CoilProcess.h"
#include "support/TempFolder.h"

namespace coil::test {
namespace {

namespace fs = std::filesystem;

// Frame index -> state hash, from a client's "hash F H" lines.
std::map<int, std::string> HashesOf(const std::string& out) {
  std::map<int, std::string> hashes;
  std::istringstream lines(out);
  std::string word, hash;
  int frame = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    if (fields >> word >> frame >> hash && word == "hash") hashes[frame] = hash;
  }
  return hashes;
}

int CountOf(const std::string& text, const std::string& what) {
  int count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// Four headless clients play one room's match of 30 s through the relay on
// loopback, five times faster than real time; the fourth drops its
// connection at 10 s and comes back at 15 s. The clients draw small pictures
// 20 times a second (each rendered frame applies the frames that came), so
// that four of them stay light on a two-core machine, sanitizers included.
TEST(OnlineMatchTest, FourClientsComputeTheSameMatchAndTheOneThatDroppedCatchesUp) {
  if (!fs::is_regular_file(fs::path(COIL_DEMO_GAME_DIR) / "game.json")) {
    GTEST_SKIP() << "the packed demo game is missing (build the target coil_demo_game)";
  }
  Relay::RelayConfig config;
  config.port = 0;
  config.rooms = 1;
  config.frameRate = 125;
  config.matchRate = 25;
  config.matchSeconds = 30;
  config.startPlayers = 4;
  config.threads = 2;
  // A busy machine may hold a client up for a while; dropping the ones that
  // fall behind is another test's business.
  config.maxBehindSeconds = 60;
  Relay::RelayServer relay(config);
  relay.Start();
  const int frames = config.MatchFrames();

  TempFolder scratch;
  const std::vector<std::string> names = {"ann", "bob", "cyd", "dee"};
  std::vector<CoilResult> results(names.size());
  std::vector<std::thread> clients;
  for (std::size_t i = 0; i < names.size(); ++i) {
    fs::create_directories(scratch / names[i]);
    std::vector<std::pair<std::string, std::string>> env;
    if (i == 3) env.emplace_back("COIL_ONLINE_DROP", "10:15");
    clients.emplace_back([&, i, env] {
      results[i] = RunCoil({"--headless", "--online", "127.0.0.1:" + std::to_string(relay.Port()), "--name", names[i],
                            "--size", "160x90", "--frame-time", "50", "--wall-seconds", "120", "--exec",
                            std::string(COIL_ONLINE_TEST_DIR) + "/OnlineClient.lua", "--fail-on-script-error",
                            COIL_DEMO_GAME_DIR},
                           scratch / names[i], env);
    });
  }
  for (std::thread& client : clients) client.join();

  const std::map<int, std::string> reference = HashesOf(results[0].out);
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const CoilResult& result = results[i];
    ASSERT_EQ(result.exitCode, 0) << result.out.substr(0, 2000) << result.err;
    EXPECT_EQ(CountOf(result.out, "the match is over after " + std::to_string(frames) + " frames"), 1);
    const std::map<int, std::string> hashes = HashesOf(result.out);
    ASSERT_EQ(hashes.size(), static_cast<std::size_t>(frames));
    EXPECT_EQ(hashes.begin()->first, 1);
    for (const auto& [frame, hash] : reference) {
      if (hashes.at(frame) != hash) {
        ADD_FAILURE() << "the first frame whose state differs from " << names[0] << "'s is " << frame;
        break;
      }
    }
  }
  // The fourth client left at 10 s and was seated again in its slot, with
  // the frames it missed.
  const std::string& dropped = results[3].out;
  const std::size_t droppedAt = dropped.find("dropped at frame ");
  ASSERT_NE(droppedAt, std::string::npos) << dropped.substr(0, 2000);
  const int dropFrame = std::stoi(dropped.substr(droppedAt + 17));
  EXPECT_GE(dropFrame, 10 * config.matchRate);
  EXPECT_LT(dropFrame, 11 * config.matchRate);
  EXPECT_EQ(CountOf(dropped, "dee is player "), 2);
  EXPECT_EQ(CountOf(dropped, " in room 1 (frame 0)"), 1);
  EXPECT_EQ(relay.Desyncs(), 0);
}

}  // namespace
}  // namespace coil::test
