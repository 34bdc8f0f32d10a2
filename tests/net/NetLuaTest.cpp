/*
 * Runs Lua chunks against native peers to test the networking bindings, and reads the outcome back
 * from Lua globals. A chunk is given the server's port as a global in front of its text, and Run
 * returns an empty string when it succeeds. The tests then pump frames until the script's "events"
 * text or another global shows that the callbacks have run. Errors raised inside callbacks do not
 * come back from Run; they gather in scriptErrors.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ProtocolServer.h"
#include "SocketCompFixture.h"
#include "ScriptedFixture.h"
#include "bind/Bind.h"
#include "net/lua/NetBindings.h"
#include "net/tcp/StatisticalPlugin.h"
#include "support/LuaChunks.h"
#include "support/TestScripts.h"

namespace coil::test {
namespace {

using Zephcore::Bytes;

// A script environment with the networking bindings, beside an engine that
// runs the frames delivering the network events.
class NetLuaTest : public ScriptedFixture<SocketCompFixture> {
protected:
  // The bindings go into the Lua state here, before a test runs its first chunk, because the
  // chunks look them up under Native.
  NetLuaTest() {
    Script::Binder binder(state->L());
    Zephly::Lua::BindNet(binder);
  }

  // The marker keeps a global that is unset or not a string apart from one that holds an empty
  // string.
  std::string Global(const char* name) { return GlobalText(name, "<not a string>"); }
};

TEST_F(NetLuaTest, AScriptConnectsReceivesSendsAndDisconnectsThroughTheManager) {
  LoopbackServer server;
  ASSERT_EQ(Run("port = " + std::to_string(server.Port()) + "\n" +
                ReadTestScript("net/lua/ManagerConnectSendReceive.lua")),
            "");
  auto peer = server.Accept();
  // The connected callback sends; it runs during a frame.
  ASSERT_TRUE(PumpUntil([&] { return Global("events").ends_with("sent 9;"); }));
  // Five letters, a zero byte and three letters make the 9 the script reported, so the zero did
  // not end the string on its way out of Lua.
  EXPECT_EQ(peer->ReadExactly(9), (Bytes{'h', 'e', 'l', 'l', 'o', 0, 'l', 'u', 'a'}));
  peer->WriteAll(Bytes{'p', 'o', 0, 'n', 'g'});
  ASSERT_TRUE(PumpUntil([&] { return Global("events").ends_with("disconnected;"); }));
  EXPECT_TRUE(peer->WaitForEndOfStream());

  EXPECT_EQ(Global("events"), "connecting;connected;sent 9;disconnected;");
  // The length is given because building the string from the literal alone would stop at the zero
  // byte.
  EXPECT_EQ(Global("received"), std::string("po\0ng", 5));
  EXPECT_TRUE(scriptErrors.empty());
}

TEST_F(NetLuaTest, AScriptTalksToTheGameServerThroughNetManagerCS) {
  ProtocolServer server({});
  ASSERT_EQ(Run("port = " + std::to_string(server.Port()) + "\n" +
                ReadTestScript("net/lua/GameServerThroughNetManagerCS.lua")),
            "");
  // The marker shows that the script left no text in "ok", whereas "refused" holds the message of
  // a refused call.
  EXPECT_EQ(Global("ok"), "<not a string>");
  EXPECT_NE(Global("refused").find("JSON object"), std::string::npos) << Global("refused");
  ASSERT_TRUE(PumpUntil([&] { return Global("events").find("reply") != std::string::npos; }));
  // Sent only once the reply has been seen, and the close below only once the push has, so the
  // events text has one possible order.
  server.Send(Protocol::EncodingMode::Binary, {Protocol::MessageType::Push, 0, "lobby.news", R"({"n":2})"});
  ASSERT_TRUE(PumpUntil([&] { return Global("events").find("lobby.news") != std::string::npos; }));
  server.Close();
  ASSERT_TRUE(PumpUntil([&] { return Global("events").ends_with("disconnect 1;"); }));

  EXPECT_EQ(Global("events"),
            "reset;"
            R"(message 2 1 lobby.enter {"name":"lua"};reply {"name":"lua"};)"
            R"(message 3 0 lobby.news {"n":2};disconnect 1;)");
  // The notify gets no answer and leaves no trace in the events, so only the server's record
  // proves that it was sent.
  const auto received = server.WaitForMessages(2);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].route, "lobby.enter");
  EXPECT_EQ(received[1], (Protocol::ProtocolMessage{Protocol::MessageType::Notify, 0, "lobby.hello", R"({"v":1})"}));
  EXPECT_TRUE(scriptErrors.empty());
}

TEST_F(NetLuaTest, ScriptErrorsInCallbacksAreReportedAndDeliveryGoesOn) {
  LoopbackServer server;
  ASSERT_EQ(Run("port = " + std::to_string(server.Port()) + R"(
    net = Native.NetManagerZephlyCS()
    net:RegConnectingCallback(function() error("connecting failed") end)
    net:RegConnectedCallback(function() connected = "yes" end)
    net:ConnectIPPort("127.0.0.1", port)
  )"),
            "");
  auto peer = server.Accept();
  ASSERT_TRUE(PumpUntil([&] { return Global("connected") == "yes"; }));
  // Exactly one error is recorded, and the connected callback still ran after the connecting one
  // had failed.
  ASSERT_EQ(scriptErrors.size(), 1u);
  EXPECT_NE(scriptErrors[0].find("connecting failed"), std::string::npos);
}

TEST_F(NetLuaTest, SocketsPackagesAndPluginsAreOpenToScriptsButNotTheirEvents) {
  EXPECT_EQ(Run(ReadTestScript("net/lua/SocketsPackagesAndPlugins.lua")),
            "");

  // A plugin attached by native code, as scripts see it.
  auto connection = Zephly::Tcp::TcpConnection::Create(std::make_shared<PackageExample>());
  connection->AddPlugin(std::make_shared<Zephly::Tcp::StatisticalPlugin>("stats"));
  // Push leaves the shared pointer on the Lua stack, and lua_setglobal pops it into the global the
  // next chunk uses.
  Script::Convert<std::shared_ptr<Zephly::Tcp::TcpConnection>>::Push(state->L(), connection);
  lua_setglobal(state->L(), "connection");
  EXPECT_EQ(Run(R"(
    local plugin = connection:GetPlugin("stats")
    assert(plugin.Name == "stats")
    assert(plugin.TcpConnection.IsConnected == false)
    assert(not pcall(function() connection:AddPlugin(plugin) end))
    connection:RemovePlugin("stats")
    assert(connection:IsPluginExist("stats") == false)
    plugin.TcpConnection = nil
    assert(plugin.TcpConnection == nil)
  )"),
            "");
  // The script removed the plugin from the very object held here, not from a copy.
  EXPECT_FALSE(connection->IsPluginExist("stats"));

  // Reading an unbound member raises an error that names it, so the event cannot quietly read as
  // nil.
  EXPECT_NE(Run("local c = Native.Zephly.Tcp.TcpConnection(Native.PackageExample()); return c.OnReceiveBytes")
                .find("has no member 'OnReceiveBytes'"),
            std::string::npos);
  // The failure of a native call reaches the script as an error that names the class and method.
  EXPECT_NE(Run("Native.NetManagerZephlyCS():ConnectIPPort('not an address', 1)").find("NetManagerZephlyCS.ConnectIPPort"),
            std::string::npos);
}

}  // namespace
}  // namespace coil::test
