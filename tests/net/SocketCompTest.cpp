/*
 * Runs a SocketComp against real loopback sockets and checks what its consumers are given and
 * when. Sends, connects and completions put records into the component's queue, and a frame on the
 * main thread takes them out and calls the consumers. Most tests connect, let the peer or the
 * component act, pump frames until an awaited name is in the delivered log, and then compare the
 * full list of names, so an extra or misplaced delivery fails too. Where queuing and delivery must
 * be told apart, WaitQueued comes first and a single Frame follows. That nothing more arrives is
 * checked by pumping for a fixed time with a condition that stays false.
 */
#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/system/system_error.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "SocketCompFixture.h"
#include "TestStreams.h"
#include "net/tcp/Errors.h"
#include "net/tcp/IoService.h"

namespace coil::test {
namespace {

using Zephcore::Bytes;
using Names = std::vector<std::string>;

// A loopback listener whose accept queue is full, so connects to it stay in
// progress until Drain accepts the connection that fills it.
class StalledListener {
public:
  // The steps build on each other: bind picks the port, getsockname reads it back, and the filler
  // then connects to it, so the queue is already full when the constructor returns.
  StalledListener() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The address goes in network byte order. The port stays 0 from the value initialisation,
    // which asks the kernel for a free one.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // On Linux a backlog of 0 still lets one finished connection wait to be accepted, which is why
    // a single filler is enough to fill the queue.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 0) != 0) {
      throw std::runtime_error("StalledListener: cannot listen");
    }
    // Overwrites the address with the one actually bound, including the chosen port. The filler's
    // connect below relies on that.
    socklen_t size = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
    m_port = ntohs(address.sin_port);
    m_filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // This connect blocks until the handshake is done, which needs no accept on the other side.
    // The finished connection then stays in the queue and takes its one place.
    if (m_filler < 0 || ::connect(m_filler, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      throw std::runtime_error("StalledListener: cannot fill the queue");
    }
  }
  ~StalledListener() {
    // Assigning an empty jthread asks a running drainer to stop and joins it. This has to come
    // before the closes, because until then the thread may still add to m_accepted and use
    // m_listener. If Drain was not called, it does nothing.
    m_drainer = std::jthread();
    for (int fd : m_accepted) ::close(fd);
    ::close(m_filler);
    ::close(m_listener);
  }
  // The descriptors are owned here; a copy would close the same numbers a second time.
  StalledListener(const StalledListener&) = delete;
  StalledListener& operator=(const StalledListener&) = delete;

