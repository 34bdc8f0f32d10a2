#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "LoopbackWebSocketServer.h"
#include "net/tcp/IoService.h"
#include "net/websocket/WebSocket.h"

namespace coil::test {
namespace {

using Web::WebSocket;
using Web::WebSocketFailure;

// What a client connection raised on the I/O threads, in order.
class RaisedEvents {
public:
  Web::WebSocketHandlers Handlers() {
    Web::WebSocketHandlers handlers;
    handlers.onOpen = [this] { Add("open"); };
    handlers.onMessage = [this](std::string text) { Add("message " + text); };
    handlers.onData = [this](Zephcore::SharedBytes data) { Add("data " + std::to_string(data.size())); };
    handlers.onClose = [this](int code, std::string reason) { Add("close " + std::to_string(code) + " " + reason); };
    handlers.onError = [this](const WebSocketFailure& failure) {
      std::lock_guard lock(m_mutex);
      m_failure = failure;
      m_events.push_back("error");
      m_changed.notify_all();
    };
    return handlers;
  }

  bool WaitFor(std::size_t count, std::chrono::milliseconds timeout = 10s) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_events.size() >= count; });
  }
  std::vector<std::string> Events() {
    std::lock_guard lock(m_mutex);
    return m_events;
  }
  WebSocketFailure Failure() {
    std::lock_guard lock(m_mutex);
    return m_failure;
  }

private:
  void Add(std::string event) {
    std::lock_guard lock(m_mutex);
    m_events.push_back(std::move(event));
    m_changed.notify_all();
  }

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<std::string> m_events;
  WebSocketFailure m_failure;
};

class WebSocketTest : public testing::Test {
protected:
  // The connection goes first; its work still in flight ends with the pool.
  void TearDown() override {
    socket.reset();
    Zephly::Tcp::IoService::Stop();
  }

  RaisedEvents raised;
  std::unique_ptr<WebSocket> socket;
};

TEST_F(WebSocketTest, FramesSentBeforeTheConnectionOpensGoOnceItIsOpen) {
  LoopbackWebSocketServer server;
  socket = std::make_unique<WebSocket>(server.Url(), raised.Handlers());
  socket->Send(std::string("before open"));
  socket->Open();
  socket->Send(Zephcore::Bytes{1, 2, 3});
  EXPECT_FALSE(socket->IsOpen());
  ASSERT_TRUE(raised.WaitFor(3));
  EXPECT_EQ(raised.Events(), (std::vector<std::string>{"open", "message before open", "data 3"}));
  EXPECT_TRUE(socket->IsOpen());

  socket->Close(WebSocket::kNormalClosure, "done here");
  EXPECT_FALSE(socket->IsOpen());
  ASSERT_TRUE(raised.WaitFor(4));
  // The peer's answer: the Beast server returns the code alone.
  EXPECT_EQ(raised.Events().back(), "close 1000 ");
  socket->Send(std::string("after the close"));
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(raised.Events().size(), 4u);
  EXPECT_EQ(server.MessagesReceived(), 2);
}

TEST_F(WebSocketTest, AnUpgradeThatIsNeverAnsweredFailsAfterTheTimeout) {
  LoopbackServer silent;
  Web::WebSocketSettings settings;
  settings.handshakeTimeout = std::chrono::seconds(1);
  socket = std::make_unique<WebSocket>("ws://127.0.0.1:" + std::to_string(silent.Port()) + "/", raised.Handlers(),
                                       settings);
  socket->Open();
  auto peer = silent.Accept();
  ASSERT_TRUE(raised.WaitFor(1, 5s));
  EXPECT_EQ(raised.Events(), std::vector<std::string>{"error"});
  const WebSocketFailure failure = raised.Failure();
  EXPECT_TRUE(failure.error);
  EXPECT_FALSE(failure.response);
}

TEST_F(WebSocketTest, ACloseBeforeTheUpgradeIsAnsweredRaisesNothing) {
  LoopbackWebSocketServer slow(LoopbackWebSocketServer::Options::Refusing(403, "Forbidden", 150ms));
  socket = std::make_unique<WebSocket>(slow.Url(), raised.Handlers());
  socket->Open();
  for (int i = 0; i < 1000 && slow.Accepted() == 0; ++i) std::this_thread::sleep_for(1ms);
  socket->Close();
  EXPECT_FALSE(raised.WaitFor(1, 400ms));
  EXPECT_FALSE(socket->IsOpen());
}

TEST_F(WebSocketTest, AMalformedAddressFailsBeforeAnythingIsMade) {
  EXPECT_THROW(WebSocket("wss://", raised.Handlers()), Web::WebSocketAddressError);
  const WebSocket parsed("wss://127.0.0.1:8443/live?x=1", raised.Handlers());
  EXPECT_TRUE(parsed.Address().secure);
  EXPECT_EQ(parsed.Address().target, "/live?x=1");
  EXPECT_FALSE(parsed.IsOpen());
}

}  // namespace
}  // namespace coil::test
