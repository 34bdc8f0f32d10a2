/*
 * Tests messages addressed to a node by name, which are queued when posted and handed to the
 * node's receiving components during a later frame. The fixture sets up one node with a recording
 * target and gathers the engine's warnings and errors, so a test can check both what arrived and
 * what was reported. Messages that cannot be delivered, or whose receiver throws, must end up in
 * that list and not stop the frame.
 */
#include "engine/NodeMessenger.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/NodeMessageTarget.h"

namespace coil {
namespace {

// Takes "Ping" (and "Throw", which fails); records what it got and in which phase.
class PingTarget : public Component, public NodeMessageTarget {
public:
  std::vector<std::string> received;
  std::vector<FramePhase> phases;
  bool destroyNodeOnPing = false;

  // Returns whether the operation is known here; false from every target on the node leads to a
  // warning. "Throw" fails before anything is recorded.
  bool ReceiveNodeMessage(std::string_view operation, const std::string& argument) override {
    if (operation == "Throw") throw std::runtime_error("receiver broke");
    if (operation != "Ping") return false;
    received.push_back(argument);
    phases.push_back(GetEngine().Phase());
    if (destroyNodeOnPing) GetNode().DestroyNow();
    return true;
  }
};

class NodeMessengerTest : public ::testing::Test {
protected:
  NodeMessengerTest() {
    m_subscription = EngineLog::Subscribe([this](const std::string& message, const std::string&, LogType type) {
      // Other log types are ignored, so tests can expect an exact number of problems.
      if (type == LogType::Warning || type == LogType::Error) problems.push_back(message);
    });
    node = engine.CreateNode("Response");
    target = node->AddComponent<PingTarget>();
  }
  // The listener captures this and appends to problems, which is destroyed before engine because
  // it is declared after it. Unsubscribing in the destructor body keeps messages logged during
  // engine teardown from reaching a dead vector.
  ~NodeMessengerTest() override { EngineLog::Unsubscribe(m_subscription); }

  void Send(const std::string& nodeName, const std::string& operation, const std::string& argument) {
    engine.Messages().Post({nodeName, operation, argument});
  }

  Engine engine;
  Node* node = nullptr;
  PingTarget* target = nullptr;
  std::vector<std::string> problems;

private:
  EngineLog::ListenerId m_subscription = 0;
};

TEST_F(NodeMessengerTest, DeliversOnTheNextFrameBeforeUpdate) {
  Send("Response", "Ping", "body");
  // Posting only queues; nothing is received before a frame runs.
  EXPECT_TRUE(target->received.empty());
  engine.RunFrame(0.016);
  ASSERT_EQ(target->received, std::vector<std::string>{"body"});
  EXPECT_EQ(target->phases[0], FramePhase::Update);
  EXPECT_EQ(engine.Messages().PendingCount(), 0u);
  EXPECT_TRUE(problems.empty());
}

// A missing node, an inactive one, and an operation no component has: a
// warning that names node and operation but never the argument.
TEST_F(NodeMessengerTest, UndeliverableMessagesOnlyWarn) {
  Node* hidden = engine.CreateNode("Hidden");
  hidden->AddComponent<PingTarget>();
  hidden->SetActive(false);
  const struct {
    const char* node;
    const char* operation;
  } cases[] = {{"Nobody", "Ping"}, {"Hidden", "Ping"}, {"Response", "OnUnknown"}};
  for (const auto& c : cases) {
    // Cleared for each case, so the count below belongs to one message.
    problems.clear();
    Send(c.node, c.operation, "secret-argument");
    engine.RunFrame(0.016);
    ASSERT_EQ(problems.size(), 1u) << c.node << " " << c.operation;
    EXPECT_NE(problems[0].find(c.node), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(c.operation), std::string::npos) << problems[0];
    EXPECT_EQ(problems[0].find("secret-argument"), std::string::npos) << problems[0];
  }
  EXPECT_TRUE(target->received.empty());
}

TEST_F(NodeMessengerTest, AtFrameWaitsForThatFrame) {
  engine.RunFrame(0.016);
  // One frame has run, so this is due at frame 3 and the next at frame 2. They are posted in
  // reverse to show that the due frame decides, not the order of posting.
  engine.Messages().PostAtFrame({"Response", "Ping", "third"}, engine.FrameCount() + 2);
  engine.Messages().PostAtFrame({"Response", "Ping", "next"}, engine.FrameCount() + 1);
  engine.RunFrame(0.016);
  EXPECT_EQ(target->received, std::vector<std::string>{"next"});
  engine.RunFrame(0.016);
  EXPECT_EQ(target->received, (std::vector<std::string>{"next", "third"}));
}

TEST_F(NodeMessengerTest, EveryTargetOfTheNodeReceivesInComponentOrder) {
  auto* second = node->AddComponent<PingTarget>();
  Send("Response", "Ping", "both");
  engine.RunFrame(0.016);
  // The first target returning true does not end the delivery; the second still gets its copy.
  EXPECT_EQ(target->received.size(), 1u);
  EXPECT_EQ(second->received.size(), 1u);
}

// The first receiver destroys the node: the second, gone too, is skipped.
TEST_F(NodeMessengerTest, ReceiverDestroyingItsNodeStopsTheRest) {
  node->AddComponent<PingTarget>();
  target->destroyNodeOnPing = true;
  Send("Response", "Ping", "once");
  // Finds no node called "Response" any more, as the first message destroyed it. That gives the
  // one expected warning; the skipped second target adds none.
  Send("Response", "Ping", "after");
  engine.RunFrame(0.016);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("no node"), std::string::npos) << problems[0];
}

TEST_F(NodeMessengerTest, FailingReceiverIsLoggedAndTheNextMessageStillArrives) {
  Send("Response", "Throw", "x");
  Send("Response", "Ping", "y");
  engine.RunFrame(0.016);
  // The exception is caught for each message and its text logged, so the "Ping" queued behind it
  // arrives in the same frame.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("receiver broke"), std::string::npos) << problems[0];
  EXPECT_EQ(target->received, std::vector<std::string>{"y"});
}

// A message posted while messages are delivered waits for the next frame.
class Forwarder : public Component, public NodeMessageTarget {
public:
  bool ReceiveNodeMessage(std::string_view operation, const std::string& argument) override {
    if (operation != "Forward") return false;
    GetEngine().Messages().Post({"Response", "Ping", argument});
    return true;
  }
};

TEST_F(NodeMessengerTest, MessagePostedDuringDeliveryWaitsAFrame) {
  engine.CreateNode("Relay")->AddComponent<Forwarder>();
  Send("Relay", "Forward", "relayed");
  // Delivers only the "Forward" message; the one posted from inside that delivery stays queued
  // until the next call.
  engine.RunFrame(0.016);
  EXPECT_TRUE(target->received.empty());
  engine.RunFrame(0.016);
  EXPECT_EQ(target->received, std::vector<std::string>{"relayed"});
}

}  // namespace
}  // namespace coil
