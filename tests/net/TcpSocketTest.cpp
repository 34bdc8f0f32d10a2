/*
 * Exercises TcpConnection without a component in between, checking which events it raises, in what
 * order, on which thread and with which bytes. Connecting, disconnecting and sending raise their
 * events on the caller's thread, while the results of socket operations are raised on the
 * completion thread. A test therefore waits in the event log for the last event it expects and
 * then compares the whole list. Subscribers may run after a test body has ended, so the state they
 * outlive it with is held through shared pointers. Several tests swap the package, the part that
 * turns chunks into messages, to see when a message shares the chunk's array and when it has its
 * own.
 */
#include <gtest/gtest.h>

#include <boost/system/system_error.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <thread>
#include <vector>

#include "ConnectionFixture.h"
#include "TestStreams.h"
#include "net/tcp/Errors.h"

namespace coil::test {
namespace {

using Zephcore::Bytes;
using Zephcore::SharedBytes;
using Names = std::vector<std::string>;

class TcpSocketTest : public ConnectionFixture {};

// Unpacks every chunk into a message of its own (the chunk reversed), then
// passes the chunk itself on.
class ReversingPackage : public Zephly::Tcp::IPackage {
public:
  // The first call passes a temporary, which has an array of its own; the second passes the chunk
  // itself, which lets the connection share its array. An empty chunk gives two empty messages.
  void Unpack(const Bytes& source, const Zephcore::BytesCallback& onUnpacked) override {
    onUnpacked(Bytes(source.rbegin(), source.rend()));
    onUnpacked(source);
  }
  void Pack(const Bytes& source, const Zephcore::BytesCallback& onPacked) override { onPacked(source); }
};

// The arrays that the receive events carried, in order. Read them once
// OnDisconnected was logged: the receive events before it have all returned.
// The subscribers hold it, so a completion after the test body finds it alive.
struct SharedArrays {
  // The completion thread appends while the test's thread reads, so both vectors are used under
  // this lock.
  std::mutex mutex;
  std::vector<std::shared_ptr<const Bytes>> chunks;
  std::vector<std::shared_ptr<const Bytes>> messages;

  // Call this before connecting, so that no chunk is missed. Both subscribers hold the returned
  // object, and it lives as long as either they or the test need it.
  static std::shared_ptr<SharedArrays> Watch(Zephly::Tcp::TcpConnection& connection) {
    auto arrays = std::make_shared<SharedArrays>();
    connection.OnReceiveBytes().Add([arrays](const SharedBytes& chunk) {
      std::lock_guard lock(arrays->mutex);
      // Keeping a share of each array also keeps its address from being used again, so that equal
      // pointers later mean the same array.
      arrays->chunks.push_back(chunk.Share());
    });
    connection.OnReceiveMessage().Add([arrays](const SharedBytes& message) {
      std::lock_guard lock(arrays->mutex);
      arrays->messages.push_back(message.Share());
    });
    return arrays;
  }
};

// Keeps every chunk and its continuation without calling it, for the test to call later.
class KeepingPackage : public Zephly::Tcp::IPackage {
public:
  void Unpack(const Bytes& source, const Zephcore::BytesCallback& onUnpacked) override {
    std::lock_guard lock(mutex);
    // Copies the bytes, since the reference is good for the duration of this call alone, while the
    // continuation is called later.
    kept.emplace_back(source, onUnpacked);
  }
  void Pack(const Bytes& source, const Zephcore::BytesCallback& onPacked) override { onPacked(source); }