  int Port() const { return m_port; }
  // Keeps accepting in the background from now on.
  void Drain() {
    m_drainer = std::jthread([this](std::stop_token stop) {
      while (!stop.stop_requested()) {
        pollfd readable{m_listener, POLLIN, 0};
        // The 20 ms timeout bounds how long the thread goes without looking at the stop request,
        // and so how long the destructor waits for it. A timeout (0) or a failure (-1) just leads
        // to the next round.
        if (::poll(&readable, 1, 20) > 0) {
          const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
          // Accepted connections are kept open until the destructor, so a client that got through
          // does not see an end of stream. While it runs, the drainer alone touches this vector,
          // so no lock is needed.
          if (fd >= 0) m_accepted.push_back(fd);
        }
      }
    });
  }

private:
  int m_listener = -1;
  int m_filler = -1;
  int m_port = 0;
  std::vector<int> m_accepted;
  std::jthread m_drainer;
};

class SocketCompTest : public SocketCompFixture {};

// The parameter is the loopback address as text, so the same test runs once for IPv4 and once for
// IPv6.
class SocketCompFamilies : public SocketCompFixture, public testing::WithParamInterface<const char*> {};

TEST_P(SocketCompFamilies, DeliversConnectAndReceivedBytesOnTheMainThreadDuringFrames) {
  // The parameter is a C string; making a std::string of it compares the characters, not the
  // pointers. Machines without an IPv6 loopback skip that half.
  if (std::string(GetParam()) == "::1" && !LoopbackServer::Ipv6Available()) GTEST_SKIP() << "no IPv6 loopback";
  LoopbackServer server(GetParam());
  std::unique_ptr<PeerSocket> peer;
  SocketComp& component = ConnectTo(server, peer);

  const Bytes hello{'h', 'e', 'l', 'l', 'o'};
  peer->WriteAll(hello);
  // Queued by the completion thread, delivered only by a frame.
  ASSERT_TRUE(WaitQueued(component, 1));
  EXPECT_FALSE(delivered.Has("OnReceiveMessage"));
  Frame();

  EXPECT_EQ(delivered.Names(), (Names{"OnConnecting", "OnConnected", "OnReceiveMessage"}));
  EXPECT_EQ(delivered.entries.back().data, hello);
  EXPECT_EQ(delivered.outsideFrames, 0);
  // One frame took all that was queued, the received chunk included.
  EXPECT_EQ(component.PendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Loopback, SocketCompFamilies, testing::Values("127.0.0.1", "::1"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // Test names may hold just letters, digits and underscores, so the
                           // address itself, with its dots or colons, cannot serve as the suffix.
                           return std::string(info.param) == "::1" ? "Ipv6" : "Ipv4";
                         });

// Compares array addresses rather than contents: the consumer must be handed the very array that
// the connection's receive event carried, with no copy made on the way through the queue.
TEST_F(SocketCompTest, AReceivedChunkReachesTheConsumerInTheArrayTheConnectionMadeForIt) {
  LoopbackServer server;
  std::unique_ptr<PeerSocket> peer;
  SocketComp& component = ConnectTo(server, peer);
  // Held by the subscriber, which a completion may still run after the test body.
  struct Seen {
    std::mutex mutex;
    std::shared_ptr<const Bytes> chunk;
  };
  auto seen = std::make_shared<Seen>();
  component.Connection()->OnReceiveBytes().Add([seen](const Zephcore::SharedBytes& bytes) {
    std::lock_guard lock(seen->mutex);
    // Sharing keeps the array alive after delivery. Without it the memory could be freed and its
    // address used again, and comparing addresses would prove nothing.
    seen->chunk = bytes.Share();
  });
  const Bytes* deliveredArray = nullptr;
  // This takes the place of the fixture's consumer, so it has to write the log entry itself for
  // the checks below to find it.
  component.OnReceiveMessage([&](const Bytes& bytes) {
    deliveredArray = &bytes;
    delivered.Add("OnReceiveMessage", bytes);
  });

  peer->WriteAll(Bytes{7, 8, 9});
  // The record is queued before this later subscriber sees the chunk.
  ASSERT_TRUE(PumpUntil([&] {
    std::lock_guard lock(seen->mutex);
    return delivered.Has("OnReceiveMessage") && seen->chunk != nullptr;
  }));

  // The subscriber may still run on the completion thread, so the chunk is read under the lock
  // here as well.
  std::lock_guard lock(seen->mutex);
  EXPECT_EQ(deliveredArray, seen->chunk.get());
  EXPECT_EQ(delivered.entries.back().data, (Bytes{7, 8, 9}));
}

TEST_F(SocketCompTest, RefusedConnectDeliversConnectingThenThePlatformMessageAndLogsIt) {
  SocketComp& component = MakeComponent();
  component.Connect("127.0.0.1", LoopbackServer::UnusedPort());
  ASSERT_TRUE(PumpUntil([&] { return delivered.Has("onError"); }));
  // Keeps running frames for 50 ms after the error, so that a late second error or an
  // OnDisconnected would show up in the list.
  PumpUntil([] { return false; }, 50ms);

  EXPECT_EQ(delivered.Names(), (Names{"OnConnecting", "onError"}));
  EXPECT_EQ(delivered.entries[1].text, "Connection refused");
  EXPECT_TRUE(Logged(LogType::Log, "##### OnSocketTollandError :Connection refused"));
  EXPECT_EQ(delivered.outsideFrames, 0);
}

// The end of the stream reaches the consumer as a receive with no bytes, the third entry, and
// OnDisconnected follows it.
TEST_F(SocketCompTest, PeerCloseDeliversAnEmptyMessageThenDisconnected) {
  LoopbackServer server;
  std::unique_ptr<PeerSocket> peer;
  SocketComp& component = ConnectTo(server, peer);
  peer->Close();
  ASSERT_TRUE(PumpUntil([&] { return delivered.Has("OnDisconnected"); }));

  EXPECT_EQ(delivered.Names(), (Names{"OnConnecting", "OnConnected", "OnReceiveMessage", "OnDisconnected"}));
  EXPECT_TRUE(delivered.entries[2].data.empty());
  // The connection stays until the scripts disconnect it; the socket still
  // reports connected, so a Connect now does nothing.
  ASSERT_NE(component.Connection(), nullptr);
  component.Connect(server.Address(), server.Port());
  Frame();
  // The one OnConnecting is from the first connect; a second would mean that the call above had
  // started a new attempt.
  EXPECT_EQ(delivered.Count("OnConnecting"), 1u);
  component.Disconnect();
  EXPECT_EQ(component.Connection(), nullptr);
}

// What a consumer sees when the peer resets the connection: what a peer close
// gives, an empty message and then OnDisconnected, once, also when the sends
// waiting for the peer fail with the receive. The connection no longer reports
// connected, so a Disconnect adds nothing and a Connect would make a new one.
TEST_F(SocketCompTest, AResetDeliversAnEmptyMessageThenDisconnectedOnce) {
  const Bytes message = Pattern(1 << 16);
  // With 0 sends the receive alone can fail. With 64 sends of 65536 bytes, 4 MiB go unread by the
  // peer, more than is likely to leave at once, so waiting sends can fail together with the
  // receive.
  for (const std::size_t sends : {std::size_t{0}, std::size_t{64}}) {
    SCOPED_TRACE(sends);
    // Both rounds write into the fixture's one log, so the first round's entries must go before
    // the second is compared.
    delivered.entries.clear();
    LoopbackServer server;
    std::unique_ptr<PeerSocket> peer;
    SocketComp& component = ConnectTo(server, peer);
    for (std::size_t i = 0; i < sends; ++i) component.Send(message);

    peer->Reset();
    ASSERT_TRUE(PumpUntil([&] { return delivered.Has("OnDisconnected"); }));
    PumpUntil([] { return false; }, 100ms);
    // The connection object is still there after a reset; it is the Disconnect below that has to
    // find it no longer connected and add no second OnDisconnected.
    EXPECT_FALSE(component.Connection()->IsConnected());
    component.Disconnect();
    PumpUntil([] { return false; }, 20ms);

    // There is one such entry for each send, so 0 or 64 of them. Without them both rounds can be
    // compared with the same list.
    std::erase_if(delivered.entries, [](const DeliveryLog::Entry& entry) { return entry.name == "OnSendMessage"; });
    ASSERT_EQ(delivered.Names(), (Names{"OnConnecting", "OnConnected", "OnReceiveMessage", "OnDisconnected"}));
    EXPECT_TRUE(delivered.entries[2].data.empty());
    EXPECT_EQ(delivered.outsideFrames, 0);
  }
}

// Lets the reset and the component's own Disconnect race. Whichever is seen first, the consumer
// must get exactly one OnDisconnected. The delay is 50 µs times round % 6, so 0 to 250 µs, and 25
// rounds try each of the six delays at least four times.
TEST_F(SocketCompTest, AResetMeetingTheScriptsDisconnectDeliversDisconnectedOnce) {
  constexpr int kRounds = 25;
  const Bytes message = Pattern(1 << 16);
  LoopbackServer server;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    delivered.entries.clear();
    std::unique_ptr<PeerSocket> peer;
    SocketComp& component = ConnectTo(server, peer);
    for (int i = 0; i < 8; ++i) component.Send(message);

    peer->Reset();
    // From before the reset arrives to after the completions have seen it.
    std::this_thread::sleep_for(std::chrono::microseconds(50 * (round % 6)));
    component.Disconnect();
    PumpUntil([] { return false; }, 20ms);

    const Names names = delivered.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "OnDisconnected"), 1);
    // Nothing may follow the end, not even a record of the sends that were still waiting.
    EXPECT_EQ(names.back(), "OnDisconnected");
  }
}

