/*
 * Checks how plugins attach to a connection by name and what the statistics and ping plugins do
 * once attached. Adding a plugin points it at the connection, while removal only drops the name,
 * so the two sides can disagree about being linked. The counting and ping tests talk to a loopback
 * peer, and the echo tests are skipped where the system does not permit ICMP.
 */
#include <gtest/gtest.h>

#include "ConnectionFixture.h"
#include "net/tcp/Errors.h"
#include "net/tcp/IcmpEcho.h"
#include "net/tcp/PingPlugin.h"
#include "net/tcp/StatisticalPlugin.h"

namespace coil::test {
namespace {

using Zephcore::Bytes;
using Zephly::Tcp::IcmpStatus;
using Zephly::Tcp::PingPlugin;
using Zephly::Tcp::StatisticalPlugin;

class PluginTest : public ConnectionFixture {};

TEST_F(PluginTest, AddGetAndRemoveByName) {
  auto stats = std::make_shared<StatisticalPlugin>("stats");
  connection->AddPlugin(stats);
  EXPECT_EQ(stats->TcpConnection(), connection);
  EXPECT_TRUE(connection->IsPluginExist("stats"));
  EXPECT_EQ(connection->GetPlugin("stats"), stats);

  // A second plugin under the same name is refused, after being pointed at the connection.
  auto other = std::make_shared<PingPlugin>("stats");
  EXPECT_THROW(connection->AddPlugin(other), Zephcore::ArgumentError);
  EXPECT_EQ(other->TcpConnection(), connection);
  EXPECT_EQ(connection->GetPlugin("stats"), stats);

  // Removing an unknown name does nothing, whereas getting one throws.
  connection->RemovePlugin("missing");
  EXPECT_FALSE(connection->IsPluginExist("missing"));
  EXPECT_THROW(connection->GetPlugin("missing"), Zephcore::KeyNotFoundError);

  connection->RemovePlugin("stats");
  EXPECT_FALSE(connection->IsPluginExist("stats"));
  EXPECT_EQ(stats->TcpConnection(), connection) << "removal does not detach";
}

TEST_F(PluginTest, StatisticsCountMessageLengthsBeforePacking) {
  LoopbackServer server;
  auto peer = ConnectTo(server);
  auto stats = std::make_shared<StatisticalPlugin>("stats");
  connection->AddPlugin(stats);

  connection->Send(Bytes(10, 1));
  connection->Send(Bytes(250, 2));
  connection->Send(Bytes{1, 2, 3, 4}, 0, 4);  // raw: no message, not counted
  // The peer receives 10 + 250 + 4 = 264 bytes, so the raw send did go out although the plugin
  // counts only 260.
  EXPECT_EQ(peer->ReadExactly(264).size(), 264u);
  EXPECT_EQ(stats->HowManyBytesSend.load(), 260);

  // Attached elsewhere, it stops counting this connection.
  auto second = Zephly::Tcp::TcpConnection::Create(std::make_shared<PackageExample>());
  // The first connection still lists the plugin, but the plugin now points at the second, and that
  // decides what it counts.
  second->AddPlugin(stats);
  connection->Send(Bytes(5, 3));
  // Reading the five bytes first proves that the send happened before the counter is checked.
  EXPECT_EQ(peer->ReadExactly(5).size(), 5u);
  EXPECT_EQ(stats->HowManyBytesSend.load(), 260);
}

TEST_F(PluginTest, PingNeedsAConnectedSocket) {
  auto ping = std::make_shared<PingPlugin>("ping");
  // The plugin has no connection at all here; below it has one whose socket is not connected. Both
  // cases raise the same error.
  EXPECT_THROW(ping->PingLogic(), Zephcore::NullReferenceError);
  connection->AddPlugin(ping);
  EXPECT_THROW(ping->Tick(), Zephcore::NullReferenceError);
  EXPECT_EQ(ping->Ping, 0);
}

TEST_F(PluginTest, PingMeasuresTheRoundTripToTheLoopbackPeer) {
  LoopbackServer server;
  auto peer = ConnectTo(server);
  auto ping = std::make_shared<PingPlugin>("ping");
  connection->AddPlugin(ping);

  ping->PingLogic();

  const auto& reply = ping->LastReply();
  // This has to come before the success check, or a system that forbids echo would fail the test
  // instead of skipping it.
  if (reply.Status == IcmpStatus::NotPermitted) GTEST_SKIP() << "ICMP echo is not permitted here: " << reply.Error;
  ASSERT_EQ(reply.Status, IcmpStatus::Success) << reply.Error;
  // Zero is accepted, since a loopback round trip can be shorter than one unit of Ping.
  EXPECT_GE(ping->Ping, 0);
  EXPECT_LT(ping->Ping, 1000);
}

TEST(IcmpEcho, EchoesOnBothLoopbackFamilies) {
  for (const char* address : {"127.0.0.1", "::1"}) {
    if (std::string(address) == "::1" && !LoopbackServer::Ipv6Available()) continue;
    const auto reply = Zephly::Tcp::IcmpEcho::Send(boost::asio::ip::make_address(address), 2000ms);
    // Skipping leaves the whole test, so a remaining address is not tried.
    if (reply.Status == IcmpStatus::NotPermitted) GTEST_SKIP() << "ICMP echo is not permitted here: " << reply.Error;
    EXPECT_EQ(reply.Status, IcmpStatus::Success) << address << ": " << reply.Error;
  }
}

}  // namespace
}  // namespace coil::test