  std::mutex mutex;
  std::vector<std::pair<Bytes, Zephcore::BytesCallback>> kept;
};

class TcpSocketFamilies : public ConnectionFixture, public testing::WithParamInterface<const char*> {};

TEST_P(TcpSocketFamilies, ConnectsAndReceivesWhatThePeerSends) {
  if (std::string(GetParam()) == "::1" && !LoopbackServer::Ipv6Available()) GTEST_SKIP() << "no IPv6 loopback";
  LoopbackServer server(GetParam());
  auto peer = ConnectTo(server);
  EXPECT_TRUE(connection->IsConnected());

  const Bytes hello{'h', 'e', 'l', 'l', 'o'};
  peer->WriteAll(hello);
  // For one chunk OnReceiveBytes is raised after OnReceiveMessage, so once it is logged the other
  // three events are there as well.
  ASSERT_TRUE(log.WaitForName("OnReceiveBytes"));

  const auto entries = log.Entries();
  ASSERT_EQ(log.Names(), (Names{"OnConnecting", "OnConnected", "OnReceiveMessage", "OnReceiveBytes"}));
  EXPECT_FALSE(entries[0].onCompletionThread);
  EXPECT_TRUE(entries[1].onCompletionThread);
  EXPECT_TRUE(entries[2].onCompletionThread);
  EXPECT_EQ(entries[2].data, hello);
  EXPECT_EQ(entries[3].data, hello);
  EXPECT_EQ(connection->Socket()->RemoteEndpoint().port(), server.Port());
}

INSTANTIATE_TEST_SUITE_P(Loopback, TcpSocketFamilies, testing::Values("127.0.0.1", "::1"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == "::1" ? "Ipv6" : "Ipv4";
                         });

TEST_F(TcpSocketTest, APassedThroughChunkIsOneArrayThatBothReceiveEventsShare) {
  auto arrays = SharedArrays::Watch(*connection);
  LoopbackServer server;
  auto peer = ConnectTo(server);
  peer->WriteAll(Bytes{1, 2, 3});
  // Waiting before the close keeps the data and the end of the stream in two separate receives,
  // which the counts of two below depend on.
  ASSERT_TRUE(log.WaitForName("OnReceiveBytes"));
  peer->Close();
  ASSERT_TRUE(log.WaitForName("OnDisconnected"));

  std::lock_guard lock(arrays->mutex);
  ASSERT_EQ(arrays->chunks.size(), 2u);
  ASSERT_EQ(arrays->messages.size(), 2u);
  // Two null pointers would compare equal, so the pointer is checked before the comparison with
  // the message.
  ASSERT_NE(arrays->chunks[0], nullptr);
  EXPECT_EQ(*arrays->chunks[0], (Bytes{1, 2, 3}));
  EXPECT_EQ(arrays->messages[0], arrays->chunks[0]);
  // The empty chunk that marks the end is shared in the same way as one with data.
  EXPECT_EQ(arrays->messages[1], arrays->chunks[1]);
}

TEST_F(TcpSocketTest, MessagesThatThePackageMakesCarryTheirOwnBytes) {
  // This replaces the fixture's connection, so the log has to be attached again; it was watching
  // the former one.
  connection = Zephly::Tcp::TcpConnection::Create(std::make_shared<ReversingPackage>());
  log.Watch(*connection);
  auto arrays = SharedArrays::Watch(*connection);
  LoopbackServer server;
  auto peer = ConnectTo(server);
  peer->WriteAll(Bytes{1, 2, 3});
  ASSERT_TRUE(log.WaitForName("OnReceiveBytes"));
  peer->Close();
  ASSERT_TRUE(log.WaitForName("OnDisconnected"));

  const auto entries = log.Entries();
  // Each of the two chunks, the data and the empty one at the end, gives two messages and then its
  // OnReceiveBytes.
  ASSERT_EQ(log.Names(), (Names{"OnConnecting", "OnConnected", "OnReceiveMessage", "OnReceiveMessage",
                                "OnReceiveBytes", "OnReceiveMessage", "OnReceiveMessage", "OnReceiveBytes",
                                "OnDisconnected"}));
  EXPECT_EQ(entries[2].data, (Bytes{3, 2, 1}));
  EXPECT_EQ(entries[3].data, (Bytes{1, 2, 3}));
  std::lock_guard lock(arrays->mutex);
  ASSERT_EQ(arrays->chunks.size(), 2u);
  ASSERT_EQ(arrays->messages.size(), 4u);
  // The reversed message was made by the package and has its own array; the second message is the
  // chunk passed on, and so the same array.
  EXPECT_NE(arrays->messages[0], arrays->chunks[0]);
  EXPECT_EQ(arrays->messages[1], arrays->chunks[0]);
}

// Sharing the chunk's array works just while Unpack runs. A continuation kept and called later
// must still deliver the right bytes, in an array of the message's own.
TEST_F(TcpSocketTest, AContinuationCalledAfterUnpackReturnedDeliversACopy) {
  auto package = std::make_shared<KeepingPackage>();
  connection = Zephly::Tcp::TcpConnection::Create(package);
  log.Watch(*connection);
  auto arrays = SharedArrays::Watch(*connection);
  LoopbackServer server;
  auto peer = ConnectTo(server);
  peer->WriteAll(Bytes{4, 5, 6});
  ASSERT_TRUE(log.WaitForName("OnReceiveBytes"));
  // The log hears of the chunk before the array watcher and the package do.
  const auto keptAndWatched = [&] {
    // Takes both locks in one step, which cannot deadlock whatever order another thread takes them
    // in.
    std::scoped_lock lock(package->mutex, arrays->mutex);
    return package->kept.size() == 1 && arrays->chunks.size() == 1;
  };
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!keptAndWatched() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  ASSERT_TRUE(keptAndWatched());
  EXPECT_EQ(EventLog::Count(log.Entries(), "OnReceiveMessage"), 0u);

  {
    std::lock_guard lock(package->mutex);
    ASSERT_EQ(package->kept.size(), 1u);
    const auto& [bytes, continuation] = package->kept[0];
    // The message is raised inside this call, on the test's thread. Its subscriber locks the
    // arrays' mutex while the package's is held here, so that one must not be locked already.
    continuation(bytes);
  }

  const auto entries = log.Entries();
  ASSERT_EQ(log.Names(), (Names{"OnConnecting", "OnConnected", "OnReceiveBytes", "OnReceiveMessage"}));
  EXPECT_EQ(entries[3].data, (Bytes{4, 5, 6}));
  EXPECT_FALSE(entries[3].onCompletionThread);
  std::lock_guard lock(arrays->mutex);
  ASSERT_EQ(arrays->messages.size(), 1u);
  EXPECT_NE(arrays->messages[0], arrays->chunks[0]);
}

// The data is checked twice: as each chunk arrives, and again at the end for the held ones. An
// array that was reused while still held would pass the first check and fail the second.
TEST_F(TcpSocketTest, HeldChunksStayIntactWhileLaterReceivesLandInReleasedArrays) {
  // Every second chunk is held to the end; the others are let go at once, so
  // that their arrays return to the socket for later receives.
  struct Chunks {
    // The expected bytes can be checked at any offset, so a chunk is verified from its start
    // position and length without keeping the whole stream in the subscriber.
    const StressStream stream{20240612, 0};
    std::mutex mutex;
    std::vector<std::pair<std::uint64_t, SharedBytes>> held;
    std::uint64_t received = 0;
    std::size_t count = 0;
    std::size_t large = 0;
    std::size_t mismatched = 0;
  };
  auto chunks = std::make_shared<Chunks>();
  connection->OnReceiveBytes().Add([chunks](const SharedBytes& chunk) {
    std::lock_guard lock(chunks->mutex);
    // The first chunk waits, so that the peer's writes pile up and the
    // following receives fill the whole array.
    if (chunks->count == 0) std::this_thread::sleep_for(50ms);
    // Mismatches are counted here and judged by the test afterwards, on its own thread.
    if (!chunks->stream.Matches(chunks->received, chunk.data(), chunk.size())) ++chunks->mismatched;
    // Counts chunks of at least half the buffer size; doubling the chunk size avoids rounding for
    // an odd size.
    if (chunk.size() * 2 >= static_cast<std::size_t>(Zephly::Tcp::TcpConnection::BufferSize)) ++chunks->large;
    // Chunks 0, 2, 4 and so on are kept with their offset; the copy of the SharedBytes is what
    // holds the array.
    if (chunks->count % 2 == 0) chunks->held.emplace_back(chunks->received, chunk);
    chunks->received += chunk.size();
    ++chunks->count;
  });
  LoopbackServer server;
  auto peer = ConnectTo(server);
  Bytes stream(32 * static_cast<std::size_t>(Zephly::Tcp::TcpConnection::BufferSize));
  chunks->stream.Fill(0, stream.data(), stream.size());

  peer->WriteAll(stream);
  peer->Close();
  ASSERT_TRUE(log.WaitForName("OnDisconnected"));

  std::lock_guard lock(chunks->mutex);
  EXPECT_EQ(chunks->received, stream.size());
  EXPECT_EQ(chunks->mismatched, 0u);
  EXPECT_GE(chunks->large, 2u) << "no receive handed its array over";
  for (const auto& [offset, chunk] : chunks->held)
    EXPECT_TRUE(chunks->stream.Matches(offset, chunk.data(), chunk.size())) << "at " << offset;
}

TEST_F(TcpSocketTest, RefusedConnectRaisesConnectingThenErrorOnly) {
  connection->Connect("127.0.0.1", LoopbackServer::UnusedPort());
  ASSERT_TRUE(log.WaitForName("OnError"));
  // Gives a wrong extra event, such as OnDisconnected after the error, time to be logged.
  std::this_thread::sleep_for(50ms);

  const auto entries = log.Entries();
  ASSERT_EQ(log.Names(), (Names{"OnConnecting", "OnError"}));
  EXPECT_FALSE(entries[0].onCompletionThread);
  EXPECT_TRUE(entries[1].onCompletionThread);
  EXPECT_NE(entries[1].text.find("Connection refused"), std::string::npos) << entries[1].text;
  EXPECT_FALSE(connection->IsConnected());
}

TEST_F(TcpSocketTest, PeerCloseRaisesEmptyMessageThenDisconnected) {
  LoopbackServer server;
  auto peer = ConnectTo(server);
  peer->Close();
  ASSERT_TRUE(log.WaitForName("OnDisconnected"));

  auto entries = log.Entries();
  ASSERT_EQ(log.Names(), (Names{"OnConnecting", "OnConnected", "OnReceiveMessage", "OnReceiveBytes", "OnDisconnected"}));
  EXPECT_TRUE(entries[2].data.empty());
  EXPECT_TRUE(entries[3].data.empty());
  EXPECT_TRUE(entries[4].onCompletionThread);

  // The socket still reports connected as of its last operation, so the
  // owner's Disconnect raises OnDisconnected a second time and closes it.
  EXPECT_TRUE(connection->IsConnected());
  connection->Disconnect();
  entries = log.Entries();
  // Five events from the peer's close and one more from the owner's Disconnect, this time on the
  // caller's thread.
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[5].name, "OnDisconnected");
  EXPECT_FALSE(entries[5].onCompletionThread);
  EXPECT_FALSE(connection->IsConnected());
}

TEST_F(TcpSocketTest, ClientDisconnectRaisesDisconnectedBeforeClosing) {
  connection->Disconnect();
  EXPECT_TRUE(log.Entries().empty()) << "a socket that never connected raises nothing";

  LoopbackServer server;
  auto peer = ConnectTo(server);
  bool connectedDuringEvent = false;
  // The event is raised inside Disconnect on this thread, so a plain bool is enough. It records
  // that the socket still reports connected while subscribers run.
  connection->OnDisconnected().Add([&] { connectedDuringEvent = connection->IsConnected(); });

  connection->Disconnect();

  EXPECT_TRUE(connectedDuringEvent);
  EXPECT_FALSE(connection->IsConnected());
  EXPECT_EQ(log.Names(), (Names{"OnConnecting", "OnConnected", "OnDisconnected"}));
  EXPECT_FALSE(log.Entries().back().onCompletionThread);
  EXPECT_TRUE(peer->WaitForEndOfStream());

  connection->Disconnect();
  // Still three events: disconnecting a closed socket raises nothing.
  EXPECT_EQ(log.Entries().size(), 3u);
}

TEST_F(TcpSocketTest, ConnectWWWResolvesAHostName) {
  addrinfo hints{};
  // Asking for stream sockets keeps the same address from being listed once for each socket type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  ASSERT_EQ(::getaddrinfo("localhost", nullptr, &hints, &found), 0);
  // The connection is expected to use the first address listed, so the server must listen in that
  // family. It is read before the list is freed.
  const std::string first = found->ai_family == AF_INET6 ? "::1" : "127.0.0.1";
  ::freeaddrinfo(found);
  LoopbackServer server(first);

  connection->ConnectWWW("localhost", server.Port());
  auto peer = server.Accept();
  ASSERT_TRUE(log.WaitForName("OnConnected"));
  EXPECT_EQ(connection->Socket()->RemoteEndpoint().address().to_string(), first);
}

TEST_F(TcpSocketTest, BadAddressesFailBeforeConnecting) {
  EXPECT_THROW(connection->Connect("not-an-address", 80), boost::system::system_error);
  // Ports end at 65535, so 70000 is refused as an argument before any socket is made.
  EXPECT_THROW(connection->Connect("127.0.0.1", 70000), Zephcore::ArgumentError);
  // The .invalid domain is reserved never to exist, so the lookup fails on any properly behaving
  // resolver.
  EXPECT_THROW(connection->ConnectWWW("no-such-host.invalid", 80), boost::system::system_error);
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(connection->Socket(), nullptr);
}

class TcpSocketSendSizes : public ConnectionFixture, public testing::WithParamInterface<std::size_t> {};

TEST_P(TcpSocketSendSizes, PeerReceivesEveryByteAndSendBytesConfirmsThem) {
  LoopbackServer server;
  auto peer = ConnectTo(server);
  const Bytes payload = Pattern(GetParam());

  connection->Send(payload);
  EXPECT_EQ(peer->ReadExactly(payload.size()), payload);
  // Waits for a number of bytes, not of events, because a large message may be confirmed in
  // several completions.
  ASSERT_TRUE(log.WaitForTotal("OnSendBytes", payload.size()));

  Bytes confirmed;
  for (const auto& entry : log.Entries())
    if (entry.name == "OnSendBytes") confirmed.insert(confirmed.end(), entry.data.begin(), entry.data.end());
  EXPECT_EQ(confirmed, payload);
  // The record of unconfirmed bytes must be empty again once all of them are confirmed.
  EXPECT_EQ(connection->SendBuffer().WritePosition(), 0);
}

// The sizes lie at and just past 64 KiB, with a single byte at one end and 1 MiB at the other.
INSTANTIATE_TEST_SUITE_P(Sizes, TcpSocketSendSizes, testing::Values(1, 100, 65536, 65537, 1 << 20));

TEST_F(TcpSocketTest, SendCompletionsTakeTheirCountFromTheFrontOfTheRecord) {
  LoopbackServer server;
  auto peer = ConnectTo(server);
  const Bytes first{1, 2, 3};
  const Bytes second{4, 5, 6, 7, 8};

  connection->Send(first);
  connection->Send(second);

  EXPECT_EQ(peer->ReadExactly(8), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
  ASSERT_TRUE(log.WaitForTotal("OnSendBytes", 8));
  std::vector<Bytes> completions;
  for (const auto& entry : log.Entries()) {
    if (entry.name == "OnSendBytes") {
      EXPECT_TRUE(entry.onCompletionThread);
      completions.push_back(entry.data);
    }
  }
  // The record holds 1 to 8. The first completion takes 3 bytes from the front, giving 1, 2, 3,
  // and the second takes the remaining 5, so each matches its own send.
  EXPECT_EQ(completions, (std::vector<Bytes>{first, second}));
}

// For a peer that does not read, 64 KiB messages of their own pattern each,
// until the send backlog limit refuses one; at most a bounded number.
struct SendsUntilRefused {
  static constexpr std::size_t kMessage = 1 << 16;
  // At 64 KiB each this is 64 MiB, which ends the loop even if no send is refused.
  static constexpr int kMost = 1024;

  explicit SendsUntilRefused(Zephly::Tcp::TcpConnection& connection) {
    // The subscriber stays on the connection after the constructor has returned, so the flag is
    // shared with it rather than being a local variable.
    auto refused = std::make_shared<std::atomic<bool>>(false);
    connection.OnError().Add([refused](const std::exception_ptr&) { *refused = true; });
    for (int i = 0; i < kMost && !*refused; ++i) {
      const Bytes message = Pattern(kMessage, i);
      connection.Send(message);
      // A refusal is raised inside Send on this thread, so the flag already tells whether this
      // very message was taken.
      if (!*refused) accepted.insert(accepted.end(), message.begin(), message.end());
    }
  }

  Bytes accepted;  // the accepted messages' bytes, in order
};

TEST_F(TcpSocketTest, SendsPastTheBacklogLimitAreRefusedWholeAndTheConnectionWorksOnceThePeerReads) {
  constexpr int kLimit = 1 << 20;
  connection->SetSendBacklogLimit(kLimit);
  EXPECT_THROW(connection->SetSendBacklogLimit(-1), Zephcore::ArgumentError);
  LoopbackServer server;
  auto peer = ConnectTo(server);

  const SendsUntilRefused sent(*connection);
  // Send completions go on being logged meanwhile: look for the refusal itself.
  const auto logged = log.Entries();
  // Searches from the back, since events of send completions may have been logged after the
  // refusal.
  const auto refused = std::find_if(logged.rbegin(), logged.rend(),
                                    [](const EventLog::Entry& entry) { return entry.name == "OnError"; });
  ASSERT_NE(refused, logged.rend()) << "no send was refused";
  const std::string refusal = refused->text;
  EXPECT_NE(refusal.find("SendBacklogError"), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("65536 bytes refused"), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("limit (SendBacklogLimit) is 1048576 bytes"), std::string::npos) << refusal;
  EXPECT_FALSE(refused->onCompletionThread);
  // The backlog keeps shrinking as the kernel takes bytes, so what counts is
  // the figure the refusal saw.
  const std::size_t waitingAt = refusal.find(" bytes already wait");
  ASSERT_NE(waitingAt, std::string::npos) << refusal;
  // The number stands between the space found at waitingAt and the one before it. For a text with
  // 1000000 bytes already wait, the backwards search finds the space before the 1, and the cut
  // gives 1000000.
  const std::size_t waitingFrom = refusal.rfind(' ', waitingAt - 1) + 1;
  const int waiting = std::stoi(refusal.substr(waitingFrom, waitingAt - waitingFrom));
  EXPECT_LE(waiting, kLimit);
  // The refusal must have been needed: with 65536 bytes more the limit of 1048576 would be passed,
  // so at least 983041 were waiting.
  EXPECT_GT(waiting + static_cast<int>(SendsUntilRefused::kMessage), kLimit);
  EXPECT_LE(connection->SendBacklog(), kLimit);
  // The raw send is bound by the same limit: more than it is refused whatever waits.
  const Bytes tooMany = Pattern(kLimit + 1, 99);
  connection->Send(tooMany, 0, static_cast<int>(tooMany.size()));
  const auto entries = log.Entries();
  // One error from the loop and one from the raw send, which reports its refusal through the event
  // and does not throw.
  EXPECT_EQ(EventLog::Count(entries, "OnError"), 2u);
  EXPECT_EQ(EventLog::Total(entries, "OnSendMessage"), sent.accepted.size()) << "a refused message was reported sent";
  EXPECT_TRUE(connection->IsConnected());

  // Nothing of a refused message reaches the peer, and the connection goes on.
  EXPECT_EQ(peer->ReadExactly(sent.accepted.size()), sent.accepted);
  ASSERT_TRUE(log.WaitForTotal("OnSendBytes", sent.accepted.size()));
  EXPECT_EQ(connection->SendBacklog(), 0);
  const Bytes more = Pattern(SendsUntilRefused::kMessage, 99);
  connection->Send(more);
  EXPECT_EQ(peer->ReadExactly(more.size()), more);
  EXPECT_EQ(EventLog::Count(log.Entries(), "OnError"), 2u);
}

TEST_F(TcpSocketTest, AReconnectedSocketsSendRecordHoldsOnlyItsOwnSends) {
  connection->SetSendBacklogLimit(1 << 20);
  LoopbackServer server;
  auto stalled = ConnectTo(server);
  const SendsUntilRefused sent(*connection);
  // Shows that the first socket had a full backlog when it was replaced; otherwise the test would
  // have nothing to carry over by mistake.
  ASSERT_EQ(EventLog::Count(log.Entries(), "OnError"), 1u) << "no send was refused";

  connection->Connect(server.Address(), server.Port());
  auto peer = server.Accept();
  ASSERT_TRUE(log.WaitFor([](const auto& entries) { return EventLog::Count(entries, "OnConnected") == 2; }));
  // What the first socket confirmed is already in the total, so the wait below looks for the five
  // new bytes on top of it.
  const std::size_t confirmedBefore = log.Total("OnSendBytes");
  const Bytes hello{'h', 'e', 'l', 'l', 'o'};
  connection->Send(hello);

  EXPECT_EQ(peer->ReadExactly(hello.size()), hello);
  ASSERT_TRUE(log.WaitForTotal("OnSendBytes", confirmedBefore + hello.size()));
  EXPECT_EQ(log.Entries().back().name, "OnSendBytes");
  // A completion takes its bytes from the front of the record. If the old socket's unsent bytes
  // were still in it, they would appear here in place of hello.
  EXPECT_EQ(log.Entries().back().data, hello);
  EXPECT_EQ(EventLog::Count(log.Entries(), "OnError"), 1u);
}

TEST_F(TcpSocketTest, SendThatCannotStartFailsAndLeavesNoRecord) {
  const Bytes bytes{1, 2, 3};
  EXPECT_THROW(connection->Send(bytes, 0, bytes.size()), Zephly::Tcp::TcpSocketError);
  // The bytes of a send that failed to start must not stay in the record, or the next completion
  // would report them as sent.
  EXPECT_EQ(connection->SendBuffer().WritePosition(), 0);

  LoopbackServer server;
  auto peer = ConnectTo(server);
  // Offset 2 and count 2 reach to 4, past the end of the 3 bytes.
  EXPECT_THROW(connection->Send(bytes, 2, 2), Zephcore::ArgumentError);
  connection->Disconnect();
  EXPECT_THROW(connection->Send(bytes), Zephly::Tcp::TcpSocketError);
  EXPECT_EQ(connection->SendBuffer().WritePosition(), 0);
  // OnSendMessage was raised for the message before the send failed.
  EXPECT_EQ(log.Names().back(), "OnSendMessage");
}

TEST_F(TcpSocketTest, PassThroughPackageSendsMessagesUnchangedAndRawSendsSkipIt) {
  LoopbackServer server;
  auto peer = ConnectTo(server);
  const Bytes message = Pattern(10, 7);

  connection->Send(message);
  EXPECT_EQ(peer->ReadExactly(10), message);
  // Sends three bytes from offset 2, so bytes 2, 3 and 4 of the message, without going through the
  // package.
  connection->Send(message, 2, 3);
  EXPECT_EQ(peer->ReadExactly(3), Bytes(message.begin() + 2, message.begin() + 5));

  const auto entries = log.Entries();
  // The raw send raises no OnSendMessage; the one counted belongs to the whole message.
  EXPECT_EQ(EventLog::Count(entries, "OnSendMessage"), 1u);
  EXPECT_EQ(entries[2].name, "OnSendMessage");
  EXPECT_EQ(entries[2].data, message);
  EXPECT_FALSE(entries[2].onCompletionThread);
}

TEST_F(TcpSocketTest, FailingSubscriberEndsOnlyItsCompletion) {
  LoopbackServer server;
  auto peer = ConnectTo(server);
  // Subscribed after the log, so the log has noted the message by the time this one throws.
  connection->OnReceiveMessage().Add([](const Bytes&) { throw std::runtime_error("subscriber failed"); });

  peer->WriteAll(Bytes{1});
  ASSERT_TRUE(log.WaitForName("OnReceiveMessage"));
  peer->WriteAll(Bytes{2});
  std::this_thread::sleep_for(100ms);

  // No further receive was started, but the process and the send side live on.
  EXPECT_EQ(log.Total("OnReceiveMessage"), 1u);
  connection->Send(Bytes{9});
  EXPECT_EQ(peer->ReadExactly(1), Bytes{9});
}

// A peer that resets the connection (SO_LINGER 0, then close) ends it as a
// peer close does, once, whether the outstanding receive, the sends waiting
// for the peer, or both fail. Unlike after a peer close, the socket no longer
// reports connected, so Disconnect adds nothing.
TEST_F(TcpSocketTest, AResetEndsTheConnectionOnceAsAPeerCloseDoes) {
  struct Case {
    const char* name;
    std::size_t sends;  // 64 KiB each, unread by the peer
  };
  for (const Case& c : {Case{"during a receive", 0}, Case{"during sends", 64}}) {
    SCOPED_TRACE(c.name);
    EventLog events;
    // Each case has its own connection and log, so events from the first cannot mix with those of
    // the second.
    auto socket = Zephly::Tcp::TcpConnection::Create(std::make_shared<PackageExample>());
    events.Watch(*socket);
    LoopbackServer server;
    socket->Connect(server.Address(), server.Port());
    auto peer = server.Accept();
    ASSERT_TRUE(events.WaitForName("OnConnected"));
    const Bytes message = Pattern(1 << 16);
    for (std::size_t i = 0; i < c.sends; ++i) socket->Send(message);

    peer->Reset();
    ASSERT_TRUE(events.WaitForName("OnDisconnected"));
    // Every failing completion has run by now.
    std::this_thread::sleep_for(100ms);
    socket->Disconnect();

    auto entries = events.Entries();
    // The number of send events depends on the case and on how much left before the reset, so they
    // are taken out before comparing.
    std::erase_if(entries, [](const EventLog::Entry& entry) {
      return entry.name == "OnSendMessage" || entry.name == "OnSendBytes";
    });
    // The five left are OnConnecting, OnConnected, the empty message, the empty chunk and
    // OnDisconnected. The call to Disconnect above must not have added a sixth.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[2].name, "OnReceiveMessage");
    EXPECT_TRUE(entries[2].data.empty());
    EXPECT_EQ(entries[3].name, "OnReceiveBytes");
    EXPECT_TRUE(entries[3].data.empty());
    EXPECT_EQ(entries[4].name, "OnDisconnected");
    EXPECT_TRUE(entries[4].onCompletionThread);
    EXPECT_FALSE(socket->IsConnected());
    // Empties the events before this round's log goes out of scope.
    socket->Dispose();
  }
}

// Here the reset races with the client's Disconnect. The delay before it goes through 0, 50, 100,
// 150, 200 and 250 µs in turn, and 25 rounds try each at least four times.
TEST_F(TcpSocketTest, AResetMeetingTheClientsDisconnectEndsTheConnectionOnce) {
  constexpr int kRounds = 25;
  LoopbackServer server;
  const Bytes message = Pattern(1 << 16);
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    EventLog events;
    auto socket = Zephly::Tcp::TcpConnection::Create(std::make_shared<PackageExample>());
    events.Watch(*socket);
    socket->Connect(server.Address(), server.Port());
    auto peer = server.Accept();
    ASSERT_TRUE(events.WaitForName("OnConnected"));
    for (int i = 0; i < 8; ++i) socket->Send(message);

    peer->Reset();
    // From before the reset arrives to after the completions have seen it.
    std::this_thread::sleep_for(std::chrono::microseconds(50 * (round % 6)));
    socket->Disconnect();
    std::this_thread::sleep_for(20ms);

    const Names names = events.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "OnDisconnected"), 1);
    const auto end = std::find(names.begin(), names.end(), "OnDisconnected");
    // Whichever side ends the connection, no chunk may be reported after OnDisconnected, not even
    // the empty one of the failed receive.
    EXPECT_EQ(std::find(end, names.end(), "OnReceiveBytes"), names.end()) << "a chunk after the end";
    socket->Dispose();
  }
}