TEST_F(SocketCompTest, ClientDisconnectDeliversDisconnectedAndClosesTheConnection) {
  LoopbackServer server;
  std::unique_ptr<PeerSocket> peer;
  SocketComp& component = ConnectTo(server, peer);
  component.Disconnect();
  // The connection is let go inside Disconnect itself, while the OnDisconnected record waits for
  // the next frame.
  EXPECT_EQ(component.Connection(), nullptr);
  EXPECT_TRUE(peer->WaitForEndOfStream());
  Frame();
  PumpUntil([] { return false; }, 50ms);

  // Unlike a close by the peer, the component's own Disconnect delivers no empty message first.
  EXPECT_EQ(delivered.Names(), (Names{"OnConnecting", "OnConnected", "OnDisconnected"}));
  // Nothing left to disconnect, and nothing to send through.
  component.Disconnect();
  // With no connection at all a send is dropped quietly. This differs from a connection that
  // exists but is not connected, where Send throws.
  component.Send(Bytes{1, 2, 3});
  EXPECT_EQ(component.PendingCount(), 0u);
}

TEST_F(SocketCompTest, ConnectsToAHostNameThatResolves) {
  boost::asio::io_context context;
  boost::asio::ip::tcp::resolver resolver(context);
  // Resolves the name as the component will, to learn which family comes first. The port is given
  // as a number, so no service lookup is needed.
  auto results = resolver.resolve("localhost", "0", boost::asio::ip::resolver_base::numeric_service);
  ASSERT_FALSE(results.empty());
  // ConnectWWW takes the first address the resolver lists; the server listens there.
  LoopbackServer server(results.begin()->endpoint().address().to_string());

  SocketComp& component = MakeComponent();
  component.ConnectWWW("localhost", server.Port());
  auto peer = server.Accept();
  peer->WriteAll(Bytes{42});
  ASSERT_TRUE(PumpUntil([&] { return delivered.Has("OnReceiveMessage"); }));
  EXPECT_EQ(delivered.Names(), (Names{"OnConnecting", "OnConnected", "OnReceiveMessage"}));
}

