#include <gtest/gtest.h>

#include <boost/system/system_error.hpp>

#include <algorithm>
#include <netdb.h>
#include <thread>

#include "ConnectionFixture.h"
#include "net/tcp/Errors.h"

namespace coil::test {
namespace {

using Zephcore::Bytes;
using Names = std::vector<std::string>;

Bytes Pattern(std::size_t size, int seed = 0) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 31 + seed) % 251);
  return bytes;
}

class TcpSocketTest : public ConnectionFixture {};

class TcpSocketFamilies : public ConnectionFixture, public testing::WithParamInterface<const char*> {};

TEST_P(TcpSocketFamilies, ConnectsAndReceivesWhatThePeerSends) {
  if (std::string(GetParam()) == "::1" && !LoopbackServer::Ipv6Available()) GTEST_SKIP() << "no IPv6 loopback";
  LoopbackServer server(GetParam());
  auto peer = ConnectTo(server);
  EXPECT_TRUE(connection->IsConnected());

  const Bytes hello{'h', 'e', 'l', 'l', 'o'};
  peer->WriteAll(hello);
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

TEST_F(TcpSocketTest, RefusedConnectRaisesConnectingThenErrorOnly) {
  connection->Connect("127.0.0.1", LoopbackServer::UnusedPort());
  ASSERT_TRUE(log.WaitForName("OnError"));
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
  connection->OnDisconnected().Add([&] { connectedDuringEvent = connection->IsConnected(); });

  connection->Disconnect();

  EXPECT_TRUE(connectedDuringEvent);
  EXPECT_FALSE(connection->IsConnected());
  EXPECT_EQ(log.Names(), (Names{"OnConnecting", "OnConnected", "OnDisconnected"}));
  EXPECT_FALSE(log.Entries().back().onCompletionThread);
  EXPECT_TRUE(peer->WaitForEndOfStream());

  connection->Disconnect();
  EXPECT_EQ(log.Entries().size(), 3u);
}

TEST_F(TcpSocketTest, ConnectWWWResolvesAHostName) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  ASSERT_EQ(::getaddrinfo("localhost", nullptr, &hints, &found), 0);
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
  EXPECT_THROW(connection->Connect("127.0.0.1", 70000), Zephcore::ArgumentError);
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
  ASSERT_TRUE(log.WaitForTotal("OnSendBytes", payload.size()));

  Bytes confirmed;
  for (const auto& entry : log.Entries())
    if (entry.name == "OnSendBytes") confirmed.insert(confirmed.end(), entry.data.begin(), entry.data.end());
  EXPECT_EQ(confirmed, payload);
  EXPECT_EQ(connection->SendBuffer().WritePosition(), 0);
}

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
  EXPECT_EQ(completions, (std::vector<Bytes>{first, second}));
}

TEST_F(TcpSocketTest, SendThatCannotStartFailsAndLeavesNoRecord) {
  const Bytes bytes{1, 2, 3};
  EXPECT_THROW(connection->Send(bytes, 0, bytes.size()), Zephly::Tcp::TcpSocketError);
  EXPECT_EQ(connection->SendBuffer().WritePosition(), 0);

  LoopbackServer server;
  auto peer = ConnectTo(server);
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
  connection->Send(message, 2, 3);
  EXPECT_EQ(peer->ReadExactly(3), Bytes(message.begin() + 2, message.begin() + 5));

  const auto entries = log.Entries();
  EXPECT_EQ(EventLog::Count(entries, "OnSendMessage"), 1u);
  EXPECT_EQ(entries[2].name, "OnSendMessage");
  EXPECT_EQ(entries[2].data, message);
  EXPECT_FALSE(entries[2].onCompletionThread);
}

TEST_F(TcpSocketTest, FailingSubscriberEndsOnlyItsCompletion) {
  LoopbackServer server;
  auto peer = ConnectTo(server);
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

TEST_F(TcpSocketTest, ResetByThePeerLeavesTheConnectionSilent) {
  LoopbackServer server;
  auto peer = ConnectTo(server);
  connection->Send(Bytes{1, 2, 3});  // unread by the peer, so closing it sends a reset
  ASSERT_TRUE(log.WaitForTotal("OnSendBytes", 3));
  peer->Reset();
  std::this_thread::sleep_for(100ms);

  EXPECT_EQ(log.Names(), (Names{"OnConnecting", "OnConnected", "OnSendMessage", "OnSendBytes"}));
  EXPECT_FALSE(connection->IsConnected());
  connection->Disconnect();
  EXPECT_EQ(log.Entries().size(), 4u);
}

TEST_F(TcpSocketTest, DisposeEmptiesEventsAndReleasesBuffers) {
  LoopbackServer server;
  auto peer = ConnectTo(server);

  connection->Dispose();

  EXPECT_EQ(log.Names().back(), "OnDisconnected");
  EXPECT_EQ(connection->Socket(), nullptr);
  EXPECT_FALSE(connection->IsConnected());
  EXPECT_EQ(connection->SendBuffer().Buffer(), nullptr);
  EXPECT_EQ(connection->ReceiveBuffer().Buffer(), nullptr);
  EXPECT_FALSE(connection->OnConnected().HasSubscribers());
  EXPECT_FALSE(connection->OnReceiveBytes().HasSubscribers());
  EXPECT_TRUE(peer->WaitForEndOfStream());
}

TEST_F(TcpSocketTest, ReconnectingReplacesTheSocket) {
  LoopbackServer server;
  auto firstPeer = ConnectTo(server);
  auto firstSocket = connection->Socket();

  connection->Connect(server.Address(), server.Port());
  auto secondPeer = server.Accept();
  ASSERT_TRUE(log.WaitFor([](const auto& entries) { return EventLog::Count(entries, "OnConnected") == 2; }));
  EXPECT_NE(connection->Socket(), firstSocket);
  EXPECT_TRUE(firstPeer->WaitForEndOfStream());

  secondPeer->WriteAll(Bytes{5, 6});
  ASSERT_TRUE(log.WaitForName("OnReceiveBytes"));
  EXPECT_EQ(log.Total("OnReceiveBytes"), 2u);
}

}  // namespace
}  // namespace coil::test