TEST_F(TcpSocketTest, DisposeEmptiesEventsAndReleasesBuffers) {
  LoopbackServer server;
  auto peer = ConnectTo(server);

  connection->Dispose();

  // Dispose raises OnDisconnected before it empties the events, so the log still hears of it.
  EXPECT_EQ(log.Names().back(), "OnDisconnected");
  EXPECT_EQ(connection->Socket(), nullptr);
  EXPECT_FALSE(connection->IsConnected());
  EXPECT_EQ(connection->SendBuffer().Buffer(), nullptr);
  EXPECT_EQ(connection->ReceiveBuffer().Buffer(), nullptr);
  EXPECT_FALSE(connection->OnConnected().HasSubscribers());
  EXPECT_FALSE(connection->OnReceiveBytes().HasSubscribers());
  EXPECT_TRUE(peer->WaitForEndOfStream());
}

// Unlike the component, the connection itself accepts a Connect while connected: it makes a new
// socket and closes the old one.
TEST_F(TcpSocketTest, ReconnectingReplacesTheSocket) {
  LoopbackServer server;
  auto firstPeer = ConnectTo(server);
  auto firstSocket = connection->Socket();

  connection->Connect(server.Address(), server.Port());
  auto secondPeer = server.Accept();
  // Two OnConnected are awaited, since the name alone is already in the log from the first
  // connect.
  ASSERT_TRUE(log.WaitFor([](const auto& entries) { return EventLog::Count(entries, "OnConnected") == 2; }));
  EXPECT_NE(connection->Socket(), firstSocket);
  EXPECT_TRUE(firstPeer->WaitForEndOfStream());

  secondPeer->WriteAll(Bytes{5, 6});
  ASSERT_TRUE(log.WaitForName("OnReceiveBytes"));
  EXPECT_EQ(log.Total("OnReceiveBytes"), 2u);
}

}  // namespace
}  // namespace coil::test