TEST_F(SocketCompTest, ConnectFailuresReachTheCallerAndLeaveTheConnectionUnconnected) {
  SocketComp& component = MakeComponent();
  // The address text cannot be parsed, and the exception reaches the caller before anything is
  // queued: the frame below delivers not even OnConnecting. The connection object has been made by
  // then and remains.
  EXPECT_THROW(component.Connect("not-an-address", 80), boost::system::system_error);
  ASSERT_NE(component.Connection(), nullptr);
  EXPECT_FALSE(component.Connection()->IsConnected());
  Frame();
  EXPECT_TRUE(delivered.entries.empty());

  // Sending on a connection that is not connected queues the message, then fails.
  EXPECT_THROW(component.Send(Bytes{7}), Zephly::Tcp::TcpSocketError);
  Frame();
  EXPECT_EQ(delivered.Names(), (Names{"OnSendMessage"}));
}

TEST_F(SocketCompTest, SendsOfSeveralSizesReachThePeerAndAreDeliveredAsSentMessages) {
  LoopbackServer server;
  std::unique_ptr<PeerSocket> peer;
  SocketComp& component = ConnectTo(server, peer);
  for (std::size_t size : {std::size_t{1}, std::size_t{100}, std::size_t{65536}, std::size_t{300000}}) {
    SCOPED_TRACE(size);
    // Seeding the pattern with the size gives each message its own bytes, so leftovers of an
    // earlier one would not match.
    const Bytes message = Pattern(size, static_cast<int>(size));
    const std::size_t before = delivered.Count("OnSendMessage");
    component.Send(message);
    EXPECT_EQ(peer->ReadExactly(size), message);
    Frame();
    // One send gives one record with the whole message, also for 300000 bytes, however many writes
    // the socket needs.
    ASSERT_EQ(delivered.Count("OnSendMessage"), before + 1);
    EXPECT_EQ(delivered.entries.back().data, message);
  }
}

