/*
 * Exercises NetManagerCS through its callbacks, its overrides and its HTTP requests. Watch
 * registers recorders for resets, messages and disconnects, and Check counts those that run
 * outside a frame. Deliveries and HTTP operations run as tasks on a NetManagerCoroutine host in
 * the engine, so the tests pump frames until the records are complete. Destroying that host stops
 * both, though events still queue up in the manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ProtocolServer.h"
#include "SocketCompFixture.h"
#include "engine/Node.h"
#include "engine/web/WebRequest.h"
#include "support/LoopbackHttpServer.h"
#include "net/NetManagerCS.h"
#include "net/NetManagerCoroutine.h"

namespace coil::test {
namespace {

using Protocol::EncodingMode;
using Protocol::MessageType;
namespace ErrorCode = Protocol::ErrorCode;
using test::LoopbackHttpServer;

// A message as the callback receives it, with the type as a plain number: 2 is a response and 3 a
// push.
struct Received {
  int type;
  unsigned int id;
  std::string route;
  std::string data;
  bool operator==(const Received&) const = default;
};

// The manager's callbacks, recorded with a check that they run inside a rendered frame.
class NetManagerCSTest : public SocketCompFixture {
protected:
  void TearDown() override {
    // The manager goes first, while everything the base fixture tears down is still there.
    manager.reset();
    SocketCompFixture::TearDown();
  }

  // The recorders capture the fixture, so the target must not call them after it is gone.
  // Registering is left to each test, so that one can also use a manager with no callbacks set.
  void Watch(NetManagerCS& target) {
    target.RegResetCallback([this] {
      Check();
      ++resets;
    });
    target.RegProcessMessage([this](int type, unsigned int id, const std::string& route, const std::string& data) {
      Check();
      received.push_back({type, id, route, data});
    });
    target.RegDisconnect([this](int err) {
      Check();
      disconnects.push_back(err);
    });
  }

  // Only counts, so a test has to compare outsideFrames with 0 itself. The test that calls the
  // overrides directly, without running a frame, leaves that out.
  void Check() {
    if (!engine->InFrame()) ++outsideFrames;
  }

  // Created while the fixture is constructed, after its base. Create throws when there is no
  // engine, so the base must have one by then.
  std::shared_ptr<NetManagerCS> manager = NetManagerCS::Create();
  std::vector<Received> received;
  std::vector<int> disconnects;
  int resets = 0;
  int outsideFrames = 0;
};

TEST_F(NetManagerCSTest, MakesItsTaskHostUnderThePersistentRoot) {
  Node* node = engine->Find("RUV/NetCoroutine");
  ASSERT_NE(node, nullptr);
  NetManagerCoroutine* host = node->GetComponent<NetManagerCoroutine>();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(manager->CoroutineManager(), host);
  EXPECT_EQ(manager->EncodingMode(), static_cast<int>(EncodingMode::Binary));

  // A second manager shares the host; each runs its own delivery on it.
  auto second = NetManagerCS::Create();
  EXPECT_EQ(second->CoroutineManager(), host);
  // One delivery task for each manager. Releasing the second and running one frame brings the
  // count back to 1.
  EXPECT_EQ(host->RunningTaskCount(), 2u);
  second.reset();
  Frame();
  EXPECT_EQ(host->RunningTaskCount(), 1u);
}

TEST_F(NetManagerCSTest, ScriptsCallbacksGetEveryMessageInsideFrames) {
  Watch(*manager);
  ProtocolServer server({});
  manager->Connect(server.Address(), server.Port());
  std::string reply;
  // Asked for straight after Connect, without waiting for the reset. It is the first request, so
  // its id is 1 in the response expected below.
  manager->Request("hall.enter", R"({"who":"a"})", [&](const std::string& data) { reply = data; });
  ASSERT_TRUE(PumpUntil([&] { return resets == 1; }));
  // Sent as JSON although the manager itself sends binary: incoming messages are read by their own
  // frame kind, whatever the manager's mode.
  server.Send(EncodingMode::Json, {MessageType::Push, 4, "hall.news", R"({"n":[1]})"});
  // The response goes both to the request's own callback and to the general message callback, so
  // two records are due: the response and the push.
  ASSERT_TRUE(PumpUntil([&] { return !reply.empty() && received.size() == 2; }));

  EXPECT_EQ(resets, 1);
  // The push may come before or after the response; both carry their own id and route.
  const Received response{2, 1, "hall.enter", R"({"who":"a"})"};
  const Received push{3, 4, "hall.news", R"({"n":[1]})"};
  EXPECT_TRUE(received == (std::vector<Received>{response, push}) || received == (std::vector<Received>{push, response}));
  EXPECT_EQ(server.MessageKinds(), std::vector<Protocol::FrameKind>{Protocol::FrameKind::BinaryMessage});

  server.Close();
  ASSERT_TRUE(PumpUntil([&] { return !disconnects.empty(); }));
  EXPECT_EQ(disconnects, std::vector<int>{ErrorCode::ClosedByPeer});
  EXPECT_EQ(outsideFrames, 0);
}

TEST_F(NetManagerCSTest, OverridesOnlyCallTheScriptsCallbacks) {
  // Unset, they do nothing.
  manager->Reset();
  manager->Disconnect(ErrorCode::Kicked);
  manager->ProcessMessage({MessageType::Push, 1, "r", "{}"});
  Watch(*manager);
  // Called directly, these reach the callbacks at once, with no connection and no frame.
  // Disconnect passes its code through, and Push arrives as type 3.
  manager->Reset();
  manager->Disconnect(ErrorCode::Kicked);
  manager->ProcessMessage({MessageType::Push, 1, "r", "{}"});
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(disconnects, std::vector<int>{ErrorCode::Kicked});
  EXPECT_EQ(received, (std::vector<Received>{{3, 1, "r", "{}"}}));
}

TEST_F(NetManagerCSTest, DeliveryStopsWithItsHost) {
  Watch(*manager);
  ProtocolServer server({});
  manager->Connect(server.Address(), server.Port());
  ASSERT_TRUE(PumpUntil([&] { return resets == 1; }));
  manager->CoroutineManager()->DestroyNow();
  // The manager does not keep the destroyed host, so a caller must expect null here.
  EXPECT_EQ(manager->CoroutineManager(), nullptr);
  server.Send(EncodingMode::Binary, {MessageType::Push, 0, "p", "{}"});
  // Queued, never delivered.
  ASSERT_TRUE(PumpUntil([&] { return manager->PendingEvents() == 1; }));
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(received.empty());
}

TEST_F(NetManagerCSTest, RequestOperationsRunOnTheTaskHostAndStopWithIt) {
  LoopbackHttpServer http([](const LoopbackHttpServer::Request& request, int) {
    return request.target == "/hang" ? LoopbackHttpServer::Response::Hang()
                                     : LoopbackHttpServer::Response::Ok("body of " + request.target);
  });
  std::string text;
  manager->HttpGetRequest(http.Url("/a"), [&](const std::shared_ptr<WebRequest>& request) {
    Check();
    text = request->Text();
  });
  std::string tessel;
  // Success and failure write to the same string, so a failed request ends the wait and shows its
  // state in the comparison.
  manager->TesselGetRequest(http.Url("/b"), HttpRequestOperations::HeaderMap{},
                            [&](const std::string& body) { tessel = body; }, [&](const std::string& state) { tessel = state; });
  ASSERT_TRUE(PumpUntil([&] { return !text.empty() && !tessel.empty(); }));
  EXPECT_EQ(text, "body of /a");
  EXPECT_EQ(tessel, "body of /b");

  bool called = false;
  manager->HttpGetRequest(http.Url("/hang"), [&](const std::shared_ptr<WebRequest>&) { called = true; });
  // The third request has reached the server, so it is truly under way when the host is destroyed.
  ASSERT_TRUE(PumpUntil([&] { return http.RequestCount() == 3; }));
  manager->CoroutineManager()->DestroyNow();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FALSE(called);
  EXPECT_EQ(outsideFrames, 0);
}

// Uses no fixture, so no engine exists. Create reports this by throwing.
TEST(NetManagerCSWithoutEngineTest, CreateFailsClearly) { EXPECT_THROW(NetManagerCS::Create(), std::runtime_error); }

}  // namespace
}  // namespace coil::test
