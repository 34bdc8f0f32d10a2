/*
 * Exercises the manager that forwards connection events to registered callbacks through the single
 * live socket component, over real loopback connections. The callbacks write to a DeliveryLog, so
 * tests can compare the order of events and see whether they ran inside frames. Events wait in the
 * component until a frame delivers them, so tests run frames before they read the log. Creating
 * another manager takes the component away from the earlier one, and several tests pin down what
 * each of the two can still do.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "SocketCompFixture.h"
#include "net/NetManagerZephlyCS.h"

namespace coil::test {
namespace {

using Zephcore::Bytes;
using Names = std::vector<std::string>;

class NetManagerZephlyCSTest : public SocketCompFixture {
protected:
  // Registers callbacks that record into log.
  static void Watch(NetManagerZephlyCS& manager, DeliveryLog& log) {
    // The log is captured by reference and has to outlive the callbacks, which can still run after
    // the manager itself is gone.
    manager.RegConnectingCallback([&log] { log.Add("OnConnecting"); });
    manager.RegConnectedCallback([&log] { log.Add("OnConnected"); });
    manager.RegDisconnectedCallback([&log] { log.Add("OnDisconnected"); });
    manager.RegOnErrorallback([&log](const std::string& text) { log.Add("onError", {}, text); });
    manager.RegOnSendMessageMessage([&log](const Bytes& bytes) { log.Add("OnSendMessage", bytes); });
    manager.RegOnReceiveMessageMessage([&log](const Bytes& bytes) { log.Add("OnReceiveMessage", bytes); });
  }
};

TEST_F(NetManagerZephlyCSTest, ForwardsEveryRecordToTheRegisteredCallbacks) {
  LoopbackServer server;
  NetManagerZephlyCS manager;
  Watch(manager, delivered);
  ASSERT_NE(manager.SocketComponent(), nullptr);
  // The manager does not own a private component: it works on the one that Instance returns.
  EXPECT_EQ(manager.SocketComponent(), SocketComp::Instance());

  manager.ConnectIPPort(server.Address(), server.Port());
  auto peer = server.Accept();
  ASSERT_TRUE(PumpUntil([&] { return delivered.Has("OnConnected"); }));
  manager.Send(Bytes{'p', 'i', 'n', 'g'});
  EXPECT_EQ(peer->ReadExactly(4), (Bytes{'p', 'i', 'n', 'g'}));
  peer->WriteAll(Bytes{'p', 'o', 'n', 'g'});
  ASSERT_TRUE(PumpUntil([&] { return delivered.Has("OnReceiveMessage"); }));
  manager.Disconnect();
  EXPECT_TRUE(peer->WaitForEndOfStream());
  // The peer has seen the close, but the disconnected event still needs a frame to be delivered.
  Frame();

  EXPECT_EQ(delivered.Names(),
            (Names{"OnConnecting", "OnConnected", "OnSendMessage", "OnReceiveMessage", "OnDisconnected"}));
  EXPECT_EQ(delivered.Received(), (Bytes{'p', 'o', 'n', 'g'}));
  EXPECT_EQ(delivered.outsideFrames, 0);

  // The same manager connects again after its disconnect. Nothing listens on this port, so the
  // attempt ends in an error carrying the system's text.
  manager.ConnectIPPort("127.0.0.1", LoopbackServer::UnusedPort());
  ASSERT_TRUE(PumpUntil([&] { return delivered.Has("onError"); }));
  EXPECT_EQ(delivered.entries.back().text, "Connection refused");
}

TEST_F(NetManagerZephlyCSTest, PauseIsTheComponentsAndResetOnlyCallsTheResetCallback) {
  LoopbackServer server;
  NetManagerZephlyCS manager;
  Watch(manager, delivered);
  int resets = 0;
  manager.RegResetCallback([&] { ++resets; });
  manager.ConnectIPPort(server.Address(), server.Port());
  auto peer = server.Accept();
  ASSERT_TRUE(PumpUntil([&] { return delivered.Has("OnConnected"); }));

  manager.SetPause(true);
  EXPECT_TRUE(manager.SocketComponent()->Pause());
  // While paused, the record of this send has to stay undelivered through the next frame. Reset
  // must add one call of its callback and leave the connection up.
  manager.Send(Bytes{1});
  manager.Reset();
  Frame();
  EXPECT_EQ(resets, 1);
  EXPECT_FALSE(delivered.Has("OnSendMessage"));
  EXPECT_TRUE(manager.SocketComponent()->Connection()->IsConnected());

  manager.SetPause(false);
  // The held record comes out in the first frame after the pause ends.
  Frame();
  EXPECT_TRUE(delivered.Has("OnSendMessage"));
}

TEST_F(NetManagerZephlyCSTest, PackCallbacksAreStoredOnThePackageWhichPassesBytesThrough) {
  NetManagerZephlyCS manager;
  int packs = 0;
  int unpacks = 0;
  manager.RegOnPack([&](const Bytes&, const Zephcore::BytesCallback&) { ++packs; });
  manager.RegOnUnpack([&](const Bytes&, const Zephcore::BytesCallback&) { ++unpacks; });
  PackageExample& package = *manager.Package();
  ASSERT_TRUE(package.PackCB());
  ASSERT_TRUE(package.UnPackCB());

  Bytes packed;
  package.Pack(Bytes{1, 2, 3}, [&](const Bytes& bytes) { packed = bytes; });
  EXPECT_EQ(packed, (Bytes{1, 2, 3}));
  // Registering only stores the callbacks: Pack handed the bytes straight through and left the
  // counter at zero.
  EXPECT_EQ(packs, 0);

  // The stored callbacks are the registered ones.
  package.PackCB()(Bytes{}, nullptr);
  package.UnPackCB()(Bytes{}, nullptr);
  EXPECT_EQ(packs, 1);
  EXPECT_EQ(unpacks, 1);
  // A null callback clears the stored one.
  manager.RegOnPack(nullptr);
  EXPECT_FALSE(package.PackCB());
}

TEST_F(NetManagerZephlyCSTest, ASecondManagerReplacesTheFirstAndNothingReachesTheOldCallbacks) {
  LoopbackServer server;
  auto first = std::make_unique<NetManagerZephlyCS>();
  Watch(*first, delivered);
  first->ConnectIPPort(server.Address(), server.Port());
  auto peer = server.Accept();
  ASSERT_TRUE(PumpUntil([&] { return delivered.Has("OnConnected"); }));
  peer->WriteAll(Bytes{9, 9});
  // Waits without running a frame, so that a record is queued but undelivered when the second
  // manager takes over. That record must not reach either log.
  ASSERT_TRUE(WaitQueued(*first->SocketComponent(), 1));
  const std::size_t before = delivered.entries.size();

  NetManagerZephlyCS second;
  DeliveryLog secondLog(*engine);
  Watch(second, secondLog);
  EXPECT_EQ(first->SocketComponent(), nullptr);
  EXPECT_EQ(second.SocketComponent(), SocketComp::Instance());
  EXPECT_TRUE(peer->WaitForEndOfStream());
  // The condition is never true, so this just runs frames for about 50 ms to give stray events a
  // chance to appear. The result is false by design and is ignored.
  PumpUntil([] { return false; }, 50ms);
  EXPECT_EQ(delivered.entries.size(), before);
  EXPECT_TRUE(secondLog.entries.empty());

  // The old manager's operations reach nothing now.
  first->SetPause(true);
  // With no component behind it, the old manager has nowhere to keep the pause, so it reads back
  // as false.
  EXPECT_FALSE(first->Pause());
  first->Send(Bytes{1});
  first->ConnectIPPort(server.Address(), server.Port());
  Frame();
  EXPECT_EQ(delivered.entries.size(), before);
  EXPECT_TRUE(secondLog.entries.empty());
  // The old manager's connect must not open a connection on the component that now belongs to the
  // second one.
  EXPECT_EQ(second.SocketComponent()->Connection(), nullptr);
  EXPECT_TRUE(Logged(LogType::Warning, "NetManagerZephlyCS.ConnectIPPort: ignored"));

  // The newest manager owns the connection.
  first.reset();
  // Destroying the replaced manager beforehand must leave the second one's component usable.
  second.ConnectIPPort(server.Address(), server.Port());
  auto secondPeer = server.Accept();
  ASSERT_TRUE(PumpUntil([&] { return secondLog.Has("OnConnected"); }));
}

TEST_F(NetManagerZephlyCSTest, ACallbackMayReplaceItsOwnManager) {
  LoopbackServer server;
  NetManagerZephlyCS first;
  std::unique_ptr<NetManagerZephlyCS> second;
  Watch(first, delivered);
  // Takes the place of the connected callback set by Watch, so OnConnected is still logged once
  // per connection.
  first.RegConnectedCallback([&] {
    delivered.Add("OnConnected");
    // The component is replaced while it is delivering this very event, so delivery has to survive
    // losing it halfway.
    second = std::make_unique<NetManagerZephlyCS>();
  });
  first.ConnectIPPort(server.Address(), server.Port());
  auto peer = server.Accept();
  peer->WriteAll(Bytes{1});
  ASSERT_TRUE(PumpUntil([&] { return second != nullptr; }));
  EXPECT_TRUE(peer->WaitForEndOfStream());
  PumpUntil([] { return false; }, 30ms);

  // The byte written by the peer must not show up: delivery stops at the callback that replaced
  // the manager.
  EXPECT_EQ(delivered.Names(), (Names{"OnConnecting", "OnConnected"}));
  EXPECT_EQ(first.SocketComponent(), nullptr);
  EXPECT_EQ(second->SocketComponent(), SocketComp::Instance());
}

TEST_F(NetManagerZephlyCSTest, CallbacksOutliveTheManagerThatRegisteredThem) {
  LoopbackServer server;
  auto manager = std::make_unique<NetManagerZephlyCS>();
  Watch(*manager, delivered);
  // The pointer is fetched before the manager goes and stays usable afterwards, because the
  // component does not depend on the manager's lifetime.
  SocketComp* component = manager->SocketComponent();
  manager.reset();
  component->Connect(server.Address(), server.Port());
  auto peer = server.Accept();
  ASSERT_TRUE(PumpUntil([&] { return delivered.Has("OnConnected"); }));
}

TEST_F(NetManagerZephlyCSTest, FailsWithoutARootToPlaceTheComponentUnder) {
  // The constructor needs this node as the parent of its component, so the node has to be gone
  // before the manager is made.
  engine->Find("RUV")->DestroyNow();
  EXPECT_THROW(NetManagerZephlyCS(), std::runtime_error);
}

}  // namespace
}  // namespace coil::test