// A peer that does not read: sends pile up until the backlog limit refuses
// one. The consumer gets the error with the limit and the size, and no sent
// message for what was refused; once the peer reads, it has every accepted
// byte and nothing else, and sending goes on.
TEST_F(SocketCompTest, ASendPastTheBacklogLimitDeliversTheErrorAndSendsNothingOfIt) {
  // 1048576 bytes, or 16 messages of 65536. The kernel's own buffers take more on top of that, so
  // the refused send comes later than the 17th; the cap of 1024 sends, 64 MiB, ends the loop if
  // none is refused.
  constexpr int kLimit = 1 << 20;
  constexpr std::size_t kMessage = 1 << 16;
  constexpr int kMostSends = 1024;
  LoopbackServer server;
  std::unique_ptr<PeerSocket> peer;
  SocketComp& component = MakeComponent();
  // The limit is set before connecting, which is why this test does not use ConnectTo. The
  // negative value tried next is rejected and must leave this one in force.
  component.SetSendBacklogLimit(kLimit);
  EXPECT_THROW(component.SetSendBacklogLimit(-1), Zephcore::ArgumentError);
  EXPECT_EQ(component.SendBacklogLimit(), kLimit);
  component.Connect(server.Address(), server.Port());
  peer = server.Accept();
  ASSERT_TRUE(PumpUntil([&] { return delivered.Has("OnConnected"); }));

  for (int i = 0; i < kMostSends && !delivered.Has("onError"); ++i) {
    component.Send(Pattern(kMessage, i));
    // The refusal also reaches the consumer through the queue, so a frame is needed after each
    // send for the loop condition to notice it.
    Frame();
  }
  ASSERT_TRUE(delivered.Has("onError")) << "no send was refused";
  ASSERT_EQ(delivered.Names().back(), "onError");
  const std::string& text = delivered.entries.back().text;
  // Searching backwards from position 0 can match at the very start alone, so this checks for a
  // prefix.
  EXPECT_EQ(text.rfind("TcpSocket.Send: 65536 bytes refused, nothing of them queued: ", 0), 0u) << text;
  EXPECT_NE(text.find("the send backlog limit (SendBacklogLimit) is 1048576 bytes"), std::string::npos) << text;
  EXPECT_TRUE(Logged(LogType::Log, "##### OnSocketTollandError :TcpSocket.Send: 65536 bytes refused"));
  EXPECT_EQ(delivered.Count("onError"), 1u);

  Bytes accepted;
  for (const auto& entry : delivered.entries) {
    // A refused message leaves no OnSendMessage, so joining these entries gives exactly the bytes
    // that the peer must receive. Each message has its own pattern, so a missing or swapped one
    // would show.
    if (entry.name == "OnSendMessage") accepted.insert(accepted.end(), entry.data.begin(), entry.data.end());
  }
  EXPECT_EQ(peer->ReadExactly(accepted.size()), accepted);
  const Bytes more = Pattern(100, 7);
  component.Send(more);
  EXPECT_EQ(peer->ReadExactly(more.size()), more);
  Frame();
  EXPECT_EQ(delivered.Names().back(), "OnSendMessage");
  EXPECT_EQ(delivered.Count("onError"), 1u);
}

TEST_F(SocketCompTest, WhilePausedRecordsWaitAndResumingDeliversThemOldestFirstInOneFrame) {
  LoopbackServer server;
  std::unique_ptr<PeerSocket> peer;
  SocketComp& component = ConnectTo(server, peer);
  component.SetPause(true);
  for (std::uint8_t i = 1; i <= 3; ++i) {
    component.Send(Bytes{i});
    peer->ReadExactly(1);
  }
  peer->Close();
  // Five records: three sent messages, the empty message of the peer's close, and OnDisconnected.
  ASSERT_TRUE(WaitQueued(component, 5));
  PumpUntil([] { return false; }, 30ms);
  EXPECT_EQ(delivered.Names(), (Names{"OnConnecting", "OnConnected"}));

  component.SetPause(false);
  Frame();
  EXPECT_EQ(delivered.Names(), (Names{"OnConnecting", "OnConnected", "OnSendMessage", "OnSendMessage", "OnSendMessage",
                                      "OnReceiveMessage", "OnDisconnected"}));
  EXPECT_EQ(delivered.entries[2].data, Bytes{1});
  EXPECT_EQ(delivered.entries[4].data, Bytes{3});
}

