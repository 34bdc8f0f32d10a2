#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/NodeMessageTarget.h"

namespace coil {
namespace {

// Counts what it receives; only ever called on the main thread.
class CountingTarget : public Component, public NodeMessageTarget {
public:
  std::vector<std::string> received;
  bool ReceiveNodeMessage(std::string_view operation, const std::string& argument) override {
    if (operation != "Count") return false;
    received.push_back(argument);
    return true;
  }
};

// Host threads post while the main thread runs frames: every message
// arrives once, on the main thread, and each thread's in its order.
TEST(NodeMessengerThreads, PostsFromOtherThreadsArriveOnTheMainThread) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 200;
  Engine engine;
  auto* target = engine.CreateNode("Response")->AddComponent<CountingTarget>();
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&engine, t] {
      for (int i = 0; i < kPerThread; ++i) {
        engine.Messages().Post({"Response", "Count", std::to_string(t) + ":" + std::to_string(i)});
      }
    });
  }
  for (int frame = 0; frame < 50; ++frame) engine.RunFrame(0.001);
  for (std::thread& poster : posters) poster.join();
  engine.RunFrame(0.001);
  ASSERT_EQ(target->received.size(), static_cast<std::size_t>(kThreads * kPerThread));
  std::vector<int> next(kThreads, 0);
  for (const std::string& text : target->received) {
    const int thread = std::stoi(text.substr(0, text.find(':')));
    const int index = std::stoi(text.substr(text.find(':') + 1));
    EXPECT_EQ(index, next[thread]) << text;
    next[thread] = index + 1;
  }
}

}  // namespace
}  // namespace coil