// The pause is looked at between records, not just at the start of a pass. Of three queued records
// the first is delivered, its consumer pauses, and two remain; each later resume lets exactly one
// more through.
TEST_F(SocketCompTest, AConsumerThatPausesStopsThePassAndTheRestWait) {
  LoopbackServer server;
  std::unique_ptr<PeerSocket> peer;
  SocketComp& component = ConnectTo(server, peer);
  component.OnSendMessage([&](const Bytes& bytes) {
    delivered.Add("OnSendMessage", bytes);
    component.SetPause(true);
  });
  component.Send(Bytes{1});
  component.Send(Bytes{2});
  component.Send(Bytes{3});
  Frame();
  EXPECT_EQ(delivered.Count("OnSendMessage"), 1u);
  EXPECT_EQ(component.PendingCount(), 2u);
  Frame();
  EXPECT_EQ(delivered.Count("OnSendMessage"), 1u);

  component.SetPause(false);
  Frame();
  EXPECT_EQ(delivered.Count("OnSendMessage"), 2u);
  EXPECT_EQ(delivered.entries.back().data, Bytes{2});
  component.SetPause(false);
  Frame();
  EXPECT_EQ(delivered.entries.back().data, Bytes{3});
}

// A pass goes on until the queue is empty rather than stopping at what was there when it began.
// The frame starts with two records and delivers four, since the consumers add the sent message
// and the disconnect while it runs.
TEST_F(SocketCompTest, RecordsQueuedByConsumersAreDeliveredInTheSamePass) {
  LoopbackServer server;
  std::unique_ptr<PeerSocket> peer;
  SocketComp& component = MakeComponent();
  component.OnConnected([&] {
    delivered.Add("OnConnected");
    component.Send(Bytes{'h', 'i'});
  });
  component.OnSendMessage([&](const Bytes& bytes) {
    delivered.Add("OnSendMessage", bytes);
    component.Disconnect();
  });
  component.Connect(server.Address(), server.Port());
  peer = server.Accept();
  ASSERT_TRUE(WaitQueued(component, 2));
  Frame();
  EXPECT_EQ(delivered.Names(), (Names{"OnConnecting", "OnConnected", "OnSendMessage", "OnDisconnected"}));
}

TEST_F(SocketCompTest, AConsumerThatThrowsEndsThePassAndTheRestWaitForTheNextFrame) {
  LoopbackServer server;
  std::unique_ptr<PeerSocket> peer;
  SocketComp& component = ConnectTo(server, peer);
  int calls = 0;
  component.OnSendMessage([&](const Bytes& bytes) {
    if (++calls == 1) throw std::runtime_error("consumer failed");
    delivered.Add("OnSendMessage", bytes);
  });
  component.Send(Bytes{1});
  component.Send(Bytes{2});
  Frame();
  EXPECT_EQ(calls, 1);
  // One record is left, not two: the record whose consumer threw was already taken from the queue,
  // so it is not delivered again.
  EXPECT_EQ(component.PendingCount(), 1u);
  EXPECT_TRUE(Logged(LogType::Error, "consumer failed"));
  Frame();
  EXPECT_EQ(delivered.entries.back().data, Bytes{2});
}

TEST_F(SocketCompTest, ErrorsWithoutAnObjectOrWithAnEmptyMessageAreDeliveredAsTheyAre) {
  LoopbackServer server;
  std::unique_ptr<PeerSocket> peer;
  SocketComp& component = ConnectTo(server, peer);
  // Raises the event directly on the test's thread, since neither a null exception pointer nor an
  // empty message is easy to get from a real socket failure.
  component.Connection()->OnError().Raise(std::exception_ptr());
  component.Connection()->OnError().Raise(std::make_exception_ptr(std::runtime_error("")));
  Frame();

  ASSERT_EQ(delivered.Names(), (Names{"OnConnecting", "OnConnected", "onError", "onError"}));
  EXPECT_EQ(delivered.entries[2].text, "Unknown Error ");
  EXPECT_EQ(delivered.entries[3].text, "");
  EXPECT_TRUE(Logged(LogType::Log, "##### OnSocketTollandError :Unknown Error "));
  // Only the unknown error was logged, not the empty one.
  std::size_t lines = 0;
  for (const auto& line : logLines) lines += line.second.find("OnSocketTollandError") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1u);
}

TEST_F(SocketCompTest, RecordsWithoutAConsumerAreDropped) {
  LoopbackServer server;
  std::unique_ptr<PeerSocket> peer;
  SocketComp& component = ConnectTo(server, peer);
  component.OnSendMessage(nullptr);
  component.Send(Bytes{1});
  Frame();
  // The record is taken out even though nobody receives it; otherwise it would hold up those
  // behind it.
  EXPECT_EQ(component.PendingCount(), 0u);
  EXPECT_FALSE(delivered.Has("OnSendMessage"));
}

TEST_F(SocketCompTest, ConnectWhileConnectedDoesNothingAndQueuesNothing) {
  LoopbackServer server;
  std::unique_ptr<PeerSocket> peer;
  SocketComp& component = ConnectTo(server, peer);
  const auto connection = component.Connection();
  component.Connect(server.Address(), server.Port());
  EXPECT_EQ(component.Connection(), connection);
  // Not even an OnConnecting record may come from the ignored call.
  EXPECT_EQ(component.PendingCount(), 0u);
}

TEST_F(SocketCompTest, ConnectingAgainDropsAnAttemptStillInProgressSilently) {
  // With the listener's queue full, connects stay in progress until it is
  // drained (the kernel drops their first handshake and retries a second later).
  StalledListener listener;
  SocketComp& component = MakeComponent();
  component.Connect("127.0.0.1", listener.Port());
  // Holding the first connection lets the test look at it after the component has dropped it, and
  // ensures that the new one cannot have the same address.
  auto first = component.Connection();
  component.Connect("127.0.0.1", listener.Port());
  ASSERT_NE(component.Connection(), first);
  EXPECT_EQ(first->Socket(), nullptr);

  listener.Drain();
  ASSERT_TRUE(PumpUntil([&] { return delivered.Has("OnConnected"); }));
  PumpUntil([] { return false; }, 50ms);
  // Two attempts give two OnConnecting but one OnConnected. The dropped attempt adds neither an
  // error nor an OnDisconnected.
  EXPECT_EQ(delivered.Names(), (Names{"OnConnecting", "OnConnecting", "OnConnected"}));
  EXPECT_TRUE(component.Connection()->IsConnected());
}

TEST_F(SocketCompTest, CreateSocketReplacesTheLiveComponentAndDropsItsQueuedRecords) {
  LoopbackServer server;
  std::unique_ptr<PeerSocket> peer;
  SocketComp& old = ConnectTo(server, peer);
  peer->WriteAll(Bytes{1, 2, 3});
  ASSERT_TRUE(WaitQueued(old, 1));
  const std::size_t before = delivered.entries.size();

  SocketComp* fresh = SocketComp::CreateSocket();
  ASSERT_NE(fresh, nullptr);
  // From here on the old component is used for its address alone.
  EXPECT_NE(fresh, &old);
  EXPECT_EQ(SocketComp::Instance(), fresh);
  EXPECT_EQ(engine->Find("RUV/SocketComp")->GetComponent<SocketComp>(), fresh);
  EXPECT_TRUE(peer->WaitForEndOfStream());
  PumpUntil([] { return false; }, 50ms);

  // The chunk 1, 2, 3 was queued but not yet delivered, so an unchanged count shows that it went
  // with the old component.
  EXPECT_EQ(delivered.entries.size(), before);
  EXPECT_EQ(fresh->PendingCount(), 0u);
  EXPECT_EQ(fresh->Connection(), nullptr);
}

TEST_F(SocketCompTest, PauseSurvivesResetAndTheComponentDestroyedWithItsNodeReleasesTheConnection) {
  LoopbackServer server;
  std::unique_ptr<PeerSocket> peer;
  SocketComp& component = ConnectTo(server, peer);
  component.SetPause(true);
  component.Reset();
  EXPECT_TRUE(component.Pause());
  EXPECT_EQ(component.Connection(), nullptr);
  EXPECT_TRUE(peer->WaitForEndOfStream());

  // Pausing holds back deliveries, not connecting: the new connection is made while the component
  // is still paused.
  component.Connect(server.Address(), server.Port());
  auto second = server.Accept();
  // The component goes with its node, so the reference must not be used after this line.
  engine->Find("RUV/SocketComp")->DestroyNow();
  EXPECT_EQ(SocketComp::Instance(), nullptr);
  EXPECT_TRUE(second->WaitForEndOfStream());
}

}  // namespace
}  // namespace coil::test
